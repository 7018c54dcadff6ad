/*
 * Runs the settlement ledger and its detail list, which differ by their design and its detailed
 * flag. Opening restricts the view to the operator and loads the last week; later reads come from
 * the query button or ue_retrieve, and a double click passes a settlement number on to the main
 * window.
 */
#include "ledgerview/finance_stock_reports/settlement_windows.h"

#include "host_interface/host/main_window.h"

namespace ledgerview {

using namespace rt;

SettlementListWindow::SettlementListWindow(const SettlementListDesign& design)
    : ReportWindow({.title = design.title,
                    .size = {4640, 2576},
                    .grid_top = 448,
                    .definition = design.definition,
                    .start_caption = "开单日期从:",
                    .restriction = Restriction{marked_orders_only}}) {
    place_dates(design.dates);
    cb_1.set_bounds(design.query_button);
    cb_1.set_tab_order(20);
    dw_report.set_bounds({0, 448, 4562, 1600});
    open.replace([this] { first_week(); });
    ue_vtq.replace([this] { wf_dataobject(); });
    ue_retrieve.replace([this] { read_again(); });
    // The flag is copied into the handler, which therefore does not depend on the design after
    // construction.
    cb_1.clicked.replace([this, detailed = design.detailed] {
        query_range();
        // Rows that the filter service hid come back with every query of the detail list.
        if (detailed) refilter("");
    });
    dw_button.constructor.extend([this] { hook_toolbar(); });
    if (design.detailed) dw_report.constructor.extend([this] { set_up_grid_services(true); });
    dw_report.doubleclicked.extend([this](int row, const Text&) { hand_over_settlement(row); });
}

void SettlementListWindow::first_week() {
    take_operators_view();
    retrieve_last_week();
    // Sharing lets the hidden dw_1 use the rows of dw_report without a second read.
    dw_report.share_data(dw_1);
}

void SettlementListWindow::read_again() {
    if (dw_report.row_count() > 0) refilter("");
    requery_as_picked();
}

void SettlementListWindow::hand_over_settlement(int row) {
    // Rows count from 1, so a double click outside the rows, such as on a header, ends here.
    if (row < 1) return;
    const Text number = dw_report.item(row, "jsd_id").text();
    if (!number.is_empty()) host::w_main().trigger("ue_jsd1", {Long{0}, number});
}

}  // namespace ledgerview
