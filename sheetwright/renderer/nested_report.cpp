#include "sheetwright/renderer/nested_report.h"

#include "host_interface/objects/registry.h"

namespace sheetwright {

NestedReport::NestedReport(const Rendering& parent, std::string_view name)
    : parent_(parent),
      name_(name),
      placement_(parent, name),
      inv_nested_service_parm{parent.columns, parent.sheet, parent.colors,
                              placement_.designed_across().from} {}

bool NestedReport::of_createnestedservice() {
    const auto child = parent_.report.grid().child(name_);
    if (!child) return false;
    inv_nestedservice = rt::create<n_dwr_service_base>("n_dwr_service");
    return inv_nestedservice->of_create(child.get(), parent_.writer, ":not applicable:", parent_.options,
                                        &inv_nested_service_parm) == 1 &&
           inv_nestedservice->of_analyse_dw(0) == 1;
}

Cursor NestedReport::of_process_nested(int row, Cursor start) {
    const auto child = parent_.report.grid().child(name_, row);
    if (!child) return start;
    if (start.y > 0) {
        n_dwr_grid& rows = *start.outer_rows;
        start.sheet_row += rows.of_get_split_pos(add_edges(rows, {0, start.y}).to) - 1;
    }
    inv_nested_service_parm.ipo_dynamic_requestor = child;
    inv_nested_service_parm.cursor = start;
    inv_nestedservice->of_process_work();
    return inv_nested_service_parm.cursor;
}

}  // namespace sheetwright
