/*
 * Wires up the appointments window: the constructor only attaches handlers, and the work happens
 * later when the events fire. Toolbar buttons carry event names as strings and send them to the
 * window, whose event members then run a method here. Rows enter dw_1 only through query(); the
 * other tools open a dialog on that same grid or work on the rows it already holds. The connection
 * is set at open, before a click can ask for data.
 */
#include "ledgerview/finance_stock_reports/appointments_window.h"

#include "common/search_pattern.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"
#include "host_interface/windows/message_box.h"
#include "ledgerview/shared/report_window.h"

namespace ledgerview {

using namespace rt;
using host::gf_getdate;

w_repair_car_yuyue::w_repair_car_yuyue() : w_public_window_new({.title = "预约提醒", .size = {4997, 2300}}) {
    dw_button.constructor.extend([this] { fill_toolbar(); });
    open.extend([this] { dw_1.set_trans_object(sqlca()); });
    resized.extend([this](int width, int height) { lay_out(width, height); });
    ue_find.extend([this] { open_on_list("w_dw_replace"); });
    ue_print.extend([this] { print(); });
    ue_close.extend([this] { close(); });
}

// Each third argument must name an event of this window, since the text is the only link between
// button and handler. The compiler does not check it: a misspelt name still builds.
void w_repair_car_yuyue::fill_toolbar() {
    dw_button.of_add("pics\\wtb_copyimport.bmp", "查询", "ue_search", "查询");
    dw_button.of_add();
    dw_button.of_add("pics\\wtb_copyimport.bmp", "导出", "ue_daochu", "导出");
    dw_button.of_add("pics\\wtb_filter.bmp", "排序", "ue_sort", "排序");
    dw_button.of_add("pics\\wtb_undo.bmp", "定位", "ue_find", "提示文字：定位");
    dw_button.of_add("pics\\wtb_clear.bmp", "统计", "ue_statistic", "提示文字：统计");
    // Event names are matched without regard to case.
    dw_button.of_add("pics\\wtb_clear.bmp", "合计", "ue_totalCount", "提示文字：统计");
    dw_button.of_add();
    dw_button.of_add("pics\\wtb_print.bmp", "自定义打印", "ue_print", "自定义打印");
    dw_button.of_add("pics\\wtb_close.bmp", "关闭", "ue_close", "关闭");
    dw_button.igo_event = *this;
}

// The end day is moved on by one: picking 1 May to 3 May passes 1 May and 4 May. An empty number
// or plate box becomes "%", the LIKE pattern that matches any text.
void w_repair_car_yuyue::query() {
    const Pattern every_value{.empty = "%"};
    // A failed read shows the database's words.
    (void)dw_1.retrieve(to_date(gf_getdate(uo_1)), common::day_after(to_date(gf_getdate(uo_2))),
                        like_pattern(sle_1.text(), every_value), like_pattern(sle_2.text(), every_value));
}

// The cast passes the grid as its GridControl base, so the dialogs receive that type and not
// u_dw_grid.
Any w_repair_car_yuyue::open_on_list(std::string_view dialog) {
    return open_window(dialog, Any{static_cast<GridControl&>(dw_1)});
}

void w_repair_car_yuyue::sort_again() {
    // A cancelled or refused dialog closes without a result, which reads as no text.
    const Text order = trim(open_on_list("w_set_dwsort").text());
    // Without an order the grid keeps the sort it has.
    if (order.is_empty()) return;
    // Rows are rearranged only when the grid accepts the expression.
    if (dw_1.set_sort(order)) dw_1.sort();
}

void w_repair_car_yuyue::count_rows() {
    message_box("统计", "记录总数：  " + Text{std::to_string(dw_1.row_count())} + " 条");
}

// With no rows the user gets a message and the print dialog is not opened.
void w_repair_car_yuyue::print() {
    if (dw_1.row_count() < 1) return message_box("提示", "无打印数据");
    const host::str_printtool l_str_printtool{.str_dw = dw_1,
                                              .str_title_1 = host::is_报表标题,
                                              .str_title_2 = title(),
                                              .str_title_3 = "todaypage",
                                              .str_underline_1 = 0,
                                              .str_underline_2 = 0,
                                              .str_underline_3 = 0,
                                              .str_align_3 = 3};
    open_window("w_printtool", Any{l_str_printtool});
}

// The order matters. The toolbar first moves to x = 0, so the width computed next is the full
// window width. Its bounds are read again after of_resize, so that the grid's height is worked out
// from the toolbar's final size.
void w_repair_car_yuyue::lay_out(int width, int height) {
    dw_button.set_bounds({0, 0, dw_button.bounds().width, dw_button.bounds().height});
    dw_button.of_resize(width - dw_button.bounds().x, dw_button.bounds().height);
    const Rect toolbar = dw_button.bounds();
    dw_1.set_bounds({9, 436, width, grid_height_below(height, toolbar, 250)});
}

}  // namespace ledgerview
