#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// Keeps the signed-in operator's layout of the columns of the grid that it is opened with: header text,
/// width, visibility and order, one `dwset` row per column. It never changes the grid; applying a layout is
/// the opener's business. Answers "ok" or "no".
class w_dw_set : public rt::Window {
public:
    w_dw_set();

private:
    void take_grid();
    rt::Long retrieve();
    /// Reads the stored layout into the list; false, with the operator told, when it could not be read.
    bool read_layout();
    void read_columns();
    void move_selected(int step);
    void save();
    void delete_layout();

    rt::Ref<rt::Grid> is_setdw;
    rt::Text ls_dataobject;
    /// Set by the first 读取 on a list that holds rows: later ones refresh those rows in place.
    bool is_true = false;
    /// False while the stored layout has not been read: the list then holds nothing that may be saved.
    bool layout_read_ = true;

public:
    // clang-format off
    host::u_dw   dw_1   {*this, "dw_1", {.data_object = "dw_set", .at = {32, 120, 2150, 1250},
                                         .scroll_bars = rt::ScrollBars::vertical}};
    rt::Label    st_1   {*this, "st_1", {.text = "自定义自己的列显示、显示名称和宽度方案", .at = {32, 32, 2150, 76}}};
    rt::Button   cb_1   {*this, "cb_1", {.text = "读取", .at = {2210, 120, 260, 96}, .tab_order = 20},
                         [this] { read_columns(); }};
    rt::Button   cb_2   {*this, "cb_2", {.text = "保存", .at = {2210, 240, 260, 96}, .tab_order = 30},
                         [this] { save(); }};
    rt::Button   cb_5   {*this, "cb_5", {.text = "删除", .at = {2210, 360, 260, 96}, .tab_order = 40},
                         [this] { delete_layout(); }};
    rt::Button   cb_up  {*this, "cb_up", {.text = "↑", .at = {2210, 540, 260, 96}, .tab_order = 50},
                         [this] { move_selected(-1); }};
    rt::Button   cb_down{*this, "cb_down", {.text = "↓", .at = {2210, 660, 260, 96}, .tab_order = 60},
                         [this] { move_selected(1); }};
    rt::Button   cb_3   {*this, "cb_3", {.text = "确定", .at = {2210, 1154, 260, 96}, .tab_order = 70},
                         [this] { close_with_return("ok"); }};
    rt::Button   cb_4   {*this, "cb_4", {.text = "取消", .at = {2210, 1274, 260, 96}, .tab_order = 80, .is_cancel = true},
                         [this] { close_with_return("no"); }};
    // clang-format on

    /// An event of `dw_1`: reads the operator's layout of the grid and gives the row count, or -1.
    rt::Event<rt::Long()> ue_retrieve{dw_1, "ue_retrieve", [this] { return retrieve(); }};
};

}  // namespace gridkit
