#include "host_interface/database/connection.h"
#include "platform/database/target.h"

namespace rt::sql {
namespace {

using enum ValueType;

std::string code(ValueType kind) {
    return std::to_string(static_cast<int>(kind));
}

/// The word "text" in a declaration keeps SQLite from turning the digits of a decimal into a float. A text's
/// width is dropped, so that nothing is ever cut to it.
std::string declaration(Type type) {
    std::string sql{declared_name(type.kind)};
    if (type.kind == decimal) sql += " text(" + std::to_string(type.places) + ")";
    if (type.kind == date || type.kind == datetime) sql += " text";
    if (const char* collation = collation_of(type.kind)) sql += std::string{" COLLATE "} + collation;
    return sql;
}

/// Texts and decimals compare, sort and group by their collations, which a column has from its declaration
/// and an expression is given here; a select item carries it to an ORDER BY of its position.
class FileTarget final : public Target {
public:
    std::string quoted_name(std::string_view name) const override {
        std::string quoted{"`"};
        for (const char c : name) quoted.append(c == '`' ? 2 : 1, c);
        return quoted + '`';
    }

    std::string literal(const Value& value) const override { return sqlite_literal(value); }

    std::string typed_null(ValueType /*kind*/) const override { return "NULL"; }

    std::string argument(std::size_t number, Type /*type*/) const override {
        return "?" + std::to_string(number);
    }

    std::string conversion(const Term& term, Type target) const override {
        if (term.type.kind == none) return "";
        return "server_convert(" + term.sql + ", " + code(term.type.kind) + ", " + code(target.kind) + ", " +
               std::to_string(target.places) + ")";
    }

    std::string stored(const Term& term, Type /*target*/) const override { return term.sql; }

    std::string ordered(const Term& term) const override {
        const char* collation = collation_of(term.type.kind);
        return collation && term.column.empty() ? "(" + term.sql + ") COLLATE " + collation : term.sql;
    }

    std::string item(const Term& term) const override { return ordered(term); }

    // The needle's collation decides the comparison.
    std::string listed_member(const Term& member) const override { return member.sql; }

    std::string queried_members(std::string query, Type /*type*/) const override { return query; }

    std::string exact_arithmetic(const std::string& left, char operation, const std::string& right,
                                 ValueType kind) const override {
        return "server_arithmetic(" + left + ", " + right + ", '" + operation + "', " + code(kind) + ")";
    }

    std::string date_sum(const std::string& moment, const std::string& amount, bool months) const override {
        return (months ? "server_add_months(" : "server_add_seconds(") + moment + ", " + amount + ")";
    }

    std::string aggregate(std::string_view name, const Term& argument, bool distinct) const override {
        const std::string operand = (distinct ? "(DISTINCT " : "(") + ordered(argument) + ")";
        // SQLite's own sum would add the digits of decimals as floats.
        return (name == "sum" && argument.type.kind == decimal ? "server_sum" : std::string{name}) + operand;
    }

    std::string_view function(const PlainFunction& function) const override { return function.file; }

    std::string like(const std::string& text, const std::string& pattern) const override {
        return "server_like(" + text + ", " + pattern + ")";
    }

    std::string_view nulls_first(bool /*descending*/) const override { return ""; }

    bool sorts_union_outside() const override { return false; }

    bool returns_identity() const override { return false; }

    // A table's rows come in the order of their insertion by themselves.
    std::string_view order_column() const override { return ""; }

    std::string insertion_order(std::string_view /*table*/) const override { return ""; }

    std::string numbering_rows(std::string_view /*table*/) const override { return ""; }

    std::string index_keys(std::span<const Column> columns) const override {
        std::string names;
        for (const Column& column : columns) append_item(names, quoted_name(column.name));
        return " (" + names + ")";
    }

    // SQLite's own primary key is kept for the identity column.
    std::string create_table(const TableDefinition& table) const override {
        using enum TableDefinition::Constraint::Kind;
        std::string columns;
        for (const auto& [column, constraints, primary_key] : table.columns) {
            std::string sql = quoted_name(column.name) + ' ' + declaration(column.type);
            for (const auto& [kind, value] : constraints)
                sql += kind == unique     ? " UNIQUE"
                       : kind == not_null ? " NOT NULL"
                                          : " DEFAULT (" + value + ")";
            append_item(columns, sql + (column.identity ? " PRIMARY KEY AUTOINCREMENT"
                                        : primary_key   ? " NOT NULL UNIQUE"
                                                        : ""));
        }
        std::string keys;
        for (const auto& key : table.unique_keys) {
            if (!key.of_column) keys += ", UNIQUE" + index_keys(key.columns);
        }
        return "CREATE TABLE " + quoted_name(table.name) + " (" + columns + keys + ")";
    }
};

}  // namespace

const Target& file_target() {
    static const FileTarget target;
    return target;
}

}  // namespace rt::sql
