/*
 * Declares the window that filters a report by conditions: dw_1 offers the columns, dw_2 holds the
 * conditions, and the buttons between them move rows. Each button's handler only calls a private
 * method, or another button's click, so the behaviour lies in those methods.
 */
#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/report_filter.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/controls.h"

namespace gridkit {

/// The report filter: conditions on the columns that a report names, applied to the report as often as the
/// operator likes. A code column's value can be picked with the code selector. It answers nothing.
class w_filter : public host::w_popup {
public:
    w_filter();

private:
    // Runs when the window opens; without a report in the parameter it shows a message and closes,
    // leaving idw_filter unset.
    void start();
    // `column_row` is a row number of dw_1 counted from 1; the callers make sure that it exists.
    void add_condition(int column_row);
    void add_current();
    void add_all();
    void remove_current();
    void remove_all();
    // Leaves the window open and the rows of dw_2 in place, so the conditions can be changed and
    // applied again.
    void apply();
    // Acts only on the button "cb_select" in a row of dw_2 whose sqlflag is "Y", and writes the
    // picked code into that row's value.
    void pick_code(int row, const rt::Text& button);

    // The window's own copy of its parameter; its code, name, sql and sqlflag lists run parallel,
    // one entry for each column.
    host::rpt_s_column istru_column;
    // The report's grid, taken from istru_column; apply() does nothing while it is unset.
    rt::Ref<rt::Grid> idw_filter;

    // clang-format off
    rt::Label      st_1 {*this, "st_1", {.text = "注：列名特殊说明为编码的，则显示为名称，实际过滤则为编码。",
                                         .at = {50, 28, 1605, 48}, .color = rt::rgb(128, 0, 128), .face = "宋体", .font_size = 9}};
    rt::Label      st_2 {*this, "st_2", {.text = "例：列名为‘部门（编码）’，显示为部门名称，但过滤设置时必须为部门编码。",
                                         .at = {50, 104, 2098, 48}, .color = rt::rgb(128, 0, 128), .face = "宋体", .font_size = 9}};
    rt::GroupBox   gb_1 {*this, "gb_1", {.text = "可供选择的列", .at = {32, 208, 823, 1312}, .face = "宋体", .font_size = 9}};
    // Filled once on opening and then made read-only, so it serves purely as a list to pick from.
    host::u_dw_grid dw_1{*this, "dw_1", {.data_object = "rpt_d_column", .at = {55, 264, 773, 1232}, .tab_order = 10,
                                         .scroll_bars = rt::ScrollBars::vertical}};
    rt::Button     cb_1 {*this, "cb_1", {.text = ">", .at = {859, 428, 178, 84}, .tab_order = 20, .face = "宋体", .font_size = 9},
                         [this] { add_current(); }};
    rt::Button     cb_2 {*this, "cb_2", {.text = "<", .at = {859, 564, 178, 84}, .tab_order = 30, .face = "宋体", .font_size = 9},
                         [this] { remove_current(); }};
    rt::Button     cb_3 {*this, "cb_3", {.text = ">>", .at = {859, 876, 178, 84}, .tab_order = 40, .face = "宋体", .font_size = 9},
                         [this] { add_all(); }};
    rt::Button     cb_4 {*this, "cb_4", {.text = "<<", .at = {859, 1064, 178, 84}, .tab_order = 50, .face = "宋体", .font_size = 9},
                         [this] { remove_all(); }};
    rt::GroupBox   gb_2 {*this, "gb_2", {.text = "组合条件", .at = {1047, 208, 1751, 1312}, .face = "宋体", .font_size = 9}};
    // One row for each condition, in the order in which they are joined.
    host::uo_dw_free dw_2{*this, "dw_2", {.data_object = "rpt_d_filter", .at = {1070, 268, 1701, 1232},
                                          .tab_order = 60, .scroll_bars = rt::ScrollBars::vertical}};
    host::u_command cb_app {*this, "cb_app",  {.text = "应用(&A)", .at = {1641, 1552, 302, 100}, .tab_order = 70},
                            [this] { apply(); }};
    host::u_command cb_sure{*this, "cb_sure", {.text = "确定(&O)", .at = {2007, 1552, 302, 100}, .tab_order = 80},
                            [this] {
                                // Goes through the other button's click, so both buttons filter by
                                // exactly the same steps.
                                cb_app.clicked();
                                close();
                            }};
    // Closes without touching the report, so a filtering already applied stays in effect.
    host::u_command cb_esc {*this, "cb_esc",  {.text = "取消(Esc)", .at = {2373, 1552, 302, 100}, .tab_order = 90,
                                               .is_cancel = true},
                            [this] { close(); }};
    // clang-format on
};

}  // namespace gridkit
