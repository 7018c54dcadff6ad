#pragma once

#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace host {

/// The grid of `window` over which the operator last pressed the right mouse button, which the events of
/// the grid menu work on; invalid before the first press and once that grid has closed.
rt::Ref<rt::GridControl> grid_of_menu(const rt::Window& window);

}  // namespace host
