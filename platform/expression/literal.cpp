/*
 * Writes a value in the notation of expressions: null, text in quotes with ~ escapes, a double
 * with an exponent, and other types as their own text.
 */
#include <array>
#include <charconv>
#include <cmath>

#include "host_interface/grid/grid.h"

namespace rt {
namespace {

// The escapes are those the lexer undoes: it's becomes 'it~'s'.
std::string quoted_text(std::string_view text) {
    std::string written = "'";
    for (const char c : text) {
        switch (c) {
            case '\t': written += "~t"; break;
            case '\r': written += "~r"; break;
            case '\n': written += "~n"; break;
            case '~':
            case '\'':
            case '"': written += '~'; [[fallthrough]];
            default: written += c;
        }
    }
    return written + "'";
}

/// With an exponent, which is what makes a number a double.
std::string real_text(double number) {
    // Infinity and NaN have no notation that the lexer could read as a number.
    if (!std::isfinite(number)) return "null";
    // The shortest form of a double takes at most 24 characters; 1.5 gives 1.5e+00.
    std::array<char, 32> text{};
    return {text.data(), std::to_chars(text.begin(), text.end(), number, std::chars_format::scientific).ptr};
}

}  // namespace

Text literal(const Value& value) {
    if (value.is_null()) return "null";
    switch (value.type()) {
        case ValueType::text: return quoted_text(value.text().str());
        case ValueType::real: return real_text(value.real().value());
        default: return value.text();
    }
}

}  // namespace rt
