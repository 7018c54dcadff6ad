/*
 * On opening, keeps the grid passed as the window's parameter and offers its labelled columns. The
 * button then has that grid evaluate one expression per aggregate and shows each answer as text.
 * The chosen position in the drop-down links the two halves, as it indexes the stored column
 * names.
 */
#include "gridkit/find_replace/statistics_dialog.h"

#include "gridkit/shared/field_lister.h"
#include "host_interface/host/windows.h"

namespace gridkit {

using namespace rt;

w_dw_statistic::w_dw_statistic()
    : Window({.title = "指标统计", .size = {1870, 860}, .kind = WindowKind::popup, .resizable = false}) {
    open.extend([this] { take_grid(); });
    ddlb_column.selectionchanged.extend([this](int index) { is_column_no = index; });
    // The label is the check box's caption.
    st_9.clicked.extend([this] { cbx_1.set_checked(!cbx_1.is_checked()); });
}

void w_dw_statistic::wf_strip(Text& as_zarg) {
    as_zarg = without_colon(as_zarg);
}

void w_dw_statistic::take_grid() {
    host::window_center(*this);
    Grid* grid = parameter().get_if<Grid>();
    if (!grid) return;
    idw_active = *grid;
    for (const ListedField& field : list_fields(*idw_active, labelled_columns)) {
        is_columnname.push_back(field.name);
        ddlb_column.add_item(field.heading);
    }
    if (!is_columnname.empty()) ddlb_column.select_item(1);
    ue_center();
}

void w_dw_statistic::compute() {
    // Slots pair with `aggregates` below by index, so count lands in sle_4 and median in sle_3.
    LineEdit* const boxes[] = {&sle_1, &sle_2, &sle_4, &sle_3, &sle_5, &sle_6, &sle_7};
    for (LineEdit* box : {&sle_1, &sle_2, &sle_3, &sle_4, &sle_5, &sle_6, &sle_7}) box->set_text("");
    // The dialog does not block its opener, which may have closed the grid meanwhile.
    if (!idw_active || is_column_no < 1 || is_column_no > static_cast<int>(is_columnname.size())) return;
    Grid& grid = *idw_active;
    // A refused text keeps the cell's stored value, which is what is counted; the grid says why.
    (void)grid.accept_text();

    const Text range = Text{" all "} + (cbx_1.is_checked() ? " distinct " : "");
    const Text& column = is_columnname[is_column_no - 1];
    // Four letters drop any size: "decimal(2)" gives "deci", which is numeric, while "char(10)"
    // gives "char", which is not.
    const Text key = left(lower(grid.describe(column + ".coltype")), 4);
    const bool numeric = pos("numb, long, inte, deci", key) > 0;
    const char* const aggregates[] = {"min", "max", "count", "median", "avg", "mode", "sum"};
    for (int i = 0; i < 7; ++i) {
        // Min, max and count suit any type; for other columns the last four boxes stay blank, as
        // cleared above.
        if (i >= 3 && !numeric) break;
        // For column qty with the box ticked, the first request is min(qty for all distinct)
        // inside Evaluate, spacing aside.
        const Text request =
            Text{"Evaluate('"} + aggregates[i] + "(" + column + "  for  " + range + ")',1)  ";
        boxes[i]->set_text(grid.describe(request));
    }
}

}  // namespace gridkit
