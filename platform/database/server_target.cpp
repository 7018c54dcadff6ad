#include "host_interface/database/connection.h"
#include "platform/database/target.h"

namespace rt::sql {
namespace {

using enum ValueType;

/// The server's name of the type in which a kind is stored there.
std::string stored_type(ValueType kind) {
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

/// As `declared_type` reads it back.
std::string dialect_declaration(Type type) {
    const std::string sql{declared_name(type.kind)};
    return type.kind == decimal ? sql + "(" + std::to_string(type.places) + ")" : sql;
}

/// The column that numbers a table's rows in the order of their insertion, and its index.
constexpr std::string_view order_column_name = "server_order";
constexpr std::string_view order_column_type = "bigint GENERATED ALWAYS AS IDENTITY";
/// The name of that index: "jars order".
std::string order_index(std::string_view table) {
    return std::string{table} + " order";
}

/// A text compares, sorts and is unique by its key in the GBK order (`server_key`), since the server's own
/// collations do not know that order; a decimal keeps the places that the file's would.
class ServerTarget final : public Target {
public:
    // The server's quoted names keep their case, so each is written in one case for the dialect's names,
    // which ignore it.
    std::string quoted_name(std::string_view name) const override {
        std::string quoted{"\""};
        for (const char c : folded(name)) quoted.append(c == '"' ? 2 : 1, c);
        return quoted + '"';
    }

    std::string literal(const Value& value) const override {
        if (value.is_null()) return "NULL";
        const std::string quoted = quoted_text(server_text(value));
        const ValueType kind = value.type() == boolean ? whole : value.type();
        return kind == text ? quoted + "::varchar" : "CAST(" + quoted + " AS " + stored_type(kind) + ")";
    }

    std::string typed_null(ValueType kind) const override {
        return "CAST(NULL AS " + stored_type(kind) + ")";
    }

    // The server is told each value's type; a null of no type takes the one that it meets.
    std::string argument(std::size_t number, Type type) const override {
        const std::string placeholder = "$" + std::to_string(number);
        return type.kind == none ? placeholder
                                 : "CAST(" + placeholder + " AS " + stored_type(type.kind) + ")";
    }

    std::string conversion(const Term& term, Type target) const override {
        const ValueType from = term.type.kind, to = target.kind;
        const std::string& sql = term.sql;
        if (to == none) return "";
        if (from == none) return "CAST(" + sql + " AS " + stored_type(to) + ")";
        switch (to) {
            case text:
                return from == date || from == datetime ? "server_text(" + sql + ")"
                                                        : "CAST(" + sql + " AS varchar)";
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
        return "CAST(" + sql + " AS " + stored_type(to) + ")";
    }

    // A decimal keeps the column's places and drops the trailing zeros beyond them, as the file gives it
    // back.
    std::string stored(const Term& term, Type target) const override {
        if (target.kind != decimal || term.constant) return term.sql;
        return "server_places(" + term.sql + ", " + std::to_string(target.places) + ")";
    }

    std::string ordered(const Term& term) const override {
        return term.type.kind == text ? "server_key(" + term.sql + ")" : term.sql;
    }

    std::string item(const Term& term) const override { return term.sql; }

    std::string listed_member(const Term& member) const override { return ordered(member); }

    std::string queried_members(std::string query, Type type) const override {
        if (type.kind != text) return query;
        return "SELECT server_key(member) FROM (" + query + ") AS members (member)";
    }

    // Exact as the file's decimals are: a quotient has 12 places, a product at most 18, and a result that a
    // decimal cannot hold is an overflow.
    std::string exact_arithmetic(const std::string& left, char operation, const std::string& right,
                                 ValueType kind) const override {
        const std::string plain = "(" + left + ' ' + operation + ' ' + right + ")";
        if (kind != decimal) return plain;
        if (operation == '/') return "server_decimal(round(" + left + " / " + right + ", 12))";
        if (operation == '*') return "server_decimal(round(" + plain + ", 18))";
        return "server_decimal" + plain;
    }

    std::string date_sum(const std::string& moment, const std::string& amount, bool months) const override {
        return "(" + moment + " + " + amount +
               (months ? " * INTERVAL '1 month')" : " * INTERVAL '1 second')");
    }

    std::string aggregate(std::string_view name, const Term& argument, bool distinct) const override {
        const bool extreme = name == "min" || name == "max";
        // The least or greatest text in the GBK order, which the server's own min and max do not know.
        if (extreme && argument.type.kind == text) {
            const std::string order = ordered(argument) + (name == "max" ? " DESC" : "");
            return "(array_agg(" + argument.sql + " ORDER BY " + order + ") FILTER (WHERE " + argument.sql +
                   " IS NOT NULL))[1]";
        }
        // Counting distinct texts needs their keys; the least or greatest needs the value.
        const std::string value = extreme ? argument.sql : ordered(argument);
        return std::string{name} + (distinct ? "(DISTINCT " : "(") + value + ")";
    }

    std::string_view function(const PlainFunction& function) const override { return function.server; }

    std::string like(const std::string& text, const std::string& pattern) const override {
        return "server_like(" + text + ", " + pattern + ")";
    }

    std::string_view nulls_first(bool descending) const override {
        return descending ? " NULLS LAST" : " NULLS FIRST";
    }

    bool sorts_union_outside() const override { return true; }

    bool returns_identity() const override { return true; }

    // The server reads a table's rows in the order in which they lie, where an update puts the row last.
    std::string_view order_column() const override { return order_column_name; }

    std::string insertion_order(std::string_view table) const override {
        return quoted_name(table) + '.' + quoted_name(order_column_name);
    }

    // The index lets the server read a table in that order rather than sort it.
    std::string numbering_rows(std::string_view table) const override {
        const std::string name = quoted_name(table), order = quoted_name(order_column_name);
        return "ALTER TABLE " + name + " ADD COLUMN IF NOT EXISTS " + order + ' ' +
               std::string{order_column_type} + "; CREATE INDEX IF NOT EXISTS " +
               quoted_name(order_index(table)) + " ON " + name + " (" + order + ")";
    }

    // Nulls first, as the file orders them, so that the index gives the rows of an ORDER BY either way.
    std::string index_keys(std::span<const Column> columns) const override {
        std::string keys;
        for (const Column& column : columns) {
            const std::string name = quoted_name(column.name);
            append_item(keys,
                        (column.type.kind == text ? "server_key(" + name + ")" : name) + " NULLS FIRST");
        }
        return " (" + keys + ")";
    }

    // The identity is the primary key, so a unique key becomes an index of its own, named as the file names
    // a broken key: "table.column". Each column's comment keeps its name as written, its type in the dialect,
    // which the server's own types do not tell (the places of a decimal, whether a moment is a date), and
    // whether it is the identity.
    std::string create_table(const TableDefinition& table) const override {
        using enum TableDefinition::Constraint::Kind;
        const std::string name = quoted_name(table.name);
        std::string columns, keys, comments;
        for (const auto& [column, constraints, primary_key] : table.columns) {
            std::string sql = quoted_name(column.name) + ' ' + stored_type(column.type.kind);
            for (const auto& [kind, value] : constraints) {
                if (kind == not_null) sql += " NOT NULL";
                if (kind == default_value) sql += " DEFAULT (" + value + ")";
            }
            append_item(columns, sql + (column.identity ? " PRIMARY KEY" : primary_key ? " NOT NULL" : ""));
        }
        for (const auto& key : table.unique_keys) {
            std::string index = table.name;
            for (const Column& column : key.columns) index += '.' + column.name;
            keys += "; CREATE UNIQUE INDEX " + quoted_name(index) + " ON " + name + index_keys(key.columns);
        }
        for (const auto& [column, constraints, primary_key] : table.columns) {
            // The server's own sequences would keep the numbers that a rolled-back insert took.
            if (column.identity) {
                comments += "; INSERT INTO server_identities (name, last) VALUES (" +
                            quoted_text(folded(table.name)) + ", 0); CREATE TRIGGER " +
                            quoted_name(table.name + " identity") + " BEFORE INSERT ON " + name +
                            " FOR EACH ROW EXECUTE FUNCTION server_identity(" +
                            quoted_text(folded(column.name)) + "); CREATE TRIGGER " +
                            quoted_name(table.name + " identity stored") + " AFTER INSERT ON " + name +
                            " FOR EACH STATEMENT EXECUTE FUNCTION server_identity_stored()";
            }
            const std::string described =
                column.name + ' ' + dialect_declaration(column.type) + (column.identity ? " identity" : "");
            comments += "; COMMENT ON COLUMN " + name + '.' + quoted_name(column.name) + " IS " +
                        quoted_text(described);
        }
        const std::string order = quoted_name(order_column_name);
        return "CREATE TABLE " + name + " (" + columns + ", " + order + ' ' + std::string{order_column_type} +
               ")" + keys + "; CREATE INDEX " + quoted_name(order_index(table.name)) + " ON " + name + " (" +
               order + ")" + comments;
    }
};

}  // namespace

const Target& server_target() {
    static const ServerTarget target;
    return target;
}

}  // namespace rt::sql
