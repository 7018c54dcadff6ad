/*
 * Reads open rows of the ledger table and writes payments back to them. The list queries and
 * `debt_paid_by` go through `debts_where`. When a statement is posted, the `Debt` from
 * `debt_paid_by` goes to `enter_payment`, and the remainder it gives decides how `stamp_document`
 * marks the order. These steps share the caller's unit of work, so they are committed or rolled
 * back together.
 */
#include "cardhall/card_settlement/ledger.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

// Pass the values in the order in which their names first appear in the condition. A name used
// twice takes one value, as `:customer` does in `debt_paid_by`.
template <class... A>
std::vector<Debt> debts_where(Transaction& database, const std::string& condition, const A&... values) {
    std::vector<Debt> debts;
    for (const Record& record :
         database.select("select xh, yw_code, yw_date, zt, kh, cp, rzfangshi, ysje, bcsk, by_3 "
                         "from KWT_qxqp_repair_jiesuan_main where " +
                             condition + " order by xh",
                         values...)) {
        Debt& debt = debts.emplace_back();
        // Filled by position: a change to the select list needs the same change here.
        record.into(debt.id, debt.document, debt.date, debt.kind, debt.customer_name, debt.plate, debt.method,
                    debt.total, debt.received, debt.discount);
    }
    return debts;
}

// In SQL a comparison with null is not true, so this leaves out rows whose `by_1` is null.
// `debt_paid_by` wraps the column in `isnull` and does accept them.
const std::string offered = "by_1 <> '已付清' and yw_code is not null";

struct DocumentKind {
    const char* code;
    const char* table;
    /// The column with a repair order's claim number; nullptr for a parts document.
    const char* claim_column;
};

// For `jsd` both order keys lead to `yw_code`, so `OrderKey` makes a difference for `bx` and `sp`
// alone.
constexpr DocumentKind document_kinds[] = {
    {"jsd", "KWT_qxqp_wtd_repair_main", "yw_code"},     {"bx", "KWT_qxqp_wtd_repair_main_bx", "lp_code"},
    {"sp", "KWT_qxqp_wtd_repair_main_sp", "sp_code"},   {"xsd", "KWT_qxqp_qipei_XS_outstore_main", nullptr},
    {"xs", "KWT_qxqp_qipei_XS_outstore_main", nullptr}, {"xsth", "KWT_qxqp_qipei_XS_tuihuo_main", nullptr}};

}  // namespace

Customer find_repair_customer(Transaction& database, const Text& code) {
    Customer customer;
    database
        .select(
            "select customer_id, cz, address, mc from BA_qxqp_repair_repaircustomer_info "
            "where customer_id = :code",
            code)
        .into(customer.code, customer.name, customer.address, customer.plate);
    return customer;
}

Customer find_customer(Transaction& database, const Text& code) {
    if (!code.str().starts_with("LSKH")) return find_repair_customer(database, code);
    Customer customer;
    database
        .select(
            "select customer_id, cz, address from BA_qxqp_repair_salecustomer_info where customer_id = :code",
            code)
        .into(customer.code, customer.name, customer.address);
    return customer;
}

std::vector<Debt> debts_on_document(Transaction& database, const Text& customer, const Text& document) {
    return debts_where(database, offered + " and khcode = :customer and yw_code = :document", customer,
                       document);
}

std::vector<Debt> debts_of_customer(Transaction& database, const Text& customer) {
    return debts_where(database, offered + " and khcode = :customer", customer);
}

std::vector<Debt> debts_of_vehicle(Transaction& database, const Text& plate, bool test_kind) {
    return debts_where(database, offered + " and cp = :plate" + (test_kind ? " and zt <> '已付清'" : ""),
                       plate);
}

std::optional<Debt> debt_paid_by(UnitOfWork& work, const GridRow& row, Long id) {
    const std::string unsettled = "isnull(by_1, '') <> '已付清' and yw_code = :document";
    std::vector<Debt> debts;
    if (id.is_null()) {
        debts = debts_where(work.transaction(),
                            unsettled + " and (khcode = :customer or (khcode is null and :customer is null))",
                            row["yw_code"], row["kh_code"]);
        std::erase_if(debts, [&](const Debt& debt) {
            return !identical(debt.date, row["yw_date"]) || !identical(debt.total, row["zje"]);
        });
    } else {
        // The document number is tested along with the id, so a ledger row that now names another
        // document is not paid.
        debts = debts_where(work.transaction(), unsettled + " and xh = :id", row["yw_code"], id);
    }
    return debts.size() == 1 ? std::optional{debts.front()} : std::nullopt;
}

Decimal enter_payment(UnitOfWork& work, const Debt& debt, Decimal amount, Decimal discount,
                      const Text& settled_remark) {
    // With a total of 500 and 200 received, the balance is 300: an amount of 250 and a discount of
    // 50 leave 0. An amount of 310 leaves -10, which is still written here; `post_rows` then
    // refuses, and the work is not committed.
    const Decimal remainder = debt.balance() - amount - discount;
    // The receipt and discount are added to what the table holds, but the balance is overwritten
    // from `debt`. So `debt` must be read in the same unit of work, or the three columns could
    // disagree.
    work.execute(
        "update KWT_qxqp_repair_jiesuan_main set bcsk = isnull(bcsk, 0) + :amount, "
        "by_3 = isnull(by_3, 0) + :discount, bcye = :remainder where xh = :id",
        amount, discount, remainder, debt.id);
    if (remainder == 0) {
        work.execute(
            "update KWT_qxqp_repair_jiesuan_main set by_1 = '已付清', bz = isnull(:remark, bz) "
            "where xh = :id",
            settled_remark, debt.id);
    }
    return remainder;
}

void stamp_document(UnitOfWork& work, const Text& kind, const Text& document, bool settled, OrderKey key) {
    for (const auto& [code, table, claim_column] : document_kinds) {
        if (!(kind == code)) continue;
        const std::string update = std::string{"update "} + table;
        if (claim_column) {
            // `djzt` becomes finished and settled even after a part payment; `jsfs` alone tells
            // the two states apart.
            work.execute(update + " set jsfs = :state, djzt = '完工已结算' where " +
                             (key == OrderKey::claim_number ? claim_column : "yw_code") + " = :document",
                         settled ? "已入账已付清" : "已付部分款", document);
        } else {
            work.execute(update + " set zt = :state where yw_code = :document",
                         settled ? "已入账已付清" : "已入账未付清", document);
        }
    }
}

}  // namespace cardhall::settlement
