/*
 * Ties the expression language together: compiling parses a text against a scope into a tree of
 * nodes, and evaluating walks that tree for one row of a context.
 */
#include "platform/expression/expression.h"

#include "platform/expression/parser.h"

namespace rt::expression {

Expression::Expression(std::string_view text, std::shared_ptr<const Node> root)
    : text_(text), root_(std::move(root)) {}

Expression Expression::compile(std::string_view text, const Scope& scope) {
    return {text, Parser{text, scope}.whole_expression()};
}

Expression Expression::compile_condition(std::string_view text, const Scope& scope) {
    Expression condition = compile(text, scope);
    require_condition(*condition.root_, "过滤或查找");
    return condition;
}

ValueType Expression::type() const {
    return root_->type();
}

Dependencies Expression::dependencies() const {
    return root_->dependencies();
}

Value Expression::evaluate(const Context& context, int row) const {
    Value scratch;
    const Value& result = root_->value({context, row}, scratch);
    // A node may answer with an untyped null; the caller gets one of the expression's type.
    if (result.is_null()) return Value::null_of(type());
    // A result that lies outside scratch has to be copied; the local scratch can be moved out.
    if (&result != &scratch) return result;
    return scratch;
}

bool Expression::holds(const Context& context, int row) const {
    return static_cast<bool>(root_->truth({context, row}));
}

}  // namespace rt::expression
