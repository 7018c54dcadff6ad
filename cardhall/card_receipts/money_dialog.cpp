#include "cardhall/card_receipts/money_dialog.h"

#include "cardhall/card_receipts/posting.h"
#include "cardhall/shared/card_issuing.h"
#include "cardhall/shared/messages.h"
#include "common/scope_exit.h"
#include "host_interface/host/globals.h"

namespace cardhall {

using namespace rt;

w_repair_check_jsd_fukuan_hycz::w_repair_check_jsd_fukuan_hycz() : ReceiptDialog(128, "ysje") {
    connect(dw_1, dw_2);
    open.extend([this] { dw_1.set_property("t_11", "text", card().or_empty()); });
    dw_1.editchanged.extend([this](int row, const Text& column, const Text& data) {
        if (row > 0) follow_typing(column, data);
    });
    publish("wf_get_code", &w_repair_check_jsd_fukuan_hycz::wf_get_code);
}

Text w_repair_check_jsd_fukuan_hycz::wf_get_code() {
    return new_receipt_number(sqlca());
}

void w_repair_check_jsd_fukuan_hycz::begin() {
    begin_money_receipt(*receipt_);
}

void w_repair_check_jsd_fukuan_hycz::begin_first() {
    begin_first_money_receipt(sqlca(), *receipt_, host::gs_opername);
}

void w_repair_check_jsd_fukuan_hycz::follow_typing(const Text& column, const Text& data) {
    if (column == "ysje") return follow_amount(*receipt_, to_decimal(data));
    follow_payment(column, data);
}

void w_repair_check_jsd_fukuan_hycz::confirm_receipt() {
    if (dw_1.current()["业务员"].text().is_empty()) return notice("请填写业务员!");
    if (!require_payment_method()) return;

    // The register reads the card's money again once the receipt has answered what was received.
    const auto answer_received = [this] { close_with_return(dw_1.current()["bcsk"].text()); };
    // Told stored at once or only later, the receipt offers the customer's card to print.
    const auto after_stored = [this, answer_received] {
        // The money is stored: whatever becomes of the printing, the receipt must not stay open for a second
        // 确定.
        const common::ScopeExit answer{answer_received};
        confirm(saving_title, "存盘成功!是否立即打印?") ? print_card() : notice("保存成功!");
    };
    {
        // Where it can never be known whether the money is stored, the register shows what the database
        // holds all the same, and nothing is offered to print.
        const SavedByWindow saving{
            sqlca(), *this,
            "充金额：卡 " + card().or_empty() + "，" + dw_1.current()["ysje"].text().or_empty(), after_stored,
            answer_received};
        if (!post_money_recharge(sqlca(), *receipt_, host::gs_opername)) {
            report_failure();
            return close_with_return("");
        }
    }
    after_stored();
}

void w_repair_check_jsd_fukuan_hycz::print_card() {
    open_card_issuing(card());
}

}  // namespace cardhall
