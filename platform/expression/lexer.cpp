/*
 * Cuts the text of an expression into tokens in one pass from left to right. tokenize asks a Lexer
 * for tokens until the end token comes; next skips blanks, and read picks the kind from the first
 * characters. start_ and at_ enclose the current token, so a reader first moves at_ and then takes
 * the piece through written. An attempt that fails puts at_ back, so the next one tries from the
 * same place.
 */
#include "platform/expression/lexer.h"

#include <charconv>

#include "platform/expression/expression.h"
#include "platform/values/ascii.h"

namespace rt::expression {
namespace {

/// Every character outside ASCII counts as a letter: columns may have Chinese names.
bool is_letter(char c) {
    // The high bit is set in every byte of a multibyte UTF-8 character, so such a name is taken
    // whole, whether char is signed or not.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#' || c == '$' || (c & 0x80);
}

char unescaped(char c) {
    switch (c) {
        case 't': return '\t';
        case 'r': return '\r';
        case 'n': return '\n';
        default: return c;
    }
}

template <class T>
std::optional<T> machine_number(std::string_view digits) {
    // Gives nullopt unless all of the digits are used: read as an integer, 1.5 stops at the point,
    // and a number too big for T sets the error.
    T number{};
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
    return error == std::errc{} && end == digits.end() ? std::optional{number} : std::nullopt;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    Token next() {
        skip_any_of(" \t\r\n");
        // Kept apart because read moves start_ past a leading colon: the offset points at the
        // colon, while the text begins after it.
        const std::size_t offset = start_ = at_;
        Token token = read();
        token.offset = offset;
        return token;
    }

private:
    Token read() {
        if (at_ == text_.size()) return {};
        // A retrieval argument may be written as in the SELECT.
        if (peek() == ':' && is_letter(peek(1))) start_ = ++at_;
        if (is_letter(peek())) return name();
        if (peek() == '\'' || peek() == '"') return constant(quoted_text());
        if (is_digit(peek()) || (peek() == '.' && is_digit(peek(1)))) return constant(number_or_moment());
        return symbol();
    }

    // Past the end this gives a zero character, which is in none of the sets passed to
    // take_one_of, so the skipping loops stop there without a check of their own.
    char peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
    std::string written() const { return std::string{text_.substr(start_, at_ - start_)}; }

    bool take_one_of(std::string_view characters) {
        if (characters.find(peek()) == std::string_view::npos) return false;
        ++at_;
        return true;
    }

    std::size_t skip_any_of(std::string_view characters) {
        std::size_t count = 0;
        while (take_one_of(characters)) ++count;
        return count;
    }

    std::size_t skip_digits() { return skip_any_of("0123456789"); }

    /// Moves past what `matches` reads, or stays where it is.
    template <class F>
    bool attempt(F matches) {
        const std::size_t from = at_;
        if (matches()) return true;
        at_ = from;
        return false;
    }

    bool take_date() {
        return attempt([&] {
            // 2024-3 has no second hyphen, so at_ goes back and the text becomes three tokens:
            // 2024, - and 3.
            return skip_digits() == 4 && take_one_of("-") && skip_digits() && take_one_of("-") &&
                   skip_digits();
        });
    }

    bool take_time() {
        return attempt([&] {
            // The blanks belong to the attempt: when no time follows a date, they are given back
            // and stay out of its text.
            skip_any_of(" ");
            return skip_digits() && take_one_of(":") && skip_any_of("0123456789:.");
        });
    }

    bool take_exponent() {
        return attempt([&] {
            if (!take_one_of("eE")) return false;
            take_one_of("+-");
            return skip_digits() > 0;
        });
    }

    Token name() {
        while (is_letter(peek()) || is_digit(peek())) ++at_;
        return {Token::Kind::name, folded(written())};
    }

    Token constant(Value value) const { return {Token::Kind::constant, written(), std::move(value)}; }

    Token symbol() {
        if (take_one_of("<")) {
            take_one_of("=>");
        } else if (take_one_of(">")) {
            take_one_of("=");
        } else if (!take_one_of("=+-*/^(),[]")) {
            throw Error("不能识别的字符“" + std::string{peek()} + "”");
        }
        return {Token::Kind::symbol, written()};
    }

    Value quoted_text() {
        const char quote = text_[at_++];
        std::string content;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == quote) return content;
            // ~' gives ', ~~ gives ~ and ~n a line feed. A ~ at the very end of the text has
            // nothing to escape and is kept, but the missing quote then throws.
            content += c == '~' && at_ < text_.size() ? unescaped(text_[at_++]) : c;
        }
        throw Error("文字" + written() + "缺少结束的引号");
    }

    template <class T>
    Value checked(const std::optional<T>& parsed, const std::string& kind) const {
        if (!parsed) throw Error("“" + written() + "”不是有效的" + kind);
        return *parsed;
    }

    /// 2024-03-05 is a date, not a subtraction.
    Value number_or_moment() {
        if (take_date()) {
            return take_time() ? checked(DateTime::parse(written()), "日期时间")
                               : checked(Date::parse(written()), "日期");
        }
        if (take_time()) return checked(Time::parse(written()), "时间");
        skip_digits();
        if (take_one_of(".")) skip_digits();
        if (take_exponent()) return checked(machine_number<double>(written()), "数字");
        // 12 becomes an integer; 1.5 and whole numbers beyond 64 bits fail here and go on to
        // Decimal. Dates and times had to be tried first, since their leading digits would pass as
        // a number.
        if (const auto whole = machine_number<std::int64_t>(written())) return *whole;
        return checked(Decimal::parse(written()), "数字");
    }

    std::string_view text_;
    std::size_t start_ = 0;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
    Lexer lexer{text};
    std::vector<Token> tokens;
    // Each pass uses up characters, throws or yields the end token, so the loop finishes and the
    // list is never empty.
    do {
        tokens.push_back(lexer.next());
    } while (tokens.back().kind != Token::Kind::end);
    return tokens;
}

}  // namespace rt::expression
