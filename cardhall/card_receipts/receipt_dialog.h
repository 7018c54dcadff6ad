#pragma once

#include <optional>

#include "cardhall/card_receipts/receipt.h"
#include "host_interface/host/windows.h"

namespace cardhall {

/// What the two receipt dialogs share: the form with its two buttons, the plate's account behind it, and the
/// choice of set-up. Opened without an `st_fk` it faults; cancelled, it answers nothing. Each dialog makes
/// these controls among its own, in an order of its own, and hands them to `connect`.
class ReceiptDialog : public host::w_response {
protected:
    /// The form starts at `form_top` and the cursor in its column `first_column`.
    ReceiptDialog(int form_top, const char* first_column);

    static constexpr int width = 2760;
    static constexpr int form_height = 1400;

    /// Wires the receipt to the dialog's form and account grid, once they have been made.
    void connect(host::u_dw& form, rt::GridControl& accounts);

    // clang-format off
    rt::Button::Options confirm_button() const {
        return {.text = "确定", .at = {900, form_top_ + form_height + 76, 380, 116}, .tab_order = 20};
    }
    rt::Button::Options cancel_button() const {
        return {.text = "取消", .at = {1480, form_top_ + form_height + 76, 380, 116}, .tab_order = 40, .is_cancel = true};
    }
    rt::GridControl::Options form() const {
        return {.data_object = "d_hykcz_fk", .at = {90, form_top_, width - 180, form_height}, .tab_order = 30,
                .border = false, .scroll_bars = rt::ScrollBars::none};
    }
    static rt::GridControl::Options accounts(int tab_order) {
        return {.data_object = "d_qxqp_fkretrieve", .tab_order = tab_order, .visible = false};
    }
    // clang-format on

    /// Adds the receipt for a plate with an account, and for one without.
    virtual void begin() = 0;
    virtual void begin_first() = 0;
    /// Takes over from "确定" once there is a receipt and all that was typed has been accepted.
    virtual void confirm_receipt() = 0;

    /// Of "确定".
    void accept_and_confirm();
    /// The recalculation that both dialogs make, though at different moments.
    void follow_payment(const rt::Text& column, const rt::Text& data);
    /// Tells the operator when there is none.
    bool require_payment_method();
    static void report_failure();

    /// From `connect` on.
    std::optional<Receipt> receipt_;

private:
    void start();
    void update_account();

    const int form_top_;
    const char* const first_column_;
    host::u_dw* form_ = nullptr;
    rt::GridControl* accounts_ = nullptr;
    bool reading_accounts_ = false;

    // clang-format off
    rt::Event<> ue_add   {*this, "ue_add",    [this] { accounts_->row_count() > 0 ? begin() : ue_new(); }};
    rt::Event<> ue_new   {*this, "ue_new",    [this] { begin_first(); }};
    rt::Event<> ue_update{*this, "ue_update", [this] { update_account(); }};
    // clang-format on
};

}  // namespace cardhall
