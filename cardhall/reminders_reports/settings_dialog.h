#pragma once

#include <array>

#include "host_interface/host/controls.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/pictures.h"

namespace cardhall {

/// The reminder settings: a switch and a number for each of eleven reminders. Opening it reads the rows into
/// the boxes and the host's globals; 确定 writes them all, and leaves it open.
class w_b_hyk_tx_setup : public host::w_response {
public:
    w_b_hyk_tx_setup();

private:
    void load();
    void save();

    rt::CheckBox& box(int n) { return *boxes_[n - 1]; }
    rt::Control& field(int n) { return *fields_[n - 1]; }
    rt::Text field_text(int n);
    void set_field_text(int n, const rt::Text& text);

    /// Blanks in the middle of each caption make room for the number field that lies over them.
    /// The database's words when a row could not be read at opening, which were shown then. Its box and field
    /// stay empty, and saving them would overwrite the stored values, so the save refuses.
    rt::Text unread_;

    static constexpr const char* days_ahead = "提前                     天提醒";

    // clang-format off
    host::u_command cb_2 {*this, "cb_2", {.text = "取消(Esc)", .at = {1614, 1444, 274, 100}, .tab_order = 50,
                                          .is_cancel = true}, [this] { close(); }};
    host::u_command cb_1 {*this, "cb_1", {.text = "确定(&O)", .at = {1248, 1444, 274, 100}, .tab_order = 40},
                          [this] { save(); }};
    rt::Picture     p_1  {*this, "p_1",  {.file = "reskwtpic\\win\\backup.jpg", .at = {0, 0, 695, 1492},
                                          .border = rt::Edge::lowered}};
    rt::Label       st_5 {*this, "st_5", {.text = "系统提醒设置", .at = {951, 0, 837, 96},
                                          .alignment = rt::Alignment::center, .color = rt::rgb(0, 0, 255),
                                          .face = "楷体_GB2312", .font_size = 18, .bold = true}};
    rt::CheckBox    cbx_1{*this, "cbx_1", {.text = "是否启用保险续保提醒", .at = {768, 164, 731, 96}, .tab_order = 10, .face = "Arial", .font_size = 9}};
    rt::Label       st_4 {*this, "st_4", {.text = days_ahead, .at = {1486, 172, 690, 80}, .face = "Arial", .font_size = 9}};
    rt::Label       st_1 {*this, "st_1", {.text = days_ahead, .at = {1499, 316, 690, 80}, .face = "Arial", .font_size = 9}};
    rt::Label       st_2 {*this, "st_2", {.text = days_ahead, .at = {1499, 444, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::Label       st_3 {*this, "st_3", {.text = days_ahead, .at = {1499, 572, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::EditMask    em_3 {*this, "em_3", {.text = "none", .at = {1641, 444, 206, 76}, .mask = "####", .tab_order = 70, .face = "Arial", .font_size = 9}};
    rt::EditMask    em_4 {*this, "em_4", {.text = "none", .at = {1641, 576, 206, 76}, .mask = "##", .tab_order = 130, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_4{*this, "cbx_4", {.text = "是否启用行驶证到期提醒", .at = {768, 548, 695, 96}, .tab_order = 50, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_3{*this, "cbx_3", {.text = "是否启用驾照到期提醒", .at = {768, 416, 695, 96}, .tab_order = 30, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_2{*this, "cbx_2", {.text = "是否启用客户生日提醒", .at = {768, 316, 695, 64}, .tab_order = 10, .face = "Arial", .font_size = 9}};
    rt::EditMask    em_1 {*this, "em_1", {.text = "none", .at = {1641, 164, 206, 76}, .mask = "##", .tab_order = 30, .face = "Arial", .font_size = 9}};
    rt::EditMask    em_2 {*this, "em_2", {.text = "none", .at = {1641, 312, 206, 76}, .mask = "##", .tab_order = 30, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_5{*this, "cbx_5", {.text = "客户保养时间提醒", .at = {768, 680, 695, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_5 {*this, "em_5", {.at = {1641, 692, 206, 76}, .tab_order = 60, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_6{*this, "cbx_6", {.text = "客户维修追踪提醒", .at = {768, 792, 695, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_6 {*this, "em_6", {.at = {1641, 788, 206, 76}, .tab_order = 70, .face = "Arial", .font_size = 9}};
    rt::Label       st_7 {*this, "st_7", {.text = days_ahead, .at = {1499, 800, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::Label       st_6 {*this, "st_6", {.text = days_ahead, .at = {1499, 696, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_7{*this, "cbx_7", {.text = "是否启用微信预约提醒", .at = {768, 892, 695, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::Label       st_8 {*this, "st_8", {.text = "每隔                    秒提醒一次", .at = {1499, 904, 690, 84}, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_7 {*this, "em_7", {.at = {1641, 900, 206, 76}, .tab_order = 80, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_8{*this, "cbx_8", {.text = "是否启用会员卡到期提醒", .at = {768, 1004, 695, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::Label       st_9 {*this, "st_9", {.text = days_ahead, .at = {1499, 1016, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_8 {*this, "em_8", {.at = {1641, 1004, 206, 76}, .tab_order = 80, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_9{*this, "cbx_9", {.text = "是否启用会员卡余额提醒", .at = {768, 1100, 695, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    // The balance row reads "提前 … 天提醒" as the other day counts do; operators know it by that.
    rt::Label       st_10{*this, "st_10", {.text = days_ahead, .at = {1499, 1112, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_9 {*this, "em_9", {.at = {1641, 1100, 206, 76}, .tab_order = 90, .face = "Arial", .font_size = 9}};
    rt::CheckBox    cbx_10{*this, "cbx_10", {.text = "是否启用会员卡次数提醒", .at = {768, 1208, 782, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::Label       st_11{*this, "st_11", {.text = "不足                     次提醒", .at = {1499, 1220, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_10{*this, "em_10", {.at = {1641, 1208, 206, 76}, .tab_order = 100, .face = "Arial", .font_size = 9}};
    rt::GroupBox    gb_1 {*this, "gb_1", {.at = {709, 84, 1536, 1332}, .color = rt::rgb(0, 0, 255), .face = "隶书",
                                          .font_size = 16, .bold = true}};
    rt::CheckBox    cbx_11{*this, "cbx_11", {.text = "是否启用会员卡积分提醒", .at = {763, 1312, 782, 96}, .tab_order = 0, .face = "Arial", .font_size = 9}};
    rt::Label       st_12{*this, "st_12", {.text = "不足                     分提醒", .at = {1495, 1324, 690, 76}, .face = "Arial", .font_size = 9}};
    rt::LineEdit    em_11{*this, "em_11", {.at = {1641, 1312, 206, 76}, .tab_order = 110, .face = "Arial", .font_size = 9}};
    // clang-format on

    const std::array<rt::CheckBox*, 11> boxes_{&cbx_1, &cbx_2, &cbx_3, &cbx_4,  &cbx_5, &cbx_6,
                                               &cbx_7, &cbx_8, &cbx_9, &cbx_10, &cbx_11};
    const std::array<rt::Control*, 11> fields_{&em_1, &em_2, &em_3, &em_4,  &em_5, &em_6,
                                               &em_7, &em_8, &em_9, &em_10, &em_11};
};

}  // namespace cardhall
