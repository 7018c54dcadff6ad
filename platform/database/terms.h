#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/database/storage.h"

/// The server's typing rules, as operations on translated expressions. They throw `DatabaseError` for
/// operands that the server would refuse.
namespace rt::sql {

/// The target that the statement being translated is written for; `embedded` outside a translation.
Target writing_for();
/// Writes for a target while it lives; translations on one thread do not nest.
class WritingFor {
public:
    explicit WritingFor(Target target);
    ~WritingFor();
    WritingFor(const WritingFor&) = delete;
    WritingFor& operator=(const WritingFor&) = delete;

private:
    Target previous_;
};
inline bool for_server() {
    return writing_for() == Target::server;
}

/// An expression in the target's words, with its type on the server. A condition has the kind `boolean`.
struct Term {
    std::string sql;
    Type type;
    /// Set when it is a literal, which is then converted here and not for every row.
    std::optional<Value> constant;
    /// Set when it is a plain column.
    std::string column;
};

Term constant_term(const Value& value);
Term condition_term(std::string sql);
std::string quoted_name(std::string_view name);
/// A text in quotes, as the server's statements that take no expression need it.
std::string quoted_text(std::string_view text);
/// A value written into the statement.
std::string literal(const Value& value);
/// The server's name of the type in which a kind is stored there.
std::string server_type(ValueType kind);

/// The type to which all are converted when they meet: datetime before number before text.
Type common_type(std::span<const Term> terms);
Term converted(Term term, Type target);
/// Converted as a column of that type stores it. On the server a decimal keeps the column's places and drops
/// the trailing zeros beyond them, as the file gives it back: a count stored from an amount is 4, not 4.00.
Term stored(Term term, Type target);
/// Its SQL as comparing and sorting it must see it: under the collation that makes it right in the file, or
/// as the key that orders it on the server.
std::string ordered(const Term& term);
/// Its SQL as a select item or a key of GROUP BY: the file's collation goes with the value; on the server the
/// value itself.
std::string item(const Term& term);
/// Its SQL, provided that it is a condition.
const std::string& condition_sql(const Term& term);

/// "+", "-", "*" or "/".
Term arithmetic(Term left, char operation, Term right);
Term comparison(Term left, std::string_view operation, Term right);
Term date_sum(std::string_view unit, Term count, Term moment);
/// Whether a function of that name and one argument is an aggregate.
bool is_aggregate(std::string_view name);
/// Any function or aggregate whose arguments are all expressions.
Term function_call(std::string_view name, std::span<const Term> arguments, bool distinct);

}  // namespace rt::sql
