/*
 * Reads the first word of a statement, hands the rest to the matching reader and gathers what the
 * caller needs to run the result in `translation_`. INSERT, UPDATE and DELETE are written here,
 * while queries, calls and definitions go to other methods of the translator. The changes look up
 * the table's columns first, because a value is converted to the type of the column that takes it.
 * UPDATE and DELETE also open a scope with the table, so that their expressions can name its
 * columns.
 */
#include <algorithm>

#include "platform/database/translator.h"

namespace rt::sql {
namespace {

// A throw as one arm leaves the other an lvalue, so the reference is to the element in `columns`
// and no copy is made. It lasts as long as that vector.
const Column& column_named(const std::vector<Column>& columns, const std::string& name) {
    const Column* column = find_column(columns, name);
    return column ? *column : throw DatabaseError("invalid column name '" + name + "'");
}

}  // namespace

// Gives the first match as a pointer into `columns`. Callers compare it with an element's address
// or take an index from it, so it must not outlive the vector or a change to its size.
const Column* find_column(const std::vector<Column>& columns, std::string_view name) {
    const auto found =
        std::ranges::find_if(columns, [&](const Column& c) { return same_name(c.name, name); });
    return found == columns.end() ? nullptr : &*found;
}

Translation translate(std::string_view sql, std::span<const SqlArgument> arguments, const Catalog& catalog) {
    // One translator serves one statement: statement() moves its result out.
    return Translator{sql, arguments, catalog}.statement();
}

Translation Translator::statement() {
    if (in_.peek().is("select")) {
        Query whole = query(nullptr, Order::as_inserted);
        translation_.sql = std::move(whole.sql);
        translation_.result = std::move(whole.columns);
    } else if (in_.accept("exec") || in_.accept("execute")) {
        Query called = execute_procedure();
        translation_.sql = std::move(called.sql);
        translation_.result = std::move(called.columns);
    } else if (in_.accept("create")) {
        translation_.kind = Translation::Kind::definition;
        translation_.sql = create();
    } else {
        translation_.kind = Translation::Kind::change;
        // A word that is neither "insert" nor "update" falls to remove(), which expects "delete"
        // and so also turns down an unknown statement.
        translation_.sql = in_.accept("insert") ? insert() : in_.accept("update") ? update() : remove();
    }
    in_.accept(";");
    // One semicolon may follow, but nothing after it, so a second statement in the same text is an
    // error.
    if (in_.peek().kind != TokenKind::end) in_.syntax_error();
    return std::move(translation_);
}

std::vector<Column> Translator::table_columns(const std::string& table) const {
    auto columns = catalog_.columns(table);
    // The catalog gives no columns for a name it does not know, so an empty list means that there
    // is no such table or view.
    if (columns.empty()) throw DatabaseError("invalid object name '" + table + "'");
    return columns;
}

std::string Translator::where_clause() {
    return in_.accept("where") ? " WHERE " + condition_sql(expression()) : "";
}

std::string Translator::insert() {
    in_.accept("into");
    const std::string table = in_.name();
    const std::vector<Column> all = table_columns(table);
    // Set by the table alone, even if the statement gives the identity a value itself. The
    // column's name is filled in only for a target that returns it from the INSERT.
    if (const auto identity = std::ranges::find_if(all, &Column::identity); identity != all.end()) {
        translation_.kind = Translation::Kind::insert_with_identity;
        if (target_.returns_identity()) translation_.returns = identity->name;
    }
    const std::string returning =
        translation_.returns.empty() ? "" : " RETURNING " + target_.quoted_name(translation_.returns);
    std::string sql = "INSERT INTO " + target_.quoted_name(table);
    // This form has neither a column list nor rows, so it ends here.
    if (in_.accept("default")) {
        in_.expect("values");
        return sql + " DEFAULT VALUES" + returning;
    }

    std::vector<Column> targets;
    if (in_.accept("(")) {
        do targets.push_back(column_named(all, in_.name()));
        while (in_.accept(","));
        in_.expect(")");
    } else {
        // Without a list the values go to the columns other than the identity, in the table's
        // order: for id (identity), name, age a row must have two values.
        std::ranges::remove_copy_if(all, std::back_inserter(targets), &Column::identity);
    }
    std::string names;
    for (const Column& target : targets) append_item(names, target_.quoted_name(target.name));
    sql += " (" + names + ") ";
    // The targets are passed as the wanted columns, so select() checks their number and converts
    // the items just as the loop below does for written rows.
    if (!in_.accept("values")) return sql + query(&targets, Order::as_inserted).sql + returning;

    std::string rows;
    do {
        in_.expect("(");
        const std::vector<Term> values = expression_list();
        if (values.size() != targets.size())
            throw DatabaseError("the values do not match the columns of " + table);
        std::string row;
        // Value and column belong together by place, which the size check above makes sure of.
        for (std::size_t i = 0; i < values.size(); ++i)
            append_item(row, stored(target_, values[i], targets[i].type).sql);
        append_item(rows, "(" + row + ")");
    } while (in_.accept(","));
    return sql + "VALUES " + rows + returning;
}

std::string Translator::update() {
    const std::string table = in_.name();
    const std::vector<Column> columns = table_columns(table);
    // Must come before SET is read, since its values and the WHERE clause may name the table's
    // columns. The scope gets a copy, and `columns` stays put for the pointers kept below.
    scopes_.push_back({{table, columns}});
    in_.expect("set");
    // A column assigned twice takes the rightmost value, as in the file.
    std::vector<std::pair<const Column*, std::string>> assigned;
    do {
        // The target is read like a column in an expression, and its plain name is then looked up
        // in the table.
        const Column& target = column_named(columns, column().column);
        in_.expect("=");
        std::string value = stored(target_, sum(), target.type).sql;
        // Targets are compared by address, which works because column_named() refers into
        // `columns`. "set a = 1, b = 2, a = 3" drops the first entry and leaves b = 2, a = 3.
        std::erase_if(assigned, [&](const auto& earlier) { return earlier.first == &target; });
        assigned.emplace_back(&target, std::move(value));
    } while (in_.accept(","));
    std::string assignments;
    for (const auto& [target, value] : assigned)
        append_item(assignments, target_.quoted_name(target->name) + " = " + value);
    // The WHERE clause is read only now, when the reader has passed the last assignment.
    return "UPDATE " + target_.quoted_name(table) + " SET " + assignments + where_clause();
}

std::string Translator::remove() {
    // statement() has not taken this word, unlike "insert" and "update".
    in_.expect("delete");
    in_.accept("from");
    const std::string table = in_.name();
    // The scope lets the WHERE clause find the columns; an unknown table already fails here.
    scopes_.push_back({{table, table_columns(table)}});
    return "DELETE FROM " + target_.quoted_name(table) + where_clause();
}

}  // namespace rt::sql
