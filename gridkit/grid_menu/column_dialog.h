#pragma once

#include "gridkit/grid_menu/column_list.h"
#include "host_interface/host/controls.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// Chooses which columns and computed fields of the grid that it is opened with are shown. OK shows exactly
/// the ticked ones and hides the other listed ones; cancel leaves the grid as it was. Answers nothing.
class w_set_dwcolumn : public host::w_center {
public:
    w_set_dwcolumn();

private:
    void take_grid();
    void tick_all();
    void apply();

    rt::Ref<rt::GridControl> idw_target;

public:
    // The list starts below its frame's caption, whose lower edge it would cover at its designed place.
    // clang-format off
    rt::CheckBox        cbx_1    {*this, "cbx_1", {.text = "全部显示", .at = {1097, 376, 347, 60}, .face = "宋体", .font_size = 9}};
    host::u_button      uo_cancel{*this, "uo_cancel", {.text = "取消[&X]", .at = {1093, 172, 274, 96}, .tab_order = 40, .is_cancel = true},
                                  [this] { close(); }};
    host::u_button      uo_ok    {*this, "uo_ok", {.text = "确定[&O]", .at = {1093, 52, 274, 96}, .tab_order = 30, .is_default = true},
                                  [this] { apply(); }};
    u_set_dwcol_visible dw_col   {*this, "dw_col", {50, 60, 997, 1256}};
    rt::GroupBox        gb_all   {*this, "gb_all", {.text = "供选择字段", .at = {18, 0, 1056, 1348}, .color = rt::rgb(0, 0, 128),
                                                   .face = "宋体", .font_size = 9}};
    // clang-format on
};

}  // namespace gridkit
