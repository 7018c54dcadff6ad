#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/functions.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// Sorts the grid that it is opened with by several of its fields, each ascending or descending, starting
/// from the grid's current sort. OK sorts the grid, hides its group headers and trailers for good, and
/// answers the sort text, such as "QTY D,PRICE A"; cancel leaves the grid alone and answers nothing.
class w_set_dwsort : public host::w_center {
public:
    w_set_dwsort();

private:
    void take_grid();
    void gather_fields();
    void select_current_sort(const rt::Text& sort);
    /// Moves the selected rows of `from` to the end of `to`; `dw_all` keeps its gathering order.
    void move_selected(rt::GridControl& from, rt::GridControl& to);
    void move_row(rt::GridControl& from, int row, rt::GridControl& to);
    void apply();

    rt::Ref<rt::GridControl> idw_target;

public:
    // clang-format off
    host::u_button  uob_cancel{*this, "uob_cancel", {.text = "取消[&X]", .at = {1696, 1124, 274, 96}, .tab_order = 90, .is_cancel = true},
                               [this] { close(); }};
    host::u_button  uob_ok    {*this, "uob_ok", {.text = "确定[&O]", .at = {1298, 1124, 274, 96}, .tab_order = 80, .is_default = true},
                               [this] { apply(); }};
    host::u_button  uob_del   {*this, "uob_del", {.text = "<(&M)", .at = {882, 588, 352, 96}, .tab_order = 50},
                               [this] { move_selected(dw_sel, dw_all); }};
    host::u_button  uob_add   {*this, "uob_add", {.text = ">(&S)", .at = {882, 340, 352, 96}, .tab_order = 40},
                               [this] { move_selected(dw_all, dw_sel); }};
    rt::GroupBox    gb_sel    {*this, "gb_sel", {.text = "已选排序字段", .at = {1234, 0, 1093, 1068}, .face = "宋体", .font_size = 9}};
    rt::GroupBox    gb_all    {*this, "gb_all", {.text = "供选择排序字段", .at = {23, 0, 837, 1068}, .face = "宋体", .font_size = 9}};
    rt::GridControl dw_all    {*this, "dw_all", {.data_object = "d_dwsort_all", .at = {50, 60, 786, 988}, .tab_order = 10,
                                                 .scroll_bars = rt::ScrollBars::vertical}};
    rt::GridControl dw_sel    {*this, "dw_sel", {.data_object = "d_dwsort_sel", .at = {1262, 60, 1042, 988}, .tab_order = 20,
                                                 .scroll_bars = rt::ScrollBars::vertical}};
    // clang-format on
};

}  // namespace gridkit
