#pragma once

#include "cardhall/shared/messages.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// Opens the window that writes and prints the card, and waits for it. Without a number it asks for one.
inline void open_card_issuing(const rt::Text& card) {
    if (card.is_empty()) return notice(choose_a_card);
    rt::open_window("w_hygl_fk", card);
}

}  // namespace cardhall
