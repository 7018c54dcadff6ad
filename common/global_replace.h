#pragma once

#include "host_interface/values/text.h"

namespace common {

/// `source` with every `old_text` replaced, from left to right; what was put in is not searched again. Only
/// whole characters match, and an empty `old_text` never does. Null when any argument is null.
rt::Text of_globalreplace(const rt::Text& source, const rt::Text& old_text, const rt::Text& new_text,
                          rt::Boolean ignore_case = true);

}  // namespace common
