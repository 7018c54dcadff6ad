#pragma once

namespace rt {
class Registry;
}

namespace cardhall {

/// Adds the receipt dialogs for money recharges and count purchases.
void register_card_receipts(rt::Registry& registry);

}  // namespace cardhall
