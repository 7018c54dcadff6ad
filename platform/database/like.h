#pragma once

#include <string_view>

namespace rt::sql {

/// The server's LIKE: `%`, `_`, `[a-c]` and `[^a-c]`, by whole characters, without regard to ASCII case or to
/// blanks at the end of the text.
bool like(std::string_view text, std::string_view pattern);

}  // namespace rt::sql
