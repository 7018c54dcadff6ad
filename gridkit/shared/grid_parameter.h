#pragma once

#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// The grid control that the dialog was opened with. Without one it says so under "系统错误", in the words
/// that the dialog has always used, closes the dialog and gives nullptr.
rt::GridControl* grid_parameter(rt::Window& dialog, const rt::Text& refusal);

}  // namespace gridkit
