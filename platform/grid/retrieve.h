#pragma once

#include <span>

#include "host_interface/values/value.h"

namespace rt {

class GridModel;

/// Replaces the grid's rows with those of its SELECT, sorted and filtered, with their nested reports. Does
/// nothing for a grid whose rows come only from code. Raises no event. Throws `DatabaseError` and then leaves
/// no rows, so that nobody takes those of the last retrieve for the answer.
void retrieve_rows(GridModel& model, std::span<const Value> arguments);

}  // namespace rt
