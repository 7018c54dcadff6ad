#pragma once

#include "host_interface/database/transaction.h"

namespace cardhall {

/// Fails the work when the card has been given another number, as it may while a window still shows the old
/// one: what is written under that would never reach the card. A number that no card has had passes.
void require_current_number(rt::UnitOfWork& work, const rt::Text& card);

}  // namespace cardhall
