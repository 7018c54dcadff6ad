/*
 * Queries the repair items by date range, nature, craft and plate, and opens a print preview of
 * the grid. Both drop-downs get their words from the database when their constructor events run.
 * The query button turns the choices into patterns, whereas a refresh puts "%" in all three
 * places.
 */
#include "ledgerview/repair_queries/crafts_window.h"

#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "ledgerview/repair_queries/condition_lists.h"

namespace ledgerview {

using namespace rt;

w_repair_search_repair_gongyi_search::w_repair_search_repair_gongyi_search()
    : ReportWindow({.title = "维修工艺统计",
                    .size = {4448, 2632},
                    .definition = "dw_repair_search_gongyi_search",
                    .start_caption = "结算日期从:",
                    .restriction = Restriction{settled_orders_if_marked}}) {
    st_1.set_bounds({110, 256, 315, 64});
    uo_1.set_bounds({434, 244, 626, 88});
    st_2.set_bounds({1088, 268, 90, 48});
    uo_2.set_bounds({1198, 244, 626, 88});
    cb_1.set_bounds({4046, 256, 300, 104});
    // The height is what the window's 2632 leave below the top at 400 with a margin of 23 at the
    // bottom: 2209.
    dw_report.set_bounds({23, 400, 4315, 2632 - 400 - 23});
    open.replace([this] { take_operators_view_and_post_open(); });
    ue_vtq.replace([this] { wf_dataobject(); });
    // No text condition on a refresh.
    ue_retrieve.replace([this] { requery_as_picked("%", "%", "%"); });
    ue_printview.extend([this] { preview(); });
    ue_close.extend([this] { close(); });
    dw_button.constructor.extend([this] { hook_toolbar(); });
    dw_report.constructor.extend([this] { set_up_grid_services(false); });
    cb_1.clicked.replace([this] { query(); });
    // The list already holds one empty item, so the fetched words follow it and "全部" ends the
    // list.
    ddlb_1.constructor.extend([this] {
        fill_condition_list_all_last(ddlb_1, "select distinct 维修性质 from ba_basic_repair_xinzhi_setting ");
    });
    ddlb_2.constructor.extend([this] {
        fill_condition_list_all_last(ddlb_2, "select distinct mc from BA_qxqp_repair_gongyi_info ");
    });
}

void w_repair_search_repair_gongyi_search::query() {
    // An empty choice and "全部" both become "%", so neither restricts the query. The plate gets no
    // all_is_empty below, because it is typed and not chosen from a list.
    const Pattern choice{.empty = "%", .all_is_empty = true};
    query_range(like_pattern(ddlb_1.text(), choice), like_pattern(ddlb_2.text(), choice),
                like_pattern(sle_1.text(), {.empty = "%"}));
}

void w_repair_search_repair_gongyi_search::preview() {
    // A host without its print preview has shown the frame's.
    if (!registry().has_class("win_report_bz")) return;
    // The preview receives the grid itself along with the name of its current definition and the
    // window's title.
    open_window("win_report_bz",
                host::str_print{.dw_object = dw_report.data_object(), .name = title(), .dw = dw_report});
}

}  // namespace ledgerview
