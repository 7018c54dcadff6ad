#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host_interface/values/text.h"

namespace rt {

/// One without a text is a separator.
struct MenuItem {
    Text text;
    std::function<void()> action;
    /// A picture file's name, or the name of an icon of the application's icon set ("credit-card").
    std::string picture;
    bool enabled = true;
};

struct Menu {
    Text title;
    std::vector<MenuItem> items;
};

/// Shows the items at the mouse pointer, waits, and runs the action of the one that is chosen.
void pop_up_menu(const std::vector<MenuItem>& items);

}  // namespace rt
