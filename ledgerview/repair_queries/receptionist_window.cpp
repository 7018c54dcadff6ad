#include "ledgerview/repair_queries/receptionist_window.h"

namespace ledgerview {

using namespace rt;

w_repair_search_repair_jieche_psn_search::w_repair_search_repair_jieche_psn_search()
    : ReportWindow({.title = "接车人统计",
                    .grid_top = 450,
                    .definition = "dw_repair_search_repair_jiechepsn_search",
                    .start_caption = "开单日期从:",
                    .restriction = Restriction{settled_orders_if_marked}}) {
    place_dates({.x = 640, .caption_width = 280});
    cb_1.set_bounds({2120, 232, 300, 104});
    open.replace([this] { take_operators_view_and_post_open(); });
    ue_vtq.extend([this] { wf_dataobject(); });
    // Every receptionist: a refresh has no text condition.
    ue_retrieve.replace([this] { requery_as_picked("%"); });
    dw_button.constructor.extend([this] { hook_toolbar(); });
    cb_1.clicked.replace([this] { query_range(like_pattern(sle_1.text(), {.empty = "%"})); });
}

}  // namespace ledgerview
