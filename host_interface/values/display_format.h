#pragma once

#include <string_view>

#include "host_interface/values/value.h"

namespace rt {

/// Shows a value in a display format such as "#,##0.00", "0000", "0.00%", "yyyy-mm-dd hh:mm",
/// "[shortdate] [time]", "[general]" or "*********". Formats ignore case; "mm" after an hour is the minute.
/// Null gives null.
Text format(const Value& value, std::string_view display_format);

}  // namespace rt
