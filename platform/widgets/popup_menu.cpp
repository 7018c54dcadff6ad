/*
 * Shows a menu's items through pop_up_menu, remembering the parent window so that
 * trigger_on_parent can reach it.
 */
#include "host_interface/windows/popup_menu.h"

#include "host_interface/windows/window.h"

namespace rt {

Any PopupMenu::trigger_on_parent(std::string_view event) {
    return parent_ ? parent_->trigger(event) : Any{};
}

void PopupMenu::pop_up(Window& parent) {
    parent_ = parent;
    std::vector<MenuItem> entries;
    for (const Item& item : items_) {
        if (item.text == "-") {
            entries.emplace_back();
        } else {
            // An item without a handler gets an empty function.
            entries.push_back({item.text, item.clicked ? item.clicked : [] {}});
        }
    }
    // Keeps the menu in existence while the chosen action runs.
    const auto alive = keep_alive();
    pop_up_menu(entries);
}

void PopupMenu::add_item(std::string_view name, const Text& text, std::function<void()> clicked) {
    items_.push_back({std::string{name}, text, std::move(clicked)});
}

}  // namespace rt
