#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/objects/object.h"
#include "host_interface/objects/ref.h"
#include "host_interface/values/text.h"

namespace rt {

class Window;

/// A menu that is a class of its own, registered by name and created with `create<PopupMenu>`. The host pops
/// it up over one of its windows, and an item's script works on that window, usually by raising one of its
/// events by name:
///
///     m_tools() {
///         add_item("m_sort", "综合排序", [this] { trigger_on_parent("ue_sort"); });
///         add_item("m_-3", "-");
///     }
class PopupMenu : public Object {
public:
    struct Item {
        std::string name;
        /// "-" is a separator.
        Text text;
        std::function<void()> clicked;
    };

    const std::vector<Item>& items() const { return items_; }

    /// The window over which it was last popped up; nullptr before that or once that window has closed.
    Window* parent_window() const { return parent_.get(); }
    /// Raises the event on the parent window; nothing happens when there is no parent or it lacks the event.
    Any trigger_on_parent(std::string_view event);

    /// Shows the items at the mouse pointer over `parent`, waits, and runs the script of the one that is
    /// chosen, if any.
    void pop_up(Window& parent);

protected:
    void add_item(std::string_view name, const Text& text, std::function<void()> clicked = {});

private:
    std::vector<Item> items_;
    Ref<Window> parent_;
};

}  // namespace rt
