#pragma once

#include "platform/grid/definition/definition.h"

// Keeps the columns of a grid side by side, with their headings and sums over and under them. Definitions of
// another style are left alone.

namespace rt::syntax {

/// Finds the columns among objects that were placed by coordinates, and what stands over or under them.
void attach_to_columns(Definition& definition);

/// Closes the gaps after a column was hidden, shown, moved or resized.
void arrange_columns(Definition& definition);

}  // namespace rt::syntax
