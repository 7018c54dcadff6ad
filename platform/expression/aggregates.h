#pragma once

#include <string_view>

#include "platform/expression/node.h"

namespace rt::expression {

/// The rows that an aggregate covers: its "for all", "for group 1" or "for page".
struct Coverage {
    enum class Extent { all, group, page };

    Extent extent = Extent::all;
    int group_level = 0;
    /// Equal values count once.
    bool distinct = false;
};

bool is_aggregate(std::string_view name);

/// Aggregates skip nulls. Where no value is left, `count` and `sum` give 0 and the others null. Throws
/// `Error` when the aggregate cannot take the operand's type.
NodePtr make_aggregate(std::string_view name, NodePtr operand, Coverage coverage);

}  // namespace rt::expression
