/*
 * Compiles a written sort order into keys, then applies them to a context's rows. The text is
 * tokenized once and cut at commas outside parentheses; each piece loses its direction word, if it
 * has one, and is compiled as an expression. Sorting first evaluates the keys for all rows into
 * `KeyValues`, so that comparisons read stored values and evaluate nothing.
 */
#include "platform/expression/sort_order.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "host_interface/values/encoding.h"
#include "platform/expression/conditions.h"
#include "platform/expression/lexer.h"

namespace rt::expression {
namespace {

/// `tokens` are those of one key, followed by the comma or the end that closes it.
SortKey parse_key(std::string_view text, std::span<const Token> tokens, const Scope& scope) {
    const auto up_to = [&](const Token& end) {
        const Text written = text.substr(tokens.front().offset, end.offset - tokens.front().offset);
        return Expression::compile(without_trailing_blanks(written), scope);
    };
    // A column may be called "a" or "d", so a direction is one only where it follows a whole value.
    if (tokens.size() > 2) {
        // The last token closes the key, so a direction is the one before it. In "x + d" the "+"
        // before "d" is a symbol that ends no value, so "d" stays a column; in "a a" the second is
        // the direction.
        const Token &before = tokens[tokens.size() - 3], &last = tokens[tokens.size() - 2];
        const bool after_value =
            before.kind != Token::Kind::symbol || before.text == ")" || before.text == "]";
        const bool ascending = last.text == "a" || last.text == "as" || last.text == "asc";
        const bool descending = last.text == "d" || last.text == "ds" || last.text == "desc";
        if (after_value && (ascending || descending)) return {up_to(last), descending};
    }
    return {up_to(tokens.back())};
}

/// One key's values in all rows, in the form that is quickest to compare. Positions count from 0.
class KeyValues {
public:
    KeyValues(const SortKey& key, const Context& context) : direction_(key.descending ? -1 : 1) {
        const int count = context.row_count();
        const bool textual = key.value.type() == ValueType::text;
        textual ? collated_.reserve(count) : values_.reserve(count);
        for (int row = 1; row <= count; ++row) {
            Value value = key.value.evaluate(context, row);
            textual ? collated_.push_back(collation_key(value)) : values_.push_back(std::move(value));
        }
    }

    int compare(int a, int b) const {
        // Only one of the two vectors is filled, so a non-empty `values_` marks a key that is not
        // text.
        if (!values_.empty()) return direction_ * expression::compare(values_[a], values_[b]);
        const int order = collated_[a].compare(collated_[b]);
        return direction_ * ((order > 0) - (order < 0));
    }

private:
    /// Empty for null, which so comes before the empty text.
    static std::string collation_key(const Value& value) {
        if (value.is_null()) return {};
        // The leading blank keeps the key of an empty text from being empty, as that of null is.
        return ' ' + encoding::gbk_sort_key(without_trailing_blanks(value.text()));
    }

    int direction_;
    std::vector<Value> values_;
    std::vector<std::string> collated_;
};

}  // namespace

SortOrder parse_sort_order(std::string_view text, const Scope& scope) {
    const std::vector<Token> tokens = tokenize(text);
    SortOrder order;
    // Only the end token: without this, a blank text would be compiled as a key.
    if (tokens.size() == 1) return order;
    int depth = 0;
    auto first = tokens.begin();
    for (auto token = first; token != tokens.end(); ++token) {
        depth += (token->text == "(") - (token->text == ")");
        // In "round(a, 2) d, b" the first comma is at depth 1 and is passed over; the second, at
        // depth 0, closes a key.
        if (token->kind != Token::Kind::end && (token->text != "," || depth > 0)) continue;
        order.push_back(parse_key(text, {first, token + 1}, scope));
        first = token + 1;
    }
    return order;
}

std::vector<int> sorted_rows(const SortOrder& order, const Context& context) {
    std::vector<KeyValues> keys;
    for (const SortKey& key : order) keys.emplace_back(key, context);

    std::vector<int> rows(context.row_count());
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (const KeyValues& key : keys) {
            // Rows count from 1 and positions from 0. The first key that differs decides; with no
            // keys the rows stay in their own order.
            if (const int outcome = key.compare(a - 1, b - 1); outcome != 0) return outcome < 0;
        }
        return false;
    });
    return rows;
}

}  // namespace rt::expression
