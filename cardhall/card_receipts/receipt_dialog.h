#pragma once

#include "cardhall/card_receipts/receipt.h"
#include "host_interface/host/windows.h"

namespace cardhall {

/// What the two receipt dialogs share: the form with its two buttons, the plate's account behind it, and the
/// choice of set-up. Opened without an `st_fk` it faults; cancelled, it answers nothing.
class ReceiptDialog : public host::w_response {
protected:
    /// The form starts at `form_top` and the cursor in its column `first_column`.
    ReceiptDialog(int form_top, const char* first_column);

    static constexpr int width = 2760;
    static constexpr int form_height = 1400;

    /// Adds the receipt for a plate with an account, and for one without.
    virtual void begin() = 0;
    virtual void begin_first() = 0;
    /// Takes over from "确定" once there is a receipt and all that was typed has been accepted.
    virtual void confirm_receipt() = 0;

    /// The recalculation that both dialogs make, though at different moments.
    void follow_payment(const rt::Text& column, const rt::Text& data);
    /// Tells the operator when there is none.
    bool require_payment_method();
    static void report_failure();

    rt::Button cb_1;
    rt::Button cb_2;
    host::u_dw dw_1;
    bool reading_accounts_ = false;
    rt::GridControl dw_2{*this, "dw_2", {.data_object = "d_qxqp_fkretrieve", .visible = false}};

    Receipt receipt_;

private:
    void start(const char* first_column);
    void accept_and_confirm();
    void update_account();

    // clang-format off
    rt::Event<> ue_add   {*this, "ue_add",    [this] { dw_2.row_count() > 0 ? begin() : ue_new(); }};
    rt::Event<> ue_new   {*this, "ue_new",    [this] { begin_first(); }};
    rt::Event<> ue_update{*this, "ue_update", [this] { update_account(); }};
    // clang-format on
};

}  // namespace cardhall
