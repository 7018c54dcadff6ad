#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/database/storage.h"

/// The dialect's typing rules, as operations on translated expressions, written for the target that each is
/// handed. They throw `DatabaseError` for operands that the dialect would refuse.
namespace rt::sql {

class Target;

/// An expression in the target's words, with its type in the dialect. A condition has the kind `boolean`.
struct Term {
    std::string sql;
    Type type;
    /// Set when it is a literal, which is then converted here and not for every row.
    std::optional<Value> constant;
    /// Set when it is a plain column.
    std::string column;
};

Term constant_term(const Target& target, const Value& value);
Term condition_term(std::string sql);
/// A text in quotes, as statements that take no expression need it.
std::string quoted_text(std::string_view text);
/// Adds an item to a list whose items are separated by commas.
inline void append_item(std::string& list, const std::string& item) {
    list += list.empty() ? item : ", " + item;
}

/// The type to which all are converted when they meet: datetime before number before text.
Type common_type(std::span<const Term> terms);
Term converted(const Target& target, Term term, Type type);
/// Converted as a column of that type stores it. A decimal keeps the column's places and drops the trailing
/// zeros beyond them, as the file gives it back: a count stored from an amount is 4, not 4.00.
Term stored(const Target& target, Term term, Type type);
/// Its SQL as comparing and sorting it must see it: under the collation that makes it right in the file, or
/// as the key that orders it on the server.
std::string ordered(const Target& target, const Term& term);
/// Its SQL as a select item or a key of GROUP BY: the file's collation goes with the value; on the server the
/// value itself.
std::string item(const Target& target, const Term& term);
/// Its SQL, provided that it is a condition.
const std::string& condition_sql(const Term& term);

/// "+", "-", "*" or "/".
Term arithmetic(const Target& target, Term left, char operation, Term right);
Term comparison(const Target& target, Term left, std::string_view operation, Term right);
Term date_sum(const Target& target, std::string_view unit, Term count, Term moment);
/// Whether a function of that name and one argument is an aggregate.
bool is_aggregate(std::string_view name);
/// Any function or aggregate whose arguments are all expressions.
Term function_call(const Target& target, std::string_view name, std::span<const Term> arguments,
                   bool distinct);

}  // namespace rt::sql
