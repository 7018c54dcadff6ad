#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// The quick car-wash screen. Only its card list works: it offers the usable cards, and a right click picks
/// one in the card picker. The buttons, boxes and grids do what their classes do and nothing more.
class w_hygl_ksxc : public rt::Window {
public:
    w_hygl_ksxc();

private:
    void fill_card_list();
    void pick_card();

    // clang-format off
    host::u_command  cb_8  {*this, "cb_8",  {.at = {1289, 92, 133, 92}, .tab_order = 20}};
    host::u_command  cb_2  {*this, "cb_2",  {.text = "取消退出", .at = {3653, 104, 274, 100}, .tab_order = 30}};
    host::u_command  cb_1  {*this, "cb_1",  {.text = "打印", .at = {3241, 104, 274, 100}, .tab_order = 20}};
    rt::CheckBox     cbx_1 {*this, "cbx_1", {.text = "刷卡后自动生成一笔洗车记录", .at = {1637, 116, 869, 64},
                                             .tab_order = 0, .face = "宋体", .font_size = 10}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.at = {485, 80, 731, 88}, .tab_order = 10, .face = "宋体", .font_size = 10}};
    rt::Label        st_1  {*this, "st_1",  {.text = "会员卡号：", .at = {160, 88, 320, 52}, .face = "宋体", .font_size = 10}};
    rt::Tab          tab_1 {*this, "tab_1", {.at = {5, 320, 4155, 1736}, .tab_order = 10, .caption_face = "宋体", .caption_font_size = 10}};
    rt::GroupBox     gb_1  {*this, "gb_1",  {.at = {14, 24, 4169, 244}}};

    rt::TabPage tabpage_1{tab_1, "tabpage_1", "快速洗车"};
    rt::TabPage tabpage_2{tab_1, "tabpage_2", "会员消费项目"};
    rt::TabPage tabpage_3{tab_1, "tabpage_3", "会员卡基础信息"};
    rt::TabPage tabpage_4{tab_1, "tabpage_4", "会员卡使用情况"};

    host::u_command cb_6{tabpage_1, "cb_6", {.text = "删除消费", .at = {3547, 1260, 274, 100}, .tab_order = 30}};
    host::u_command cb_5{tabpage_1, "cb_5", {.text = "确认消费", .at = {3547, 1072, 274, 100}, .tab_order = 30}};
    host::u_command cb_4{tabpage_1, "cb_4", {.text = "无卡洗车", .at = {3547, 932, 274, 100}, .tab_order = 20}};
    host::u_command cb_3{tabpage_1, "cb_3", {.text = "设置", .at = {3547, 788, 274, 100}, .tab_order = 40}};

    host::u_dw      dw_1{tabpage_2, "dw_1", {.data_object = "d_hy_hykckxmhz1", .at = {0, 200, 4078, 1384}, .tab_order = 20}};
    rt::LineEdit    sle_2{tabpage_2, "sle_2", {.at = {2505, 36, 402, 84}, .tab_order = 50, .password = true, .face = "宋体", .font_size = 9}};
    rt::LineEdit    sle_1{tabpage_2, "sle_1", {.at = {1851, 36, 402, 84}, .tab_order = 50, .face = "宋体", .font_size = 9}};
    rt::Label       st_3{tabpage_2, "st_3", {.text = "消费密码", .at = {2258, 56, 243, 48}, .alignment = rt::Alignment::center, .face = "宋体", .font_size = 9}};
    rt::Label       st_2{tabpage_2, "st_2", {.text = "消费车牌", .at = {1554, 52, 293, 48}, .alignment = rt::Alignment::center, .face = "宋体", .font_size = 9}};
    host::u_command cb_7{tabpage_2, "cb_7", {.text = "确认消费", .at = {2939, 24, 274, 100}, .tab_order = 40}};

    host::u_dw dw_2{tabpage_3, "dw_2", {.data_object = "d_hy_hykxx", .at = {69, 52, 3982, 1512}, .tab_order = 20}};
    host::u_dw dw_3{tabpage_4, "dw_3", {.data_object = "d_hy_hykckxfmx", .at = {41, 100, 4005, 1476}, .tab_order = 20}};
    // clang-format on
};

}  // namespace cardhall
