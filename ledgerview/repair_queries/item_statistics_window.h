/*
 * Declares the item statistics window, whose controls stand in two rows of conditions above a line
 * of instructions and the grid. ddlb_1 to ddlb_3 and sle_1 feed the query, ddlb_4 picks the view,
 * and ddlb_5 to ddlb_9 filter the fetched lines. The source file finds the filter lists by the
 * name given as a string, so that string must change together with the filter table.
 */
#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The repair items of a range by category, craft, nature and plate, in three views: line by line, one row
/// per item, and a chart. In the first view five drop-downs narrow the lines again by their order's state.
class w_repair_search_repai_xiangmu_list : public ReportWindow {
public:
    w_repair_search_repai_xiangmu_list();

private:
    void query();
    // Expects the text of an item of ddlb_4; it must run on each change of view, or the state
    // lists would stay usable where their columns are absent.
    void switch_view_to(const rt::Text& view);

    // clang-format off
    rt::Label st_3{*this, "st_3", {.text = "类别", .at = {1680, 256, 120, 64}, .alignment = rt::Alignment::right}};
    // Each label ends 10 units before its box and starts 16 lower, which centres its 64 units on
    // the box's 88. This one ends at 2390 and its box starts at 2400.
    rt::Label st_4{*this, "st_4", {.text = "工艺", .at = {2270, 256, 120, 64}, .alignment = rt::Alignment::right}};
    rt::Label st_5{*this, "st_5", {.text = "性质", .at = {2860, 256, 120, 64}, .alignment = rt::Alignment::right}};
    rt::Label st_6{*this, "st_6", {.text = "车牌", .at = {3450, 256, 120, 64}, .alignment = rt::Alignment::right}};
    rt::Label st_7{*this, "st_7", {.text = "结算单审核", .at = {580, 404, 280, 64}, .alignment = rt::Alignment::right}};
    rt::Label st_8{*this, "st_8", {.text = "单据状态", .at = {1250, 404, 240, 64}, .alignment = rt::Alignment::right}};
    rt::Label st_9{*this, "st_9", {.text = "派工", .at = {1920, 404, 120, 64}, .alignment = rt::Alignment::right}};
    // Starts without items; its constructor event fills it from the database, as with ddlb_2 and
    // ddlb_3.
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.at = {1810, 240, 440, 88}, .tab_order = 31}};
    rt::DropDownList ddlb_2{*this, "ddlb_2", {.at = {2400, 240, 440, 88}, .tab_order = 32}};
    rt::DropDownList ddlb_3{*this, "ddlb_3", {.at = {2990, 240, 440, 88}, .tab_order = 33}};
    rt::DropDownList ddlb_4{*this, "ddlb_4", {.items = {"项目明细", "项目对比列表", "项目对比分析"},
                                              .at = {40, 388, 520, 88}, .tab_order = 50}};
    // Apart from "全部", the words here and in ddlb_6 to ddlb_9 must match those of line_filters.
    rt::DropDownList ddlb_5{*this, "ddlb_5", {.items = {"全部", "已审核", "未审核"}, .at = {870, 388, 360, 88}, .tab_order = 51}};
    rt::DropDownList ddlb_6{*this, "ddlb_6", {.items = {"全部", "完工已结算", "未完工未结算", "完工未结算"},
                                              .at = {1500, 388, 400, 88}, .tab_order = 52}};
    rt::DropDownList ddlb_7{*this, "ddlb_7", {.items = {"全部", "已派工", "未派工"}, .at = {2050, 388, 360, 88}, .tab_order = 53}};
    // The tab order of 34 puts the plate right after the three query lists, although it is
    // declared later.
    rt::LineEdit sle_1{*this, "sle_1", {.at = {3580, 240, 440, 88}, .tab_order = 34, .limit = 20}};
    rt::Label st_10{*this, "st_10", {.text = "领料", .at = {2430, 404, 120, 64}, .alignment = rt::Alignment::right}};
    rt::Label st_11{*this, "st_11", {.text = "结算方式", .at = {2940, 404, 240, 64}, .alignment = rt::Alignment::right}};
    rt::DropDownList ddlb_8{*this, "ddlb_8", {.items = {"全部", "已领料", "未领料"}, .at = {2560, 388, 360, 88}, .tab_order = 54}};
    rt::DropDownList ddlb_9{*this, "ddlb_9", {.items = {"全部", "已付清", "已付部分款", "挂账", "未结算"},
                                              .at = {3190, 388, 400, 88}, .tab_order = 55}};
    rt::Label st_12{*this, "st_12", {.text = "使用说明： 第二行的选择条件为第一行根据日期，单号，车牌号查询结果中的再次过滤",
                                     .at = {40, 530, 5400, 64}, .bold = true}};
    // The frame reaches from 196 to 366, so it encloses the query row and ends before the state
    // lists at 388.
    rt::GroupBox gb_1{*this, "gb_1", {.text = "查询功能区", .at = {20, 196, 4420, 170}}};
    // clang-format on
};

}  // namespace ledgerview
