#pragma once

#include <string_view>

#include "platform/expression/node.h"

// The operations that decide. Their logic has three values: a comparison with null is null, and so is its
// negation. Each maker throws `Error` when the operands' types do not fit.
namespace rt::expression {

/// The outcomes of `compare` for which a comparison is true.
struct Relation {
    bool less = false;
    bool equal = false;
    bool greater = false;
};

/// A quoted constant that stands against a number, date or time is read as one.
NodePtr make_comparison(Relation relation, NodePtr left, NodePtr right);
/// "%" stands for any characters and "_" for one, unless `escape` (one character, or empty) precedes it.
NodePtr make_like(NodePtr text, NodePtr pattern, std::string_view escape);
NodePtr make_is_null(NodePtr value);
NodePtr make_not(NodePtr condition);
NodePtr make_and(Nodes conditions);
NodePtr make_or(Nodes conditions);
/// Takes condition, result, condition, result, ..., and last the result for when no condition is true.
NodePtr make_choice(std::string_view user, Nodes branches);

/// The part of a text that counts when it is compared.
inline std::string_view without_trailing_blanks(const Text& text) {
    return std::string_view{text.str()}.substr(0, text.str().find_last_not_of(' ') + 1);
}

}  // namespace rt::expression
