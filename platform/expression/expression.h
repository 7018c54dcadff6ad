#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host_interface/values/value.h"
#include "platform/expression/context.h"
#include "platform/expression/scope.h"

/// The grids' expression language: computed fields, conditional properties, filters and sort orders.
namespace rt::expression {

class Node;

/// Why a text was refused: bad syntax, an unknown name or function, types that do not go together, a computed
/// field that refers to itself, or nesting that is too deep.
/// Its text is in words for the operator, who sees it when a filter is refused.
class Error : public Fault {
public:
    using Fault::Fault;
};

/// The type as those words name it: "整数", "文字"...
std::string_view type_word(ValueType type);

/// What a result depends on, apart from the retrieval arguments.
struct Dependencies {
    /// The row that it is evaluated for.
    bool row = false;
    /// The other rows: aggregates, `c[-1]`, `rowCount()`.
    bool other_rows = false;
    /// Pages or row heights.
    bool layout = false;
    /// What changes while the data does not: the current row, the selection, row states, the clock.
    bool state = false;
};

/// A compiled expression. It never changes, is cheap to copy, and serves every context whose columns and
/// arguments are those of the scope that it was compiled in.
class Expression {
public:
    /// Throws `Error`. Global functions are looked up now, so they must have been registered.
    static Expression compile(std::string_view text, const Scope& scope);
    /// Also refuses an expression that is not true or false.
    static Expression compile_condition(std::string_view text, const Scope& scope);

    /// The text as it was given.
    const std::string& text() const { return text_; }
    /// The type of every result; `none` only for a bare `null`.
    ValueType type() const;
    Dependencies dependencies() const;

    /// Any row may be given: the columns of one that does not exist are null. Division by zero gives null;
    /// an overflow, or a fault in a global function, faults.
    Value evaluate(const Context& context, int row) const;
    /// Whether a condition is true for the row; null is not.
    bool holds(const Context& context, int row) const;

private:
    Expression(std::string_view text, std::shared_ptr<const Node> root);

    std::string text_;
    std::shared_ptr<const Node> root_;
};

/// The order of sorting and grouping: negative, 0 or positive. Null comes first and equals null, texts order
/// as in GBK without their trailing blanks, numbers by amount, and a date is its midnight.
int compare(const Value& a, const Value& b);

}  // namespace rt::expression
