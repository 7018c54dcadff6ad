/*
 * Declares the archive window with its two stages of conditions. The number and plate boxes feed
 * the database query, while the four drop-downs below them filter what that query fetched. The
 * controls are members built before the constructor's body runs, so the handlers wired there can
 * refer to them all.
 */
#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The repair archive: the orders of a range by part of their number and plate, narrowed again in memory by
/// one of four states. A double click opens the order's settlement.
class w_repair_search_repai_dangan_list : public ReportWindow {
public:
    w_repair_search_repai_dangan_list();

private:
    void first_week();
    void query();
    void read_again();
    // Takes the row number of the grid; it must stay harmless for a double click that hits no row.
    void open_settlement(int row);

    // clang-format off
    rt::GroupBox gb_1 {*this, "gb_1", {.at = {20, 200, 3440, 150}}};
    rt::Label    st_3 {*this, "st_3", {.text = "单号：", .at = {1620, 256, 180, 64}, .alignment = rt::Alignment::right}};
    // Becomes the first of the two query patterns, and sle_2 the second; swapping them would look
    // for plates among the order numbers.
    rt::LineEdit sle_1{*this, "sle_1", {.at = {1810, 240, 520, 88}, .tab_order = 24, .limit = 20}};
    rt::Label    st_4 {*this, "st_4", {.text = "车牌：", .at = {2350, 256, 180, 64}, .alignment = rt::Alignment::right}};
    rt::LineEdit sle_2{*this, "sle_2", {.at = {2540, 240, 520, 88}, .tab_order = 26, .limit = 20}};

    rt::Label        st_5  {*this, "st_5", {.text = "结算单审核", .at = {20, 388, 300, 64}, .alignment = rt::Alignment::right}};
    // The words must stay spelled as in the filter table of the source file, which names this list
    // by "ddlb_1". "全部" is not among the filter's words, since it stands for no particular state.
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"已审核", "未审核", "全部"}, .at = {330, 372, 400, 88}, .tab_order = 50}};
    rt::Label        st_6  {*this, "st_6", {.text = "派工", .at = {760, 388, 140, 64}, .alignment = rt::Alignment::right}};
    rt::DropDownList ddlb_2{*this, "ddlb_2", {.items = {"已派工", "未派工", "全部"}, .at = {910, 372, 400, 88}, .tab_order = 52}};
    rt::Label        st_7  {*this, "st_7", {.text = "领料", .at = {1340, 388, 140, 64}, .alignment = rt::Alignment::right}};
    rt::DropDownList ddlb_3{*this, "ddlb_3", {.items = {"已领料", "未领料", "全部"}, .at = {1490, 372, 400, 88}, .tab_order = 54}};
    rt::Label        st_8  {*this, "st_8", {.text = "结算状态", .at = {1920, 388, 240, 64}, .alignment = rt::Alignment::right}};
    rt::DropDownList ddlb_4{*this, "ddlb_4", {.items = {"全部", "已付清", "已付部分款", "挂账", "未结算"}, .at = {2170, 372, 440, 88}, .tab_order = 56}};
    rt::Label        st_9  {*this, "st_9", {.text = "使用说明： 左边的选择条件为上面根据日期，单号，车牌号查询结果中的再次过滤",
                                            .at = {20, 490, 4720, 64}, .bold = true}};
    // Never visible: it carries the print layout and shares the rows of dw_report, so its
    // definition needs the same result columns as the grid's.
    host::u_dw       dw_1  {*this, "dw_1", {.data_object = "dw_repair_search_dangan_list_print", .at = {0, 0, 400, 300}, .visible = false}};
    // clang-format on
};

}  // namespace ledgerview
