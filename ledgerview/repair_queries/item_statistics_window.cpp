/*
 * Queries repair items by date range and four patterns, and shows them in one of three views. The
 * first row of conditions goes to the database; the state drop-downs of the second row narrow the
 * fetched lines. A change of view also decides whether those state drop-downs can be used, because
 * their columns belong to the line-by-line view.
 */
#include "ledgerview/repair_queries/item_statistics_window.h"

#include "ledgerview/repair_queries/condition_lists.h"
#include "ledgerview/shared/state_filters.h"

namespace ledgerview {
namespace {

using namespace rt;
using Kind = StateFilter::Kind;

// Named once because three places must agree: the definition at the start, the first entry of
// item_views, and the test in switch_view_to.
constexpr const char* list_view = "dw_repair_search_xiangmu_list";
/// Below the three rows of conditions; the resize keeps the grid this much less high than the workspace below
/// the toolbar.
constexpr int grid_top = 636;
constexpr int reserved_height = 450;

// The last one chosen decides; "全部" lets every row with a value through.
const StateFilter line_filters[] = {
    {.list = "ddlb_5",
     .column = "kwt_qxqp_wtd_repair_main_sh",
     .kind = Kind::flag,
     .words = {"已审核", "未审核"}},
    {.list = "ddlb_6",
     .column = "kwt_qxqp_wtd_repair_main_djzt",
     .kind = Kind::word,
     .words = {"完工已结算", "未完工未结算", "完工未结算"},
     .clears_first = false},
    {.list = "ddlb_7",
     .column = "kwt_qxqp_wtd_repair_main_pgzt",
     .kind = Kind::flag,
     .words = {"已派工", "未派工"}},
    {.list = "ddlb_8",
     .column = "kwt_qxqp_wtd_repair_main_llzt",
     .kind = Kind::word,
     .words = {"已领料", "未领料"},
     .other = "%"},
    {.list = "ddlb_9",
     .column = "kwt_qxqp_wtd_repair_main_jsfs",
     .kind = Kind::word,
     .words = {"已付清", "已付部分款", "挂账", "未结算"},
     .other = "全部"},
};

// The names must equal the items of ddlb_4, whose text is looked up here.
const View item_views[] = {
    {"项目明细", list_view},
    {"项目对比列表", "dw_repair_search_xiangmu_duibi"},
    {"项目对比分析", "dw_repair_search_xiangmu_total"},
};

}  // namespace

w_repair_search_repai_xiangmu_list::w_repair_search_repai_xiangmu_list()
    : ReportWindow({.title = "维修项目统计",
                    .size = {5600, 2672},
                    .grid_top = grid_top,
                    .definition = list_view,
                    .start_caption = "开单日期从:"}) {
    place_dates({.picker_width = 608});
    cb_1.set_bounds({4080, 232, 300, 104});
    open.extend([this] { dw_report.set_trans_object(sqlca()); });
    keep_grid_height(reserved_height);
    cb_1.clicked.extend([this] { query(); });
    // The first three lists have no items of their own, so these handlers supply both "全部" and the
    // words. A failed read throws out of the handler.
    ddlb_1.constructor.extend(
        [this] { fill_condition_list(ddlb_1, "select distinct mc from BA_qxqp_repair_type_info"); });
    ddlb_2.constructor.extend(
        [this] { fill_condition_list(ddlb_2, "select distinct mc from BA_qxqp_repair_gongyi_info"); });
    ddlb_3.constructor.extend([this] {
        fill_condition_list(ddlb_3, "select distinct 维修性质 from ba_basic_repair_xinzhi_setting");
    });
    ddlb_4.selectionchanged.extend([this] { switch_view_to(ddlb_4.text()); });
    narrow_by_lists(line_filters);
}

void w_repair_search_repai_xiangmu_list::query() {
    // With all_is_empty, "全部" counts as no condition, just like a list where nothing was chosen.
    // The plate box shares the pattern, so "全部" typed there has the same effect.
    const Pattern pattern{.all_is_empty = true};
    // The order is category, craft, nature, plate, as the labels stand from left to right.
    query_range(like_pattern(ddlb_1.text(), pattern), like_pattern(ddlb_2.text(), pattern),
                like_pattern(ddlb_3.text(), pattern), like_pattern(sle_1.text(), pattern));
}

void w_repair_search_repai_xiangmu_list::switch_view_to(const Text& view) {
    // When the view was not switched, the state lists keep their present condition.
    if (!switch_view(view, item_views)) return;
    // The state filters work on the lines only.
    const bool lines = dw_report.data_object() == list_view;
    // Choosing "项目对比列表", for example, loads another definition, so lines is false and all five
    // lists are disabled; going back to "项目明细" enables them again.
    for (DropDownList* state : {&ddlb_5, &ddlb_6, &ddlb_7, &ddlb_8, &ddlb_9}) state->set_enabled(lines);
}

}  // namespace ledgerview
