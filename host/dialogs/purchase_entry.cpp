/*
 * Collects a customer, a document number and an amount into one `st_fk`, which becomes the
 * dialog's answer only after every check has passed. The checks run in the order of the fields,
 * and the first that fails shows its reason, puts the focus on the control to correct and leaves
 * the dialog open.
 */
#include "host/dialogs/purchase_entry.h"

#include "host_interface/values/typed_number.h"
#include "host_interface/windows/message_box.h"

namespace host {
namespace {

using namespace rt;

void refuse(const Text& reason, Control& culprit) {
    message_box("提示", reason, Icon::exclamation);
    culprit.set_focus();
}

}  // namespace

void w_purchase_entry::pick_customer() {
    const Any answer = open_window("w_bus_sel", "S");
    const auto* picked = answer.get_if<str_select>();
    // A cancelled pick leaves the customer chosen earlier in place.
    if (!picked || picked->s_code.empty()) return;

    sqlca()
        .select(
            "select customer_id, cz, mc from BA_qxqp_repair_repaircustomer_info where customer_id = :code",
            picked->s_code.front())
        .into(purchase_.khcode, purchase_.khmc, purchase_.cp);
    sle_customer.set_text(purchase_.khmc.or_empty() + "  " + purchase_.cp.or_empty());
    sle_number.set_focus();
}

void w_purchase_entry::accept() {
    if (purchase_.khcode.is_empty()) return refuse("请选择客户。", cb_customer);

    purchase_.yw_code = trim(sle_number.text());
    if (purchase_.yw_code.is_empty()) return refuse("请输入业务单号。", sle_number);
    const Result booked = sqlca().select(
        "select xh from KWT_qxqp_repair_jiesuan_main where yw_code = :number", purchase_.yw_code);
    // A failed query must refuse too, since otherwise an unread ledger would pass for one without
    // this number.
    if (!booked.ok()) return refuse(booked.error_text(), sle_number);
    if (booked.found()) return refuse("该业务单号已经入账，请在“客户结算单”中收款。", sle_number);

    // Read as a grid cell reads an amount, "1,000.50" as well.
    const TypedNumber amount = read_typed_amount(sle_amount.text(), 2);
    const bool is_number = amount.reading == TypedNumber::Reading::number;
    // These two readings bring their own wording. Whatever else is no number, and amounts such as
    // 0 or -5, get the general message below.
    if (amount.reading == TypedNumber::Reading::not_a_number ||
        amount.reading == TypedNumber::Reading::out_of_reach)
        return refuse(amount.refusal, sle_amount);
    if (!is_number || amount.number <= 0) return refuse("请输入大于 0、最多两位小数的金额。", sle_amount);
    purchase_.zje = amount.number;
    close_with_return(purchase_);
}

}  // namespace host
