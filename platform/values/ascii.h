#pragma once

namespace rt {

/// Unlike the C library's, it takes any byte and ignores the locale.
constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace rt
