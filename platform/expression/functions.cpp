/*
 * Holds the built-in functions of expressions and binds calls to them. make_call handles if and
 * isnull itself, then looks for a table entry with the same name and a fitting number of
 * arguments, and last asks the registry for a global function. Argument types are checked against
 * the entry's letters while compiling, so the compute functions can rely on them. At evaluation
 * BuiltInCall collects the values in a Call, gives null at the first null one, and otherwise runs
 * the entry's function.
 */
#include "platform/expression/functions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host_interface/objects/registry.h"
#include "host_interface/values/display_format.h"
#include "host_interface/windows/color.h"
#include "platform/expression/arithmetic.h"
#include "platform/expression/conditions.h"

namespace rt::expression {
namespace {

// Sizes the arrays of each call; replace, with its four parameters, uses them in full. An entry
// with more letters needs this raised, or BuiltInCall::value would write past the end.
constexpr std::size_t max_arguments = 4;

/// What a function is given. No argument is null: such a call gives null without being made.
struct Call {
    const Place& at;
    // A null pointer marks an optional argument that was left out; has must be asked before the
    // index operator is used on such a one.
    std::array<const Value*, max_arguments> arguments{};

    const Value& operator[](std::size_t index) const { return *arguments[index]; }
    bool has(std::size_t index) const { return arguments[index] != nullptr; }
    int clamped(std::size_t index, int least, int most) const {
        // Clamped at 64 bits before narrowing to int, so a huge number ends at the limit and does
        // not wrap: 300 held to 0 to 255 gives 255.
        return static_cast<int>(std::clamp<std::int64_t>((*this)[index].whole().value(), least, most));
    }
    bool row_is(bool (Context::*property)(int) const) const {
        return at.on_a_row() && (at.context.*property)(at.row);
    }
};

/// Has the sign of the dividend.
Value modulo(const Call& c) {
    const ValueType type = std::max(c[0].type(), c[1].type());
    if (compare(c[1], 0) == 0) return null;
    // fmod and the whole-number % below take the dividend's sign by themselves; the decimal branch
    // works on magnitudes and puts the sign back at the end.
    if (type == ValueType::real) return std::fmod(c[0].real().value(), c[1].real().value());
    if (type == ValueType::whole) {
        const std::int64_t divisor = c[1].whole().value();
        return divisor == -1 ? 0 : c[0].whole().value() % divisor;  // the least number % -1 would trap
    }
    const Decimal dividend = c[0].decimal().abs(), divisor = c[1].decimal().abs();
    // For -7.5 and 2: 7.5 / 2 = 3.75 is cut to 3, 7.5 - 3 * 2 leaves 1.5, and the sign makes it
    // -1.5.
    Decimal rest = dividend - (dividend / divisor).truncated(0) * divisor;
    if (rest < 0) rest += divisor;  // the quotient was rounded up to a whole number
    return c[0].decimal() < 0 ? -rest : rest;
}

Value color(const Call& c) {
    return rgb(c.clamped(0, 0, 255), c.clamped(1, 0, 255), c.clamped(2, 0, 255));
}

Value date_of(const Call& c) {
    if (!c.has(1)) return c[0].date();
    // The limits lie just outside the months and days there are, so a wrong number is not turned
    // into a valid one: month 15 becomes 13 and day 40 becomes 32, not 12 and 31.
    return Date{c.clamped(0, -1, 10'000), c.clamped(1, 0, 13), c.clamped(2, 0, 32)};
}

Value replace_part(const Call& c) {
    const Text text = c[0].text();
    if (c[1].whole() < 1 || c[2].whole() < 0) return text;
    // Positions count from 1. "abcdef", 2, 3, "X" keeps 1 character, adds "X" and goes on at
    // position 5: "aXef".
    return left(text, c[1].whole() - 1) + c[3].text() + mid(text, c[1].whole() + c[2].whole());
}

// One form of a built-in function. Forms that share a name are told apart by the number of their
// arguments, not by type, so of two that accept the same number the later one would be
// unreachable.
struct Function {
    std::string_view name;
    /// A letter for each: n number, t text, d date, h time, a anything. Those after "|" may be left out.
    std::string_view parameters;
    ValueType result;
    Value (*compute)(const Call&);
    // Decides, among other things, whether an aggregate over the call may be cached, so a function
    // that reads the context has to declare it here.
    Dependencies dependencies = {};
};

using enum ValueType;
using C = const Call&;

/// As a result: the type that holds all the arguments.
constexpr ValueType as_given = none;
constexpr Dependencies row_state{.row = true, .state = true};
constexpr Dependencies row_layout{.row = true, .layout = true};

// A name may stand several times, with different numbers of parameters.
// clang-format off
constexpr Function functions[] = {
    // Rows and pages
    {"getrow", "", whole, [](C c) -> Value { return c.at.row; }, {.row = true}},
    {"currentrow", "", whole, [](C c) -> Value { return c.at.context.current_row(); }, {.state = true}},
    {"rowcount", "", whole, [](C c) -> Value { return c.at.row_count; }, {.other_rows = true}},
    {"isselected", "", boolean, [](C c) -> Value { return c.row_is(&Context::is_selected); }, row_state},
    {"isrownew", "", boolean, [](C c) -> Value { return c.row_is(&Context::is_row_new); }, row_state},
    {"isrowmodified", "", boolean, [](C c) -> Value { return c.row_is(&Context::is_row_modified); }, row_state},
    {"rowheight", "", whole, [](C c) -> Value { return c.at.context.row_height(c.at.row); }, row_layout},
    {"page", "", whole, [](C c) -> Value { return c.at.context.page(c.at.row); }, row_layout},
    {"pagecount", "", whole, [](C c) -> Value { return c.at.context.page_count(); }, {.layout = true}},

    // Numbers
    {"abs", "n", as_given, [](C c) -> Value { return compare(c[0], 0) < 0 ? calculate('-', 0, c[0]) : c[0]; }},
    {"sign", "n", whole, [](C c) -> Value { return compare(c[0], 0); }},
    {"mod", "nn", as_given, modulo},
    {"int", "n", whole, [](C c) -> Value { return c[0].decimal().floor().to_long(); }},
    {"ceiling", "n", whole, [](C c) -> Value { return -(-c[0].decimal()).floor().to_long(); }},
    {"round", "nn", decimal, [](C c) -> Value { return c[0].decimal().rounded(c.clamped(1, 0, 18)); }},
    {"truncate", "nn", decimal, [](C c) -> Value { return c[0].decimal().truncated(c.clamped(1, 0, 18)); }},
    {"rgb", "nnn", whole, color},

    // Texts
    {"len", "t", whole, [](C c) -> Value { return len(c[0].text()); }},
    {"pos", "tt|n", whole, [](C c) -> Value { return pos(c[0].text(), c[1].text(), c.has(2) ? c[2].whole() : 1); }},
    {"left", "tn", text, [](C c) -> Value { return left(c[0].text(), c[1].whole()); }},
    {"right", "tn", text, [](C c) -> Value { return right(c[0].text(), c[1].whole()); }},
    {"mid", "tn", text, [](C c) -> Value { return mid(c[0].text(), c[1].whole()); }},
    {"mid", "tnn", text, [](C c) -> Value { return mid(c[0].text(), c[1].whole(), c[2].whole()); }},
    {"replace", "tnnt", text, replace_part},
    {"trim", "t", text, [](C c) -> Value { return trim(c[0].text()); }},
    {"lefttrim", "t", text, [](C c) -> Value { return left_trim(c[0].text()); }},
    {"righttrim", "t", text, [](C c) -> Value { return right_trim(c[0].text()); }},
    {"upper", "t", text, [](C c) -> Value { return upper(c[0].text()); }},
    {"lower", "t", text, [](C c) -> Value { return lower(c[0].text()); }},
    {"space", "n", text, [](C c) -> Value { return space(c.clamped(0, 0, 65'535)); }},

    // Dates and times
    {"today", "", datetime, [](C c) -> Value { return c.at.context.moment(); }, {.state = true}},
    {"now", "", ValueType::time, [](C c) -> Value { return c.at.context.moment().time(); }, {.state = true}},
    {"year", "d", whole, [](C c) -> Value { return c[0].date().year(); }},
    {"month", "d", whole, [](C c) -> Value { return c[0].date().month(); }},
    {"day", "d", whole, [](C c) -> Value { return c[0].date().day(); }},
    {"daynumber", "d", whole, [](C c) -> Value { return c[0].date().day_number(); }},
    {"hour", "h", whole, [](C c) -> Value { return c[0].time().hour(); }},
    {"minute", "h", whole, [](C c) -> Value { return c[0].time().minute(); }},
    {"second", "h", whole, [](C c) -> Value { return c[0].time().second(); }},
    {"daysafter", "dd", whole, [](C c) -> Value { return c[1].date() - c[0].date(); }},
    {"relativedate", "dn", date, [](C c) -> Value { return c[0].date() + c[1].whole(); }},
    {"secondsafter", "hh", whole,
     [](C c) -> Value { return c[1].time().seconds_of_day() - c[0].time().seconds_of_day(); }},

    // Conversions
    {"string", "a|t", text, [](C c) -> Value { return c.has(1) ? format(c[0], c[1].text().str()) : c[0].text(); }},
    {"integer", "t", whole, [](C c) -> Value { return c[0].whole(); }},
    {"long", "t", whole, [](C c) -> Value { return c[0].whole(); }},
    {"dec", "t", decimal, [](C c) -> Value { return c[0].decimal(); }},
    {"number", "t", decimal, [](C c) -> Value { return c[0].decimal(); }},
    {"real", "t", real, [](C c) -> Value { return c[0].real(); }},
    {"date", "d", date, date_of},
    {"date", "nnn", date, date_of},
    {"time", "h", ValueType::time, [](C c) -> Value { return c[0].time(); }},
    {"datetime", "d", datetime, [](C c) -> Value { return c[0].datetime(); }},
    {"datetime", "dh", datetime, [](C c) -> Value { return DateTime{c[0].date(), c[1].time()}; }},
    {"isnumber", "t", boolean, [](C c) -> Value { return is_number(c[0].text()); }},
    {"isdate", "t", boolean, [](C c) -> Value { return Date::parse(c[0].text().str()).has_value(); }},
    {"istime", "t", boolean, [](C c) -> Value { return Time::parse(c[0].text().str()).has_value(); }},
};
// clang-format on

class BuiltInCall final : public Node {
public:
    BuiltInCall(const Function& function, ValueType type, Nodes arguments)
        : Node(type, std::move(arguments), function.dependencies), compute_(function.compute) {}

    const Value& value(const Place& at, Value& scratch) const override {
        // One for each argument, since the Call keeps pointers that may lead into them until the
        // function has run.
        std::array<Value, max_arguments> scratches;
        Call call{at};
        for (std::size_t i = 0; i < operands().size(); ++i) {
            call.arguments[i] = &operand(i).value(at, scratches[i]);
            // Ends the loop, so arguments after a null are not evaluated.
            if (call[i].is_null()) return scratch = null;
        }
        return scratch = compute_(call);
    }

private:
    Value (*compute_)(const Call&);
};

/// What a global function answers may change at any time, so it counts as state.
class GlobalCall final : public Node {
public:
    // A global function without a declared result type is taken to give text.
    GlobalCall(const Script& script, ValueType result, Nodes arguments)
        : Node(result == none ? text : result, std::move(arguments), {.state = true}), script_(script) {}

    const Value& value(const Place& at, Value& scratch) const override {
        Arguments arguments;
        // Nulls are passed on here: unlike a built-in function, the script runs with them.
        for (const NodePtr& argument : operands()) arguments.emplace_back(argument->value(at, scratch));
        // The tree was checked against the node's type, so whatever the script answers is
        // converted to it.
        return scratch = script_(arguments).value().converted(type());
    }

private:
    // A reference to what the registry returned, so that script has to outlive the compiled
    // expression.
    const Script& script_;
};

bool takes(const Function& function, std::size_t count) {
    const std::size_t bar = function.parameters.find('|');
    if (bar == std::string_view::npos) return count == function.parameters.size();
    // The bar takes up one place in the string, hence the strict "<": "tt|n" has size 4 and its
    // bar at 2, so it takes 2 or 3 arguments.
    return count >= bar && count < function.parameters.size();
}

void check_argument(std::string_view function, char parameter, const Node& argument) {
    const ValueType type = argument.type();
    switch (parameter) {
        case 'n': return require_number(argument, function);
        case 't': return require_type(argument, type == text || is_numeric(type), function, "a text");
        case 'd': return require_type(argument, type == text || is_dated(type), function, "a date");
        case 'h':
            return require_type(argument, type == text || type == ValueType::time || type == datetime,
                                function, "a time");
        default: return require_type(argument, type != blob, function, "a plain value");
    }
}

NodePtr make_built_in_call(const Function& function, Nodes arguments) {
    std::string parameters{function.parameters};
    // Without the bar each letter stands at its argument's index: "tt|n" becomes "ttn", and the
    // third argument is checked as a number.
    std::erase(parameters, '|');
    ValueType type = function.result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        check_argument(function.name, parameters[i], *arguments[i]);
        // The type starts from as_given, which is none, and each argument widens it, so mod of a
        // whole number and a decimal is declared decimal.
        if (function.result == as_given) type = common_type(type, arguments[i]->type(), function.name);
    }
    return std::make_shared<BuiltInCall>(function, type, std::move(arguments));
}

}  // namespace

NodePtr make_call(std::string_view name, Nodes arguments) {
    // These two have an answer for null.
    if (name == "if" && arguments.size() == 3) return make_choice(name, std::move(arguments));
    if (name == "isnull" && arguments.size() == 1) return make_is_null(arguments.front());

    // Set for if and isnull too, as they have no table entry: with a wrong number of arguments
    // they are reported for that, not as unknown.
    bool known = name == "if" || name == "isnull";
    for (const Function& function : functions) {
        if (function.name != name) continue;
        if (takes(function, arguments.size())) return make_built_in_call(function, std::move(arguments));
        // The search goes on, since a later entry may fit: mid with 3 arguments passes over "tn"
        // and finds "tnn".
        known = true;
    }
    // A built-in name ends here, so a global function registered under such a name is not reached
    // from an expression.
    if (known) {
        throw Error("函数" + std::string{name} + "不能带" + std::to_string(arguments.size()) + "个参数");
    }
    const Script* script = registry().find_function(name);
    if (!script) throw Error("没有名为" + std::string{name} + "的函数");
    return std::make_shared<GlobalCall>(*script, registry().result_type(name), std::move(arguments));
}

}  // namespace rt::expression
