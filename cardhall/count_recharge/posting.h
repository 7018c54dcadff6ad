#pragma once

#include "host_interface/database/transaction.h"

namespace cardhall {

/// Carries a recharge document that `work` has stored into the card's balances and histories, and books its
/// total as an unpaid receivable. A failure fails the work. It does not ask whether this was done before.
void post_recharge(rt::UnitOfWork& work, const rt::Text& card, const rt::Text& number);

}  // namespace cardhall
