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

}  // namespace

std::string_view declared_name(ValueType kind) {
    return std::ranges::find(type_names, kind, &TypeName::kind)->name;
}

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
        sql += target_.quoted_name(in_.name());
        in_.expect("on");
        const std::string table = in_.name();
        sql += " ON " + target_.quoted_name(table);
        return sql + target_.index_keys(key_columns(table_columns(table)));
    }

    TableDefinition table{in_.name()};
    in_.expect("(");
    do {
        if (in_.accept("unique") || (in_.accept("primary") && in_.accept("key"))) {
            std::vector<Column> declared;
            for (const auto& definition : table.columns) declared.push_back(definition.column);
            table.unique_keys.push_back({key_columns(declared)});
        } else {
            column_definition(table);
        }
    } while (in_.accept(","));
    in_.expect(")");
    return target_.create_table(table);
}

void Translator::column_definition(TableDefinition& table) {
    using enum TableDefinition::Constraint::Kind;
    TableDefinition::ColumnDefinition definition{{in_.name(), type()}};
    Column& column = definition.column;
    bool keyed = false;
    while (true) {
        if (in_.accept("identity")) {
            column.identity = true;
        } else if (in_.accept("primary")) {
            in_.expect("key");
            definition.primary_key = true;
        } else if (in_.accept("unique")) {
            keyed = true;
            definition.constraints.push_back({unique});
        } else if (in_.accept("not")) {
            in_.expect("null");
            definition.constraints.push_back({not_null});
        } else if (in_.accept("default")) {
            definition.constraints.push_back({default_value, converted(target_, factor(), column.type).sql});
        } else if (!in_.accept("null")) {
            break;
        }
    }
    // A primary key is unique, except the identity's, which the database keeps as its own primary key.
    if (keyed || (definition.primary_key && !column.identity))
        table.unique_keys.push_back({{{column.name, column.type}}, true});
    table.columns.push_back(std::move(definition));
}

std::vector<Column> Translator::key_columns(const std::vector<Column>& columns) {
    std::vector<Column> keys;
    in_.expect("(");
    do {
        std::string name = in_.name();
        const Column* column = find_column(columns, name);
        if (!column) throw DatabaseError("invalid column name '" + name + "'");
        keys.push_back({std::move(name), column->type});
    } while (in_.accept(","));
    in_.expect(")");
    return keys;
}

}  // namespace rt::sql
