#pragma once

#include "host_interface/windows/message_box.h"

namespace sheetwright {

/// Tells the operator why a call is refused, and gives that call's result, -1.
inline int show_refusal(const rt::Text& reason, rt::Icon icon = rt::Icon::stop) {
    rt::message_box("Error", reason, icon);
    return -1;
}

}  // namespace sheetwright
