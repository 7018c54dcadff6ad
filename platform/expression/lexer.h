#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_interface/values/value.h"

namespace rt::expression {

struct Token {
    enum class Kind { name, constant, symbol, end };

    Kind kind = Kind::end;
    /// A name in lower case; anything else as it was written.
    std::string text;
    /// Of a constant: the text, number, date or time.
    Value value;
    /// Where it starts in the text.
    std::size_t offset = 0;
};

/// The tokens of a text, closed by an `end`. Throws `Error`.
std::vector<Token> tokenize(std::string_view text);

}  // namespace rt::expression
