#pragma once

#include "host_interface/grid/grid.h"

namespace cardhall {

/// Appends an untouched row to a head grid and keeps it out of sight, so that the document the grid shows
/// stays alone on screen: what the operator types, a total and a save reach that one and never a blank row
/// under it. The row stays in the grid, hidden by its filter, which is left empty for what is read later;
/// being untouched, no save writes it. The rows hidden so before must lie after those in sight, as rows
/// appended do. Into an empty grid the row comes in sight, as its only one.
void append_out_of_sight(rt::Grid& head);

}  // namespace cardhall
