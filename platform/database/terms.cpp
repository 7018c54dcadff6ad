#include "platform/database/terms.h"

#include <algorithm>
#include <array>
#include <vector>

#include "host_interface/database/connection.h"

namespace rt::sql {
namespace {

using enum ValueType;

int precedence(ValueType kind) {
    constexpr std::array ascending{none, text, whole, decimal, real, date, datetime};
    const auto* found = std::ranges::find(ascending, kind);
    if (found == ascending.end()) throw DatabaseError("a condition stands where a value is expected");
    return static_cast<int>(found - ascending.begin());
}

bool is_dated(const Term& term) {
    return term.type.kind == date || term.type.kind == datetime;
}

std::string code(ValueType kind) {
    return std::to_string(static_cast<int>(kind));
}

/// A function that SQLite has under another spelling; $1, $2... stand for the arguments.
struct PlainFunction {
    std::string_view name;
    std::vector<ValueType> parameters;
    ValueType result;
    std::string_view sql;
};

const std::array<PlainFunction, 10> plain_functions{{
    {"getdate", {}, datetime, "server_now()"},
    {"len", {text}, whole, "length(rtrim($1))"},
    {"left", {text, whole}, text, "substr($1, 1, $2)"},
    {"right", {text, whole}, text, "substr($1, -($2), $2)"},
    {"substring", {text, whole, whole}, text, "substr($1, $2, $3)"},
    {"space", {whole}, text, "printf('%*s', min(max($1, 0), 8000), '')"},
    {"ltrim", {text}, text, "ltrim($1)"},
    {"rtrim", {text}, text, "rtrim($1)"},
    {"replace", {text, text, text}, text, "server_replace($1, $2, $3)"},
    // Not the server's: this database's own, for texts that are looked up by their pinyin.
    {"pinyin_initials", {text}, text, "pinyin_initials($1)"},
}};

Term plain_call(const PlainFunction& function, std::span<const Term> arguments) {
    std::string sql;
    for (std::size_t i = 0; i < function.sql.size(); ++i) {
        if (function.sql[i] != '$') {
            sql += function.sql[i];
            continue;
        }
        const auto index = static_cast<std::size_t>(function.sql[++i] - '1');
        sql += converted(arguments[index], {function.parameters[index]}).sql;
    }
    return {sql, {function.result}};
}

std::optional<Term> aggregate(const std::string& name, const Term& argument, bool distinct) {
    const std::string operand = (distinct ? "(DISTINCT " : "(") + ordered(argument) + ")";
    const ValueType kind = argument.type.kind;
    if (name == "count") return Term{name + operand, {whole}};
    if (name == "min" || name == "max") return Term{name + operand, argument.type};
    if (name != "sum") return {};
    if (kind != whole && kind != decimal && kind != real) throw DatabaseError("sum needs numbers");
    return Term{(kind == decimal ? "server_sum" : "sum") + operand, argument.type};
}

}  // namespace

Term constant_term(const Value& value) {
    const auto* number = value.get_if<Decimal>();
    return {sqlite_literal(value), {value.type(), number ? number->places() : 0}, value};
}

Term condition_term(std::string sql) {
    return {std::move(sql), {boolean}};
}

std::string quoted_name(std::string_view name) {
    std::string quoted = "`";
    for (const char c : name) quoted.append(c == '`' ? 2 : 1, c);
    return quoted + "`";
}

Type common_type(std::span<const Term> terms) {
    Type common;
    for (const Term& term : terms) {
        if (precedence(term.type.kind) > precedence(common.kind)) common.kind = term.type.kind;
        common.places = std::max(common.places, term.type.places);
    }
    return common;
}

Term converted(Term term, Type target) {
    const ValueType from = term.type.kind;
    precedence(from);  // refuses a condition
    if (term.constant) {
        term = constant_term(server_converted(*term.constant, target));
    } else if (from != target.kind && from != none && !(from == date && target.kind == datetime)) {
        term = {"server_convert(" + term.sql + ", " + code(from) + ", " + code(target.kind) + ", " +
                std::to_string(target.places) + ")"};
    }
    term.type = target;
    return term;
}

std::string ordered(const Term& term) {
    precedence(term.type.kind);  // refuses a condition
    const char* collation = collation_of(term.type.kind);
    return collation && term.column.empty() ? "(" + term.sql + ") COLLATE " + collation : term.sql;
}

const std::string& condition_sql(const Term& term) {
    if (term.type.kind != boolean) throw DatabaseError("a value stands where a condition is expected");
    return term.sql;
}

Term arithmetic(Term left, char operation, Term right) {
    if (is_dated(left) && !is_dated(right) && (operation == '+' || operation == '-')) {
        return date_sum("day", arithmetic(constant_term(0), operation, std::move(right)), std::move(left));
    }
    const Type type = common_type(std::array{left, right});
    const std::string a = converted(std::move(left), type).sql, b = converted(std::move(right), type).sql;
    switch (type.kind) {
        case none: return constant_term({});
        case real: return {"(" + a + ' ' + operation + ' ' + b + ")", type};
        case whole:
        case decimal:
            return {"server_arithmetic(" + a + ", " + b + ", '" + operation + "', " + code(type.kind) + ")",
                    type};
        case text:
            if (operation == '+') return {a + " || " + b, type};
            [[fallthrough]];
        default:
            throw DatabaseError(std::string{"'"} + operation + "' does not apply to a " +=
                                type_name(type.kind));
    }
}

Term comparison(Term left, std::string_view operation, Term right) {
    const Type type = common_type(std::array{left, right});
    return condition_term(ordered(converted(std::move(left), type)) + ' ' + std::string{operation} + ' ' +
                          ordered(converted(std::move(right), type)));
}

Term date_sum(std::string_view unit, Term count, Term moment) {
    struct Unit {
        std::string_view name;
        const char* function;
        int factor;
    };
    constexpr std::array<Unit, 6> units{{{"year", "server_add_months", 12},
                                         {"month", "server_add_months", 1},
                                         {"day", "server_add_seconds", 86400},
                                         {"hour", "server_add_seconds", 3600},
                                         {"minute", "server_add_seconds", 60},
                                         {"second", "server_add_seconds", 1}}};
    const auto* found = std::ranges::find(units, folded(unit), &Unit::name);
    if (found == units.end()) throw DatabaseError("unknown date part '" + std::string{unit} + "'");
    const Term amount = arithmetic(converted(std::move(count), {whole}), '*', constant_term(found->factor));
    return {found->function + ("(" + converted(std::move(moment), {datetime}).sql) + ", " + amount.sql + ")",
            {datetime}};
}

Term function_call(std::string_view name, std::span<const Term> arguments, bool distinct) {
    const std::string key = folded(name);
    if (arguments.size() == 1) {
        if (auto term = aggregate(key, arguments[0], distinct)) return *term;
    }
    if (key == "isnull" && arguments.size() == 2 && !distinct) {
        // A text stays a text: isnull(name, 0) is "0" for a null name.
        const Type type = arguments[0].type.kind == text ? arguments[0].type : common_type(arguments);
        return {
            "ifnull(" + converted(arguments[0], type).sql + ", " + converted(arguments[1], type).sql + ")",
            type};
    }
    for (const PlainFunction& function : plain_functions) {
        if (function.name == key && function.parameters.size() == arguments.size() && !distinct) {
            return plain_call(function, arguments);
        }
    }
    throw DatabaseError("unknown function '" + std::string{name} + "' with " +
                        std::to_string(arguments.size()) + " arguments");
}

}  // namespace rt::sql
