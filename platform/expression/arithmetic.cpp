/*
 * Works out + - * / ^ on two values in the wider of their types. make_arithmetic checks the
 * operands' types once and fixes the node's type; each evaluation then answers null for a null
 * operand, joins texts, or leaves the numbers to calculate, which the aggregates and the built-in
 * functions also call directly.
 */
#include "platform/expression/arithmetic.h"

#include <algorithm>
#include <cmath>

namespace rt::expression {
namespace {

// Takes the highest of three enumerators, which rank whole, decimal, real. The least type for "/"
// is decimal, so 7 / 2 gives 3.5, and for "^" it is real.
ValueType result_type(char sign, ValueType left, ValueType right) {
    const ValueType least = sign == '^'   ? ValueType::real
                            : sign == '/' ? ValueType::decimal
                                          : ValueType::whole;
    return std::max({least, left, right});
}

Long whole_result(char sign, Long a, Long b) {
    return sign == '+' ? a + b : sign == '-' ? a - b : a * b;
}

Decimal decimal_result(char sign, const Decimal& a, const Decimal& b) {
    switch (sign) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a.times_rounded(b);
        default: return b == 0 ? null : a / b;
    }
}

double real_result(char sign, double a, double b) {
    switch (sign) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return b == 0 ? NAN : a / b;
        default: return std::pow(a, b);
    }
}

class Arithmetic final : public Node {
public:
    Arithmetic(ValueType type, char sign, Nodes pair) : Node(type, std::move(pair)), sign_(sign) {}

    const Value& value(const Place& at, Value& scratch) const override {
        // The left value may lie in scratch and must survive the evaluation of the right one.
        Value right_scratch;
        const Value& left = operand(0).value(at, scratch);
        const Value& right = operand(1).value(at, right_scratch);
        if (left.is_null() || right.is_null()) return scratch = null;
        if (type() == ValueType::text) return scratch = left.text() + right.text();
        return scratch = calculate(sign_, left, right);
    }

private:
    char sign_;
};

}  // namespace

Value calculate(char sign, const Value& left, const Value& right) {
    // By the types of the values, not of their columns: a cell may hold more than its column declares.
    switch (result_type(sign, left.type(), right.type())) {
        case ValueType::whole: return whole_result(sign, left.whole(), right.whole());
        case ValueType::decimal: return decimal_result(sign, left.decimal(), right.decimal());
        default: {
            const double result = real_result(sign, left.real().value(), right.real().value());
            // Turns the NAN of a division by zero into null, and likewise a power too large for a
            // double or one without a real result, such as (-8) ^ 0.5.
            return std::isfinite(result) ? Double{result} : null;
        }
    }
}

NodePtr make_arithmetic(char sign, NodePtr left, NodePtr right) {
    const bool joins = sign == '+' && (left->type() == ValueType::text || right->type() == ValueType::text);
    if (!joins) {
        for (const NodePtr& side : {left, right}) require_number(*side, std::string{'\'', sign, '\''});
    }
    const ValueType type = joins ? ValueType::text : result_type(sign, left->type(), right->type());
    return std::make_shared<Arithmetic>(type, sign, Nodes{std::move(left), std::move(right)});
}

}  // namespace rt::expression
