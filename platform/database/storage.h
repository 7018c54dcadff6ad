#pragma once

#include <string>

#include "host_interface/values/value.h"

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

/// How values lie in SQLite. Whole numbers and floats are its own. A decimal is its digits as text under the
/// collation `decimal`, so it is exact and still compares, sorts and indexes by amount. A date or datetime is
/// "yyyy-mm-dd hh:mm:ss[.fff]". A text is under the collation `server`.
namespace rt::sql {

/// The type of a column or expression. `none` is that of a bare NULL.
struct Type {
    ValueType kind = ValueType::none;
    /// A decimal is shown with at least this many places; it is never rounded to them.
    int places = 0;
};

/// The collation that orders a type; nullptr where SQLite's own order is right.
const char* collation_of(ValueType kind);

/// The server's strict conversion: a text that is no number or no date throws `DatabaseError`.
Value server_converted(const Value& value, Type target);

/// Throws `DatabaseError` when what is stored is not of that type.
Value read_value(sqlite3_value* stored, Type type);
/// The same into a value that held the column's last one, keeping the memory of a text.
void read_value_into(Value& value, sqlite3_value* stored, Type type);
void bind_value(sqlite3_stmt* statement, int index, const Value& value);
void return_value(sqlite3_context* context, const Value& value);
std::string sqlite_literal(const Value& value);
/// How the server is given a value that is not null: in its text form, which it reads by the type.
std::string server_text(const Value& value);

}  // namespace rt::sql
