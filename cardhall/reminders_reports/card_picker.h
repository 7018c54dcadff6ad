#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/windows.h"

namespace cardhall {

/// "会员卡查询": picks a usable card by fragments of its number and owner, and answers its number.
class w_hykh_find : public host::w_response {
public:
    w_hykh_find();

private:
    void search();
    void pick();

    // clang-format off
    host::u_command cb_2 {*this, "cb_2", {.text = "确定", .at = {859, 152, 297, 108}, .tab_order = 40},
                          [this] { pick(); }};
    host::u_command cb_1 {*this, "cb_1", {.text = "查询", .at = {859, 28, 297, 108}, .tab_order = 20,
                                          .is_default = true}, [this] { search(); }};
    rt::LineEdit    sle_2{*this, "sle_2", {.at = {320, 152, 503, 92}, .tab_order = 20, .face = "宋体", .font_size = 10}};
    rt::LineEdit    sle_1{*this, "sle_1", {.at = {320, 44, 503, 92}, .tab_order = 10, .face = "宋体", .font_size = 10}};
    rt::Label       st_2 {*this, "st_2", {.text = "车主", .at = {37, 168, 197, 52}, .alignment = rt::Alignment::center, .face = "宋体", .font_size = 10}};
    rt::Label       st_1 {*this, "st_1", {.text = "卡号", .at = {37, 60, 197, 52}, .alignment = rt::Alignment::center, .face = "宋体", .font_size = 10}};
    host::HostGrid  dw_1 {*this, "dw_1", {.data_object = "d_hyk_find", .at = {0, 268, 1179, 1128}, .tab_order = 10,
                                          .scroll_bars = rt::ScrollBars::none}};
    // clang-format on
};

}  // namespace cardhall
