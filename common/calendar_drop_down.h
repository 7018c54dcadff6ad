#pragma once

#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

/// The host's calendar under a grid's date cells. A library that uses this links the host.
namespace common {

/// The script of a grid's `ue_dropdown`. For a datetime column, or a date column with a drop-down list, it
/// opens the calendar in place of any earlier one and gives true.
bool drop_down_calendar(rt::GridControl& grid);

// Where a popup of that size starts below a column of the current row, in the workspace of the grid's window.
// Given a window, one that would stick out of it at the right or the bottom is pushed back in.

int popup_x(const rt::GridControl& grid, const rt::Text& column, int width, const rt::Window* within);
/// -1 when the grid cannot tell where the cell is.
int popup_y(const rt::GridControl& grid, const rt::Text& column, int height, const rt::Window* within);

}  // namespace common
