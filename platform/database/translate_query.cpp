/*
 * Rewrites a SELECT, with its unions, joins and derived tables, as SQL for the target. query()
 * joins the branches that select() returns and puts the sort and limit, handed back apart in
 * `tail`, after the last of them. select() moves the reader back and forth, since the items need
 * the tables that source() puts in the innermost scope. The items and the result columns run in
 * parallel by index, and the ORDER BY code relies on that to turn a name or a position into a sort
 * key.
 */
#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/database/translator.h"

namespace rt::sql {

Translator::Query Translator::query(const std::vector<Column>* wanted, Order order) {
    // A derived table comes back here through source(), so a level stays counted until this call
    // returns.
    const Nesting nesting{depth_};
    std::string tail;
    Query whole = select(wanted, tail, Branch::first);
    bool united = false;
    // An ORDER BY or TOP fills `tail` and so ends the union; a "union" after it is left unread.
    while (tail.empty() && in_.accept("union")) {
        united = true;
        // The numbering of one branch's rows says nothing about the joined result, so a union has
        // no insertion order.
        whole.insertion_order.clear();
        whole.sql += in_.accept("all") ? " UNION ALL " : " UNION ";
        // The first branch's columns are the wanted ones here: a later branch must have as many
        // items, and they are converted to the first one's types.
        whole.sql += select(&whole.columns, tail, Branch::later).sql;
        if (tail.find(" LIMIT ") != std::string::npos) throw DatabaseError("TOP cannot be used in a UNION");
    }
    // The finished text becomes a derived table under `result_alias` and the tail follows it,
    // which is why the keys in the tail may use only result columns. Without a tail nothing is
    // wrapped.
    if (target_.sorts_union_outside() && !tail.empty() &&
        (united || whole.sql.starts_with("SELECT DISTINCT "))) {
        whole.sql = "SELECT * FROM (" + whole.sql + ") AS " + target_.quoted_name(result_alias) + tail;
    } else {
        // A read gives the rows of its tables in the order of their insertion, which a target that does not
        // keep it by itself numbers in an `order_column`.
        const bool sorted = tail.starts_with(" ORDER BY ");
        // The keys go in front of what `tail` already holds, because that can only be a limit
        // here: " LIMIT 5" becomes " ORDER BY ... LIMIT 5", and the limit then takes the first
        // rows inserted.
        if (order == Order::as_inserted && !sorted && !whole.insertion_order.empty())
            tail = " ORDER BY " + whole.insertion_order + tail;
        whole.sql += tail;
    }
    return whole;
}

Translator::Query Translator::select(const std::vector<Column>* wanted, std::string& tail, Branch branch) {
    in_.expect("select");
    Query result{in_.accept("distinct") ? "SELECT DISTINCT " : "SELECT "};
    // TOP stands before the items but LIMIT comes last in the output, so its text is kept until
    // the tail is built.
    const std::string limit =
        in_.accept("top") ? " LIMIT " + converted(target_, number(), {ValueType::whole}).sql : "";

    // The items get their types from the tables, so the FROM clause is read first.
    scopes_.emplace_back();
    // Aggregates of this query must not count for the one around it, so the outer count is put
    // aside here and given back at the end.
    const int outer_aggregates = std::exchange(aggregates_, 0);
    const std::size_t items_start = in_.position(), items_end = find_from();
    in_.seek(items_end);
    const std::string from = in_.accept("from") ? " FROM " + from_clause() : "";
    const std::size_t from_end = in_.position();

    in_.seek(items_start);
    std::vector<Term> items = select_items(result.columns);
    // The items must end exactly where find_from() saw them end; a token left between would
    // otherwise be skipped by the jump past the FROM clause.
    if (in_.position() != items_end) in_.syntax_error();
    if (wanted && wanted->size() != items.size()) throw DatabaseError("the select list has the wrong length");
    // Taken before the rest is read, so only aggregates of the select list count. One in HAVING
    // needs no count, as HAVING clears the insertion order anyway.
    const bool aggregated = aggregates_ > 0;
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Column& column = result.columns[i];
        // A wanted type of kind `none` asks for no conversion, and the item keeps its own type.
        if (wanted && (*wanted)[i].type.kind != ValueType::none)
            items[i] = stored(target_, items[i], (*wanted)[i].type);
        // Set after the conversion, so the result reports the type that the written SQL gives, not
        // the one that was read.
        column.type = items[i].type;
        // Sorting a union outside names each column of its first branch.
        const std::string alias = !column.name.empty()                                       ? column.name
                                  : target_.sorts_union_outside() && branch == Branch::first ? item_alias(i)
                                                                                             : "";
        append_item(list,
                    item(target_, items[i]) + (alias.empty() ? "" : " AS " + target_.quoted_name(alias)));
    }

    if (!aggregated && !result.sql.starts_with("SELECT DISTINCT ")) {
        // The keys follow the order of the FROM clause, so the rows are sorted by the first
        // table's numbering, then by the next one's. A source that keeps no order adds no key.
        for (const Source& source : scopes_.back()) {
            if (source.keeps_order)
                append_item(result.insertion_order, target_.insertion_order(source.alias));
        }
    }
    // The reader stands at the end of the items and must jump over the FROM clause, which is
    // already translated.
    in_.seek(from_end);
    result.sql += list + from + where_clause();
    if (in_.peek().is("group") || in_.peek().is("having")) result.insertion_order.clear();
    if (in_.accept("group")) {
        in_.expect("by");
        std::string keys;
        // Keys pass through item() as the select items do, so an expression that is in both is
        // written alike unless the item was converted to a wanted type.
        do append_item(keys, item(target_, sum()));
        while (in_.accept(","));
        result.sql += " GROUP BY " + keys;
    }
    if (in_.accept("having")) result.sql += " HAVING " + condition_sql(expression());
    const bool outside = branch == Branch::later || result.sql.starts_with("SELECT DISTINCT ");
    // A later branch sorts by `wanted`, the first branch's columns, because those name the union's
    // result. This must come before the scope is dropped, as a key may be an expression over the
    // tables.
    tail = order_by(branch == Branch::first ? result.columns : *wanted, items, outside) + limit;
    scopes_.pop_back();
    aggregates_ = outer_aggregates;
    return result;
}

// Looks ahead without moving the reader and gives the position where the select items end. Words
// inside parentheses do not count: in "(select max(a) from t), b from u" the first "from" is at
// depth 1 and the second, at depth 0, ends the items. A depth below 0 is the parenthesis that
// closes a derived table around this query.
std::size_t Translator::find_from() const {
    int depth = 0;
    for (std::size_t ahead = 0;; ++ahead) {
        const Token& token = in_.peek(ahead);
        depth += token.is("(") - token.is(")");
        const bool ends_items =
            token.is("from") || token.is("where") || token.is("union") || token.is("order") || token.is(";");
        if (token.kind == TokenKind::end || depth < 0 || (depth == 0 && ends_items))
            return in_.position() + ahead;
    }
}

// Sources are read from left to right, and source() adds each to the scope before its ON condition
// is read, so the condition can name both sides of the join.
std::string Translator::from_clause() {
    std::string sql = source();
    while (true) {
        if (in_.accept(",")) {
            sql += ", " + source();
            continue;
        }
        if (in_.accept("left")) {
            in_.accept("outer");
            sql += " LEFT";
        } else if (!in_.accept("inner") && !in_.peek().is("join")) {
            // A word that starts no join ends the clause and stays unread for the caller. After
            // "inner", or a bare "join", the loop goes on below.
            return sql;
        }
        in_.expect("join");
        sql += " JOIN " + source();
        in_.expect("on");
        sql += " ON " + condition_sql(expression());
    }
}

std::string Translator::source() {
    Source source;
    std::string sql;
    if (in_.accept("(")) {
        // The inner query pushes and pops a scope of its own, so the innermost scope is again the
        // enclosing one when this source is added to it.
        Query derived = query();
        in_.expect(")");
        sql = "(" + derived.sql + ")";
        source.columns = std::move(derived.columns);
    } else if (source.alias = in_.name(); same_name(source.alias, "sysobjects")) {
        // Scripts use the server's catalog only as a table that is sure to have a row.
        sql = "(SELECT 1 AS id)";
        source.columns = {{"id", {ValueType::whole}}};
    } else {
        sql = target_.quoted_name(source.alias);
        source.columns = table_columns(source.alias);
        // Asked by the table's own name, so it has to happen before an alias replaces that name.
        source.keeps_order = catalog_.keeps_order(source.alias);
    }
    // A derived table has no name yet, so one is read for it even without "as".
    if (in_.accept("as") || in_.at_name() || source.alias.empty()) source.alias = in_.name();
    sql += " AS " + target_.quoted_name(source.alias);
    scopes_.back().push_back(std::move(source));
    return sql;
}

std::vector<Term> Translator::select_items(std::vector<Column>& columns) {
    std::vector<Term> items;
    do {
        std::string name;
        // Two tokens of lookahead tell "total = a + b" and "t.*" from an expression that merely
        // starts with a name, such as "t.a".
        if (in_.at_name() && (in_.peek(1).is("=") || (in_.peek(1).is(".") && in_.peek(2).is("*")))) {
            name = in_.name();  // "alias = expression" or "table.*"
            in_.next();
        }
        if (in_.accept("*")) {
            for (const Source& source : scopes_.back()) {
                // `name` holds the table of "table.*" here; when it is empty, the star takes the
                // columns of every source in the scope.
                if (!name.empty() && !same_name(name, source.alias)) continue;
                for (const Column& column : source.columns) {
                    items.push_back(
                        {target_.quoted_name(source.alias) + '.' + target_.quoted_name(column.name),
                         column.type});
                    columns.push_back({column.name});
                }
            }
            // In a do loop this goes to the condition, so the comma after a star is still read.
            continue;
        }
        items.push_back(sum());
        if (in_.accept("as") || in_.at_name()) name = in_.name();
        // Without an alias the column is called what the expression's term names, which may be
        // empty; select() then decides whether the item needs a made-up name.
        columns.push_back({name.empty() ? items.back().column : name});
    } while (in_.accept(","));
    return items;
}

// Index 0 gives "column 1". select() writes this name and item_order() refers to it, so both must
// take it from here.
std::string Translator::item_alias(std::size_t index) {
    return "column " + std::to_string(index + 1);
}

// With three items, "2 desc" gives 2, while "2 + 1" and "4" give 0. On 0 the reader has not moved,
// and the caller reads the key as an expression.
std::size_t Translator::written_position(std::size_t items) {
    const Token& after = in_.peek(1);
    const bool alone = after.kind != TokenKind::symbol || after.is(",") || after.is(")") || after.is(";");
    const std::string& digits = in_.peek().text;
    std::size_t position = 0;
    if (in_.peek().kind != TokenKind::number || !alone) return 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), position);
    // The number must be used up to its last character, so "2.5", where the parse stops at the
    // point, is no position; nor is one too large for the type.
    if (error != std::errc{} || end != digits.data() + digits.size() || position < 1 || position > items)
        return 0;
    in_.next();
    return position;
}

// Chooses among three forms of a key: the item's position, the item's own expression, or, when
// sorted from outside, the column of the result by its name.
std::string Translator::item_order(const std::vector<Column>& columns, const std::vector<Term>& items,
                                   bool outside, std::size_t index) {
    // A column whose items are their own keys is sorted by its position.
    const Term listed{items[index].sql, columns[index].type};
    if (item(target_, listed) == ordered(target_, listed)) return std::to_string(index + 1);
    if (!outside) return ordered(target_, items[index]);
    const std::string& name = columns[index].name;
    return ordered(target_, {target_.quoted_name(result_alias) + '.' +
                                 target_.quoted_name(name.empty() ? item_alias(index) : name),
                             columns[index].type});
}

std::string Translator::order_by(const std::vector<Column>& columns, const std::vector<Term>& items,
                                 bool outside) {
    if (!in_.accept("order")) return "";
    in_.expect("by");
    std::string keys;
    do {
        // A name that stands alone means the select item before it means a table's column.
        const Token& after = in_.peek(1);
        // In "name desc" the next token is no symbol, so the name stands alone; in "name + 1" or
        // "t.name" it is part of an expression.
        const bool alone = after.kind != TokenKind::symbol || after.is(",") || after.is(")") || after.is(";");
        if (const Column* found = alone && in_.at_name() ? find_column(columns, in_.peek().text) : nullptr) {
            in_.next();
            // find_column() points into `columns` itself, so the distance from its start is the
            // index, which also fits `items`.
            const auto index = static_cast<std::size_t>(found - columns.data());
            append_item(keys, item_order(columns, items, outside, index));
        } else if (const std::size_t position = written_position(columns.size())) {
            append_item(keys, item_order(columns, items, outside, position - 1));
        } else {
            const Term key = sum();
            // Sorted outside, an expression can only be one of the items.
            const auto item = std::ranges::find(items, key.sql, &Term::sql);
            append_item(keys, outside && item != items.end()
                                  ? item_order(columns, items, outside,
                                               static_cast<std::size_t>(item - items.begin()))
                                  : ordered(target_, key));
        }
        // "asc" and no word at all both give false; "desc" is tried only when "asc" is not there.
        const bool descending = !in_.accept("asc") && in_.accept("desc");
        if (descending) keys += " DESC";
        keys += target_.nulls_first(descending);
    } while (in_.accept(","));
    return " ORDER BY " + keys;
}

}  // namespace rt::sql
