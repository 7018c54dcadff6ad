#pragma once

#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// Gives the card whose number it is opened with a new one. It answers the number that the card has
/// afterwards, or nothing when it is closed by its close box.
class w_hygl_hkh : public rt::Window {
public:
    w_hygl_hkh() : Window({.title = "修改卡号", .size = {1720, 460}}) {}

private:
    void change();

    const rt::Text old_number_ = parameter().text();

    // clang-format off
    rt::LineEdit sle_2{*this, "sle_2", {.at = {350, 256, 830, 108}, .tab_order = 10, .limit = 20, .face = "宋体", .font_size = 10}};
    rt::LineEdit sle_1{*this, "sle_1", {.text = old_number_, .at = {350, 96, 830, 108},
                                        .display_only = true, .face = "宋体", .font_size = 10, .enabled = false}};
    rt::Button   cb_2 {*this, "cb_2",  {.text = "确定", .at = {1300, 252, 380, 116}, .tab_order = 20, .is_default = true,
                                        .face = "宋体", .font_size = 10},
                       [this] { change(); }};
    rt::Button   cb_1 {*this, "cb_1",  {.text = "取消", .at = {1300, 92, 380, 116}, .tab_order = 30, .is_cancel = true,
                                        .face = "宋体", .font_size = 10},
                       [this] { close_with_return(old_number_); }};
    rt::Label    st_2 {*this, "st_2",  {.text = "新卡号", .at = {100, 256, 240, 108}, .face = "宋体", .font_size = 10}};
    rt::Label    st_1 {*this, "st_1",  {.text = "旧卡号", .at = {100, 96, 240, 108}, .face = "宋体", .font_size = 10}};
    rt::GroupBox gb_1 {*this, "gb_1",  {.at = {40, 36, 1200, 388}, .face = "宋体", .font_size = 10}};
    // clang-format on
};

}  // namespace cardhall
