/*
 * Lays out the window that takes payment for counts and plugs it into the receipt flow of
 * ReceiptDialog. When it opens, the base retrieves the plate's accounts and goes on to begin if
 * there are rows, or to begin_first if there are none. 确定 reaches confirm_receipt only with a
 * current receipt row and after dw_1 has accepted the typed text, so that method need not check
 * either again.
 */
#pragma once

#include "cardhall/card_receipts/receipt_dialog.h"

namespace cardhall {

/// Takes the payment of a count purchase. It answers "1" when that is paid in full and "0" when a balance
/// remains. After a failed save it stays open.
class w_repair_check_fukuan_hycz : public ReceiptDialog {
public:
    // The base is built before the controls, and they rely on it: confirm_button(),
    // cancel_button() and form() read the form's top from it.
    w_repair_check_fukuan_hycz();

private:
    void begin() override;
    void begin_first() override;
    void confirm_receipt() override;
    void add_account();

    // The card panel
    void show_card();
    void deduct();
    void clear_wrong_password();

    // The card panel. Nothing here shows it, and it debits no card: it only changes the receipt's amounts.
    static rt::Label::Options caption(const char* text, int y) {
        return {.text = text,
                .at = {1500, y, 360, 108},
                .alignment = rt::Alignment::right,
                .face = "宋体",
                .font_size = 10,
                .visible = false};
    }
    // Starts 40 to the right of where a caption ends (1500 + 360 = 1860). Both are 108 high, so
    // rows 124 apart leave a gap of 16.
    static constexpr rt::Rect field(int y) { return {1900, y, 740, 108}; }

    // clang-format off
    rt::Button      cb_1 {*this, "cb_1",  confirm_button(), [this] { accept_and_confirm(); }};
    rt::Button      cb_2 {*this, "cb_2",  cancel_button(), [this] { close(); }};
    rt::GridControl dw_2 {*this, "dw_2",  accounts(50)};
    rt::Label       st_1 {*this, "st_1",  {.text = "零),确定后系统自动生成收款单,并纪录应收应付款。",
                                           .at = {100, 200, width - 200, 88}, .face = "宋体", .font_size = 9}};
    // The upper line of the hint, whose sentence runs on into st_1: this one fills 112 to 200, and
    // st_1 starts at 200. Change the two texts together.
    rt::Label       st_2 {*this, "st_2",  {.text = "       录入单据的收付款金额(如果不是即时付款,请输入付款金额为",
                                           .at = {100, 112, width - 200, 88}, .face = "宋体", .font_size = 9}};
    rt::LineEdit    sle_2{*this, "sle_2", {.at = field(992), .tab_order = 50, .face = "宋体", .font_size = 10, .bold = true, .visible = false}};
    rt::Label       st_3 {*this, "st_3",  {.at = field(620), .face = "宋体", .font_size = 10, .visible = false}};
    rt::LineEdit    sle_1{*this, "sle_1", {.at = field(744), .tab_order = 60, .face = "宋体", .font_size = 10, .visible = false}};
    rt::LineEdit    sle_3{*this, "sle_3", {.at = field(1116), .tab_order = 70, .password = true, .face = "宋体", .font_size = 10, .visible = false}};
    rt::Label       st_4 {*this, "st_4",  caption("卡牌号", 620)};
    rt::Label       st_5 {*this, "st_5",  caption("卡号", 744)};
    rt::Label       st_6 {*this, "st_6",  caption("卡余额", 868)};
    rt::Label       st_7 {*this, "st_7",  caption("扣卡", 992)};
    rt::Label       st_8 {*this, "st_8",  caption("密码", 1116)};
    rt::Label       st_9 {*this, "st_9",  {.at = field(868), .alignment = rt::Alignment::center, .face = "宋体", .font_size = 10, .visible = false}};
    // Follows the last row of the panel, 1116 + 108 + 16 = 1240, and ends at 2640 like the fields.
    host::HostGrid  dw_3 {*this, "dw_3",  {.data_object = "d_hy_hykxfjlb_jl", .at = {1500, 1240, 1140, 400},
                                           .tab_order = 80, .border = false, .visible = false}};
    rt::GroupBox    gb_1 {*this, "gb_1",  {.text = "会员卡充值", .at = {40, 24, width - 80, 300}, .face = "宋体", .font_size = 9}};
    host::u_dw      dw_1 {*this, "dw_1",  form()};
    // clang-format on

    rt::Event<> ue_insert{*this, "ue_insert", [this] { add_account(); }};
};

}  // namespace cardhall
