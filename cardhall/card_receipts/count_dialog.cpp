/*
 * Connects the dialog's controls to the receipt in receipt_ and posts it on confirmation. Edits in
 * dw_1 go to follow_payment and the deduction in sle_2 to follow_deduction as they are made. In
 * the card panel show_card has to come before deduct, which takes its limit from the balance on
 * display.
 */
#include "cardhall/card_receipts/count_dialog.h"

#include "cardhall/card_receipts/posting.h"
#include "cardhall/shared/messages.h"
#include "cardhall/shared/password.h"
#include "host_interface/host/globals.h"

namespace cardhall {

using namespace rt;

w_repair_check_fukuan_hycz::w_repair_check_fukuan_hycz() : ReceiptDialog(360, "bcsk") {
    connect(dw_1, dw_2);
    open.extend([this] { dw_3.set_trans_object(sqlca()); });
    dw_1.itemchanged_user.extend([this](int row, const Text& column, const Text& data) {
        if (row < 1) return EditVerdict::reject;
        follow_payment(column, data);
        return EditVerdict::accept;
    });
    sle_1.modified.extend([this] { show_card(); });
    sle_2.modified.extend([this] { deduct(); });
    sle_3.modified.extend([this] { clear_wrong_password(); });
}

void w_repair_check_fukuan_hycz::begin() {
    begin_count_receipt(*receipt_);
}

void w_repair_check_fukuan_hycz::begin_first() {
    begin_first_count_receipt(sqlca(), *receipt_, host::gs_opername);
}

void w_repair_check_fukuan_hycz::confirm_receipt() {
    if (!require_payment_method()) return;
    const auto answer_paid = [this] { close_with_return(is_paid_in_full(*receipt_) ? "1" : "0"); };
    {
        // The block ends `saving` before the success message and the closing. A failed posting
        // returns from inside it, so `saving` is still alive during report_failure and the success
        // path is skipped.
        const SavedByWindow saving{sqlca(), *this,
                                   "充次数收款：单号 " + receipt_->hand_over.yw_code.or_empty(), answer_paid};
        if (!post_count_purchase(sqlca(), *receipt_)) return report_failure();
    }
    message_box(saving_title, "存盘成功!");
    answer_paid();
}

void w_repair_check_fukuan_hycz::add_account() {
    add_account_for(sqlca(), *receipt_, host::gs_opername);
}

// The card panel

void w_repair_check_fukuan_hycz::show_card() {
    Text plate;
    Decimal balance;
    sqlca().select("select cp, kyye from hykb where hykb_kh = :card", sle_1.text()).into(plate, balance);
    st_3.set_text(plate);
    st_9.set_text(to_text(balance));
    sle_2.set_text("0");
}

void w_repair_check_fukuan_hycz::deduct() {
    // With 100 on display, 100 passes, but 150 brings the warning and is replaced by "0". The call
    // below runs in both cases, so the receipt then follows 0 and not the refused amount.
    if (to_decimal(sle_2.text()) > to_decimal(st_9.text())) {
        message_box("警告", "扣卡金额不能大于可用余额！", Icon::stop);
        sle_2.set_text("0");
    }
    follow_deduction(*receipt_, to_decimal(sle_2.text()));
}

void w_repair_check_fukuan_hycz::clear_wrong_password() {
    // Only the result `wrong` empties the field; any other result leaves the entry as typed.
    if (check_password(sqlca(), sle_1.text(), sle_3.text()) == PasswordCheck::wrong) sle_3.set_text("");
}

}  // namespace cardhall
