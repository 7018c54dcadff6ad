/*
 * Cuts definition text and property requests into words, values and lists, and writes text back
 * with the same tilde escapes. A scanner keeps one position that only moves forward; its callers
 * take pieces in turn, and a fault ends in a Mistake. The source decides whether // starts a
 * comment and whether line breaks inside quotes are folded.
 */
#include "platform/grid/definition/scanner.h"

#include <algorithm>
#include <charconv>

#include "host_interface/values/text.h"

namespace rt::syntax {
namespace {

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_quote(char c) {
    return c == '"' || c == '\'';
}

bool ends_word(char c) {
    return is_white(c) || is_quote(c) || c == '=' || c == '(' || c == ')' || c == ',';
}

/// What a tilde makes of the character after it; 0 when the tilde stands for itself.
char unescaped(char c) {
    switch (c) {
        case 't': return '\t';
        case 'r': return '\r';
        case 'n': return '\n';
        default: return is_quote(c) || c == '~' ? c : '\0';
    }
}

}  // namespace

std::string cited(std::string_view text) {
    return '\'' + std::string{text} + '\'';
}

bool Scanner::at_comment() const {
    return source_ == Source::definition && text_.substr(at_).starts_with("//");
}

// A comment ends at its line break, which the next round skips as white space; on the last line it
// runs to the end of the text.
void Scanner::skip_white_space() {
    while (at_ < text_.size()) {
        if (is_white(text_[at_]))
            ++at_;
        else if (at_comment())
            at_ = std::min(text_.find('\n', at_), text_.size());
        else
            break;
    }
}

bool Scanner::at_end() {
    skip_white_space();
    return at_ == text_.size();
}

bool Scanner::take(char expected) {
    if (at_end() || text_[at_] != expected) return false;
    ++at_;
    return true;
}

std::string_view Scanner::word() {
    skip_white_space();
    const std::size_t start = at_;
    while (at_ < text_.size() && !ends_word(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
}

std::string Scanner::value() {
    if (!at_end() && is_quote(text_[at_])) return quoted_text();
    std::string value = bare_value();
    if (value.empty()) throw Mistake("a value is missing");
    return value;
}

// Skips ahead first, so the answer is the line of the next piece. Only line breaks passed since
// the last call are counted.
int Scanner::line() {
    skip_white_space();
    line_ += static_cast<int>(std::count(text_.begin() + counted_, text_.begin() + at_, '\n'));
    counted_ = at_;
    return line_;
}

// Must start on the opening quote. The other kind of quote may stand inside unescaped.
std::string Scanner::quoted_text() {
    const char quote = text_[at_++];
    std::string text;
    while (at_ < text_.size()) {
        const char c = text_[at_++];
        if (c == quote) return text;
        if (c == '~' && at_ < text_.size() && unescaped(text_[at_])) {
            text += unescaped(text_[at_++]);
        } else if ((c == '\r' || c == '\n') && source_ == Source::definition) {
            while (at_ < text_.size() && is_white(text_[at_])) ++at_;
            // In a definition a line break and the indent after it become one space, and none is
            // added after a space.
            if (!text.ends_with(' ')) text += ' ';
        } else {
            text += c;
        }
    }
    throw Mistake("a quote is not closed");
}

// A blank, comma or closing parenthesis ends the value only outside parentheses, so if(a, 1) stays
// one value.
std::string Scanner::bare_value() {
    std::string value;
    int depth = 0;
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (depth == 0 && (is_white(c) || c == ')' || c == ',')) break;
        if (depth > 0 && is_quote(c)) {
            // Read as a whole, so that a parenthesis inside a string is not counted, then written
            // again in double quotes with its escapes.
            value += in_quotes(quoted_text());
        } else if (depth > 0 && at_comment()) {
            skip_white_space();
            value += ' ';
        } else {
            depth += (c == '(') - (c == ')');
            value += text_[at_++];
        }
    }
    if (depth > 0) throw Mistake("a parenthesis is not closed");
    return value;
}

// Nested lists come out flat: ((a, b), c) gives a, b, c, while (f(x), b) keeps f(x). Text without
// an opening parenthesis is one item, even when empty.
std::vector<std::string> list_items(std::string_view value) {
    if (!value.starts_with('(')) return {std::string{value}};
    std::vector<std::string> items;
    Scanner scanner{value, Scanner::Source::request};
    while (!scanner.at_end()) {
        if (!scanner.take('(') && !scanner.take(')') && !scanner.take(',')) items.push_back(scanner.value());
    }
    return items;
}

std::string escaped(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (c == '"' || c == '~') result += '~';
        result += c;
    }
    return result;
}

std::string in_quotes(std::string_view text) {
    std::string result = "\"";
    // Escaping comes first; the other way round the tilde of ~t would be doubled.
    for (const char c : escaped(text)) {
        switch (c) {
            case '\t': result += "~t"; break;
            case '\r': result += "~r"; break;
            case '\n': result += "~n"; break;
            default: result += c;
        }
    }
    return result + '"';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text must be one number: "12a", "+5", an empty text and a value too large for long
// long give nothing.
std::optional<long long> whole_number(std::string_view text) {
    text = trimmed(text);
    long long number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return number;
}

// The dot must follow head directly, so "headers.1" does not match "header". name changes only on
// a match.
bool take_prefix(std::string_view& name, std::string_view head) {
    if (name.size() <= head.size() || name[head.size()] != '.') return false;
    if (!same_name(name.substr(0, head.size()), head)) return false;
    name.remove_prefix(head.size() + 1);
    return true;
}

}  // namespace rt::syntax
