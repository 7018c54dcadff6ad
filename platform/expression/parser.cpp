/*
 * Turns the text of an expression into a tree of nodes by recursive descent. Each method reads one
 * level of the grammar and calls the next tighter one, from disjunction through predicate, sum and
 * factor to primary, and next_ marks the first token not yet used. Names are looked up in the
 * scope; a computed field is parsed by a nested Parser, linked to its user through outer_, and its
 * tree is put in place of the name. Depth and token count carry over into nested parsers, so the
 * limits hold for the expanded expression.
 */
#include "platform/expression/parser.h"

#include <limits>
#include <utility>

#include "platform/expression/arithmetic.h"
#include "platform/expression/functions.h"

namespace rt::expression {
namespace {

// Counts the Descent objects alive at once: the innermost factor of ((1)) is at depth 3.
constexpr int max_depth = 100;
/// Computed fields that each name the one before twice would otherwise double the work with every field.
constexpr std::size_t max_tokens = 200'000;

constexpr Relation equal{.equal = true};
constexpr Relation at_least{.equal = true, .greater = true};
constexpr Relation at_most{.less = true, .equal = true};

constexpr std::pair<std::string_view, Relation> relations[] = {
    {"=", equal},     {"<>", {.less = true, .greater = true}},
    {"<=", at_most},  {"<", {.less = true}},
    {">=", at_least}, {">", {.greater = true}},
};

// Both bounds are included, and both comparisons share the one value node: 3 to 5 becomes value >=
// 3 and value <= 5.
NodePtr within_bounds(const NodePtr& value, NodePtr low, NodePtr high) {
    return make_and({make_comparison(at_least, value, low), make_comparison(at_most, value, high)});
}

}  // namespace

/// Every recursion of the parser passes one of these, which bounds the stack that a text can use.
class Parser::Descent {
public:
    explicit Descent(Parser& parser) : depth_(parser.depth_) {
        if (++depth_ > max_depth) throw Error("表达式嵌套太深");
    }
    ~Descent() { --depth_; }

private:
    int& depth_;
};

Parser::Parser(std::string_view text, const Scope& scope)
    : scope_(scope), tokens_(tokenize(text)), token_total_(tokens_.size()) {
    if (token_total_ > max_tokens) throw Error("表达式太长");
}

Parser::Parser(std::string_view text, std::string_view name, Parser& outer) : Parser(text, outer.scope_) {
    // Goes on from the depth of the user, since the nested parser runs on the same stack.
    depth_ = outer.depth_;
    outer_ = &outer;
    field_name_ = name;
    // Walks up through all expressions being expanded. Finding the name there means a cycle, such
    // as a naming b and b naming a, which would never end. The tokens are charged to each user on
    // the way, so a field of 10 tokens named twice costs the outermost expression 20.
    for (Parser* user = outer_; user; user = user->outer_) {
        if (user->field_name_ == name) throw Error("计算字段" + std::string{name} + "引用了它自己");
        if ((user->token_total_ += token_total_) > max_tokens) throw Error("表达式太长");
    }
}

NodePtr Parser::whole_expression() {
    NodePtr root = disjunction();
    // Without this check, 1 2 would be accepted as 1 and the rest ignored.
    if (peek().kind != Token::Kind::end) unexpected("运算符");
    return root;
}

NodePtr Parser::disjunction() {
    // Every expression, even a lone number, passes through make_or and make_and as a list of one,
    // so the parser relies on these to leave a single entry unchanged.
    Nodes conditions{conjunction()};
    while (take("or")) conditions.push_back(conjunction());
    return make_or(std::move(conditions));
}

NodePtr Parser::conjunction() {
    Nodes conditions{negation()};
    while (take("and")) conditions.push_back(negation());
    return make_and(std::move(conditions));
}

NodePtr Parser::negation() {
    if (!take("not")) return predicate();
    // A chain of nots recurses without reaching factor, so it has to be counted here.
    const Descent descent{*this};
    return make_not(negation());
}

NodePtr Parser::predicate() {
    NodePtr value = sum();
    // Only one comparison is read: in a = b = c the second = is left over and ends in an error.
    // Parentheses are needed to compare a result.
    if (const auto relation = take_relation()) return make_comparison(*relation, value, sum());

    const bool is = take("is");
    // Read after is, so that the same flag serves is not null, not like, not in and not between.
    const bool negated = take("not");
    if (is) {
        expect("null");
        value = make_is_null(value);
    } else if (take("like")) {
        value = like(value);
    } else if (take("in")) {
        value = member_of_list(value);
    } else if (take("between")) {
        // sum stops at and, which leaves that word for the range. In x between 1 and 5 and y, the
        // second and then joins the conditions. The low bound has its own statement because the
        // order in which arguments are evaluated is not fixed.
        const NodePtr low = sum();
        expect("and");
        value = within_bounds(value, low, sum());
    } else if (negated) {
        unexpected("like、in或between");
    }
    return negated ? make_not(value) : value;
}

NodePtr Parser::like(NodePtr text) {
    NodePtr pattern = sum();
    std::string escape;
    if (take("escape")) {
        const Text* given = peek().value.get_if<Text>();
        // size counts bytes, so a character that takes several of them is refused.
        if (!given || given->str().size() != 1) unexpected("一个加引号的字符");
        escape = given->str();
        ++next_;
    }
    return make_like(std::move(text), std::move(pattern), escape);
}

// x in (1, 2) becomes x = 1 or x = 2, with the node of x shared by the tests. An empty list fails,
// because sum finds no value before the closing parenthesis.
NodePtr Parser::member_of_list(const NodePtr& value) {
    expect("(");
    Nodes tests;
    do {
        tests.push_back(make_comparison(equal, value, sum()));
    } while (take(","));
    expect(")");
    return make_or(std::move(tests));
}

NodePtr Parser::sum() {
    NodePtr result = product();
    // The loop groups from the left: 10 - 3 - 2 is (10 - 3) - 2, which is 5.
    while (take("+") || take("-")) {
        const char sign = tokens_[next_ - 1].text.front();
        result = make_arithmetic(sign, result, product());
    }
    return result;
}

NodePtr Parser::product() {
    NodePtr result = factor();
    while (take("*") || take("/")) {
        const char sign = tokens_[next_ - 1].text.front();
        result = make_arithmetic(sign, result, factor());
    }
    return result;
}

NodePtr Parser::factor() {
    const Descent descent{*this};
    // The lexer has no negative numbers, so the sign is an operation. It covers the whole power
    // after it: -2^2 is 0 - 4.
    if (take("-")) return make_arithmetic('-', make_constant(0), factor());
    if (take("+")) return make_arithmetic('*', make_constant(1), factor());
    NodePtr base = primary();
    // The exponent is a factor again, so powers group from the right, 2^3^2 being 2^9, and 2^-1
    // needs no parentheses.
    return take("^") ? make_arithmetic('^', base, factor()) : base;
}

NodePtr Parser::primary() {
    if (take("(")) {
        NodePtr inner = disjunction();
        expect(")");
        return inner;
    }
    if (peek().kind == Token::Kind::constant) return make_constant(tokens_[next_++].value);
    if (peek().kind != Token::Kind::name) unexpected("值");

    // The reference stays valid while next_ moves on, because parsing does not change tokens_.
    const std::string& name = tokens_[next_++].text;
    // Tested before the words null, true and false and before columns, so a name followed by a
    // parenthesis is always a call.
    if (take("(")) {
        NodePtr result = call(name);
        expect(")");
        return result;
    }
    if (name == "null") return make_constant(null);
    if (name == "true" || name == "false") return make_constant(name == "true");
    return reference(name);
}

NodePtr Parser::reference(const std::string& name) {
    const Symbol symbol = resolve(name);
    // Returns before the bracket is looked at: an argument has no rows, so a [ after it is left
    // over and becomes an error.
    if (symbol.kind == Symbol::Kind::argument) return make_argument(symbol);
    NodePtr value = symbol.kind == Symbol::Kind::column ? make_column(symbol) : computed_field(name, symbol);
    if (!take("[")) return value;
    // The lexer delivers the minus as a token of its own. price[-1] gives distance 1 and offset
    // -1, the row above; price[1] is the row below.
    const bool above = take("-");
    const int distance = expect_count();
    expect("]");
    return make_shifted(value, above ? -distance : distance);
}

NodePtr Parser::computed_field(const std::string& name, const Symbol& field) {
    // The field comes back as one finished node, so it acts as if in parentheses: with f defined
    // as 1 + 2, f * 3 is 9.
    return Parser{field.expression, name, *this}.whole_expression();
}

/// Reads what stands between the parentheses.
NodePtr Parser::call(const std::string& name) {
    // These forms have words such as for or when between their parentheses, so they are taken out
    // before the plain argument list is read.
    if (is_aggregate(name)) return aggregate(name);
    if (name == "case") return case_branches();
    if (name == "lookupdisplay") return display_text();
    Nodes arguments;
    if (peek().text != ")") {
        do {
            arguments.push_back(disjunction());
        } while (take(","));
    }
    return make_call(name, std::move(arguments));
}

NodePtr Parser::aggregate(const std::string& name) {
    NodePtr operand = disjunction();
    Coverage coverage;
    if (take("for")) {
        if (take("page")) {
            coverage.extent = Coverage::Extent::page;
        } else if (take("group")) {
            coverage.extent = Coverage::Extent::group;
            coverage.group_level = expect_count();
            if (coverage.group_level == 0) throw Error("分组从1开始编号");
        } else if (!take("all") && !take("graph")) {
            unexpected("all、group、page或graph");
        }
    }
    coverage.distinct = take("distinct");
    return make_aggregate(name, std::move(operand), coverage);
}

/// case(x when 1, 2 then 'a' when 3 to 5 then 'b' when is > 5 then 'c' else 'd')
NodePtr Parser::case_branches() {
    // Parsed once; the tests of all branches share this node.
    const NodePtr subject = disjunction();
    expect("when");
    // A flat list of condition and result in turn, closed by the default, so two whens give five
    // entries. Without else the default is null.
    Nodes branches;
    do {
        Nodes tests{case_test(subject)};
        while (take(",")) tests.push_back(case_test(subject));
        branches.push_back(make_or(std::move(tests)));
        expect("then");
        branches.push_back(disjunction());
    } while (take("when"));
    branches.push_back(take("else") ? disjunction() : make_constant(null));
    return make_choice("case", std::move(branches));
}

NodePtr Parser::case_test(const NodePtr& subject) {
    if (take("is")) {
        const auto relation = take_relation();
        if (!relation) unexpected("比较运算符");
        return make_comparison(*relation, subject, sum());
    }
    const NodePtr value = sum();
    // The first value is read before it is known whether a range follows; to then makes it the low
    // bound.
    return take("to") ? within_bounds(subject, value, sum()) : make_comparison(equal, subject, value);
}

NodePtr Parser::display_text() {
    if (peek().kind != Token::Kind::name) unexpected("列名");
    const std::string& name = tokens_[next_++].text;
    const Symbol symbol = resolve(name);
    // Only a column can have a code table; anything else shows its value.
    return symbol.kind == Symbol::Kind::column ? make_display_text(symbol)
                                               : make_call("string", {reference(name)});
}

bool Parser::take(std::string_view text) {
    // Comparing the text alone is enough: names are folded to lower case, so LIKE matches like,
    // while a quoted constant keeps its quotes and the end token has no text.
    if (peek().text != text) return false;
    ++next_;
    return true;
}

std::optional<Relation> Parser::take_relation() {
    for (const auto& [symbol, relation] : relations) {
        // The lexer joins <= into one token, so < cannot match its first half and the order of the
        // table does not matter.
        if (take(symbol)) return relation;
    }
    return {};
}

void Parser::expect(std::string_view text) {
    if (!take(text)) unexpected("'" + std::string{text} + "'");
}

int Parser::expect_count() {
    const Long* count = peek().value.get_if<Long>();
    // The result lies between 0 and the largest int, so callers may negate it. 1.5 is a Decimal
    // and is refused, as is a minus sign, which is a separate token.
    if (!count || *count > std::numeric_limits<int>::max()) unexpected("整数");
    ++next_;
    return static_cast<int>(count->value());
}

// Throws on every path, and callers depend on that: after a failed check they go on to use the
// pointer they tested.
void Parser::unexpected(std::string_view wanted) const {
    throw Error(peek().kind == Token::Kind::end ? "表达式末尾缺少" + std::string{wanted}
                                                : "“" + peek().text + "”之前缺少" + std::string{wanted});
}

Symbol Parser::resolve(const std::string& name) const {
    auto symbol = scope_.find(name);
    if (!symbol) throw Error("没有名为" + name + "的列或参数");
    return std::move(*symbol);
}

}  // namespace rt::expression
