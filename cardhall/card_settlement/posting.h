#pragma once

#include "cardhall/card_settlement/refusal.h"
#include "cardhall/card_settlement/statement.h"
#include "cardhall/card_settlement/statement_kind.h"

/// The rules that store, post and delete a statement. Each is one unit of work and shows no message. Unless
/// it is done, the tables and both grids are as they were. Accept pending edits first.
///
/// A posting goes by the ledger as it stands inside its unit of work, not by the balances that the rows were
/// loaded with: another desk may have taken a payment since.
namespace cardhall::settlement {

/// Charges the cards, posts every row, and stores the statement as approved. Refuses an overpayment.
Outcome collect(rt::Transaction& database, Statement& statement, const StatementKind& kind,
                const rt::Text& operator_name);

/// Stores the statement without posting it, approved or not, and overpaid or not: the approval refuses an
/// overpayment. Rows whose amount is 0 are dropped first, and stay dropped after a failure.
Outcome store(rt::Transaction& database, Statement& statement, const StatementKind& kind);

/// Posts a stored statement and marks it approved. It charges no card, and refuses an overpayment as
/// `collect` does. The grids then show the figures after the payment, which are not stored.
Outcome approve(rt::Transaction& database, Statement& statement, const StatementKind& kind,
                const rt::Text& operator_name);

/// Whether some row has too little on it to be approved.
bool has_row_without_money(const Statement& statement, const StatementKind& kind);

/// Removes head and rows of a statement that is not approved; an approved one is refused, since nothing
/// would reverse what it has posted.
Outcome delete_statement(rt::Transaction& database, const rt::Text& number);

}  // namespace cardhall::settlement
