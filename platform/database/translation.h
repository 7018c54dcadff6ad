#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/connection.h"
#include "platform/database/storage.h"

namespace rt::sql {

class Target;

struct Column {
    std::string name;
    Type type;
    bool identity = false;
};

/// What the database knows of its objects.
struct Catalog {
    /// The database that the translation is written for.
    const Target& target;
    /// The columns of a table or view by its name; none when there is no such table or view.
    std::function<std::vector<Column>(const std::string& table)> columns;
    /// Whether a table has its target's `order_column`, so that a read without ORDER BY can give its rows as
    /// the file does.
    std::function<bool(const std::string& table)> keeps_order = [](const std::string&) { return false; };
    /// The statement that created a procedure, in the server's dialect; "" when there is none.
    std::function<std::string(const std::string& procedure)> procedure = [](const std::string&) {
        return std::string{};
    };
};

/// A statement of the dialect as the target must run it.
struct Translation {
    enum class Kind { query, change, insert_with_identity, definition };

    Kind kind = Kind::query;
    std::string sql;
    /// For each of ?1, ?2... (on the server $1, $2...) its place among the arguments.
    std::vector<std::size_t> parameters;
    std::vector<Column> result;
    /// A view or procedure that a definition creates, which the database must remember with the statement's
    /// own text: SQLite keeps neither a procedure nor the types of a view's computed columns.
    struct Object {
        std::string name;
        std::string kind;
    };
    std::optional<Object> defines;
    /// The column whose values an INSERT on the server returns: its identity.
    std::string returns;
};

/// Like the server, the translator knows the type of every expression, and that decides what "+" means, how
/// two sides are compared and what is converted. The result therefore holds only for arguments of these
/// types, in this order. Throws `DatabaseError` for what it does not understand.
Translation translate(std::string_view sql, std::span<const SqlArgument> arguments, const Catalog& catalog);

/// The type of a column that a translated CREATE TABLE declared so.
Type declared_type(std::string_view declaration);
/// The dialect's name of a kind of type, which begins a declaration of it.
std::string_view declared_name(ValueType kind);

}  // namespace rt::sql
