#pragma once

#include <string>
#include <string_view>

namespace rt::sql {

/// The first letter of each Chinese character's pinyin, in upper case, as texts are keyed for a search by
/// pinyin: "机油滤清器" is "JYLQQ". Latin letters are upper-cased too, and any other character stays as it
/// is. The readings are ICU's Han-Latin transliteration, which gives a character with several readings its
/// most common one.
std::string pinyin_initials(std::string_view text);

/// The statement that fills a server's table `server_pinyin` (letter, initial) with every Chinese letter and
/// its initial as `pinyin_initials` gives it, so that the server keys texts as the desk does.
std::string server_pinyin_insert();

}  // namespace rt::sql
