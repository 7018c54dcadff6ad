/*
 * Builds the sales and purchase order monitors from one window class and two constant designs. A
 * design function returns the texts, positions and report definition; the constructor passes part
 * of them to the ReportWindow base, creates its own boxes from the rest and connects the query
 * button. The purchase design also asks for a drop-down that swaps the report definition under the
 * same grid.
 */
#include "ledgerview/finance_stock_reports/order_monitors.h"

namespace ledgerview {
namespace {

using namespace rt;

// The captions must match the drop-down's items in the constructor character for character,
// because the chosen text is what switch_view() is given to find the definition.
const View purchase_views[] = {
    {"订单状态", "dw_repair_search_repair_ddzt_report"},
    {"到期订单", "dw_repair_search_repair_dqdd_report"},
};

}  // namespace

const OrderMonitorDesign& sales_order_monitor() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const OrderMonitorDesign design{
        .title = "销售订单状态监控",
        .size = {4448, 2632},
        .definition = "dw_repair_search_repair_xxdd_report",
        .dates = {.x = 55,
                  .y = 272,
                  .caption_width = 260,
                  .picker_width = 590,
                  .end_caption_x = 960,
                  .end_caption_y = 296,
                  .end_picker_x = 1074},
        .number_caption = {.text = "订单编号：",
                           .at = {1682, 288, 347, 68},
                           .alignment = Alignment::right,
                           .face = "宋体",
                           .font_size = 9},
        .number_box = {2053, 272, 489, 84},
        .party_caption = {.text = "客户名称：",
                          .at = {2629, 288, 347, 68},
                          .alignment = Alignment::right,
                          .face = "宋体",
                          .font_size = 9},
        .party_box = {2999, 272, 489, 84},
        .query_button = {3611, 272, 300, 104},
        .frame = {.text = "功能查询区", .at = {5, 212, 4014, 204}, .color = rgb(128, 0, 0)},
        .grid = {23, 440, 4402, 2169},
    };
    return design;
}

// The opening definition is the one listed first in purchase_views. Positions leave narrow gaps,
// so widening one control means moving its neighbours: the start picker ends at 923 + 585 = 1508
// and the end caption begins at 1522; the end picker ends at 1627 + 576 = 2203 and the number
// caption begins at 2231.
const OrderMonitorDesign& purchase_order_monitor() {
    static const OrderMonitorDesign design{
        .title = "订单状态监控",
        .size = {4210, 2652},
        .definition = "dw_repair_search_repair_ddzt_report",
        .dates = {.x = 654,
                  .y = 276,
                  .caption_width = 260,
                  .picker_width = 585,
                  .picker_x = 923,
                  .end_caption_x = 1522,
                  .end_caption_y = 300,
                  .end_picker_x = 1627,
                  .end_picker_width = 576},
        .number_caption = {.text = "订单号：", .at = {2231, 296, 251, 48}, .face = "宋体", .font_size = 9},
        .number_box = {2487, 280, 402, 84},
        .party_caption = {.text = "供应商：", .at = {2944, 296, 224, 48}, .face = "宋体", .font_size = 9},
        .party_box = {3168, 280, 402, 84},
        .party_tab_order = 20,
        .query_button = {3735, 276, 300, 104},
        .frame = {.at = {27, 216, 4073, 204}},
        .grid = {23, 440, 4069, 2048},
        .has_views = true,
    };
    return design;
}

// The grid's top is given to the base from design.grid.y, the same value that set_bounds() uses
// below, so the two cannot drift apart.
OrderMonitorWindow::OrderMonitorWindow(const OrderMonitorDesign& design)
    : ReportWindow({.title = design.title,
                    .size = design.size,
                    .grid_top = design.grid.y,
                    .definition = design.definition}),
      st_3(*this, "st_3", design.number_caption),
      st_4(*this, "st_4", design.party_caption),
      sle_1(*this, "sle_1", {.at = design.number_box, .tab_order = 20}),
      sle_2(*this, "sle_2", {.at = design.party_box, .tab_order = design.party_tab_order}),
      gb_1(*this, "gb_1", design.frame) {
    place_dates(design.dates);
    cb_1.set_bounds(design.query_button);
    dw_report.set_bounds(design.grid);
    // For the sales monitor ddlb_1 stays null, so code that uses it must first check the pointer
    // or has_views.
    if (design.has_views) {
        ddlb_1 = std::make_unique<DropDownList>(
            *this, "ddlb_1",
            DropDownList::Options{
                .items = {"订单状态", "到期订单"}, .at = {137, 284, 480, 88}, .tab_order = 20});
        // The switch leaves the grid empty until the next query.
        ddlb_1->selectionchanged.extend([this](int) { switch_view(ddlb_1->text(), purchase_views); });
    }
    // The patterns go by position, order number first and then customer or supplier. Both purchase
    // views are queried through this one handler, so a view added to the table has to take the
    // same arguments in the same order.
    cb_1.clicked.extend([this] { query_range(like_pattern(sle_1.text()), like_pattern(sle_2.text())); });
}

}  // namespace ledgerview
