/*
 * Implements the text functions with positions and lengths counted in GBK width, one for an ASCII
 * character and two for any other, while the bytes stay UTF-8. width_of measures and slice cuts by
 * that width; left, right, mid and pos build on them and count from 1. Null arguments are tested
 * before any number is bounded. Changes of case touch ASCII letters only.
 */
#include "host_interface/values/text.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "host_interface/values/encoding.h"

namespace rt {
namespace {

// Stands for "to the end". Sums of a few values up to this size cannot overflow 64 bits.
constexpr std::int64_t far = std::numeric_limits<std::int32_t>::max();

/// Moves past one character and gives its width in GBK.
int next_width(std::string_view utf8, std::size_t& offset) {
    return encoding::next_character(utf8, offset) < 0x80 ? 1 : 2;
}

std::int64_t width_of(std::string_view utf8) {
    std::int64_t width = 0;
    for (std::size_t offset = 0; offset < utf8.size();) width += next_width(utf8, offset);
    return width;
}

/// The characters that lie wholly between two widths from the start.
std::string_view slice(std::string_view utf8, std::int64_t from, std::int64_t to) {
    std::size_t begin = 0;
    std::int64_t width = 0;
    while (begin < utf8.size() && width < from) width += next_width(utf8, begin);
    // If `from` falls inside a wide character, the loop above has passed it, so that character is
    // left out whole.
    std::size_t end = begin;
    // `next` runs one character ahead, and `end` follows only if that character still fits below
    // `to`.
    for (std::size_t next = end; next < utf8.size() && (width += next_width(utf8, next)) <= to;) end = next;
    return utf8.substr(begin, end - begin);
}

std::int64_t bounded(Long number) {
    // A negative count becomes 0 and so selects nothing.
    return std::clamp(number.value(), std::int64_t{0}, far);
}

char to_lower(char c) {
    // Bytes above ASCII pass unchanged, so UTF-8 sequences stay whole whatever the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}  // namespace

std::partial_ordering Text::compare(const Text& other) const {
    if (utf8_ == other.utf8_) return std::partial_ordering::equivalent;
    const auto order = encoding::gbk_order(utf8_, other.utf8_);
    return order != 0 ? order : utf8_ <=> other.utf8_;  // damaged bytes all decode alike
}

Text& Text::operator+=(const Text& tail) {
    // Null absorbs: appending a null makes the whole text null.
    if (null_ || tail.null_) return *this = null;
    utf8_ += tail.utf8_;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
    return text.is_null() ? out << "null" : out << '"' << text.str() << '"';
}

Long len(const Text& text) {
    return text.is_null() ? Long{null} : Long{width_of(text.str())};
}

Text left(const Text& text, Long count) {
    return mid(text, 1, count);
}

Text right(const Text& text, Long count) {
    if (text.is_null() || count.is_null()) return null;
    // A count beyond the width makes the start negative, and slice then begins at the first
    // character.
    return slice(text.str(), width_of(text.str()) - bounded(count), far);
}

Text mid(const Text& text, Long start) {
    return mid(text, start, far);
}

Text mid(const Text& text, Long start, Long count) {
    if (text.is_null() || start.is_null() || count.is_null()) return null;
    // A start before the first position gives an empty text and does not shorten the count.
    if (start < 1) return {};
    // A start of 2 and a count of 3 select the widths from 1 to 4: one ASCII character and one
    // wide one, if they follow in that order.
    return slice(text.str(), bounded(start) - 1, bounded(start) - 1 + bounded(count));
}

Long pos(const Text& text, const Text& needle, Long start) {
    if (text.is_null() || needle.is_null() || start.is_null()) return null;
    if (needle.is_empty() || start < 1) return 0;
    const std::string_view all = text.str();
    // The length of the remaining tail turns the start from a width into a byte offset.
    const std::size_t from = all.size() - slice(all, bounded(start) - 1, far).size();
    const std::size_t found = all.find(needle.str(), from);
    // The result is a width again: behind one wide character the needle is at 3.
    return found == std::string_view::npos ? 0 : width_of(all.substr(0, found)) + 1;
}

Text trim(const Text& text) {
    return left_trim(right_trim(text));
}

Text left_trim(const Text& text) {
    if (text.is_null()) return null;
    // For a text of spaces only the search gives npos, which min turns into the size, leaving an
    // empty text.
    return text.str().substr(std::min(text.str().find_first_not_of(' '), text.str().size()));
}

Text right_trim(const Text& text) {
    if (text.is_null()) return null;
    // If nothing but spaces is found, npos + 1 wraps to 0 and the result is empty.
    return text.str().substr(0, text.str().find_last_not_of(' ') + 1);
}

bool is_blank(const Text& text) {
    return text.str().find_first_not_of(' ') == std::string::npos;
}

Text upper(const Text& text) {
    if (text.is_null()) return null;
    std::string result = text.str();
    std::ranges::transform(result, result.begin(), to_upper);
    return result;
}

Text lower(const Text& text) {
    return text.is_null() ? text : Text{folded(text.str())};
}

Text space(Long count) {
    return count.is_null() ? Text{null} : Text{std::string(bounded(count), ' ')};
}

std::string folded(std::string_view name) {
    std::string result{name};
    std::ranges::transform(result, result.begin(), to_lower);
    return result;
}

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, to_lower, to_lower);
}

}  // namespace rt
