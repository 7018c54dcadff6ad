#pragma once

#include <string_view>

#include "platform/expression/node.h"

namespace rt::expression {

/// A call of a function of the language or, failing that, of a global function. `name` is in lower case.
/// Throws `Error` when there is neither, or the arguments do not fit.
NodePtr make_call(std::string_view name, Nodes arguments);

}  // namespace rt::expression
