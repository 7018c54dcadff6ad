#include "ledgerview/finance_stock_reports/income_window.h"

namespace ledgerview {
namespace {

using namespace rt;

const View income_views[] = {
    {"维修收入利润账", "dw_repair_search_repair_shourulir_search"},
    {"维修收入明细账", "dw_repair_search_repair_mingxi_search"},
};

}  // namespace

w_repair_search_repair_shouruliru_search::w_repair_search_repair_shouruliru_search()
    : ReportWindow({.title = "维修收入利润帐",
                    .size = {4640, 2200},
                    .grid_top = 492,
                    .definition = "dw_repair_search_repair_shourulir_search",
                    .start_caption = "完工日期从:",
                    .restriction = Restriction{marked_orders_only}}) {
    place_dates({.x = 690,
                 .y = 264,
                 .caption_width = 315,
                 .picker_width = 603,
                 .picker_x = 1006,
                 .end_caption_x = 1650,
                 .end_picker_x = 1765});
    cb_1.set_bounds({4174, 264, 300, 104});
    cb_1.set_weight(700);
    dw_report.set_bounds({23, 492, 4466, 1536});
    open.extend([this] { take_operators_view_and_post_open(); });
    ue_vtq.extend([this] { wf_dataobject(); });
    ue_retrieve.replace([this] { requery_as_picked(); });
    dw_button.constructor.extend([this] { hook_toolbar(); });
    cb_1.clicked.replace([this] { query(); });
    // Neither is_select nor the restriction follow the switch: the operator cannot reach it.
    ddlb_1.selectionchanged.extend([this](int) { switch_view(ddlb_1.text(), income_views); });
}

void w_repair_search_repair_shouruliru_search::query() {
    // The income view declares only the dates and ignores the two patterns; the detail view reads them.
    query_range(like_pattern(sle_1.text()), like_pattern(sle_2.text()));
}

}  // namespace ledgerview
