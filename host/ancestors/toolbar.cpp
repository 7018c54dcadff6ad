/*
 * Builds a toolbar from a list of items, where a press on a button triggers the item's named event
 * on the parent container.
 */
#include "host_interface/host/toolbar.h"

namespace host {

using namespace rt;

datawin_toolbar::datawin_toolbar(Container& parent, std::string_view name, int width,
                                 const std::vector<Item>& items)
    : ToolBar(parent, name, {.at = {0, 0, width, height}}), igo_event(parent) {
    for (const Item& item : items) {
        // An empty caption alone makes a separator; a picture or event in the same item is then
        // ignored.
        if (item.caption.is_empty()) {
            of_add();
        } else {
            of_add(item.picture, item.caption, item.event, item.caption);
        }
    }
}

void datawin_toolbar::of_add(std::string_view picture, const Text& caption, std::string_view event,
                             const Text& tip) {
    // The event's name is copied into a string, because the view passed in may no longer be valid
    // when the button is pressed.
    add_button(picture, caption, tip, [this, event = std::string{event}] { igo_event->trigger(event); });
}

void datawin_toolbar::of_add() {
    add_separator();
}

void datawin_toolbar::of_setenabled(const Text& caption, bool enabled) {
    set_button_enabled(position_of(caption), enabled);
}

void datawin_toolbar::of_setenabled(int position, bool enabled) {
    set_button_enabled(position, enabled);
}

void datawin_toolbar::of_resize(long width, long height) {
    const Rect at = bounds();
    set_bounds({at.x, at.y, static_cast<int>(width), static_cast<int>(height)});
}

}  // namespace host
