#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/expression/aggregates.h"
#include "platform/expression/conditions.h"
#include "platform/expression/lexer.h"
#include "platform/expression/node.h"

namespace rt::expression {

/// Turns a text into nodes, resolving names and checking types on the way. Everything throws `Error`.
///
/// From the loosest binding to the tightest: or; and; not; comparisons, like, in, between, is null; + -; * /;
/// a sign; ^. No word is reserved: a name is a function only where a parenthesis follows it.
class Parser {
public:
    Parser(std::string_view text, const Scope& scope);

    /// The whole text as one expression.
    NodePtr whole_expression();

private:
    /// Reads the expression of the computed field `name`, to which `outer` refers.
    Parser(std::string_view text, std::string_view name, Parser& outer);

    NodePtr disjunction();
    NodePtr conjunction();
    NodePtr negation();
    NodePtr predicate();
    NodePtr like(NodePtr text);
    NodePtr member_of_list(const NodePtr& value);
    NodePtr sum();
    NodePtr product();
    NodePtr factor();
    NodePtr primary();
    NodePtr reference(const std::string& name);
    NodePtr computed_field(const std::string& name, const Symbol& field);
    NodePtr call(const std::string& name);
    NodePtr aggregate(const std::string& name);
    NodePtr case_branches();
    NodePtr case_test(const NodePtr& subject);
    NodePtr display_text();

    const Token& peek() const { return tokens_[next_]; }
    /// Moves past the next token if it is that word or symbol.
    bool take(std::string_view text);
    std::optional<Relation> take_relation();
    void expect(std::string_view text);
    int expect_count();
    [[noreturn]] void unexpected(std::string_view wanted) const;
    Symbol resolve(const std::string& name) const;

    class Descent;

    const Scope& scope_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    int depth_ = 0;
    Parser* outer_ = nullptr;
    std::string_view field_name_;
    /// Of this text and of the computed fields in it, each as often as it is named.
    std::size_t token_total_ = 0;
};

}  // namespace rt::expression
