#pragma once

#include <span>

#include "cardhall/shared/password.h"
#include "host_interface/grid/grid.h"

/// The rules for using a card at the checkout. None shows a message.
namespace cardhall {

enum class CardUse { allowed, no_password, void_card, expired, wrong_password };

/// A card is good through its last day by the server's clock, and for ever without one. One that does not
/// exist counts as expired; one that cannot be read throws `DatabaseError`. Blanks around the password are
/// ignored, and a card without a password takes none. A void card spends nothing, whoever chose it. `clear`
/// as for `check_password`.
CardUse check_card_use(rt::Transaction& database, const rt::Text& card, const rt::Text& password,
                       std::optional<ClearPassword>* clear = nullptr);

/// The fraction that the member pays; null when the card has none. Throws `DatabaseError` when it cannot be
/// read.
rt::Decimal stored_discount(rt::Transaction& database, const rt::Text& card);

/// "XF", the server's day as yymmdd and the next four-digit serial of that day. Draw it inside the unit of
/// work that stores it, so that no other desk draws it too.
rt::Text next_use_number(rt::UnitOfWork& work);

/// Takes one use from each of the card's count lines and from its balances of the same service name, as they
/// are stored now, and records each use in the card's list of uses under one number for the checkout, all in
/// one unit of work. The rows then show the new counts. Counts may go below zero: the next recharge makes
/// that up. False, with nothing changed, after a failure or when the card has lost a line. A password found
/// in clear is replaced by its digest in the same unit of work.
[[nodiscard]] bool deduct_uses(rt::Transaction& database, const rt::Text& card,
                               std::span<const rt::GridRow> lines, const rt::Text& operator_name,
                               const std::optional<ClearPassword>& clear = std::nullopt);

}  // namespace cardhall
