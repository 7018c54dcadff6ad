#pragma once

namespace rt {
class Registry;
}

namespace cardhall {

/// Adds the three customer statement windows.
void register_card_settlement(rt::Registry& registry);

}  // namespace cardhall
