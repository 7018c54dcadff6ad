#pragma once

#include <optional>

#include "host_interface/grid/grid.h"

/// The rules for numbering, storing and deleting a recharge document, which is the current row of a head grid
/// with all rows of a line grid. Each that writes is one unit of work, and none shows a message.
namespace cardhall {

/// "CZ", the day as yymmdd (today for null), the operator's code and the next four-digit serial of those two.
/// A number that only the receivables still know is not given again. Null when the numbers cannot be read or
/// have run out. Only inside a unit of work does it stay free.
rt::Text next_recharge_number(rt::Transaction& database, rt::Date day, const rt::Text& operator_code);

/// The number under which the head is in the table; null for one that has never been saved. The number that
/// it shows may be one that a failed save drew, and that another document has taken since.
rt::Text stored_recharge_number(const rt::Grid& head, int row);

/// Whether the receivables have a row for the number. Throws `DatabaseError` when that cannot be read, except
/// inside a unit of work, which the failure has failed: there it gives false.
bool is_posted(rt::Transaction& database, const rt::Text& number);
/// The same for the stored document that the grid holds, if it holds one.
bool holds_posted_recharge(rt::Transaction& database, const rt::Grid& head);

enum class RechargeOutcome { posted, posted_before, failed };

/// Gives the document a new number and its lines the head's card, stores it and posts it. After a failure the
/// grids keep their changes, with that number, for another try.
RechargeOutcome save_recharge(rt::Transaction& database, rt::Grid& head, rt::Grid& lines,
                              const rt::Text& operator_code);

/// Removes head and lines. The counts and the receivable of a posted document stay. Gives the database's
/// words when that fails.
[[nodiscard]] std::optional<rt::Text> delete_recharge(rt::Transaction& database, const rt::Text& number);

}  // namespace cardhall
