/*
 * Builds the nodes that decide: comparisons, like, null tests, not, and, or, and the choice
 * between branches. The make_ functions do the type checks when an expression is compiled and pick
 * a node; at evaluation, conditions answer through truth, which gives true, false or null, and
 * value wraps that answer. PairTest keeps nulls away from its tests, so these need no null check
 * of their own. The public compare adds a place for nulls and serves the aggregates as well.
 */
#include "platform/expression/conditions.h"

#include "host_interface/values/encoding.h"

namespace rt::expression {
namespace {

template <class Ordering>
int sign_of(Ordering order) {
    return (order > 0) - (order < 0);
}

/// `compare` for two values that are not null.
int compare_present(const Value& a, const Value& b) {
    // Equal types compare without conversion. Doubles and dates have no branch here and fall
    // through to the numeric and dated comparisons below.
    if (a.type() == b.type()) {
        if (const auto* number = a.get_if<Decimal>()) return sign_of(number->compare(*b.get_if<Decimal>()));
        if (const auto* number = a.get_if<Long>()) return sign_of(number->compare(*b.get_if<Long>()));
        if (const auto* truth = a.get_if<Boolean>()) return sign_of(truth->compare(b.boolean()));
        if (const auto* time = a.get_if<Time>()) return sign_of(time->compare(b.time()));
        if (const auto* bytes = a.get_if<Blob>()) return sign_of(bytes->compare(*b.get_if<Blob>()));
        if (const auto* text = a.get_if<Text>()) {
            return sign_of(encoding::gbk_order(without_trailing_blanks(*text),
                                               without_trailing_blanks(*b.get_if<Text>())));
        }
    }
    if (is_numeric(a.type()) && is_numeric(b.type())) {
        // Whole numbers and decimals meet as decimals, exactly; one double makes both sides
        // doubles.
        const bool inexact = a.type() == ValueType::real || b.type() == ValueType::real;
        return sign_of(inexact ? a.real().compare(b.real()) : a.decimal().compare(b.decimal()));
    }
    if (is_dated(a.type()) && is_dated(b.type())) return sign_of(a.datetime().compare(b.datetime()));
    // Types with no common ground are ordered by their enumerators, so sorting a column of mixed
    // values still has an answer.
    return sign_of(a.type() <=> b.type());
}

/// Goes by characters. After a mismatch only the latest "%" takes more, so no pattern needs exponential time.
bool matches(std::string_view text, std::string_view pattern, std::string_view escape) {
    std::size_t in_text = 0, in_pattern = 0;
    // Where to resume after a mismatch: just behind the latest "%" in the pattern, and at the text
    // it has not yet taken. A retry_pattern of 0 means no "%" so far, as the place behind one is
    // at least 1.
    std::size_t retry_text = 0, retry_pattern = 0;
    const auto next_matches = [&] {
        if (in_pattern == pattern.size()) return false;
        // An escape at the very end of the pattern has nothing to protect and counts as an
        // ordinary character.
        const bool escaped = !escape.empty() && pattern.substr(in_pattern).starts_with(escape) &&
                             in_pattern + escape.size() < pattern.size();
        if (escaped) in_pattern += escape.size();
        const char32_t wanted = encoding::next_character(pattern, in_pattern);
        if (!escaped && wanted == '%') {
            retry_text = in_text;
            retry_pattern = in_pattern;
            return true;
        }
        // Comes after the "%" case, because "%" may match nothing at the end of the text.
        if (in_text == text.size()) return false;
        // The text is read before "_" is considered, so that the cursor moves past the character
        // in either case.
        return encoding::next_character(text, in_text) == wanted || (!escaped && wanted == '_');
    };
    while (in_text < text.size() || in_pattern < pattern.size()) {
        if (next_matches()) continue;
        if (retry_pattern == 0 || retry_text == text.size()) return false;
        // The "%" takes one more character and the rest is tried again. For "abcb" like "%b", the
        // "b" at index 1 matches but leaves text over, so retries go on until the one at index 3
        // ends both.
        encoding::next_character(text, retry_text);
        in_text = retry_text;
        in_pattern = retry_pattern;
    }
    return true;
}

/// A node whose `truth` does the work.
class Condition : public Node {
public:
    explicit Condition(Nodes operands) : Node(ValueType::boolean, std::move(operands)) {}

    const Value& value(const Place& at, Value& scratch) const final { return scratch = truth(at); }
    Boolean truth(const Place& at) const override = 0;
};

/// Asks `test` about two values, unless one is null.
template <class Test>
class PairTest final : public Condition {
public:
    PairTest(Nodes pair, Test test) : Condition(std::move(pair)), test_(std::move(test)) {}

    Boolean truth(const Place& at) const override {
        Value left_scratch, right_scratch;
        const Value& left = operand(0).value(at, left_scratch);
        const Value& right = operand(1).value(at, right_scratch);
        if (left.is_null() || right.is_null()) return null;
        return test_(left, right);
    }

private:
    Test test_;
};

template <class Test>
NodePtr make_pair_test(NodePtr left, NodePtr right, Test test) {
    return std::make_shared<PairTest<Test>>(Nodes{std::move(left), std::move(right)}, std::move(test));
}

class IsNull final : public Condition {
public:
    using Condition::Condition;

    Boolean truth(const Place& at) const override {
        Value scratch;
        return operand(0).value(at, scratch).is_null();
    }
};

class Not final : public Condition {
public:
    using Condition::Condition;

    Boolean truth(const Place& at) const override {
        const Boolean inner = operand(0).truth(at);
        return inner.is_null() ? inner : Boolean{!inner};
    }
};

/// "or" is decided by the first true operand, "and" by the first false one.
class Junction final : public Condition {
public:
    Junction(Nodes conditions, bool deciding) : Condition(std::move(conditions)), deciding_(deciding) {}

    Boolean truth(const Place& at) const override {
        // Stands if no operand decides: "or" starts from false, "and" from true. A null turns it
        // to null but the loop goes on, as a later operand may still decide: null or true is true,
        // null or false is null.
        Boolean undecided = !deciding_;
        for (const NodePtr& condition : operands()) {
            const Boolean answer = condition->truth(at);
            if (answer.is_null()) {
                undecided = null;
            } else if (static_cast<bool>(answer) == deciding_) {
                return answer;
            }
        }
        return undecided;
    }

private:
    bool deciding_;
};

NodePtr make_junction(std::string_view word, Nodes conditions, bool deciding) {
    // A lone condition comes back as it is, unchecked, so a plain number passing through here
    // keeps its type.
    if (conditions.size() == 1) return conditions.front();
    for (const NodePtr& condition : conditions) require_condition(*condition, word);
    return std::make_shared<Junction>(std::move(conditions), deciding);
}

class Choice final : public Node {
public:
    Choice(ValueType type, Nodes branches) : Node(type, std::move(branches)) {}

    const Value& value(const Place& at, Value& scratch) const override {
        const Node& branch = chosen(at);
        const Value& result = branch.value(at, scratch);
        return branch.type() == type() ? result : scratch = result.converted(type());
    }

private:
    const Node& chosen(const Place& at) const {
        // Conditions sit at even indexes with their results behind them. With 5 branches, 0 and 2
        // are tested and 4 is left as the fallback.
        for (std::size_t i = 0; i + 1 < operands().size(); i += 2) {
            if (operand(i).truth(at)) return operand(i + 1);
        }
        return *operands().back();
    }
};

/// The node, or in place of a quoted constant the value of that type which it spells.
NodePtr read_as(NodePtr node, ValueType type) {
    const Text* text = node->constant() ? node->constant()->get_if<Text>() : nullptr;
    if (!text) return node;
    const auto checked = [&](const auto& parsed) {
        if (!parsed) throw Error("“" + text->str() + "”不是有效的" + std::string{type_word(type)});
        return make_constant(*parsed);
    };
    // Decimal even against a whole number, so '1.5' keeps its fraction and compares exactly.
    if (is_numeric(type)) return checked(Decimal::parse(text->str()));
    if (is_dated(type)) return checked(DateTime::parse(text->str()));
    if (type == ValueType::time) return checked(Time::parse(text->str()));
    return node;
}

}  // namespace

int compare(const Value& a, const Value& b) {
    const bool has_a = !a.is_null(), has_b = !b.is_null();
    // With one null, the difference of the flags puts it first: null against a value is 0 - 1 =
    // -1, and two nulls give 0.
    return has_a && has_b ? compare_present(a, b) : has_a - has_b;
}

NodePtr make_comparison(Relation relation, NodePtr left, NodePtr right) {
    left = read_as(left, right->type());
    // Uses the left type after its own reading. Two quoted constants stay texts, as neither finds
    // another type to be read as.
    right = read_as(right, left->type());
    const ValueType type = common_type(left->type(), right->type(), "比较");
    if (type == ValueType::text && relation.less == relation.greater) {
        // Equality, the usual filter, needs no collation.
        return make_pair_test(left, right, [relation](const Value& a, const Value& b) {
            const auto *text_a = a.get_if<Text>(), *text_b = b.get_if<Text>();
            const bool same =
                text_a && text_b && without_trailing_blanks(*text_a) == without_trailing_blanks(*text_b);
            // For "<>" relation.equal is false, so differing texts give true. A cell that holds no
            // text equals nothing here.
            return same == relation.equal;
        });
    }
    return make_pair_test(left, right, [relation](const Value& a, const Value& b) {
        const int order = compare_present(a, b);
        return order < 0 ? relation.less : order > 0 ? relation.greater : relation.equal;
    });
}

NodePtr make_like(NodePtr text, NodePtr pattern, std::string_view escape) {
    for (const NodePtr& side : {text, pattern}) {
        require_type(*side, side->type() == ValueType::text, "like", "a text");
    }
    return make_pair_test(text, pattern, [escape = std::string{escape}](const Value& a, const Value& b) {
        const auto *subject = a.get_if<Text>(), *wanted = b.get_if<Text>();
        return subject && wanted && matches(subject->str(), wanted->str(), escape);
    });
}

NodePtr make_is_null(NodePtr value) {
    return std::make_shared<IsNull>(Nodes{std::move(value)});
}

NodePtr make_not(NodePtr condition) {
    require_condition(*condition, "not");
    return std::make_shared<Not>(Nodes{std::move(condition)});
}

NodePtr make_and(Nodes conditions) {
    return make_junction("and", std::move(conditions), false);
}

NodePtr make_or(Nodes conditions) {
    return make_junction("or", std::move(conditions), true);
}

NodePtr make_choice(std::string_view user, Nodes branches) {
    // Starts from the fallback's type and widens over each result, so the node's type holds
    // whichever branch is chosen.
    ValueType type = branches.back()->type();
    for (std::size_t i = 0; i + 1 < branches.size(); i += 2) {
        require_condition(*branches[i], user);
        type = common_type(branches[i + 1]->type(), type, user);
    }
    return std::make_shared<Choice>(type, std::move(branches));
}

}  // namespace rt::expression
