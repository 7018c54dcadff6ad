#pragma once

#include "host_interface/windows/window.h"

namespace host {

/// The "操作" menu of a window: the events that it has but raises from no visible control. Most windows have
/// no such items. One whose event the window lacks is disabled.
rt::Menu commands_of(rt::Window& window);

/// Gives the window that menu, each of its grids a menu on the right mouse button (gridkit's grid menu over
/// a window that declares the grid tools' events, else "导出..."), and its tool bars their tips.
void add_host_commands(rt::Window& window);

}  // namespace host
