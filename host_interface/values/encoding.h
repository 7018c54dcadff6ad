#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

/// Conversions at the edges that need real GBK or UTF-16. They do not depend on the process's locale, never
/// fail, and are cheap enough to call for every cell.
namespace rt::encoding {

inline constexpr char32_t replacement_character = 0xFFFD;

/// Decodes the character at `offset` and moves past it. A damaged byte gives the replacement character.
char32_t next_character(std::string_view utf8, std::size_t& offset);
void append_character(std::string& utf8, char32_t character);

/// A character that GBK lacks becomes `fallback`.
std::string to_gbk(std::string_view utf8, char fallback = '?');
/// The first character of the text that GBK lacks, such as 𠮷, for a file that must refuse it rather than
/// store the fallback; 0 when GBK has them all. A damaged byte counts as the replacement character.
char32_t first_outside_gbk(std::string_view utf8);
/// A byte that is not valid GBK becomes "?".
std::string from_gbk(std::string_view gbk);

std::u16string to_utf16(std::string_view utf8);
std::string from_utf16(std::u16string_view utf16);

enum class LetterCase { exact, ignored };

/// Orders two UTF-8 texts as their GBK bytes are ordered; characters that GBK lacks come last.
std::strong_ordering gbk_order(std::string_view a, std::string_view b,
                               LetterCase letters = LetterCase::exact);
/// Bytes that order as `gbk_order` orders the texts: for sorting many rows.
std::string gbk_sort_key(std::string_view utf8, LetterCase letters = LetterCase::exact);

}  // namespace rt::encoding
