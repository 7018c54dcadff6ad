#pragma once

#include "host_interface/windows/grid_control.h"

namespace host {

/// Gives the grid the layout that the operator at the desk saved for its definition in `dwset` (gridkit's
/// `w_dw_set` keeps it there): each listed column's heading, width and visibility, and in a grid the columns'
/// order. Columns that the definition no longer has are passed over, and a grid without a saved layout is
/// left as it is. A layout that cannot be read is told, the grid keeps its own, and the result is false.
[[nodiscard]] bool apply_column_layout(rt::GridControl& grid);

/// Opens the layout dialog on the grid, where a library offers one, and applies the layout after 确定.
void edit_column_layout(rt::GridControl& grid);

/// Whether a library offers the layout dialog.
bool offers_column_layouts();

}  // namespace host
