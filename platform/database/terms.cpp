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

thread_local Target target_written = Target::embedded;

/// A function that the targets have under other spellings; $1, $2... stand for the arguments.
struct PlainFunction {
    std::string_view name;
    std::vector<ValueType> parameters;
    ValueType result;
    std::string_view sql;
    std::string_view server_sql;
};

// The server's text functions count characters in an int.
const std::array<PlainFunction, 10> plain_functions{{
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
}};

Term plain_call(const PlainFunction& function, std::span<const Term> arguments) {
    const std::string_view pattern = for_server() ? function.server_sql : function.sql;
    std::string sql;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '$') {
            sql += pattern[i];
            continue;
        }
        const auto index = static_cast<std::size_t>(pattern[++i] - '1');
        sql += converted(arguments[index], {function.parameters[index]}).sql;
    }
    return {sql, {function.result}};
}

}  // namespace

bool is_aggregate(std::string_view name) {
    const std::string key = folded(name);
    return key == "count" || key == "sum" || key == "min" || key == "max";
}

namespace {

/// The least or greatest text in the GBK order, which the server's own min and max do not know.
Term server_text_extreme(const std::string& name, const Term& argument) {
    const std::string order = ordered(argument) + (name == "max" ? " DESC" : "");
    return {"(array_agg(" + argument.sql + " ORDER BY " + order + ") FILTER (WHERE " + argument.sql +
                " IS NOT NULL))[1]",
            argument.type};
}

std::optional<Term> aggregate(const std::string& name, const Term& argument, bool distinct) {
    if (!is_aggregate(name)) return {};
    const ValueType kind = argument.type.kind;
    const bool extreme = name == "min" || name == "max";
    if (extreme && kind == text && for_server()) return server_text_extreme(name, argument);
    // Counting distinct texts needs their keys; the least or greatest needs the value.
    const std::string value = extreme && for_server() ? argument.sql : ordered(argument);
    const std::string operand = (distinct ? "(DISTINCT " : "(") + value + ")";
    if (name == "count") return Term{name + operand, {whole}};
    if (extreme) return Term{name + operand, argument.type};
    if (kind != whole && kind != decimal && kind != real) throw DatabaseError("sum needs numbers");
    return Term{(kind == decimal && !for_server() ? "server_sum" : "sum") + operand, argument.type};
}

/// Exact as the file's decimals are: a quotient has 12 places, and a result that a decimal cannot hold is an
/// overflow.
Term server_arithmetic(const std::string& a, char operation, const std::string& b, Type type) {
    const std::string plain = "(" + a + ' ' + operation + ' ' + b + ")";
    if (type.kind != decimal) return {plain, type};
    return {operation == '/' ? "server_decimal(round(" + a + " / " + b + ", 12))" : "server_decimal" + plain,
            type};
}

/// What the server must do to convert an expression; "" where nothing needs doing.
std::string server_conversion(const Term& term, ValueType to) {
    const ValueType from = term.type.kind;
    const std::string& sql = term.sql;
    if (from == none) return "CAST(" + sql + " AS " + server_type(to) + ")";
    switch (to) {
        case text: return is_dated(term) ? "server_text(" + sql + ")" : "CAST(" + sql + " AS varchar)";
        case whole:
            // A blank text is 0; a decimal or float loses its fraction, as the file's conversion does.
            if (from == text) return "CAST(COALESCE(NULLIF(btrim(" + sql + ", ' '), ''), '0') AS bigint)";
            if (from == decimal || from == real) return "CAST(trunc(" + sql + ") AS bigint)";
            break;
        case date:
            if (from == datetime) return "date_trunc('day', " + sql + ")";
            break;
        default: break;
    }
    return "CAST(" + sql + " AS " + server_type(to) + ")";
}

}  // namespace

Target writing_for() {
    return target_written;
}

WritingFor::WritingFor(Target target) : previous_(std::exchange(target_written, target)) {}

WritingFor::~WritingFor() {
    target_written = previous_;
}

std::string server_type(ValueType kind) {
    switch (kind) {
        case text: return "varchar";
        case whole:
        case boolean: return "bigint";
        case decimal: return "numeric";
        case real: return "double precision";
        case date:
        case time:
        case datetime: return "timestamp";
        default: throw DatabaseError("a " + std::string{type_name(kind)} + " cannot be stored");
    }
}

std::string quoted_text(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + "'";
}

std::string literal(const Value& value) {
    if (!for_server()) return sqlite_literal(value);
    if (value.is_null()) return "NULL";
    const std::string quoted = quoted_text(server_text(value));
    const ValueType kind = value.type() == boolean ? whole : value.type();
    return kind == text ? quoted + "::varchar" : "CAST(" + quoted + " AS " + server_type(kind) + ")";
}

Term constant_term(const Value& value) {
    const auto* number = value.get_if<Decimal>();
    return {literal(value), {value.type(), number ? number->places() : 0}, value};
}

Term condition_term(std::string sql) {
    return {std::move(sql), {boolean}};
}

std::string quoted_name(std::string_view name) {
    // The server's quoted names keep their case, so each is written in one case for the dialect's names,
    // which ignore it.
    const char mark = for_server() ? '"' : '`';
    std::string quoted{mark};
    const std::string written = for_server() ? folded(name) : std::string{name};
    for (const char c : written) quoted.append(c == mark ? 2 : 1, c);
    return quoted + mark;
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
        if (for_server() && term.sql == "NULL" && target.kind != none)
            term.sql = "CAST(NULL AS " + server_type(target.kind) + ")";
    } else if (for_server()) {
        if (from != target.kind && target.kind != none && !(from == date && target.kind == datetime))
            term = {server_conversion(term, target.kind)};
    } else if (from != target.kind && from != none && !(from == date && target.kind == datetime)) {
        term = {"server_convert(" + term.sql + ", " + code(from) + ", " + code(target.kind) + ", " +
                std::to_string(target.places) + ")"};
    }
    term.type = target;
    return term;
}

Term stored(Term term, Type target) {
    term = converted(std::move(term), target);
    if (for_server() && target.kind == decimal && !term.constant)
        term.sql = "server_places(" + term.sql + ", " + std::to_string(target.places) + ")";
    return term;
}

std::string ordered(const Term& term) {
    precedence(term.type.kind);  // refuses a condition
    if (for_server()) return term.type.kind == text ? "server_key(" + term.sql + ")" : term.sql;
    const char* collation = collation_of(term.type.kind);
    return collation && term.column.empty() ? "(" + term.sql + ") COLLATE " + collation : term.sql;
}

std::string item(const Term& term) {
    if (!for_server()) return ordered(term);
    precedence(term.type.kind);  // refuses a condition
    return term.sql;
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
            if (for_server()) return server_arithmetic(a, operation, b, type);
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
    if (for_server()) {
        const bool months = std::string_view{found->function} == "server_add_months";
        return {"(" + converted(std::move(moment), {datetime}).sql + " + " + amount.sql +
                    (months ? " * INTERVAL '1 month')" : " * INTERVAL '1 second')"),
                {datetime}};
    }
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
        return {(for_server() ? "COALESCE(" : "ifnull(") + converted(arguments[0], type).sql + ", " +
                    converted(arguments[1], type).sql + ")",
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
