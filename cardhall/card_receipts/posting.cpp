#include "cardhall/card_receipts/posting.h"

#include <optional>

namespace cardhall {
namespace {

using namespace rt;

/// The closing balance of the plate's account; nothing when it has none.
std::optional<Decimal> stored_balance(UnitOfWork& work, const Text& plate) {
    const Result account =
        work.select("select top 1 qm from KWT_qxqp_CW_YS_list where cp = :plate order by xh desc", plate);
    return account.found() ? std::optional{account.value().decimal()} : std::nullopt;
}

/// A receipt's `qc` and `qm`.
struct Balances {
    Decimal opening;
    Decimal closing;
};

Balances balances_of(const GridRow& row) {
    return {row["qc"].decimal(), row["qm"].decimal()};
}

void set_balances(const GridRow& row, const Balances& balances) {
    row.set("qc", balances.opening);
    row.set("qm", balances.closing);
}

/// Another desk may have posted to the account since the receipt was begun.
Balances balances_from(Decimal stored, const Receipt& receipt) {
    const Decimal meanwhile = stored.or_zero() - receipt.starting_balance.or_zero();
    const auto [opening, closing] = balances_of(receipt.form.current());
    return {opening + meanwhile, closing + meanwhile};
}

void add_to_account(UnitOfWork& work, const Receipt& receipt, const Balances& balances) {
    const GridRow row = receipt.form.current();
    work.execute(
        "update KWT_qxqp_CW_YS_list set qc = :opening, qm = isnull(:closing, qm), "
        "bcfse = isnull(bcfse, 0) + :due, bcsk = isnull(bcsk, 0) + :received, "
        "bcye = isnull(bcye, 0) + :unpaid "
        "where cp = :plate",
        balances.opening, balances.closing, row["bcfse"].decimal().or_zero(), row["bcsk"].decimal().or_zero(),
        row["bcye"].decimal().or_zero(), receipt.hand_over.cp);
}

void credit_card(UnitOfWork& work, const Text& card, Decimal amount) {
    const Result credit = work.execute(
        "update hykb set czje = isnull(czje, 0) + :amount, kyye = isnull(kyye, 0) + :amount "
        "where hykb_kh = :card",
        amount.or_zero(), card);
    if (credit.rows_affected() == 0) work.fail("no such card");
}

/// A recharge has no number of its own, and the record's `ysje` is what was due.
void record_recharge(UnitOfWork& work, const Text& card, const GridRow& row, const Text& operator_name) {
    work.execute(
        "insert into hykczjlb (hykb_kh, cz_id, cz_date, czje, yhje, ysje, bcje, bcye, rzfs, czy, ywy, bz) "
        "values (:card, :card, getdate(), :amount, :discount, :due, :received, :unpaid, :method, :operator, "
        ":salesman, '会员卡充值')",
        card, row["ysje"], row["by_3"], row["bcfse"], row["bcsk"], row["bcye"], row["rzfangshi"],
        operator_name, row["业务员"]);
}

/// The new account was filled before anything was typed. One without an owner was left blank, and stays so.
void complete_new_account(const Receipt& receipt) {
    if (!receipt.new_account || receipt.hand_over.khmc.is_empty()) return;
    const GridRow account = receipt.accounts.row(receipt.new_account);
    const GridRow row = receipt.form.current();
    for (const char* column : {"bcfse", "bcsk", "bcye", "qm"}) account.set(column, row[column]);
    account.set("zjys", row["ysje"]);
}

bool store_rows(UnitOfWork& work, const Receipt& receipt, const Text& paid_mark) {
    receipt.form.current().set("by_1", paid_mark);
    return receipt.form.update(work) && receipt.accounts.update(work) && work.commit();
}

}  // namespace

bool post_money_recharge(Transaction& database, const Receipt& receipt, const Text& operator_name) {
    const GridRow row = receipt.form.current();
    const Text& card = receipt.hand_over.yw_code;

    UnitOfWork work{database};
    if (const auto stored = stored_balance(work, receipt.hand_over.cp)) {
        if (receipt.new_account) return false;
        const Balances balances = balances_from(*stored, receipt);
        work.on_rollback([row, before = balances_of(row)] { set_balances(row, before); });
        set_balances(row, balances);
        add_to_account(work, receipt, balances);
    } else if (receipt.new_account &&
               opening_balance(database, receipt.hand_over.khmc) != receipt.starting_balance) {
        return false;  // the new account would lose the owner's earlier debt for good
    }
    complete_new_account(receipt);
    credit_card(work, card, row["ysje"].decimal());
    record_recharge(work, card, row, operator_name);
    // Even when some of it is unpaid: the account carries that.
    return store_rows(work, receipt, "付讫");
}

bool post_count_purchase(Transaction& database, const Receipt& receipt) {
    UnitOfWork work{database};
    if (receipt.new_account && stored_balance(work, receipt.form.current()["cp"].text())) {
        receipt.accounts.set_row_status(receipt.new_account, RowStatus::unchanged);
    } else {
        complete_new_account(receipt);
    }
    // Not the 挂账 of count recharges; stored ledgers hold both spellings.
    return store_rows(work, receipt, is_paid_in_full(receipt) ? "付讫" : "挂帐");
}

AccountPosting post_to_account(Transaction& database, const Receipt& receipt) {
    UnitOfWork work{database};
    const auto stored = stored_balance(work, receipt.hand_over.cp);
    // An account that could not be read is not one that is missing.
    if (!stored) return work.failed() ? AccountPosting::failed : AccountPosting::no_account;
    add_to_account(work, receipt, balances_from(*stored, receipt));
    return work.commit() ? AccountPosting::posted : AccountPosting::failed;
}

}  // namespace cardhall
