#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/database/terms.h"
#include "platform/database/translation.h"

namespace rt::sql {

/// A CREATE TABLE as the translator read it, for a target to write.
struct TableDefinition {
    /// What follows a column's type, in the order written.
    struct Constraint {
        enum class Kind { not_null, unique, default_value };
        Kind kind;
        /// A default's expression, converted to the column's type.
        std::string sql;
    };
    struct ColumnDefinition {
        Column column;
        std::vector<Constraint> constraints;
        bool primary_key = false;
    };
    /// A UNIQUE or PRIMARY KEY clause of the table, or a column declared unique or as the primary key.
    struct UniqueKey {
        /// Each named as the statement wrote it.
        std::vector<Column> columns;
        bool of_column = false;
    };

    std::string name;
    std::vector<ColumnDefinition> columns;
    /// In the order written, a column's own where the column stands.
    std::vector<UniqueKey> unique_keys;
};

/// One of the dialect's plain functions, with each database's spelling of it, in which $1, $2... stand for
/// its arguments converted to its parameters' types.
struct PlainFunction {
    std::string_view name;
    std::vector<ValueType> parameters;
    ValueType result;
    std::string_view file;
    std::string_view server;
};

/// A database that the dialect is translated for, holding every rule in which the databases differ: how
/// names, values and arguments are written, how a type is converted, compared and sorted, the spellings of
/// functions and of LIKE, how a table's rows come in the order of their insertion, and how a table is made.
/// The typing rules that they share are in terms.h; a translation is handed its target with the `Catalog`.
class Target {
public:
    virtual ~Target() = default;

    virtual std::string quoted_name(std::string_view name) const = 0;
    /// A value written into the statement.
    virtual std::string literal(const Value& value) const = 0;
    /// A null constant where a value of that kind is expected.
    virtual std::string typed_null(ValueType kind) const = 0;
    /// The `number`th bound argument, from 1, of that type.
    virtual std::string argument(std::size_t number, Type type) const = 0;

    /// What converts an expression that is not a constant to another type; "" where nothing needs doing.
    virtual std::string conversion(const Term& term, Type target) const = 0;
    /// The SQL of a term, already converted to the type, as a column of that type stores it.
    virtual std::string stored(const Term& term, Type target) const = 0;
    /// As `ordered` and `item` in terms.h.
    virtual std::string ordered(const Term& term) const = 0;
    virtual std::string item(const Term& term) const = 0;
    /// A member of IN's list, converted to the needle's type, as it is compared with the needle's `ordered`.
    virtual std::string listed_member(const Term& member) const = 0;
    /// The query of IN's subquery, whose one column has the needle's type, as its members are compared so.
    virtual std::string queried_members(std::string query, Type type) const = 0;

    /// Exact arithmetic on whole numbers or decimals, whose operands are converted to `kind`.
    virtual std::string exact_arithmetic(const std::string& left, char operation, const std::string& right,
                                         ValueType kind) const = 0;
    /// A datetime plus a whole number of months or of seconds.
    virtual std::string date_sum(const std::string& moment, const std::string& amount, bool months) const = 0;
    /// count, sum, min or max of one argument.
    virtual std::string aggregate(std::string_view name, const Term& argument, bool distinct) const = 0;
    /// This database's spelling of one of the dialect's plain functions.
    virtual std::string_view function(const PlainFunction& function) const = 0;
    /// Whether a text matches a LIKE pattern, both already texts, as `like` in like.h matches.
    virtual std::string like(const std::string& text, const std::string& pattern) const = 0;

    /// What a key of ORDER BY adds so that nulls come first, as in the file.
    virtual std::string_view nulls_first(bool descending) const = 0;
    /// Whether a union or a distinct query can be sorted only by its result's columns, so it is sorted from
    /// outside and the first branch names its items.
    virtual bool sorts_union_outside() const = 0;
    /// Whether an INSERT into a table with an identity returns it; otherwise the database tells its last one.
    virtual bool returns_identity() const = 0;

    /// The file gives a table's rows in the order of their insertion, which an update does not change. A
    /// database that does not (the server puts an updated row last) numbers them in a hidden column of each
    /// table that it makes, of this name, which no list of a table's columns holds; "" where it needs none.
    virtual std::string_view order_column() const = 0;
    /// The keys of ORDER BY that give the rows of a table, named so in FROM, that has the `order_column` in
    /// the order of their insertion.
    virtual std::string insertion_order(std::string_view table) const = 0;
    /// What gives a table made before it its `order_column`, numbering its rows in the order in which they
    /// lie then, and the index through which the database reads them in that order.
    virtual std::string numbering_rows(std::string_view table) const = 0;

    /// The parenthesized keys of an index on these columns.
    virtual std::string index_keys(std::span<const Column> columns) const = 0;
    virtual std::string create_table(const TableDefinition& table) const = 0;
};

/// The shop's file, in SQLite.
const Target& file_target();
/// A shop's server, in PostgreSQL.
const Target& server_target();

}  // namespace rt::sql
