// The half of n_dwr_string that tests, trims, filters and pads.

#include <algorithm>

#include "host_interface/values/encoding.h"
#include "sheetwright/support/string_service.h"

namespace sheetwright {
namespace {

using namespace rt;

/// A class of bytes. Each is ASCII only, so it can judge UTF-8 as well as GBK.
using ByteClass = bool (*)(char);

bool one_of(std::string_view members, char byte) {
    // The view of a literal ends before its closing zero, so a zero byte belongs to no such class.
    return members.find(byte) != std::string_view::npos;
}

// clang-format off
bool letter(char c)       { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool digit(char c)        { return c >= '0' && c <= '9'; }
bool alphanumeric(char c) { return letter(c) || digit(c); }
bool blank(char c)        { return c == ' '; }
bool whitespace(char c)   { return blank(c) || (c >= '\b' && c <= '\r'); }
// Bytes from 0x80 up fail whether char is signed, where they lie below the space, or unsigned,
// where they lie above the tilde.
bool printable(char c)    { return c >= ' ' && c <= '~'; }
bool symbol(char c)       { return printable(c) && !blank(c) && !alphanumeric(c); }
bool punctuation(char c)  { return one_of("!\"',.:;?", c); }
bool arithmetic(char c)   { return one_of("()*+-/^", c); }
bool comparison(char c)   { return one_of("<=>", c); }
// clang-format on

Boolean consists_of(const Text& source, ByteClass accepted) {
    if (source.is_null()) return null;
    // all_of is true for an empty range, so the empty text has to be ruled out first.
    return !source.is_empty() && std::ranges::all_of(source.str(), accepted);
}

/// A character that GBK lacks becomes one unprintable byte.
std::string gbk_bytes(std::string_view utf8) {
    return encoding::to_gbk(utf8, '\x7F');
}

enum class Side { left, right };

/// Goes by characters, so that whatever lies behind the first byte that stays is never converted.
Text trimmed(const Text& source, Side side, Boolean spaces, Boolean unprintable) {
    if (source.is_null() || spaces.is_null() || unprintable.is_null()) return null;
    if (!unprintable) return !spaces ? source : side == Side::left ? left_trim(source) : right_trim(source);

    const std::string& utf8 = source.str();
    // Only the right side moves this on. It marks the end of the last character that stays, so
    // unprintable bytes further inside survive; it remains 0 when nothing stays, which gives the
    // empty text for either side.
    std::size_t kept_end = 0;
    for (std::size_t end = 0; end < utf8.size();) {
        const std::size_t begin = end;
        encoding::next_character(utf8, end);
        // A lead byte is never printable, so a character's last byte decides.
        const char last = gbk_bytes(utf8.substr(begin, end - begin)).back();
        // Without `spaces`, a space counts as printable and ends the trim, even if unprintable
        // bytes lie behind it.
        if (!printable(last) || (spaces && blank(last))) continue;
        // Of a two-byte character only the second byte is left here, since its lead byte was
        // trimmed: GBK 0x81 0x40 at the start leaves "@".
        if (side == Side::left) return last + utf8.substr(end);
        kept_end = end;
    }
    return utf8.substr(0, kept_end);
}

/// What the endlessly repeated pattern holds in the `width` positions behind the first `skipped`.
Text pattern_stretch(const Text& pattern, Long skipped, Long width) {
    // The pattern must not be empty, or the remainder below divides by zero; padded sees to that.
    const Long period = len(pattern);
    // Keeps the pattern in step with position 1 of the result. For "wxyz" widened to 9 with "abc",
    // 4 bytes are skipped, the phase is 1, and the 5 bytes from position 2 of "abcabc" are
    // "bcabc".
    const Long phase = skipped.value() % period.value();
    Text repeated;
    for (Long covered = 0; covered < phase + width; covered += period) repeated += pattern;

    // When the phase falls inside a two-byte character, left() comes out one byte short, and a
    // space takes the place of the half that is lost.
    const Text cut_character = space(phase - len(left(repeated, phase)));
    const Text stretch = cut_character + mid(repeated, phase + 1, width);
    // The far end can cut a character as well; spaces bring the stretch to its full width.
    return stretch + space(width - len(stretch));
}

Text padded(const Text& source, Side side, Long length, const Text& pattern) {
    const Long missing = length - len(source);
    // A null length counts as nothing missing, so the source comes back as it is, as it does when
    // it is already long enough.
    if (missing.or_zero() <= 0 || pattern.is_empty()) return source;
    // Padding on the left starts at position 1 and skips nothing; on the right it starts behind
    // the source. "7" widened to 4 with "ab" gives "aba7" or "7bab".
    return side == Side::left ? pattern_stretch(pattern, 0, missing) + source
                              : source + pattern_stretch(pattern, len(source), missing);
}

}  // namespace

// clang-format off
Boolean n_dwr_string::of_isalpha(const Text& source)              { return consists_of(source, letter); }
Boolean n_dwr_string::of_isalphanum(const Text& source)           { return consists_of(source, alphanumeric); }
Boolean n_dwr_string::of_isarithmeticoperator(const Text& source) { return consists_of(source, arithmetic); }
Boolean n_dwr_string::of_iscomparisonoperator(const Text& source) { return consists_of(source, comparison); }
Boolean n_dwr_string::of_isformat(const Text& source)             { return consists_of(source, symbol); }
Boolean n_dwr_string::of_isnum(const Text& source)                { return consists_of(source, digit); }
Boolean n_dwr_string::of_isprintable(const Text& source)          { return consists_of(source, printable); }
Boolean n_dwr_string::of_ispunctuation(const Text& source)        { return consists_of(source, punctuation); }
Boolean n_dwr_string::of_isspace(const Text& source)              { return consists_of(source, blank); }
Boolean n_dwr_string::of_iswhitespace(const Text& source)         { return consists_of(source, whitespace); }
// clang-format on

Boolean n_dwr_string::of_islower(const Text& source) {
    if (source.is_null()) return null;
    // Bytes without a case equal themselves, so "12" is true here and in of_isupper.
    return source == lower(source);
}

Boolean n_dwr_string::of_isupper(const Text& source) {
    if (source.is_null()) return null;
    return source == upper(source);
}

Text n_dwr_string::of_lefttrim(const Text& source, Boolean spaces, Boolean unprintable) {
    return trimmed(source, Side::left, spaces, unprintable);
}

Text n_dwr_string::of_righttrim(const Text& source, Boolean spaces, Boolean unprintable) {
    return trimmed(source, Side::right, spaces, unprintable);
}

Text n_dwr_string::of_trim(const Text& source, Boolean spaces, Boolean unprintable) {
    // A null from the first trim, whether due to the source or a flag, passes through the second
    // as null.
    return of_righttrim(of_lefttrim(source, spaces, unprintable), spaces, unprintable);
}

Text n_dwr_string::of_removenonprint(const Text& source) {
    if (source.is_null()) return null;
    std::string bytes = gbk_bytes(source.str());
    std::erase_if(bytes, [](char byte) { return !printable(byte); });
    // What is left is plain ASCII, which reads the same in GBK and UTF-8, so nothing is converted
    // back.
    return bytes;
}

Text n_dwr_string::of_removewhitespace(const Text& source) {
    if (source.is_null()) return null;
    std::string utf8 = source.str();
    // Works on the UTF-8 directly: bytes of a longer character are all 0x80 or above, so none is
    // taken for whitespace.
    std::erase_if(utf8, whitespace);
    return utf8;
}

Text n_dwr_string::of_remove_last_spaces_and_empty_rows(const Text& source) {
    std::vector<Text> rows;
    // For a null or blank source this leaves `rows` empty, and the loops below then do nothing.
    of_parsetoarray(source, "\r\n", rows);
    while (!rows.empty() && is_blank(rows.back())) rows.pop_back();

    Text result;
    for (const Text& row : rows) {
        // Compares addresses, not contents, so an empty first row still gets its line break:
        // "\r\nA " gives "\r\nA".
        if (&row != &rows.front()) result += "\r\n";
        result += right_trim(row);
    }
    return result;
}

Text n_dwr_string::of_padleft(const Text& source, Long length) {
    // Tested here because the overload with a pattern would answer a null length with the source
    // instead of null.
    return length.is_null() ? null : of_padleft(source, length, " ");
}

Text n_dwr_string::of_padright(const Text& source, Long length) {
    return length.is_null() ? null : of_padright(source, length, " ");
}

Text n_dwr_string::of_padleft(const Text& source, Long length, const Text& pattern) {
    return padded(source, Side::left, length, pattern);
}

Text n_dwr_string::of_padright(const Text& source, Long length, const Text& pattern) {
    return padded(source, Side::right, length, pattern);
}

}  // namespace sheetwright
