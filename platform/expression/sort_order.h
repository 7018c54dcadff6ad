#pragma once

#include <string_view>
#include <vector>

#include "platform/expression/expression.h"

namespace rt::expression {

struct SortKey {
    Expression value;
    bool descending = false;
};
using SortOrder = std::vector<SortKey>;

/// Reads "a A, b D", "#2 desc" or "long(xh)": expressions, each ascending unless it says otherwise. A blank
/// text gives no keys. Throws `Error`.
SortOrder parse_sort_order(std::string_view text, const Scope& scope);

/// The context's row numbers (from 1) in that order, by the rules of `compare`; equal rows keep their order.
/// Each key is evaluated once for each row.
std::vector<int> sorted_rows(const SortOrder& order, const Context& context);

}  // namespace rt::expression
