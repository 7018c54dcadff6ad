#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The words and values that definitions, Describe and Modify have in common.

namespace rt::syntax {

/// What is wrong with a definition or a request. The line is 0 until someone who knows it fills it in.
struct Mistake : std::runtime_error {
    explicit Mistake(const std::string& reason, int line = 0) : std::runtime_error(reason), line(line) {}
    int line;
};

/// The text in single quotes, for naming it in a Mistake.
std::string cited(std::string_view text);

class Scanner {
public:
    /// A definition has comments, and a line break inside its quotes reads as one blank.
    enum class Source { definition, request };

    Scanner(std::string_view text, Source source) : text_(text), source_(source) {}

    // Each of these first skips white space.

    bool at_end();
    /// Takes the character if it comes next.
    bool take(char expected);
    /// Up to white space or punctuation; empty when there is no word.
    std::string_view word();
    /// A quoted text with its escapes undone, or a bare value, which may hold balanced parentheses. Throws
    /// Mistake when it is missing or not closed.
    std::string value();
    /// The line of what comes next.
    int line();

private:
    void skip_white_space();
    bool at_comment() const;
    std::string quoted_text();
    std::string bare_value();

    std::string_view text_;
    Source source_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    int line_ = 1;
};

/// The values in a list such as `(("a", string), b)`, flattened. Anything else is a list of one.
std::vector<std::string> list_items(std::string_view value);

/// With a tilde before each double quote and tilde.
std::string escaped(std::string_view text);
/// On one line and in double quotes, so that `Scanner::value` gives the text back.
std::string in_quotes(std::string_view text);

std::string_view trimmed(std::string_view text);
/// Nothing unless the whole text is a whole number.
std::optional<long long> whole_number(std::string_view text);
/// Removes "head." from the start of a dotted name, in any case. False, and no change, when it is not there.
bool take_prefix(std::string_view& name, std::string_view head);

}  // namespace rt::syntax
