/*
 * Takes card payments in two phases that share `CardPayment`. Before the unit of work,
 * `card_payments_of` collects the rows to pay and settles the slow password checks; inside it,
 * `refusal_of` judges each payment against the card as stored now, and `charge_card` debits and
 * records it. `find_card` stands apart and only supplies the balance and plate.
 */
#include "cardhall/card_settlement/card_payment.h"

#include "cardhall/shared/password.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

// Reports the first gap only: a row lacking both card and password gives `no_card`.
Refusal missing_entry(const GridRow& row) {
    if (row["cardno"].text().is_empty()) return Refusal::no_card;
    if (row["cardpsd"].text().is_empty()) return Refusal::no_password;
    if (row["业务员"].text().is_empty()) return Refusal::no_salesman;
    return Refusal::none;
}

CardPayment payment_on(Transaction& database, const GridRow& row) {
    CardPayment payment{.card = row["cardno"].text(),
                        .amount = row["cardje"].decimal().or_zero(),
                        .receipt = amount_of(row),
                        .document = row["yw_code"].text(),
                        .incomplete = missing_entry(row)};
    // An incomplete entry skips the check and leaves this false. A failed read does too, but keeps
    // its words in `read_error`, since nothing can be refused yet.
    payment.password_is_right =
        payment.incomplete == Refusal::none &&
        check_password(database, payment.card, row["cardpsd"].text(), &payment.read_error,
                       &payment.clear_password) == PasswordCheck::right;
    return payment;
}

/// The card's state and kind as the register stores them: 0 is void and 0 is a count card.
struct CardStanding {
    Long state;
    Long kind;
    DateTime end;
    DateTime now;

    bool is_void() const { return state == 0; }
    // Compares days, not times: a card ending on 31 May still pays that evening and is expired on
    // 1 June.
    bool is_expired() const { return !end.is_null() && end.date() < now.date(); }
    bool holds_money() const { return !(kind == 0); }
};

std::optional<CardStanding> standing_of(UnitOfWork& work, const Text& card) {
    CardStanding standing;
    // The server's clock comes with the row, so a desk whose clock is wrong cannot change the
    // expiry.
    const bool found =
        work.select("select hykb_zt, klx, hykb_jsrq, getdate() from hykb where hykb_kh = :card", card)
            .into(standing.state, standing.kind, standing.end, standing.now);
    return found ? std::optional{standing} : std::nullopt;
}

}  // namespace

std::optional<CardSummary> find_card(Transaction& database, const Text& card) {
    CardSummary summary;
    const bool found = database.select("select isnull(kyye, 0), cp from hykb where hykb_kh = :card", card)
                           .into(summary.balance, summary.plate);
    return found ? std::optional{summary} : std::nullopt;
}

std::vector<CardPayment> card_payments_of(Transaction& database, const Statement& statement) {
    const bool head_by_card = statement.head()["fkfs"].text() == by_member_card;
    std::vector<CardPayment> payments;
    for (const GridRow& row : statement.rows()) {
        const bool is_current = row.number() == statement.row_grid().current_row();
        const bool has_amount = row["cardje"].decimal() != 0;
        // Under a card head with amounts 50, 0, 0 and the third row current, rows one and three
        // are taken; the third is then held to a complete entry. Under another head, a row needs
        // both an amount and its own card method.
        if (head_by_card ? has_amount || is_current
                         : has_amount && row["rzfangshi"].text() == by_member_card) {
            payments.push_back(payment_on(database, row));
        }
    }
    return payments;
}

Refusal refusal_of(UnitOfWork& work, const CardPayment& payment) {
    if (payment.incomplete != Refusal::none) return payment.incomplete;
    // Comes before the password verdict because a failed read also leaves `password_is_right`
    // false; failing the work keeps it from passing as just a mistyped password.
    if (!payment.read_error.is_empty()) work.fail(payment.read_error);
    const std::optional<CardStanding> standing = standing_of(work, payment.card);
    if (!standing) return Refusal::unknown_card;
    if (!payment.password_is_right) return Refusal::wrong_password;
    if (standing->is_void()) return Refusal::void_card;
    if (standing->is_expired()) return Refusal::expired_card;
    if (!standing->holds_money()) return Refusal::count_card;
    // Either would move money that the statement does not book: a negative one credits the card.
    if (payment.amount < 0) return Refusal::negative_card_amount;
    // Equality passes: against a receipt of 100, a card amount of 100 pays the whole row and 120
    // is refused.
    if (payment.amount > payment.receipt) return Refusal::card_above_receipt;
    return Refusal::none;
}

Refusal charge_card(UnitOfWork& work, const CardPayment& payment, const Text& operator_name) {
    // The statement itself tests the balance, so that two desks cannot both spend it.
    const Result debit = work.execute(
        "update hykb set kyye = isnull(kyye, 0) - :amount, xfje = isnull(xfje, 0) + :amount "
        "where hykb_kh = :card and isnull(kyye, 0) >= :amount",
        payment.amount, payment.card);
    // With a balance of 80, a first charge of 50 leaves 30 and a second matches no row. Two rows
    // of one statement can meet this way too, since `refusal_of` does not look at the balance;
    // earlier charges may then already be in the work, so the caller must not commit after a
    // refusal.
    if (debit.rows_affected() == 0) return Refusal::card_balance_too_low;

    work.execute(
        "insert into hykxfjlb (hykb_kh, xf_date, xfje, xf_code, czr, djlb) "
        "values (:card, getdate(), :amount, :document, :operator, '会员卡消费单')",
        payment.card, payment.amount, payment.document, operator_name);
    replace_clear_password(work, payment.clear_password);
    return Refusal::none;
}

}  // namespace cardhall::settlement
