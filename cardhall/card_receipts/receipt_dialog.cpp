#include "cardhall/card_receipts/receipt_dialog.h"

#include "cardhall/card_receipts/posting.h"
#include "cardhall/shared/messages.h"
#include "common/scope_exit.h"
#include "host_interface/host/controls.h"

namespace cardhall {
namespace {

using namespace rt;

host::st_fk hand_over_in(const Any& parameter) {
    const auto* hand_over = parameter.get_if<host::st_fk>();
    return hand_over ? *hand_over : throw Fault("a receipt must be opened with an st_fk");
}

}  // namespace

ReceiptDialog::ReceiptDialog(int form_top, const char* first_column)
    : w_response("结算单收款", {width, form_top + form_height + 232}),
      form_top_(form_top),
      first_column_(first_column) {}

void ReceiptDialog::connect(host::u_dw& form, GridControl& accounts) {
    form_ = &form;
    accounts_ = &accounts;
    receipt_.emplace(Receipt{form, accounts, hand_over_in(parameter())});
    open.extend([this] { start(); });
    // The form is saved in the middle of a unit of work; the dialog tells of a failure when that has ended.
    form.dberror.replace([] {});
    // Its update fails inside the save, which tells of it; a failed read is shown at once.
    accounts.dberror.extend([this](const Text& error_text) {
        if (reading_accounts_) host::show_database_error(error_text);
    });
}

void ReceiptDialog::start() {
    accounts_->set_trans_object(sqlca());
    // Without its account or the owner's opening balance the receipt cannot be offered: the grid or the host
    // has shown the database's words, and the dialog closes.
    const long accounts = [this] {
        const auto reading = common::set_for_scope(reading_accounts_, true);
        return accounts_->retrieve(receipt_->hand_over.cp);
    }();
    if (accounts < 0) return post([this] { close(); });
    post([this, accounts] {
        try {
            trigger(accounts > 0 ? "ue_add" : "ue_new");
        } catch (const DatabaseError&) {
            close();
            throw;
        }
    });
    post([this] {
        form_->set_column(first_column_);
        form_->set_focus();
    });
}

void ReceiptDialog::follow_payment(const Text& column, const Text& data) {
    if (column == "by_3") follow_discount(*receipt_, to_decimal(data));
    if (column == "bcsk") follow_received(*receipt_, to_decimal(data));
}

void ReceiptDialog::accept_and_confirm() {
    if (!form_->current()) return beep(5);
    // The form shows why it refuses a text.
    if (form_->accept_text()) confirm_receipt();
}

void ReceiptDialog::update_account() {
    if (!form_->current() || !form_->accept_text()) return;
    // Posted, the receipt shows nothing more of it: the desk's word is all that follows a posting told later.
    const SavedByWindow saving{
        sqlca(), *this, title() + "：入账 车牌 " + receipt_->hand_over.cp.or_empty(), {}};
    if (post_to_account(sqlca(), *receipt_) == AccountPosting::failed) report_failure();
}

bool ReceiptDialog::require_payment_method() {
    if (!form_->current()["rzfangshi"].is_null()) return true;
    notice("未选择入帐方式,请重新选择!");
    return false;
}

void ReceiptDialog::report_failure() {
    // A failed commit's reason says itself what helps, which waiting may not: a server that takes no writes,
    // or a disk that cannot keep the save's record.
    const Text& reason = sqlca().commit_failure();
    message_box(saving_title,
                reason.is_empty() ? Text{"存盘失败,请稍候再试!"} : with_reason("存盘失败!", reason),
                Icon::stop);
}

}  // namespace cardhall
