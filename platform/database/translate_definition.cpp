#include <algorithm>
#include <array>

#include "platform/database/translator.h"

namespace rt::sql {
namespace {

struct TypeName {
    std::string_view name;
    ValueType kind;
};

// The first name of each kind is the one that goes into the file.
constexpr std::array<TypeName, 12> type_names{{{"varchar", ValueType::text},
                                               {"char", ValueType::text},
                                               {"text", ValueType::text},
                                               {"integer", ValueType::whole},
                                               {"int", ValueType::whole},
                                               {"smallint", ValueType::whole},
                                               {"bigint", ValueType::whole},
                                               {"decimal", ValueType::decimal},
                                               {"numeric", ValueType::decimal},
                                               {"float", ValueType::real},
                                               {"datetime", ValueType::datetime},
                                               {"date", ValueType::date}}};

ValueType kind_named(std::string_view name) {
    const auto* found = std::ranges::find(type_names, folded(name), &TypeName::name);
    if (found == type_names.end()) throw DatabaseError("unknown type '" + std::string{name} + "'");
    return found->kind;
}

/// The word "text" in a declaration keeps SQLite from turning the digits of a decimal into a float. A text's
/// width is dropped, so that nothing is ever cut to it.
std::string declaration(Type type) {
    std::string sql{std::ranges::find(type_names, type.kind, &TypeName::kind)->name};
    if (type.kind == ValueType::decimal) sql += " text(" + std::to_string(type.places) + ")";
    if (type.kind == ValueType::date || type.kind == ValueType::datetime) sql += " text";
    if (const char* collation = collation_of(type.kind)) sql += std::string{" COLLATE "} + collation;
    return sql;
}

/// As `declared_type` reads it back.
std::string dialect_declaration(Type type) {
    std::string sql{std::ranges::find(type_names, type.kind, &TypeName::kind)->name};
    return type.kind == ValueType::decimal ? sql + "(" + std::to_string(type.places) + ")" : sql;
}

}  // namespace

Type declared_type(std::string_view declaration) {
    TokenReader in{declaration};
    Type type{kind_named(in.name())};
    in.accept("text");
    if (in.accept("(")) type.places = Value{in.next().text}.as<int>();
    return type;
}

Type Translator::type() {
    Type type{kind_named(in_.name())};
    if (!in_.accept("(")) return type;
    number();
    if (in_.accept(",")) {
        const Decimal places = number().constant->decimal();
        if (places > Decimal::max_places) throw DatabaseError("too many decimal places: " + places.str());
        type.places = Value{places}.as<int>();
    }
    in_.expect(")");
    return type;
}

std::string Translator::create() {
    if (in_.accept("view")) return create_view();
    if (in_.accept("procedure") || in_.accept("proc")) return create_procedure();
    if (!in_.accept("table")) {
        const bool unique = in_.accept("unique");
        std::string sql = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        in_.expect("index");
        // So that a script can add an index to a database that may have it already.
        if (in_.accept("if")) {
            in_.expect("not");
            in_.expect("exists");
            sql += "IF NOT EXISTS ";
        }
        sql += quoted_name(in_.name());
        in_.expect("on");
        const std::string table = in_.name();
        sql += " ON " + quoted_name(table);
        return sql + (for_server() ? key_list(table_columns(table)) : name_list());
    }

    // SQLite's own primary key is kept for the identity column, so the server's becomes a unique key.
    const std::string table = in_.name();
    std::vector<Column> declared;
    std::string columns, keys;
    in_.expect("(");
    do {
        if (in_.accept("unique") || (in_.accept("primary") && in_.accept("key"))) {
            keys += for_server() ? unique_index(table, key_list(declared)) : ", UNIQUE" + name_list();
        } else {
            std::string unique_keys;
            append_item(columns, column_definition(declared, unique_keys));
            if (!unique_keys.empty()) keys += unique_index(table, unique_keys);
        }
    } while (in_.accept(","));
    in_.expect(")");
    if (!for_server()) return "CREATE TABLE " + quoted_name(table) + " (" + columns + keys + ")";

    // The server keeps each column's name as written, its type in the dialect, which its own types do not
    // tell (the places of a decimal, whether a moment is a date), and whether it is the identity.
    std::string comments;
    for (const Column& column : declared) {
        // The server's own sequences would keep the numbers that a rolled-back insert took.
        if (column.identity) {
            comments += "; INSERT INTO server_identities (name, last) VALUES (" + quoted_text(folded(table)) +
                        ", 0); CREATE TRIGGER " + quoted_name(table + " identity") + " BEFORE INSERT ON " +
                        quoted_name(table) + " FOR EACH ROW EXECUTE FUNCTION server_identity(" +
                        quoted_text(folded(column.name)) + "); CREATE TRIGGER " +
                        quoted_name(table + " identity stored") + " AFTER INSERT ON " + quoted_name(table) +
                        " FOR EACH STATEMENT EXECUTE FUNCTION server_identity_stored()";
        }
        const std::string described =
            column.name + ' ' + dialect_declaration(column.type) + (column.identity ? " identity" : "");
        comments += "; COMMENT ON COLUMN " + quoted_name(table) + '.' + quoted_name(column.name) + " IS " +
                    quoted_text(described);
    }
    const std::string order = quoted_name(order_column);
    return "CREATE TABLE " + quoted_name(table) + " (" + columns + ", " + order + ' ' +
           std::string{order_column_type} + ")" + keys + "; CREATE INDEX " +
           quoted_name(table + std::string{order_index_suffix}) + " ON " + quoted_name(table) + " (" + order +
           ")" + comments;
}

std::string Translator::column_definition(std::vector<Column>& declared, std::string& unique_keys) {
    const std::string name = in_.name();
    std::string sql = quoted_name(name);
    const Type column_type = type();
    sql += ' ' + (for_server() ? server_type(column_type.kind) : declaration(column_type));
    declared.push_back({name, column_type});
    const std::string keyed = " (" + key_of(declared.back()) + ")";
    unique_columns_.clear();
    bool identity = false, primary = false;
    while (true) {
        if (in_.accept("identity")) {
            identity = true;
        } else if (in_.accept("primary")) {
            in_.expect("key");
            primary = true;
        } else if (in_.accept("unique")) {
            if (for_server()) {
                unique_keys = keyed;
                unique_columns_ = {name};
            } else {
                sql += " UNIQUE";
            }
        } else if (in_.accept("not")) {
            in_.expect("null");
            sql += " NOT NULL";
        } else if (in_.accept("default")) {
            sql += " DEFAULT (" + converted(factor(), column_type).sql + ")";
        } else if (!in_.accept("null")) {
            break;
        }
    }
    declared.back().identity = identity;
    if (for_server()) {
        if (identity) return sql + " PRIMARY KEY";
        if (primary) {
            unique_keys = keyed;
            unique_columns_ = {name};
        }
        return sql + (primary ? " NOT NULL" : "");
    }
    return sql + (identity ? " PRIMARY KEY AUTOINCREMENT" : primary ? " NOT NULL UNIQUE" : "");
}

std::string Translator::unique_index(const std::string& table, const std::string& keys) {
    // Named as the file names a broken key: "table.column".
    std::string name = table;
    for (const std::string& column : unique_columns_) name += '.' + column;
    return "; CREATE UNIQUE INDEX " + quoted_name(name) + " ON " + quoted_name(table) + keys;
}

std::string Translator::key_of(const Column& column) {
    const std::string name = quoted_name(column.name);
    // Nulls first, as the file orders them, so that the index gives the rows of an ORDER BY either way.
    return (column.type.kind == ValueType::text ? "server_key(" + name + ")" : name) + " NULLS FIRST";
}

std::string Translator::key_list(const std::vector<Column>& columns) {
    std::string keys;
    unique_columns_.clear();
    in_.expect("(");
    do {
        const std::string name = in_.name();
        unique_columns_.push_back(name);
        const Column* column = find_column(columns, name);
        if (!column) throw DatabaseError("invalid column name '" + name + "'");
        append_item(keys, key_of(*column));
    } while (in_.accept(","));
    in_.expect(")");
    return " (" + keys + ")";
}

std::string Translator::name_list() {
    std::string names;
    in_.expect("(");
    do append_item(names, quoted_name(in_.name()));
    while (in_.accept(","));
    in_.expect(")");
    return " (" + names + ")";
}

}  // namespace rt::sql
