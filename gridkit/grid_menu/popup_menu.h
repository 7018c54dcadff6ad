#pragma once

#include <string_view>
#include <vector>

#include "host_interface/windows/popup_menu.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// The right-click menu of a grid window. It holds no grid logic: each command triggers an event by name on
/// the window that shows the menu, synchronously, and that window does the work on its grid; a window
/// without the event ignores the command.
class m_dw_popmenu_list2 : public rt::PopupMenu {
public:
    m_dw_popmenu_list2();

    /// As the host calls it by name: shows the menu over `parent`, whose events the items trigger.
    void popmenu(rt::Window& parent) { pop_up(parent); }
};

}  // namespace gridkit
