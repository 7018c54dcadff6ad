#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt::sql {

enum class TokenKind { word, quoted_name, text, number, argument, symbol, end };

struct Token {
    TokenKind kind = TokenKind::end;
    /// Without quotes, escapes or the colon.
    std::string text;
    std::size_t offset = 0;

    /// Whether it is this keyword, in any case, or this symbol.
    bool is(std::string_view word_or_symbol) const;
};

/// Drops blanks and comments; the last token is `end`. Throws `DatabaseError` for a quote that is not closed.
std::vector<Token> tokenize(std::string_view sql);

/// The distinct `:names` in the order of their first appearance.
std::vector<std::string> argument_names(std::string_view sql);
bool only_reads(std::string_view sql);

/// A position in a statement's tokens. Whatever does not find what it needs throws `DatabaseError`.
class TokenReader {
public:
    explicit TokenReader(std::string_view sql) : tokens_(tokenize(sql)) {}

    const Token& peek(std::size_t ahead = 0) const;
    const Token& next();
    /// Moves on if the next token is this keyword or symbol.
    bool accept(std::string_view word_or_symbol);
    void expect(std::string_view word_or_symbol);

    /// Whether a table, column or alias could stand here.
    bool at_name(std::size_t ahead = 0) const;
    std::string name();

    std::size_t position() const { return position_; }
    void seek(std::size_t position) { position_ = position; }

    [[noreturn]] void syntax_error() const;

private:
    std::vector<Token> tokens_;
    std::size_t position_ = 0;
};

}  // namespace rt::sql
