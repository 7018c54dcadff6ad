#pragma once

#include "host_interface/database/transaction.h"

namespace cardhall {

/// The eleven lines that are printed on a card, joined by CR LF: its holder, validity, money and points, and
/// the three services that were added to it last. What is null or cannot be read is printed as empty or 0.
rt::Text card_face_text(rt::Transaction& database, const rt::Text& card);

}  // namespace cardhall
