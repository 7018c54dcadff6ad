#pragma once

#include <optional>
#include <span>

#include "host_interface/grid/grid.h"

/// The rules for storing, voiding, renumbering and deleting a card. Each that writes is one unit of work, and
/// none shows a message.
namespace cardhall {

// A read that fails throws `DatabaseError`. Inside a unit of work it has failed the work instead, which can
// then store nothing, and these three give false.

/// Void cards count too.
bool is_stored(rt::Transaction& database, const rt::Text& card);
/// Whether counts have ever been posted to the card.
bool has_count_lines(rt::Transaction& database, const rt::Text& card);
/// Whether any service comes with the card type.
bool has_package(rt::Transaction& database, const rt::Text& type_name);

/// What a card type gives a card.
struct CardTerms {
    /// The fraction that the member pays.
    rt::Decimal discount = rt::null;
    rt::Long valid_days = 0;

    /// The last day of a card that starts then, kept within the calendar.
    rt::Date end_from(rt::Date start) const;
};

/// A type that does not exist has no discount and 0 days. Throws `DatabaseError` when it cannot be read.
CardTerms terms_of_type(rt::Transaction& database, const rt::Text& type_name);

/// Overwrites the owner's and the vehicle's columns of a card row with the customer's.
void copy_customer(rt::Transaction& database, const rt::Text& customer_id, const rt::GridRow& card);
/// Brings the balance and the recharged total of a card row up to date. Saving the row never writes them.
/// Where they cannot be read, the row holds neither rather than figures that the database no longer holds,
/// and the failed read is given.
[[nodiscard]] rt::Result copy_stored_money(rt::Transaction& database, const rt::GridRow& card);

enum class [[nodiscard]] Outcome{done, number_taken, failed};
enum class NumberCheck { none, must_be_free };

/// Stores the card form and the changes in its history grids, with a typed password as its digest, and gives
/// the current row's card a points row if it has none. Unless that is `done`, the grids are as before.
Outcome save_card(rt::Transaction& database, rt::Grid& form, std::span<rt::Grid* const> histories,
                  NumberCheck check);

/// The card keeps its money and its history. False after a failure.
[[nodiscard]] bool void_card(rt::Transaction& database, const rt::Text& card);

/// Moves the card with everything that names it to the new number, and logs that. Fails for a card that is
/// not stored.
Outcome change_card_number(rt::Transaction& database, const rt::Text& old_number, const rt::Text& new_number,
                           const rt::Text& operator_name);

/// Removes the card with its money, counts, points and recharge documents, whatever they hold. Gives the
/// database's words when that fails.
[[nodiscard]] std::optional<rt::Text> delete_card(rt::Transaction& database, const rt::Text& card);

}  // namespace cardhall
