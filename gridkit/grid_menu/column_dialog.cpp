/*
 * Fills the list from the target grid after opening, lets the operator tick rows one by one or all
 * together, and writes the ticks to the grid only on OK. The grid is held by reference, so OK
 * merely closes the window once it is gone.
 */
#include "gridkit/grid_menu/column_dialog.h"

#include "gridkit/shared/grid_parameter.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

w_set_dwcolumn::w_set_dwcolumn() : w_center({.title = "设置显示内容", .size = {1467, 1400}}) {
    open.extend([this] { host::window_center(*this); });
    ue_postopen.extend([this] { take_grid(); });
    cbx_1.clicked.extend([this] { tick_all(); });
    dw_col.clicked.extend([this](int row, const Text&) {
        if (row <= 0) return;
        dw_col.select_row(0, false);
        dw_col.select_row(row, true);
        // Cleared on any row click without counting ticks, even when every row is still ticked.
        cbx_1.set_checked(false);
    });
}

void w_set_dwcolumn::take_grid() {
    GridControl* grid = grid_parameter(*this, "参数传递错误！");
    if (!grid) return;
    idw_target = *grid;
    dw_col.of_setmode(false);
    dw_col.of_settargetdw(*idw_target);
    // Stays true for a list without rows, so the box is then ticked.
    bool all_shown = true;
    for (int row = 1; row <= dw_col.row_count(); ++row)
        all_shown &= dw_col.item(row, "checked").text() == "Y";
    cbx_1.set_checked(all_shown);
}

void w_set_dwcolumn::tick_all() {
    const Text tick = cbx_1.is_checked() ? "Y" : "N";
    for (int row = 1; row <= dw_col.row_count(); ++row) dw_col.set_item(row, "checked", tick);
}

void w_set_dwcolumn::apply() {
    // Takes in the cell still being edited before the ticks are read.
    if (!dw_col.accept_text()) return;  // the list says why beside the cell
    if (idw_target) {
        const auto quiet = redraw_suspended(idw_target);
        GridControl& grid = *idw_target;
        const int rows = dw_col.row_count();
        // Hiding comes first, so a name listed twice, ticked once, ends up visible whatever the
        // row order.
        for (int row = 1; row <= rows; ++row)
            grid.set_properties(dw_col.item(row, "colname").text() + ".visible='0'");
        for (int row = 1; row <= rows; ++row) {
            if (dw_col.item(row, "checked").text() == "Y") {
                grid.set_properties(dw_col.item(row, "colname").text() + ".visible='1'");
            }
        }
    }
    close();
}

}  // namespace gridkit
