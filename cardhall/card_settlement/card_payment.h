#pragma once

#include <optional>
#include <vector>

#include "cardhall/card_settlement/refusal.h"
#include "cardhall/card_settlement/statement.h"
#include "cardhall/shared/password.h"

/// Paying statement rows from member cards.
namespace cardhall::settlement {

/// The payment method, which is compared exactly.
inline constexpr const char* by_member_card = "会员卡消费";

struct CardSummary {
    /// 0 for null.
    rt::Decimal balance;
    rt::Text plate;
};

/// Nothing when there is no such card. Throws `DatabaseError` when it cannot be read, except inside a unit of
/// work, which the failure has failed and which can then store nothing: there it gives nothing.
std::optional<CardSummary> find_card(rt::Transaction& database, const rt::Text& card);

struct CardPayment {
    rt::Text card;
    rt::Decimal amount;
    /// What the row receives, of which the card pays part or all.
    rt::Decimal receipt;
    rt::Text document;
    /// What is missing from the entry, if anything.
    Refusal incomplete = Refusal::none;
    bool password_is_right = false;
    /// The database's words when the password could not be read.
    rt::Text read_error;
    /// The password was right but stored in clear: the charge stores its digest.
    std::optional<ClearPassword> clear_password;
};

/// What the statement takes from cards, in the order of its rows: every card amount on a row or under a head
/// that says so, and under such a head the current row even without an amount. Checking passwords is slow, so
/// call this before a unit of work takes the database.
std::vector<CardPayment> card_payments_of(rt::Transaction& database, const Statement& statement);

/// Why the card cannot pay this, by the card as it stands now; `none` when it can. Only a usable amount card
/// pays, through its last day by the server's clock or for ever without one, and never more than its row
/// receives. Writes nothing, so check every payment of a statement before the first is charged.
[[nodiscard]] Refusal refusal_of(rt::UnitOfWork& work, const CardPayment& payment);

/// Debits a payment that has passed `refusal_of` and records that. Refuses a balance that is too low.
[[nodiscard]] Refusal charge_card(rt::UnitOfWork& work, const CardPayment& payment,
                                  const rt::Text& operator_name);

}  // namespace cardhall::settlement
