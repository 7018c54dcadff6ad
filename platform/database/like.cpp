/*
 * Matches from left to right and, on a mismatch, goes back to the latest % to let it take one more
 * character. The helpers advance the caller's byte offsets by reference, past one whole UTF-8
 * character or one pattern element at a time.
 */
#include "platform/database/like.h"

#include <optional>

#include "host_interface/values/encoding.h"

namespace rt::sql {
namespace {

char32_t next_folded(std::string_view utf8, std::size_t& offset) {
    const char32_t character = encoding::next_character(utf8, offset);
    return character >= 'a' && character <= 'z' ? character - ('a' - 'A') : character;
}

/// Tests a character against the set whose "[" has been read, and moves past the set.
bool in_set(char32_t character, std::string_view pattern, std::size_t& at) {
    const std::size_t end = pattern.find(']', at);
    // A set that is never closed matches no character.
    if (end == std::string_view::npos) return false;
    const bool negated = pattern[at] == '^';
    bool found = false;
    for (at += negated; at < end;) {
        const char32_t low = next_folded(pattern, at);
        // A hyphen makes a range only where another character follows it in the set: "[a-c]" runs
        // from A to C, but in "[a-]" the hyphen stands for itself.
        const char32_t high = at + 1 < end && pattern[at] == '-' ? next_folded(pattern, ++at) : low;
        found |= character >= low && character <= high;
    }
    at = end + 1;
    return found != negated;
}

bool matches_element(char32_t character, std::string_view pattern, std::size_t& at) {
    const char32_t element = next_folded(pattern, at);
    return element == '[' ? in_set(character, pattern, at) : element == '_' || element == character;
}

}  // namespace

bool like(std::string_view text, std::string_view pattern) {
    struct Position {
        std::size_t text = 0, pattern = 0;
    };
    // For a text of blanks only, npos + 1 wraps to 0. Trailing blanks may stay unmatched, yet the
    // pattern can still take them: "ab " fits both "ab" and "ab ".
    const std::size_t unpadded_size = text.find_last_not_of(' ') + 1;
    Position at;
    // Only the latest % ever needs to take more, so there is no recursion and no exponential case.
    std::optional<Position> after_percent;
    while (at.pattern < pattern.size() || at.text < unpadded_size) {
        if (at.pattern < pattern.size() && pattern[at.pattern] == '%') {
            ++at.pattern;
            after_percent = at;
        } else if (at.pattern == pattern.size() || at.text == text.size() ||
                   !matches_element(next_folded(text, at.text), pattern, at.pattern)) {
            // With "aab" against "%ab", the second a fails against b, so % takes the first a and
            // matching resumes after it.
            if (!after_percent || after_percent->text == text.size()) return false;
            encoding::next_character(text, after_percent->text);
            at = *after_percent;
        }
    }
    return true;
}

}  // namespace rt::sql
