#include "gridkit/grid_menu/sort_dialog.h"

#include <string>

#include "gridkit/shared/field_lister.h"
#include "gridkit/shared/grid_parameter.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/values/fault.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

w_set_dwsort::w_set_dwsort() : w_center({.title = "设置排序条件", .size = {2373, 1300}}) {
    ue_postopen.extend([this] { take_grid(); });
    for (GridControl* list : {&dw_all, &dw_sel}) {
        list->clicked.extend([list](int row, const Text&) {
            if (row > 0) list->select_row(row, !list->is_selected(row));
        });
    }
    dw_all.doubleclicked.extend([this](int row, const Text&) {
        if (row >= 1 && dw_all.is_selected(row)) move_row(dw_all, row, dw_sel);
    });
    dw_sel.doubleclicked.extend([this](int row, const Text&) {
        if (row >= 1 && dw_sel.is_selected(row)) move_row(dw_sel, row, dw_all);
    });
}

void w_set_dwsort::take_grid() {
    GridControl* grid = grid_parameter(*this, "参数传递错误!");
    if (!grid) return;
    idw_target = *grid;
    if (idw_target->row_count() < 1) {
        message_box("提示信息", "这个表格没有数据，不能进行排序!");
        return close();
    }
    const Text sort = trim(idw_target->describe("Datawindow.Table.Sort"));
    gather_fields();
    select_current_sort(sort);
}

void w_set_dwsort::gather_fields() {
    for (const ListedField& field : list_fields(*idw_target, sortable_fields)) {
        const GridRow row = dw_all.insert_row();
        row.set("ord", row.number());
        row.set("coltext", field.heading);
        row.set("colname", field.name);
        row.set("sort", "D");  // what the operator adds arrives descending
    }
}

void w_set_dwsort::select_current_sort(const Text& sort) {
    const int count = dw_all.row_count();
    if (host::f_str_isnull(sort) || sort == "?" || count == 0) return;
    const Text keys = sort + ",";
    Long start = 1;
    for (Long end = pos(keys, ",", start); end >= 1; start = end + 1, end = pos(keys, ",", start)) {
        const Text key = trim(mid(keys, start, end - start));
        const Text name = upper(trim(left(key, len(key) - 2)));
        const Text direction = upper(right(key, 1));
        // Keys that name no listed field, such as expressions, are dropped.
        const int row = dw_all.find("colname=" + literal(name), 1, dw_all.row_count());
        if (row <= 0) continue;
        // The two lists share their columns, so a move between them cannot be refused.
        (void)dw_all.rows_move(row, row, dw_sel, dw_sel.row_count() + 1);
        dw_sel.set_item(dw_sel.row_count(), "sort", direction);
    }
}

void w_set_dwsort::move_row(GridControl& from, int row, GridControl& to) {
    (void)from.rows_move(row, row, to, to.row_count() + 1);  // the lists share their columns
    if (&to == &dw_all) dw_all.sort();
}

void w_set_dwsort::move_selected(GridControl& from, GridControl& to) {
    const int rows = from.row_count();
    if (rows < 1) return;
    // Selected rows go in their order from the top; each move brings the next row up to the same number.
    for (int row = 1, examined = 0; examined < rows; ++examined) {
        if (from.is_selected(row)) {
            move_row(from, row, to);
        } else {
            ++row;
        }
    }
}

void w_set_dwsort::apply() {
    if (!dw_sel.accept_text()) return;  // the list says why beside the cell
    const int keys = dw_sel.row_count();
    if (keys < 1) {
        message_box("提示", "您没有选中任何排序的项目，不能进行报表排序!", Icon::exclamation);
        return;
    }
    Text sort;
    for (int row = 1; row <= keys; ++row) {
        Text direction = dw_sel.item(row, "sort").text();
        if (host::f_str_isnull(direction)) direction = "A";
        sort += dw_sel.item(row, "colname").text() + " " + direction;
        if (row < keys) sort += ",";
    }

    if (idw_target) {
        const auto quiet = redraw_suspended(idw_target);
        GridControl& grid = *idw_target;
        // Only the sort's own report has these objects; any other grid refuses to destroy what it lacks.
        (void)grid.modify("destroy sort_order");
        (void)grid.modify("destroy sort_order_t");
        // Every group level loses its header and trailer for good; the groups themselves stay.
        for (int level = 1;
             is_number(grid.describe("Datawindow.Trailer." + std::to_string(level) + ".Height")); ++level) {
            grid.set_properties("Datawindow.Header." + std::to_string(level) + ".Height='0'");
            grid.set_properties("Datawindow.Trailer." + std::to_string(level) + ".Height='0'");
        }
        // The keys are the listed fields of this grid, so only a fault could make it refuse them.
        if (!grid.set_sort(sort)) throw Fault(grid.data_object() + " refuses the sort " + sort.str());
        grid.sort();
    }
    close_with_return(sort);
}

}  // namespace gridkit
