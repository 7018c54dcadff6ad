#pragma once

#include <string_view>
#include <vector>

#include "host_interface/windows/menu.h"

namespace host {

/// The menus that open the libraries' windows. A window that no loaded library has is left out, and so is a
/// menu that this leaves empty.
std::vector<rt::Menu> main_menus();

/// Opens a window as its first menu entry does, asking for its parameter first; one that is in no menu gets
/// no parameter.
void open_as_from_menu(std::string_view class_name);

}  // namespace host
