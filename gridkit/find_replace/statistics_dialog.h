/*
 * Declares the statistics window: its controls, with their places and handlers, and the little
 * state that lasts between opening and computing. That state is a reference to the grid, the names
 * of the offered columns and the position chosen among them. Opening fills it, a new selection
 * changes only the position, and the 统计 button reads all three. Results live only in the
 * display-only boxes.
 */
#pragma once

#include <vector>

#include "host_interface/grid/grid.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// Shows seven aggregates of one column over all rows of the grid that it is opened with, as the grid's own
/// expressions give them. It changes nothing, answers nothing and does not block its opener.
class w_dw_statistic : public rt::Window {
public:
    w_dw_statistic();

    // Raised as the last step of take_grid(), after host::window_center, so center() has the final
    // say on the position. Without a grid it is not raised there.
    rt::Event<> ue_center{*this, "ue_center", [this] { center(); }};

    /// Loses one trailing ASCII ":".
    static void wf_strip(rt::Text& as_zarg);

    // clang-format off
    rt::Label       st_9       {*this, "st_9", {.text = "重复记录\r\n统计一次", .at = {1509, 304, 265, 120}, .color = rt::rgb(255, 0, 0), .face = "Arial", .font_size = 9, .clickable = true}};
    // Read only when compute() runs: a new tick leaves the shown figures as they are until the
    // next 统计.
    rt::CheckBox    cbx_1      {*this, "cbx_1", {.at = {1426, 308, 82, 116}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::RadioButton rb_2       {*this, "rb_2", {.text = "当前页", .at = {1426, 208, 343, 80}, .tab_order = 0, .face = "Arial", .font_size = 9, .enabled = false}};
    // Checked and disabled because the range is fixed: compute() writes "all" into each
    // expression.
    rt::RadioButton rb_1       {*this, "rb_1", {.text = "所有记录", .at = {1426, 124, 343, 80}, .checked = true, .tab_order = 0, .face = "Arial", .font_size = 9, .enabled = false}};
    rt::LineEdit    sle_7      {*this, "sle_7", {.at = {507, 692, 827, 76}, .tab_order = 90, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Label       st_8       {*this, "st_8", {.text = "合计:", .at = {123, 704, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::LineEdit    sle_6      {*this, "sle_6", {.at = {507, 600, 827, 76}, .tab_order = 80, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Label       st_7       {*this, "st_7", {.text = "频率最高:", .at = {123, 616, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::LineEdit    sle_5      {*this, "sle_5", {.at = {507, 508, 827, 76}, .tab_order = 70, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Label       st_6       {*this, "st_6", {.text = "平均数:", .at = {123, 528, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    // Holds the count and stands third from the top, above sle_3 with the median; the numbering of
    // the boxes does not follow their order on screen.
    rt::LineEdit    sle_4      {*this, "sle_4", {.at = {507, 324, 827, 76}, .tab_order = 60, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Label       st_5       {*this, "st_5", {.text = "记录数:", .at = {123, 336, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::LineEdit    sle_3      {*this, "sle_3", {.at = {507, 416, 827, 76}, .tab_order = 50, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Label       st_4       {*this, "st_4", {.text = "中间值:", .at = {123, 432, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::Label       st_3       {*this, "st_3", {.text = "最大值:", .at = {123, 240, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::LineEdit    sle_2      {*this, "sle_2", {.at = {507, 232, 827, 76}, .tab_order = 40, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Button      cb_ok      {*this, "cb_ok", {.text = "统计(&S)", .at = {1385, 568, 430, 92}, .tab_order = 30, .face = "宋体", .font_size = 9},
                                [this] { compute(); }};
    rt::Button      cb_cancel  {*this, "cb_cancel", {.text = "取消(&C)", .at = {1385, 676, 430, 92}, .tab_order = 100, .is_cancel = true, .face = "宋体", .font_size = 9},
                                [this] { close(); }};
    rt::LineEdit    sle_1      {*this, "sle_1", {.at = {507, 140, 827, 76}, .tab_order = 20, .display_only = true, .face = "宋体", .font_size = 9}};
    rt::Label       st_2       {*this, "st_2", {.text = "最小值:", .at = {123, 144, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::Label       st_1       {*this, "st_1", {.text = "统计字段:", .at = {123, 48, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::DropDownList ddlb_column{*this, "ddlb_column", {.at = {507, 32, 832, 80}, .tab_order = 10, .face = "宋体", .font_size = 9}};
    rt::GroupBox    gb_1       {*this, "gb_1", {.text = "范围/选项", .at = {1371, 28, 453, 452}, .face = "Arial", .font_size = 9}};
    // clang-format on

private:
    // Without a grid as parameter it leaves the column list empty, and compute() then only blanks
    // the boxes.
    void take_grid();
    void compute();

    // Test it before each use, since the grid can go away while this window stays open.
    rt::Ref<rt::Grid> idw_active;
    // Entry i - 1 names the column behind item i of ddlb_column. Both are appended in one loop;
    // reordering either alone would evaluate the wrong column.
    std::vector<rt::Text> is_columnname;
    // Counts from 1, like the list's items, and starts at the item that take_grid() selects.
    int is_column_no = 1;
};

}  // namespace gridkit
