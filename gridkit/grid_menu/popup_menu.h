#pragma once

#include <string_view>
#include <vector>

#include "host_interface/windows/menu.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// The right-click menu of a grid window. It holds no grid logic: each command triggers an event by name on
/// the window that shows the menu, which does the work on its grid; a window without that event ignores it.
class m_dw_popmenu_list2 : public rt::Object {
public:
    struct Item {
        std::string_view name;
        rt::Text text;
        /// Empty for a separator.
        std::string_view event;
    };
    /// The sixteen items, top level, in their order.
    static const std::vector<Item>& items();

    m_dw_popmenu_list2();

    /// The window that owns the menu while it is shown.
    rt::Ref<rt::Window> ParentWindow;

    /// Clicks the item at that position from 1: triggers its event on `ParentWindow`, synchronously, and
    /// drops the result. A separator, or a menu without a window, does nothing.
    void click(int position);
    /// Shows the menu at the pointer over `parent`, which becomes its `ParentWindow`, and runs the command
    /// that the operator chooses.
    void popmenu(rt::Window& parent);
    /// The items as the platform shows them.
    std::vector<rt::MenuItem> menu_items();
};

}  // namespace gridkit
