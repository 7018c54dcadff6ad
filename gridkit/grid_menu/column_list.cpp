/*
 * Lists the showable fields of a target grid, each with a tick for its present visibility. Setting
 * the target rebuilds the rows; while ib_flag is set, a changed tick also goes straight to the
 * target.
 */
#include "gridkit/grid_menu/column_list.h"

#include "gridkit/shared/field_lister.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/database/transaction.h"

namespace gridkit {

using namespace rt;

u_set_dwcol_visible::u_set_dwcol_visible(Container& parent, std::string_view name, Rect at)
    : GridControl(parent, name,
                  {.data_object = "d_dwshowcol", .at = at, .scroll_bars = ScrollBars::vertical}) {
    set_trans_object(sqlca());
    itemchanged.extend([this](int row, const Text& column, const Text& data) {
        if (row < 1 || row > row_count() || !same_name(column.str(), "checked") || !ib_flag || !idw_target) {
            return EditVerdict::accept;
        }
        const Text name = item(row, "colname").text();
        // Uses `data`, the incoming value, rather than reading the tick back from the row.
        idw_target->set_properties(name + (data == "Y" ? ".visible='1'" : ".visible='0'"));
        return EditVerdict::accept;
    });
}

void u_set_dwcol_visible::of_settargetdw(Grid& v_dw) {
    idw_target = v_dw;
    of_getdwvisible();
}

void u_set_dwcol_visible::of_getdwvisible() {
    if (!idw_target) return;
    const Grid& target = *idw_target;
    // Leaves before the reset, so a target without columns keeps the rows already listed.
    if (to_long(target.describe("DataWindow.Column.Count")) < 1) return;
    const auto quiet = redraw_suspended(*this);
    reset();
    for (const ListedField& field : list_fields(target, showable_fields)) {
        const GridRow row = insert_row();
        row.set("colname", field.name);
        row.set("coltext", field.heading);
        // A field with a column number is asked by it, as "#3.Visible"; the others are asked by
        // name.
        const Text visible = field.column > 0
                                 ? target.describe("#" + std::to_string(field.column) + ".Visible")
                                 : target.describe(field.name + ".Visible");
        // Only a plain "1" counts as shown; any other answer leaves the row unticked.
        row.set("checked", visible == "1" ? "Y" : "N");
    }
}

}  // namespace gridkit
