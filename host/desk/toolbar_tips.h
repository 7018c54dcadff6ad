#pragma once

#include "host_interface/windows/window.h"

namespace host {

/// Gives the buttons of the window's tool bars their tips through a tooltip object of the libraries, which
/// lasts as long as the window. Once the window is in sight, as the buttons have their places only then. A
/// window without a tool bar, or an application without the tooltip class, is left alone.
void add_toolbar_tips(rt::Window& window);

}  // namespace host
