/*
 * Cuts a statement into tokens and lets a parser walk through them. `tokenize` drives one
 * `Scanner` over the text until it returns `end`, and a `TokenReader` keeps the resulting list
 * with a position that `next`, `accept` and `seek` move. The closing `end` token is what the
 * reader leans on: looking ahead stops at it, and reading it is a syntax error. Failures are
 * thrown as `DatabaseError`.
 */
#include "platform/database/sql_tokens.h"

#include <algorithm>
#include <array>

#include "host_interface/database/connection.h"
#include "platform/values/ascii.h"

namespace rt::sql {
namespace {

// Words that cannot be a bare name. `at_name` refuses them so that in "from t where" the last word
// is not taken for an alias of t.
constexpr std::array reserved_words{
    "all",    "and",  "as",     "asc",  "between", "by",     "case",   "cross", "desc",  "distinct",
    "else",   "end",  "exists", "from", "full",    "group",  "having", "in",    "inner", "is",
    "join",   "left", "like",   "not",  "null",    "on",     "or",     "order", "outer", "right",
    "select", "set",  "then",   "top",  "union",   "values", "when",   "where"};

bool starts_word(char c) {
    // Bytes from 0x80 up belong to UTF-8 characters beyond ASCII, so a name in Chinese stays one
    // word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool continues_word(char c) {
    return starts_word(c) || is_digit(c);
}

class Scanner {
public:
    explicit Scanner(std::string_view sql) : sql_(sql) {}

    Token next() {
        skip_blanks_and_comments();
        const std::size_t start = at_;
        const char first = peek();
        // The position tells the end, not `first`: `peek` also gives a zero for a zero byte within
        // the text.
        if (at_ == sql_.size()) return {TokenKind::end, "", start};
        if (first == '\'') return {TokenKind::text, quoted('\''), start};
        if (first == '"') return {TokenKind::quoted_name, quoted('"'), start};
        if (first == '[') return {TokenKind::quoted_name, quoted(']'), start};
        if (starts_word(first)) return {TokenKind::word, run_of(continues_word), start};
        // A number may begin with its point, as .5 does. A sign is not part of it: -5 is a symbol
        // and a number.
        if (is_digit(first) || (first == '.' && is_digit(peek(1)))) {
            return {TokenKind::number, run_of([](char c) { return is_digit(c) || c == '.'; }), start};
        }
        if (first == ':' && starts_word(peek(1))) {
            ++at_;
            return {TokenKind::argument, run_of(continues_word), start};
        }
        // Two characters are tried before one, so <= is not split into < and =.
        const std::string_view pair = sql_.substr(at_, 2);
        at_ += pair == "<>" || pair == "<=" || pair == ">=" || pair == "!=" ? 2 : 1;
        return {TokenKind::symbol, std::string{sql_.substr(start, at_ - start)}, start};
    }

private:
    char peek(std::size_t ahead = 0) const { return at_ + ahead < sql_.size() ? sql_[at_ + ahead] : '\0'; }

    void skip_blanks_and_comments() {
        while (true) {
            at_ = std::min(sql_.find_first_not_of(" \t\r\n", at_), sql_.size());
            if (peek() == '-' && peek(1) == '-') {
                at_ = std::min(sql_.find('\n', at_), sql_.size());
            } else if (peek() == '/' && peek(1) == '*') {
                const std::size_t end = sql_.find("*/", at_ + 2);
                if (end == std::string_view::npos) throw DatabaseError("a comment is not closed");
                at_ = end + 2;
            } else {
                return;
            }
        }
    }

    std::string run_of(bool (*belongs)(char)) {
        const std::size_t start = at_;
        while (belongs(peek())) ++at_;
        return std::string{sql_.substr(start, at_ - start)};
    }

    /// A doubled closing mark stands for itself.
    std::string quoted(char closing) {
        std::string text;
        // Starts on the opening mark and ends past the closing one. In 'it''s' the first inner
        // mark is followed by another, so the loop goes on, skips one and keeps one: it's. An
        // empty quotation ends at once with an empty text.
        for (++at_; peek() != closing || peek(1) == closing; ++at_) {
            if (peek() == '\0') throw DatabaseError("a quotation is not closed");
            if (peek() == closing) ++at_;
            text += peek();
        }
        ++at_;
        return text;
    }

    std::string_view sql_;
    std::size_t at_ = 0;
};

}  // namespace

// A quoted name or a text never matches, so [order] is not the keyword order.
bool Token::is(std::string_view word_or_symbol) const {
    return (kind == TokenKind::word || kind == TokenKind::symbol) && same_name(text, word_or_symbol);
}

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> tokens;
    Scanner scanner{sql};
    do {
        // `end` is pushed too, so the list is never empty; `TokenReader::peek` subtracts one from
        // its size.
        tokens.push_back(scanner.next());
    } while (tokens.back().kind != TokenKind::end);
    return tokens;
}

std::vector<std::string> argument_names(std::string_view sql) {
    std::vector<std::string> names;
    for (const Token& token : tokenize(sql)) {
        if (token.kind != TokenKind::argument) continue;
        // Compared and returned folded, so :Id and :ID are one argument.
        std::string name = folded(token.text);
        if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

bool only_reads(std::string_view sql) {
    // A procedure's body is a query.
    const Token first = Scanner{sql}.next();
    return first.is("select") || first.is("exec") || first.is("execute");
}

const Token& TokenReader::peek(std::size_t ahead) const {
    return tokens_[std::min(position_ + ahead, tokens_.size() - 1)];
}

const Token& TokenReader::next() {
    // Throwing here keeps `position_` from stepping past `end`.
    if (peek().kind == TokenKind::end) syntax_error();
    return tokens_[position_++];
}

bool TokenReader::accept(std::string_view word_or_symbol) {
    if (!peek().is(word_or_symbol)) return false;
    ++position_;
    return true;
}

void TokenReader::expect(std::string_view word_or_symbol) {
    if (!accept(word_or_symbol)) syntax_error();
}

bool TokenReader::at_name(std::size_t ahead) const {
    const Token& token = peek(ahead);
    // Quoting lifts the ban on reserved words.
    if (token.kind != TokenKind::word) return token.kind == TokenKind::quoted_name;
    return std::ranges::none_of(reserved_words, [&](const char* word) { return token.is(word); });
}

std::string TokenReader::name() {
    if (!at_name()) syntax_error();
    return next().text;
}

void TokenReader::syntax_error() const {
    // Reports the token at the current position, so call it before moving past the offending one.
    throw DatabaseError(peek().kind == TokenKind::end ? "the statement ends too early"
                                                      : "incorrect syntax near '" + peek().text + "'");
}

}  // namespace rt::sql
