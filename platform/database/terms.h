#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/database/storage.h"

/// The server's typing rules, as operations on translated expressions. They throw `DatabaseError` for
/// operands that the server would refuse.
namespace rt::sql {

/// An expression in SQLite's words, with its type on the server. A condition has the kind `boolean`.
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

/// The type to which all are converted when they meet: datetime before number before text.
Type common_type(std::span<const Term> terms);
Term converted(Term term, Type target);
/// Its SQL with the collation that makes comparing, grouping and sorting it right.
std::string ordered(const Term& term);
/// Its SQL, provided that it is a condition.
const std::string& condition_sql(const Term& term);

/// "+", "-", "*" or "/".
Term arithmetic(Term left, char operation, Term right);
Term comparison(Term left, std::string_view operation, Term right);
Term date_sum(std::string_view unit, Term count, Term moment);
/// Any function or aggregate whose arguments are all expressions.
Term function_call(std::string_view name, std::span<const Term> arguments, bool distinct);

}  // namespace rt::sql
