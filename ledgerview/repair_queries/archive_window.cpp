/*
 * Fills the repair archive from the database by order number and plate, then narrows the fetched
 * rows through four drop-downs. The constructor wires the window's events to the private methods.
 * Opening, querying and refreshing each pass two patterns, the number first and the plate second,
 * but the query button alone takes them from the edit boxes.
 */
#include "ledgerview/repair_queries/archive_window.h"

#include "ledgerview/shared/state_filters.h"

namespace ledgerview {
namespace {

using namespace rt;
using Kind = StateFilter::Kind;

/// The audit and dispatch filters stay in the grid for the next query; the other two are forgotten at once.
const StateFilter archive_filters[] = {
    {.list = "ddlb_1", .column = "sh", .kind = Kind::flag, .words = {"已审核", "未审核"}},
    {.list = "ddlb_2", .column = "pgzt", .kind = Kind::flag, .words = {"已派工", "未派工"}},
    {.list = "ddlb_3",
     .column = "llzt",
     .kind = Kind::word,
     .words = {"已领料", "未领料"},
     .clears_first = false,
     .forgets_after = true},
    {.list = "ddlb_4",
     .column = "jsfs",
     .kind = Kind::word,
     .words = {"已付清", "已付部分款", "挂账", "未结算"},
     .clears_first = false,
     .forgets_after = true},
};

// Used twice: added to the toolbar's height it gives the grid's top, and keep_grid_height gets the
// same number, so a change here reaches both.
constexpr int reserved_height = 400;

}  // namespace

w_repair_search_repai_dangan_list::w_repair_search_repai_dangan_list()
    : ReportWindow({.title = "维修档案",
                    .size = {4760, 2800},
                    .grid_top = host::datawin_toolbar::height + reserved_height,
                    .definition = "dw_repair_search_dangan_list",
                    .start_caption = "开单日期从：",
                    .restriction = Restriction{marked_orders_only}}) {
    cb_1.set_bounds({3120, 232, 300, 104});
    open.replace([this] { first_week(); });
    ue_vtq.replace([this] { wf_dataobject(); });
    ue_retrieve.replace([this] { read_again(); });
    keep_grid_height(reserved_height);
    dw_button.constructor.extend([this] { hook_toolbar(); });
    dw_report.constructor.extend([this] { set_up_grid_services(true); });
    cb_1.clicked.replace([this] { query(); });
    narrow_by_lists(archive_filters);
    dw_report.doubleclicked.extend([this](int row, const Text&) { open_settlement(row); });
}

void w_repair_search_repai_dangan_list::first_week() {
    take_operators_view();
    retrieve_last_week("%", "%");
    // The hidden print grid gets its rows by sharing those of dw_report, so it runs no query of
    // its own.
    dw_report.share_data(dw_1);
}

void w_repair_search_repai_dangan_list::query() {
    query_range(like_pattern(sle_1.text()), like_pattern(sle_2.text()));
}

void w_repair_search_repai_dangan_list::read_again() {
    // Rows that a drop-down hid come back.
    if (dw_report.row_count() > 0) refilter("");
    // "%" matches any text, so a refresh ignores the number and plate still standing in the edit
    // boxes.
    requery_as_picked("%", "%");
}

// Rows count from 1, so a double click that reports row 0 ends here before any item is read. An
// order whose jsd_id is empty opens nothing either.
void w_repair_search_repai_dangan_list::open_settlement(int row) {
    if (row <= 0) return;
    const Text number = dw_report.item(row, "jsd_id").text();
    if (!number.is_empty()) open_window("w_repair_check_jsd", number);
}

}  // namespace ledgerview
