#pragma once

namespace rt {
class Registry;
}

namespace cardhall {

/// Adds the card register, its dialogs and the master lists.
void register_card_register(rt::Registry& registry);

}  // namespace cardhall
