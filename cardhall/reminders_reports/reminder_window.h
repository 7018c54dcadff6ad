#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// "个人提醒": the cards that a switched-on reminder lists, a page each. The pages are read once, as the
/// window is made, and the buttons filter, print, export and text what they show.
class w_hyxxtx : public rt::Window {
public:
    w_hyxxtx();

private:
    /// The grid of the page in front; `SelectedTab` counts pages, so the fourth, `tabpage_5`, is 4.
    host::HostGrid& current_list();

    void filter();
    void print();
    void send_text_messages();
    void export_list();

    // clang-format off
    host::u_command cb_4 {*this, "cb_4", {.text = "导出excel", .at = {4064, 1884, 288, 116}, .tab_order = 50},
                          [this] { export_list(); }};
    host::u_command cb_3 {*this, "cb_3", {.text = "短信发送", .at = {3717, 1884, 288, 116}, .tab_order = 70},
                          [this] { send_text_messages(); }};
    host::u_command cb_2 {*this, "cb_2", {.text = "数据打印", .at = {3369, 1884, 288, 116}, .tab_order = 60},
                          [this] { print(); }};
    host::u_command cb_1 {*this, "cb_1", {.text = "万能查询", .at = {3022, 1884, 288, 116}, .tab_order = 50},
                          [this] { filter(); }};
    rt::Button      cb_5 {*this, "cb_5", {.text = "关闭", .at = {4411, 1884, 288, 116}, .tab_order = 40, .face = "宋体", .font_size = 10},
                          [this] { close(); }};
    rt::Tab         tab_1{*this, "tab_1", {.at = {0, 0, 4832, 1816}, .tab_order = 10,
                                          .caption_face = "宋体", .caption_font_size = 10}};

    rt::TabPage tabpage_1{tab_1, "tabpage_1", "卡到期提醒"};
    rt::TabPage tabpage_2{tab_1, "tabpage_2", "卡余额提醒"};
    rt::TabPage tabpage_3{tab_1, "tabpage_3", "卡剩余次数提醒"};
    rt::TabPage tabpage_5{tab_1, "tabpage_5", "会员积分提醒"};
    host::HostGrid dw_1{tabpage_1, "dw_1", {.data_object = "d_hy_hykdqtx",   .at = {0, 0, 4805, 1700}, .tab_order = 20}};
    host::HostGrid dw_2{tabpage_2, "dw_2", {.data_object = "d_hy_hykyetx",   .at = {0, 0, 4805, 1696}, .tab_order = 30}};
    host::HostGrid dw_3{tabpage_3, "dw_3", {.data_object = "d_hy_hykcksycs", .at = {0, 0, 4800, 1700}, .tab_order = 20}};
    host::HostGrid dw_5{tabpage_5, "dw_5", {.data_object = "d_hy_hykjftx",   .at = {0, 0, 4805, 1700}, .tab_order = 30}};
    // clang-format on
};

}  // namespace cardhall
