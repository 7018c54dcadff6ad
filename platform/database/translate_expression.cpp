/*
 * Translates conditions and values by recursive descent: a method for each level of precedence
 * reads tokens from `in_`, calls the next tighter level and returns a Term holding the SQL text
 * and its type. Control runs from `expression` through `conjunction`, `negation`, `predicate`,
 * `sum` and `product` to `factor`, which starts again at the top inside parentheses. Text specific
 * to the database comes from `target_`. On the way the methods record bound arguments in
 * `translation_`, count aggregates in `aggregates_` and look columns up in `scopes_`.
 */
#include <algorithm>
#include <array>
#include <ranges>

#include "platform/database/translator.h"

namespace rt::sql {
namespace {

// Levels are counted by `negation` and `factor`: "((1))" takes three, two for the parentheses and
// one for the number.
constexpr int max_depth = 40;
/// Some functions repeat an argument, so nesting them could double the text at each level.
constexpr std::size_t max_term_size = 100'000;

/// The type under which a value is bound.
Type argument_type(const Value& value) {
    switch (value.type()) {
        case ValueType::boolean: return {ValueType::whole};
        case ValueType::time: return {ValueType::datetime};
        case ValueType::blob: throw DatabaseError("a blob cannot be stored");
        default: return {value.type()};
    }
}

// Applied after each step that builds on earlier text, so growth stops at the first term over the
// limit.
Term bounded(Term term) {
    if (term.sql.size() > max_term_size) throw DatabaseError("the statement is too complex");
    return term;
}

}  // namespace

Translator::Nesting::Nesting(int& depth) : depth_(depth) {
    if (++depth_ > max_depth) throw DatabaseError("the statement is nested too deeply");
}

Term Translator::expression() {
    // Without an "or" the term passes through untouched, which lets `factor` read a plain value
    // such as "(a + 1)" through this method.
    Term left = conjunction();
    while (in_.accept("or")) left.sql = condition_sql(left) + " OR " + condition_sql(conjunction());
    return left;
}

Term Translator::conjunction() {
    Term left = negation();
    while (in_.accept("and")) left.sql = condition_sql(left) + " AND " + condition_sql(negation());
    return left;
}

Term Translator::negation() {
    if (!in_.accept("not")) return predicate();
    // Taken only once a "not" is read, so a plain predicate costs no level while "not not a" costs
    // two.
    const Nesting nesting{depth_};
    return condition_term("NOT (" + condition_sql(negation()) + ")");
}

Term Translator::predicate() {
    if (in_.accept("exists")) {
        in_.expect("(");
        Term exists = condition_term("EXISTS (" + query().sql + ")");
        in_.expect(")");
        return exists;
    }
    // An operand is a `sum`, so AND, OR and a leading NOT can't be part of one without
    // parentheses.
    Term left = sum();
    for (const char* operation : {"=", "<>", "!=", "<", "<=", ">", ">="}) {
        // Returns after one comparison, so comparisons don't chain: in "a < b < c" the second "<"
        // is left to the caller.
        if (in_.accept(operation)) return bounded(comparison(target_, std::move(left), operation, sum()));
    }
    if (in_.accept("is")) {
        const bool negated = in_.accept("not");
        in_.expect("null");
        return condition_term(item(target_, left) + (negated ? " IS NOT NULL" : " IS NULL"));
    }

    // This is the "not" inside "a not in (...)". It is applied at the end by wrapping the whole
    // condition.
    const bool negated = in_.accept("not");
    if (in_.accept("like")) {
        const std::string text = converted(target_, std::move(left), {ValueType::text}).sql;
        left = condition_term(target_.like(text, converted(target_, sum(), {ValueType::text}).sql));
    } else if (in_.accept("in")) {
        left = membership(std::move(left));
    } else if (in_.accept("between")) {
        // `left` is copied, not moved, because both bounds are compared with it: "x between 1 and
        // 5" becomes x >= 1 AND x <= 5. Its text appears twice, hence the size check. Reading the
        // bounds with `sum` leaves the "and" between them for this branch.
        const Term from = comparison(target_, left, ">=", sum());
        in_.expect("and");
        left = bounded(
            condition_term("(" + from.sql + " AND " + comparison(target_, left, "<=", sum()).sql + ")"));
    } else if (negated) {
        // A "not" after a value must be followed by one of the three operators above.
        in_.syntax_error();
    }
    return negated ? condition_term("NOT (" + left.sql + ")") : left;
}

Term Translator::membership(Term needle) {
    in_.expect("(");
    if (in_.peek().is("select")) {
        // The needle's type goes along as the one wanted column, as the needle itself isn't
        // converted in this branch.
        const std::vector<Column> wanted{{"", needle.type}};
        const std::string members = target_.queried_members(query(&wanted).sql, needle.type);
        Term member = condition_term(ordered(target_, needle) + " IN (" + members + ")");
        in_.expect(")");
        return member;
    }
    // This reads the closing parenthesis too, so none is expected below, unlike after the
    // subquery.
    const std::vector<Term> members = expression_list();
    // The needle and all members are brought to one type. The unnamed Term has no text and serves
    // only to carry the members' type.
    const Type type = common_type(std::array{needle, Term{"", common_type(members)}});
    std::string list;
    for (const Term& member : members) {
        append_item(list, target_.listed_member(converted(target_, member, type)));
    }
    return condition_term(ordered(target_, converted(target_, std::move(needle), type)) + " IN (" + list +
                          ")");
}

Term Translator::sum() {
    Term left = product();
    while (in_.peek().is("+") || in_.peek().is("-")) {
        const char operation = in_.next().text[0];
        // Folding into `left` makes the operators group from the left: "a - b - c" is (a - b) - c.
        left = bounded(arithmetic(target_, std::move(left), operation, product()));
    }
    return left;
}

Term Translator::product() {
    Term left = factor();
    while (in_.peek().is("*") || in_.peek().is("/")) {
        const char operation = in_.next().text[0];
        left = bounded(arithmetic(target_, std::move(left), operation, factor()));
    }
    return left;
}

Term Translator::factor() {
    // Parentheses, calls, CASE and unary minus all recurse through here, so this bounds the depth
    // of the stack for them.
    const Nesting nesting{depth_};
    switch (in_.peek().kind) {
        case TokenKind::number: return number();
        case TokenKind::text: return constant_term(target_, in_.next().text);
        case TokenKind::argument: return argument();
        default: break;
    }
    if (in_.accept("null")) return constant_term(target_, {});
    if (in_.accept("@")) return parameter();
    if (in_.accept("case")) return bounded(choice());
    if (in_.accept("-")) {
        if (in_.peek().kind != TokenKind::number)
            return arithmetic(target_, constant_term(target_, 0), '-', factor());
        // A negated literal stays a constant instead of becoming "0 - 5", and converting back
        // keeps the type the positive number had.
        const Value positive = *number().constant;
        return constant_term(target_, Value{-positive.decimal()}.converted(positive.type()));
    }
    if (in_.accept("(")) {
        Term inner;
        if (in_.peek().is("select")) {
            const Query scalar = query();
            if (scalar.columns.size() != 1)
                throw DatabaseError("a subquery used as a value must have one column");
            inner = {scalar.sql, scalar.columns[0].type};
        } else {
            inner = expression();
        }
        in_.expect(")");
        // The parentheses must be written out again, since `expression` joins its parts without
        // any.
        inner.sql = "(" + inner.sql + ")";
        return inner;
    }
    // A word is a function only if "(" follows, so a column may share a function's name.
    return in_.peek().kind == TokenKind::word && in_.peek(1).is("(") ? bounded(call()) : column();
}

Term Translator::number() {
    const std::string& digits = in_.peek().text;
    // The kind is checked here because `type` also calls this where a number must come but may
    // not.
    const auto value = in_.peek().kind == TokenKind::number ? Decimal::parse(digits) : std::nullopt;
    if (!value) in_.syntax_error();
    in_.next();
    // Up to 18 digits always fit a 64-bit integer. Longer numbers, and those with a point, stay
    // decimals. `digits` is read after `next`, so the reader must keep the text of tokens it has
    // passed.
    const bool whole = digits.size() < 19 && digits.find('.') == std::string::npos;
    return constant_term(target_, whole ? Value{value->to_long()} : Value{*value});
}

Term Translator::argument() {
    const std::string& name = in_.next().text;
    const auto given =
        std::ranges::find_if(arguments_, [&](const auto& a) { return same_name(a.name, name); });
    if (given == arguments_.end()) throw DatabaseError("no value for the argument :" + name);
    // Every use adds an entry, even of a name seen before: with arguments a and b, ":a + :b + :a"
    // records 0, 1, 0. The entry goes in first because the target is given its position counted
    // from 1, which is the new size.
    translation_.parameters.push_back(static_cast<std::size_t>(given - arguments_.begin()));
    const Type type = argument_type(given->value);
    return {target_.argument(translation_.parameters.size(), type), type};
}

Term Translator::column() {
    std::string table, name = in_.name();
    // In "t.c" the first name read turns out to be the table: `exchange` moves "t" to `table` and
    // puts "c" in `name`.
    if (in_.accept(".")) table = std::exchange(name, in_.name());

    // Innermost query first, so its columns hide those of the queries around it. A name is
    // ambiguous only if two sources of the same scope have it.
    for (const Scope& scope : scopes_ | std::views::reverse) {
        std::optional<Term> found;
        for (const Source& source : scope) {
            const Column* column = find_column(source.columns, name);
            if (!column || (!table.empty() && !same_name(table, source.alias))) continue;
            if (found) throw DatabaseError("ambiguous column name '" + name + "'");
            found = Term{
                target_.quoted_name(source.alias) + '.' + target_.quoted_name(name), column->type, {}, name};
        }
        if (found) return *found;
    }
    throw DatabaseError("invalid column name '" + (table.empty() ? name : table + '.' + name) + "'");
}

Term Translator::call() {
    const Token& function = in_.next();
    in_.expect("(");
    Term result;
    // "*" is accepted only after "count(". Any other count falls through to the general branch
    // below.
    if (function.is("count") && in_.accept("*")) {
        ++aggregates_;
        result = {"count(*)", {ValueType::whole}};
    } else if (function.is("cast")) {
        Term operand = sum();
        in_.expect("as");
        result = converted(target_, std::move(operand), type());
    } else if (function.is("convert")) {
        // The type comes first here and last in CAST.
        const Type target = type();
        in_.expect(",");
        result = converted(target_, sum(), target);
    } else if (function.is("dateadd")) {
        const std::string unit = in_.name();
        in_.expect(",");
        // Read into a variable first, so that the tokens are taken in the order they are written.
        Term count = sum();
        in_.expect(",");
        result = date_sum(target_, unit, std::move(count), sum());
    } else if (in_.peek().is(")")) {
        result = function_call(target_, function.text, {}, false);
    } else {
        const bool distinct = in_.accept("distinct");
        const std::vector<Term> arguments = expression_list();
        if (arguments.size() == 1 && is_aggregate(function.text)) ++aggregates_;
        // Returns directly because `expression_list` has already read the ")" that the other
        // branches leave to the end.
        return function_call(target_, function.text, arguments, distinct);
    }
    in_.expect(")");
    return result;
}

Term Translator::choice() {
    // With a subject, as in "case x when 1", each WHEN holds a value compared with it. Without
    // one, each holds a full condition.
    const auto subject = in_.peek().is("when") ? std::nullopt : std::optional{sum()};
    std::vector<std::string> conditions;
    std::vector<Term> results;
    do {
        in_.expect("when");
        conditions.push_back(
            condition_sql(subject ? comparison(target_, *subject, "=", sum()) : expression()));
        in_.expect("then");
        results.push_back(sum());
    } while (in_.peek().is("when"));
    // A missing ELSE yields null. `results` is therefore always one longer than `conditions`, and
    // its last entry is the ELSE.
    results.push_back(in_.accept("else") ? sum() : constant_term(target_, {}));
    in_.expect("end");

    // The common type is known only when all branches are read, so the text is put together
    // afterwards.
    const Type type = common_type(results);
    std::string sql = "CASE";
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        sql += " WHEN " + conditions[i] + " THEN " + converted(target_, results[i], type).sql;
    }
    return {sql + " ELSE " + converted(target_, results.back(), type).sql + " END", type};
}

/// Reads up to and including the closing parenthesis.
std::vector<Term> Translator::expression_list() {
    // Reads at least one term, so a caller that allows an empty list must check for ")" first, as
    // `call` does.
    std::vector<Term> terms;
    do terms.push_back(sum());
    while (in_.accept(","));
    in_.expect(")");
    return terms;
}

}  // namespace rt::sql
