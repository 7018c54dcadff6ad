/*
 * Fills the receipt's row and the plate's account row in their grids and keeps the amounts
 * consistent while the operator types; the database is only read. A set-up has to run first, since
 * it adds the row and sets starting_balance, on which the later recalculations build. Apart from
 * follow_deduction, these keep the unpaid bcye at bcfse less what was received, and qm at
 * starting_balance plus bcye.
 */
#include "cardhall/card_receipts/receipt.h"

#include "host_interface/values/display_format.h"

namespace cardhall {
namespace {

using namespace rt;

Text plate_of_customer(Transaction& database, const Text& customer) {
    Text plate;
    database.select("select mc from BA_qxqp_repair_repaircustomer_info where customer_id = :id", customer)
        .into(plate);
    return plate;
}

/// What all four set-ups write. Its `qc` already holds the amount, so the recalculation cannot start there.
GridRow add_receipt_row(Receipt& receipt, Decimal starting_balance) {
    const host::st_fk& document = receipt.hand_over;
    // The fraction is waived: with 128.60 to pay and 50 owed before, due is 128 and by_3 is 0.60,
    // while qc becomes 178.60 and qm 178.
    const Decimal due = document.zje.floor();
    receipt.starting_balance = starting_balance;

    const GridRow row = receipt.form.insert_row();
    row.set("kh", document.khmc);
    row.set("cp", document.cp);
    row.set("yw_code", document.yw_code);
    row.set("ysje", document.zje);
    row.set("by_3", document.zje - due);
    row.set("bcfse", due);
    row.set("bcye", due);
    row.set("qc", starting_balance + document.zje);
    row.set("qm", starting_balance + due);
    return row;
}

Decimal last_closing_balance(const Grid& accounts) {
    return accounts.item(accounts.row_count(), "qm").decimal();
}

void sign_account(Transaction& database, const GridRow& account, const Text& owner,
                  const Text& operator_name) {
    account.set("cz", owner);
    account.set("cz_date", database.server_time());
    account.set("czr", operator_name);
}

/// The amounts are provisional: posting the receipt replaces all but `qc`.
void add_first_account(Transaction& database, Receipt& receipt, const GridRow& row, Decimal received,
                       const Text& operator_name) {
    const GridRow account = receipt.accounts.insert_row();
    // Noted even if the account stays blank, because posting tells by it that the plate seemed to
    // have no account when the receipt was begun.
    receipt.new_account = account.number();
    if (receipt.hand_over.khmc.is_empty()) return;

    // The receipt's row needs its final plate and qc by now, so the set-ups call this last.
    for (const char* column : {"cp", "qc", "bcfse", "qm"}) account.set(column, row[column]);
    account.set("zjys", row["ysje"]);
    account.set("bcsk", received);
    sign_account(database, account, receipt.hand_over.khmc, operator_name);
}

Decimal operand(const Receipt& receipt, const char* column) {
    return receipt.form.current()[column].decimal().or_zero();
}

void set_balances(const Receipt& receipt, Decimal unpaid) {
    receipt.form.current().set("bcye", unpaid);
    receipt.form.current().set("qm", receipt.starting_balance + unpaid);
}

void set_amounts(const Receipt& receipt, Decimal due, Decimal received) {
    receipt.form.current().set("bcfse", due);
    receipt.form.current().set("bcsk", received);
    set_balances(receipt, due - received);
}

}  // namespace

Decimal opening_balance(Transaction& database, const Text& owner) {
    return database.select("select qc from fb_cz where mc = :owner", owner).value().decimal().or_zero();
}

// A plate's first receipt is marked differently from its later ones, and stored ledgers hold both kinds.

void begin_money_receipt(Receipt& receipt) {
    const GridRow row = add_receipt_row(receipt, last_closing_balance(receipt.accounts));
    row.set("by_2", "会员卡充值");
    row.set("zt", "hykcz");
}

void begin_count_receipt(Receipt& receipt) {
    add_receipt_row(receipt, last_closing_balance(receipt.accounts));
}

void begin_first_money_receipt(Transaction& database, Receipt& receipt, const Text& operator_name) {
    const host::st_fk& recharge = receipt.hand_over;
    const GridRow row = add_receipt_row(receipt, opening_balance(database, recharge.khmc));
    // The account opens with the old debt alone, so the amount that add_receipt_row put into qc is
    // taken out again before the account copies it.
    row.set("qc", receipt.starting_balance);
    // Replaces the card number in the row only; posting finds the card through the hand-over.
    row.set("yw_code", new_receipt_number(database));
    row.set("by_2", "会员卡充金额");
    row.set("zt", "会员卡充金额");
    row.set("khcode", recharge.khcode);
    row.set("bz", "会员卡:" + recharge.yw_code + "充金额");
    add_first_account(database, receipt, row, row["bcfse"].decimal(), operator_name);
}

void begin_first_count_receipt(Transaction& database, Receipt& receipt, const Text& operator_name) {
    const host::st_fk& purchase = receipt.hand_over;
    const GridRow row = add_receipt_row(receipt, 0);
    // The plate comes from the customer's record and not from the hand-over, so
    // post_count_purchase looks for the account by the row's cp.
    row.set("cp", plate_of_customer(database, purchase.khcode));
    row.set("khcode", purchase.khcode);
    row.set("bz", "会员卡购买次数");
    add_first_account(database, receipt, row, purchase.zje, operator_name);
}

Text new_receipt_number(Transaction& database) {
    // On the 7th at 14:05:09.1234 this gives hycz071405091234.
    return "hycz" + format(database.server_time(), "ddhhmmssffff");
}

void add_account_for(Transaction& database, const Receipt& receipt, const Text& operator_name) {
    const host::st_fk& document = receipt.hand_over;
    // new_account is not set for this row, so posting does not fill in its amounts again.
    const GridRow account = receipt.accounts.insert_row();
    if (document.cp.is_empty()) return;

    const GridRow row = receipt.form.current();
    const Decimal discount = row["by_3"].decimal();
    const Decimal owed = opening_balance(database, document.khmc) + document.zje;
    account.set("cp", document.cp);
    account.set("qc", owed);
    account.set("zjys", document.zje);
    account.set("bcfse", document.zje - discount);
    account.set("bcsk", row["bcsk"]);
    account.set("bcye", row["ysje"].decimal() - row["bcsk"].decimal() - discount);
    account.set("qm", owed - discount);
    sign_account(database, account, document.khmc, operator_name);
}

void follow_amount(const Receipt& receipt, Decimal amount) {
    // A retyped amount keeps its fraction: 200.50 less a discount of 0.60 makes 199.90 due, all of
    // it unpaid.
    set_amounts(receipt, amount.or_zero() - operand(receipt, "by_3"), 0);
}

void follow_discount(const Receipt& receipt, Decimal discount) {
    const Decimal due = operand(receipt, "ysje") - discount.or_zero();
    // An ysje of 128.60 and a discount of 8.60 give 120 due and 120 received, so bcye is 0 and qm
    // falls back to starting_balance.
    set_amounts(receipt, due, due);
}

void follow_received(const Receipt& receipt, Decimal received) {
    // Typing 150 against 128 due makes bcye -22, which does not count as paid in full.
    set_balances(receipt, operand(receipt, "bcfse") - received.or_zero());
}

void follow_deduction(const Receipt& receipt, Decimal deduction) {
    const GridRow row = receipt.form.current();
    row.set("bcsk", 0);
    // The card's share alone decides: 30 taken for an ysje of 100 leaves 70 unpaid and makes bcfse
    // 30. The discount in by_3 plays no part.
    row.set("bcye", row["ysje"].decimal() - deduction);
    row.set("bcfse", deduction);
    row.set("qm", row["qc"]);
}

bool is_paid_in_full(const Receipt& receipt) {
    return receipt.form.current()["bcye"].decimal() == 0;
}

}  // namespace cardhall
