#pragma once

#include "host_interface/grid/grid.h"
#include "host_interface/host/structures.h"

/// A receipt while it is being made out. Nothing here writes to the database; `posting.h` does.
namespace cardhall {

struct Receipt {
    /// Of `d_hykcz_fk`. Its current row is the receipt, a new row of the ledger.
    rt::Grid& form;
    /// Of `d_qxqp_fkretrieve`, retrieved with the plate.
    rt::Grid& accounts;
    host::st_fk hand_over;

    /// What the customer owed before this receipt; null when the account's closing balance is.
    rt::Decimal starting_balance;
    /// The row of `accounts` that was added because the plate seemed to have none; else 0.
    int new_account = 0;
};

/// What the owner owed before the shop kept an account; 0 when nothing is stored. Throws `DatabaseError` when
/// it cannot be read: a receipt must not start from 0 by mistake.
rt::Decimal opening_balance(rt::Transaction& database, const rt::Text& owner);

// The set-up. Each of the four adds the receipt's row, with the fraction of the amount waived as a discount.

/// These two start from the last row of `accounts`, which must have one.
void begin_money_receipt(Receipt& receipt);
void begin_count_receipt(Receipt& receipt);

/// These two also add the plate's first account, which stays blank when the owner has no name. What they
/// cannot read counts as 0 or empty.
void begin_first_money_receipt(rt::Transaction& database, Receipt& receipt, const rt::Text& operator_name);
void begin_first_count_receipt(rt::Transaction& database, Receipt& receipt, const rt::Text& operator_name);

/// "hycz" and the server's day of the month and time, to a ten-thousandth of a second.
rt::Text new_receipt_number(rt::Transaction& database);

/// Adds a row to `accounts` for the receipt as it stands, whatever rows are there. It stays blank when the
/// hand-over has no plate.
void add_account_for(rt::Transaction& database, const Receipt& receipt, const rt::Text& operator_name);

// The recalculation. Each is given what is being typed into one amount and sets those that depend on it.
// Null amounts count as 0, and nothing is refused.

/// Nothing of a new amount has been received yet.
void follow_amount(const Receipt& receipt, rt::Decimal amount);
/// What remains due counts as received.
void follow_discount(const Receipt& receipt, rt::Decimal discount);
void follow_received(const Receipt& receipt, rt::Decimal received);

/// The amounts of a receipt that is paid from a card, of which nothing counts as received. Here null spreads.
void follow_deduction(const Receipt& receipt, rt::Decimal deduction);

/// Nothing is owed on the receipt and nothing overpaid.
bool is_paid_in_full(const Receipt& receipt);

}  // namespace cardhall
