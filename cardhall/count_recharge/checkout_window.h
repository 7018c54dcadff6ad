/*
 * Shows a card's services, details and past uses, and answers its opener with what was deducted or
 * granted. The grids are read by `card_` when the window opens. Both action buttons first pass
 * `may_use_card` with the password typed into `sle_1`, and a refusal ends there with a notice.
 * What gets through fills `istr_select`, which the `closing` handler returns.
 */
#pragma once

#include "cardhall/shared/password.h"
#include "host_interface/host/controls.h"
#include "host_interface/host/structures.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// Uses a card at the checkout: with its password it deducts the ticked services or grants its discount. It
/// is opened with the card number and, however it closes, answers a `str_select` with what was done.
class w_hygl_hyxx : public rt::Window {
public:
    w_hygl_hyxx();

private:
    // Takes the rows of `dw_1` whose `zt` is 1 and hands them to `deduct_uses` together. Their
    // `xmbh` codes enter `istr_select` only after that succeeds, so a failed deduction answers no
    // codes.
    void deduct_ticked();
    // Takes the fraction from the row in `dw_2`, or from `stored_discount` when there is none. It
    // is set before the print question, so answering no still leaves it in the answer, with the
    // window open.
    void grant_discount();
    /// `clear` as for `check_password`.
    bool may_use_card(std::optional<ClearPassword>* clear = nullptr);
    void print_card_and_close();

    const rt::Text card_ = parameter().text();
    // Must be filled before `close()` runs, because closing hands it over; `print_card_and_close`
    // therefore comes last in both actions.
    host::str_select istr_select;

    // clang-format off
    rt::Label    st_2 {*this, "st_2",  {.text = "重要提示：此处点了扣减次数后将自动扣减项目的使用次数，并记录到会员卡次数消费记录表中，"
                                                "这里扣减后，即使消费单据没有保存，依然会扣减。",
                                        .at = {40, 1740, 4020, 140}, .color = rt::rgb(255, 0, 0), .face = "Arial", .font_size = 9, .bold = true,
                                        .stretch = rt::Stretch::bottom_width}};
    rt::Button   cb_3 {*this, "cb_3",  {.text = "退出", .at = {3700, 24, 360, 112}, .tab_order = 50, .stretch = rt::Stretch::right},
                       [this] { close(); }};
    rt::Button   cb_2 {*this, "cb_2",  {.text = "会员打折", .at = {3250, 24, 420, 112}, .tab_order = 40, .stretch = rt::Stretch::right},
                       [this] { grant_discount(); }};
    rt::Button   cb_1 {*this, "cb_1",  {.text = "扣减次数", .at = {2800, 24, 420, 112}, .tab_order = 30, .stretch = rt::Stretch::right},
                       [this] { deduct_ticked(); }};
    rt::LineEdit sle_1{*this, "sle_1", {.at = {2240, 26, 520, 108}, .tab_order = 20, .password = true, .stretch = rt::Stretch::right}};
    rt::Label    st_1 {*this, "st_1",  {.text = "消费密码", .at = {1920, 26, 290, 108}, .alignment = rt::Alignment::right,
                                        .stretch = rt::Stretch::right}};
    rt::Tab      tab_1{*this, "tab_1", {.at = {40, 44, 4020, 1680}, .tab_order = 10, .stretch = rt::Stretch::both}};

    rt::TabPage tabpage_1{tab_1, "tabpage_1", "本次消费"};
    rt::TabPage tabpage_2{tab_1, "tabpage_2", "会员卡信息"};
    rt::TabPage tabpage_3{tab_1, "tabpage_3", "会员卡使用情况"};
    host::u_dw  dw_1{tabpage_1, "dw_1", {.data_object = "dw_hy_xiaofeimingxi_kouchishu"}};
    host::u_dw  dw_2{tabpage_2, "dw_2", {.data_object = "d_hy_hykxx", .scroll_bars = rt::ScrollBars::none}};
    host::u_dw  dw_3{tabpage_3, "dw_3", {.data_object = "d_hy_hykckxfmx"}};
    // clang-format on
};

}  // namespace cardhall
