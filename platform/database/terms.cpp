/*
 * Builds typed pieces of SQL and applies the typing rules that the databases share. A `Term`
 * carries its SQL, its type and, for a constant, the value itself. Operators find a common type,
 * bring their operands to it with `converted` and ask the `Target` for spellings that differ. A
 * condition is a term of type boolean: `precedence` refuses it where a value is needed, and
 * `condition_sql` refuses everything else. Results are terms again, so expressions nest.
 */
#include "platform/database/terms.h"

#include <algorithm>
#include <array>
#include <vector>

#include "host_interface/database/connection.h"
#include "platform/database/target.h"

namespace rt::sql {
namespace {

using enum ValueType;

// The rank of a type is its place in the list, and the higher of two wins in `common_type`.
// Boolean is left out on purpose of the check: a kind that is not listed throws, and several
// callers use this function for that alone.
int precedence(ValueType kind) {
    constexpr std::array ascending{none, text, whole, decimal, real, date, datetime};
    const auto* found = std::ranges::find(ascending, kind);
    if (found == ascending.end()) throw DatabaseError("a condition stands where a value is expected");
    return static_cast<int>(found - ascending.begin());
}

bool is_dated(const Term& term) {
    return term.type.kind == date || term.type.kind == datetime;
}

// In the file the functions named server_* are this database's own, added to each connection; on the server
// they come with the shop's support. The server's text functions count characters in an int.
const std::array<PlainFunction, 11> plain_functions{{
    {"getdate", {}, datetime, "server_now()", "server_now()"},
    {"len", {text}, whole, "length(rtrim($1))", "length(rtrim($1, ' '))"},
    {"left", {text, whole}, text, "substr($1, 1, $2)", "substr($1, 1, GREATEST($2, 0)::int)"},
    {"right", {text, whole}, text, "substr($1, -($2), $2)", "right($1, GREATEST($2, 0)::int)"},
    {"substring", {text, whole, whole}, text, "substr($1, $2, $3)", "substr($1, ($2)::int, ($3)::int)"},
    {"space",
     {whole},
     text,
     "printf('%*s', min(max($1, 0), 8000), '')",
     "repeat(' ', LEAST(GREATEST($1, 0), 8000)::int)"},
    {"ltrim", {text}, text, "ltrim($1)", "ltrim($1, ' ')"},
    {"rtrim", {text}, text, "rtrim($1)", "rtrim($1, ' ')"},
    {"replace", {text, text, text}, text, "server_replace($1, $2, $3)", "server_replace($1, $2, $3)"},
    // Not the server's: this database's own, for texts that are looked up by their pinyin.
    {"pinyin_initials", {text}, text, "pinyin_initials($1)", "pinyin_initials($1)"},
    // Its arguments and its result take one type: the first's where it is a text, else the one they meet in.
    {"isnull", {none, none}, none, "ifnull($1, $2)", "COALESCE($1, $2)"},
}};

/// The target's spelling of the function with $1, $2... replaced by the arguments, converted to these types.
std::string spelled(const Target& target, const PlainFunction& function, std::span<const Term> arguments,
                    std::span<const Type> types) {
    // Only the pattern is scanned, not what is put into it, so a $ within an argument's SQL stays
    // as it is. With arguments a and b, "substr($1, 1, $2)" becomes "substr(a, 1, b)". An argument
    // is written as often as its mark occurs: the file's "right" has $2 twice.
    const std::string_view pattern = target.function(function);
    std::string sql;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '$') {
            sql += pattern[i];
            continue;
        }
        // The mark is one digit, which allows nine arguments at most: for $2, '2' - '1' is 1, the
        // second argument.
        const auto index = static_cast<std::size_t>(pattern[++i] - '1');
        sql += converted(target, arguments[index], types[index]).sql;
    }
    return sql;
}

}  // namespace

bool is_aggregate(std::string_view name) {
    const std::string key = folded(name);
    return key == "count" || key == "sum" || key == "min" || key == "max";
}

namespace {

// `name` must already be folded, as `function_call` passes it, since "sum" and "count" are
// compared exactly. An empty result means it is no aggregate and the plain functions are to be
// tried.
std::optional<Term> aggregate(const Target& target, const std::string& name, const Term& argument,
                              bool distinct) {
    if (!is_aggregate(name)) return {};
    const ValueType kind = argument.type.kind;
    precedence(kind);  // refuses a condition
    if (name == "sum" && kind != whole && kind != decimal && kind != real)
        throw DatabaseError("sum needs numbers");
    // A count is whole whatever it counts; sum, min and max keep the argument's type with its
    // places.
    return Term{target.aggregate(name, argument, distinct), name == "count" ? Type{whole} : argument.type};
}

}  // namespace

std::string quoted_text(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + "'";
}

Term constant_term(const Target& target, const Value& value) {
    // The places come from the value itself, so the constant 1.50 has the type decimal with two.
    // The value is kept in the term so that `converted` can work on it rather than on its SQL.
    const auto* number = value.get_if<Decimal>();
    return {target.literal(value), {value.type(), number ? number->places() : 0}, value};
}

Term condition_term(std::string sql) {
    return {std::move(sql), {boolean}};
}

// Kind and places are gathered separately: a whole number and a decimal of two places meet in a
// decimal of two, a text and a whole number in a whole number. No terms, or only bare nulls, give
// `none`.
Type common_type(std::span<const Term> terms) {
    Type common;
    for (const Term& term : terms) {
        if (precedence(term.type.kind) > precedence(common.kind)) common.kind = term.type.kind;
        common.places = std::max(common.places, term.type.places);
    }
    return common;
}

Term converted(const Target& target, Term term, Type type) {
    const ValueType from = term.type.kind;
    precedence(from);  // refuses a condition
    if (term.constant) {
        // A constant is converted here, not by the database, so the text 'abc' where a whole
        // number is needed throws while the statement is still being translated.
        term = constant_term(target, server_converted(*term.constant, type));
        // A null comes back from the conversion without a kind, so the target writes one that
        // shows the expected type.
        if (term.sql == "NULL" && type.kind != none) term.sql = target.typed_null(type.kind);
    } else if (from != type.kind && !(from == date && type.kind == datetime)) {
        if (std::string sql = target.conversion(term, type); !sql.empty()) term = {std::move(sql)};
    }
    // Set last, because `conversion` is handed the term with its old type and the assignment from
    // its SQL clears the type.
    term.type = type;
    return term;
}

Term stored(const Target& target, Term term, Type type) {
    // The conversion has to come first: the target's `stored` expects a term that is already of
    // the column's type.
    term = converted(target, std::move(term), type);
    term.sql = target.stored(term, type);
    return term;
}

std::string ordered(const Target& target, const Term& term) {
    precedence(term.type.kind);  // refuses a condition
    return target.ordered(term);
}

std::string item(const Target& target, const Term& term) {
    precedence(term.type.kind);  // refuses a condition
    return target.item(term);
}

// The reference points into `term`, so it lasts only as long as the term does.
const std::string& condition_sql(const Term& term) {
    if (term.type.kind != boolean) throw DatabaseError("a value stands where a condition is expected");
    return term.sql;
}

Term arithmetic(const Target& target, Term left, char operation, Term right) {
    // A number added to a date counts days. Taking it from 0 first gives it the sign: for d - 3
    // the count is 0 - 3, and `date_sum` then adds -3 days. With a date on the right, or on both
    // sides, the common type is a date and the operation is refused.
    if (is_dated(left) && !is_dated(right) && (operation == '+' || operation == '-')) {
        return date_sum(target, "day",
                        arithmetic(target, constant_term(target, 0), operation, std::move(right)),
                        std::move(left));
    }
    // The array copies both terms, so they can be moved from in the next two lines.
    const Type type = common_type(std::array{left, right});
    const std::string a = converted(target, std::move(left), type).sql;
    const std::string b = converted(target, std::move(right), type).sql;
    switch (type.kind) {
        case none: return constant_term(target, {});
        case real: return {"(" + a + ' ' + operation + ' ' + b + ")", type};
        case whole:
        case decimal: return {target.exact_arithmetic(a, operation, b, type.kind), type};
        case text:
            // Joins only when neither side outranks a text: '5' + 1 meets in a whole number and
            // adds up to 6. Any other operator on texts falls through to the error.
            if (operation == '+') return {a + " || " + b, type};
            [[fallthrough]];
        default:
            throw DatabaseError(std::string{"'"} + operation + "' does not apply to a " +=
                                type_name(type.kind));
    }
}

Term comparison(const Target& target, Term left, std::string_view operation, Term right) {
    // Conversion precedes `ordered`, since how a term is compared depends on its type. A whole
    // column against the text '12' is thus compared as numbers, not as texts.
    const Type type = common_type(std::array{left, right});
    return condition_term(ordered(target, converted(target, std::move(left), type)) + ' ' +
                          std::string{operation} + ' ' +
                          ordered(target, converted(target, std::move(right), type)));
}

Term date_sum(const Target& target, std::string_view unit, Term count, Term moment) {
    struct Unit {
        std::string_view name;
        bool months;
        int factor;
    };
    // Each unit is counted in months or in seconds, as months differ in length and cannot be given
    // in seconds. Two years become 2 * 12 = 24 months, three hours 3 * 3600 = 10800 seconds.
    constexpr std::array<Unit, 6> units{{{"year", true, 12},
                                         {"month", true, 1},
                                         {"day", false, 86400},
                                         {"hour", false, 3600},
                                         {"minute", false, 60},
                                         {"second", false, 1}}};
    const auto* found = std::ranges::find(units, folded(unit), &Unit::name);
    if (found == units.end()) throw DatabaseError("unknown date part '" + std::string{unit} + "'");
    // The count is made whole before it is multiplied, so the target's `date_sum` gets a whole
    // amount.
    const Term amount = arithmetic(target, converted(target, std::move(count), {whole}), '*',
                                   constant_term(target, found->factor));
    // The result is a datetime even when `moment` was a date, since hours or seconds may have been
    // added.
    return {target.date_sum(converted(target, std::move(moment), {datetime}).sql, amount.sql, found->months),
            {datetime}};
}

Term function_call(const Target& target, std::string_view name, std::span<const Term> arguments,
                   bool distinct) {
    const std::string key = folded(name);
    // Aggregates are tried first and take exactly one argument here; with two, min finds no entry
    // in the table either and ends in the error below.
    if (arguments.size() == 1) {
        if (auto term = aggregate(target, key, arguments[0], distinct)) return *term;
    }
    for (const PlainFunction& function : plain_functions) {
        // DISTINCT belongs to aggregates alone, so with it every plain function is passed over and
        // the call is refused as unknown.
        if (function.name != key || function.parameters.size() != arguments.size() || distinct) continue;
        // A result of `none` marks a function typed by its arguments. For a whole first argument
        // and a decimal of two places, both are converted to a decimal of two places, and so is
        // the result typed.
        if (function.result == none) {
            // A text stays a text: isnull(name, 0) is "0" for a null name.
            const Type type = arguments[0].type.kind == text ? arguments[0].type : common_type(arguments);
            const std::array types{type, type};
            return {spelled(target, function, arguments, types), type};
        }
        std::vector<Type> types;
        for (const ValueType kind : function.parameters) types.push_back({kind});
        return {spelled(target, function, arguments, types), {function.result}};
    }
    throw DatabaseError("unknown function '" + std::string{name} + "' with " +
                        std::to_string(arguments.size()) + " arguments");
}

}  // namespace rt::sql
