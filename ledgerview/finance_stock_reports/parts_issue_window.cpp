#include "ledgerview/finance_stock_reports/parts_issue_window.h"

namespace ledgerview {
namespace {

using namespace rt;

constexpr std::string_view product_summary = "dw_repair_search_lingliao_chanpin_search";
constexpr std::string_view negative_issues = "dw_repair_search_repair_fulinglia_search";

const View parts_views[] = {
    {"明细报表", "dw_repair_search_repair_lingliao_search"},
    {"客户产品汇总报表", "dw_repair_search_lingliao_kehu_search"},
    {.caption = "产品汇总报表", .definition = product_summary, .unrestricted = true},
    {"维修退料报表", "dw_repair_search_repair_tuiliao_search"},
    {"维修领料负出库报表", negative_issues},
};

}  // namespace

w_repair_search_repair_lingliao_search::w_repair_search_repair_lingliao_search()
    : ReportWindow({.title = "维修领料帐",
                    .size = {5216, 2652},
                    .grid_top = 448,
                    .definition = "dw_repair_search_repair_lingliao_search",
                    .start_caption = "领料日期从:",
                    .restriction = Restriction{marked_orders_only}}) {
    // "至:" stands just right of the start picker: at 1755 it would lie over the picker's end.
    place_dates({.x = 827,
                 .y = 268,
                 .caption_width = 315,
                 .picker_width = 617,
                 .end_caption_x = 1779,
                 .end_caption_y = 280,
                 .end_picker_x = 1888});
    cb_1.set_bounds({4773, 252, 300, 104});
    dw_report.set_bounds({23, 448, 5097, 2150});
    open.replace([this] { take_operators_view_and_post_open(); });
    ue_vtq.extend([this] { wf_dataobject(); });
    ue_retrieve.replace([this] { read_again(); });
    cb_1.clicked.replace([this] { query(); });
    ddlb_1.selectionchanged.extend([this](int) { switch_to(ddlb_1.text()); });
}

bool w_repair_search_repair_lingliao_search::shows_parts_only() const {
    return dw_report.data_object() == product_summary;
}

void w_repair_search_repair_lingliao_search::query() {
    const Text part_code = like_pattern(sle_3.text());
    const Text part_name = like_pattern(sle_4.text());
    // The plate is read even while its box is disabled.
    if (shows_parts_only()) return query_range(part_code, part_name);
    query_range(like_pattern(sle_1.text()), like_pattern(sle_2.text()), part_code, part_name);
}

void w_repair_search_repair_lingliao_search::read_again() {
    // Every view declares text arguments too: "%" lets them pass every value, where a missing one would
    // be null and match nothing.
    if (shows_parts_only()) return requery_as_picked("%", "%");
    requery_as_picked("%", "%", "%", "%");
}

void w_repair_search_repair_lingliao_search::switch_to(const Text& chosen) {
    if (switch_restricted_view(chosen, parts_views))
        sle_1.set_enabled(dw_report.data_object() != negative_issues);
    // The boxes apply from the next query on.
    if (shows_parts_only()) return query_range("%", "%");
    query_range("%", "%", "%", "%");
}

}  // namespace ledgerview
