#pragma once

#include "cardhall/card_receipts/receipt_dialog.h"

namespace cardhall {

/// Recharges the amount card whose number is the hand-over's `yw_code`. It answers the amount received, which
/// need not be the amount credited, or "" when nothing was stored.
class w_repair_check_jsd_fukuan_hycz : public ReceiptDialog {
public:
    w_repair_check_jsd_fukuan_hycz();

    /// A number of the kind that a plate's first receipt gets.
    rt::Text wf_get_code();

private:
    void begin() override;
    void begin_first() override;
    void confirm_receipt() override;

    void follow_typing(const rt::Text& column, const rt::Text& data);
    void print_card();
    const rt::Text& card() const { return receipt_->hand_over.yw_code; }

    // clang-format off
    rt::Button      cb_1{*this, "cb_1", confirm_button(), [this] { accept_and_confirm(); }};
    rt::Button      cb_2{*this, "cb_2", cancel_button(), [this] { close(); }};
    host::u_dw      dw_1{*this, "dw_1", form()};
    rt::GridControl dw_2{*this, "dw_2", accounts(60)};
    rt::GroupBox    gb_1{*this, "gb_1", {.text = "会员充值收款", .at = {40, 24, width - 80, form_height + 136},
                                         .face = "宋体", .font_size = 9}};
    // clang-format on

    rt::Event<> ue_printcard{*this, "ue_printcard", [this] { print_card(); }};
};

}  // namespace cardhall
