#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host_interface/windows/window.h"

namespace host {

/// The registered windows that can be opened from outside, by class name.
std::vector<std::string> sample_windows();

/// Opens the window on the demo shop with its sample parameter, fills it, lets `look` see it and closes it.
/// False when it closed by itself before that.
bool show_sample(std::string_view class_name, const std::function<void(rt::Window&)>& look);

}  // namespace host
