#pragma once

namespace rt {
class Registry;
}

namespace cardhall {

/// Adds the two count recharge windows, their look-up and the card-use window of the checkout.
void register_count_recharge(rt::Registry& registry);

}  // namespace cardhall
