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
        std::string sql = in_.accept("unique") ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        in_.expect("index");
        // So that a script can add an index to a database that may have it already.
        if (in_.accept("if")) {
            in_.expect("not");
            in_.expect("exists");
            sql += "IF NOT EXISTS ";
        }
        sql += quoted_name(in_.name());
        in_.expect("on");
        sql += " ON " + quoted_name(in_.name());
        return sql + name_list();
    }

    // SQLite's own primary key is kept for the identity column, so the server's becomes a unique key.
    const std::string table = in_.name();
    std::string columns, keys;
    in_.expect("(");
    do {
        if (in_.accept("unique") || (in_.accept("primary") && in_.accept("key"))) {
            keys += ", UNIQUE" + name_list();
        } else {
            append_item(columns, column_definition());
        }
    } while (in_.accept(","));
    in_.expect(")");
    return "CREATE TABLE " + quoted_name(table) + " (" + columns + keys + ")";
}

std::string Translator::column_definition() {
    std::string sql = quoted_name(in_.name());
    const Type column_type = type();
    sql += ' ' + declaration(column_type);
    bool identity = false, primary = false;
    while (true) {
        if (in_.accept("identity")) {
            identity = true;
        } else if (in_.accept("primary")) {
            in_.expect("key");
            primary = true;
        } else if (in_.accept("unique")) {
            sql += " UNIQUE";
        } else if (in_.accept("not")) {
            in_.expect("null");
            sql += " NOT NULL";
        } else if (in_.accept("default")) {
            sql += " DEFAULT (" + converted(factor(), column_type).sql + ")";
        } else if (!in_.accept("null")) {
            return sql + (identity ? " PRIMARY KEY AUTOINCREMENT" : primary ? " NOT NULL UNIQUE" : "");
        }
    }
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
