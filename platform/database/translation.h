#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/connection.h"
#include "platform/database/storage.h"

namespace rt::sql {

struct Column {
    std::string name;
    Type type;
    bool identity = false;
};

/// The columns of a table by its name; none when there is no such table.
using Catalog = std::function<std::vector<Column>(const std::string& table)>;

/// A statement of the server's dialect as SQLite must run it.
struct Translation {
    enum class Kind { query, change, insert_with_identity, definition };

    Kind kind = Kind::query;
    std::string sql;
    /// For each of ?1, ?2... its place among the arguments.
    std::vector<std::size_t> parameters;
    std::vector<Column> result;
};

/// Like the server, the translator knows the type of every expression, and that decides what "+" means, how
/// two sides are compared and what is converted. The result therefore holds only for arguments of these
/// types, in this order. Throws `DatabaseError` for what it does not understand.
Translation translate(std::string_view sql, std::span<const SqlArgument> arguments, const Catalog& catalog);

/// The type of a column that a translated CREATE TABLE declared so.
Type declared_type(std::string_view declaration);

}  // namespace rt::sql
