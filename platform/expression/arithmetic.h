#pragma once

#include "platform/expression/node.h"

namespace rt::expression {

/// `sign` is one of + - * / ^. A "+" with a text on either side joins both as texts. Throws `Error` for any
/// other operand that is no number.
NodePtr make_arithmetic(char sign, NodePtr left, NodePtr right);

/// The same for two numbers that are not null. Only a power and what involves a double is inexact; what has
/// no result, such as a division by zero, gives null.
Value calculate(char sign, const Value& left, const Value& right);

}  // namespace rt::expression
