/*
 * Turns text into search keys by replacing each Han character with the first letter of its ICU
 * romanization and upper-casing ASCII letters. The SQL that fills the server's table takes its
 * initials from the same function, so keys made on either side agree.
 */
#include "platform/database/pinyin.h"

#include <unicode/translit.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <memory>

#include "host_interface/database/connection.h"

namespace rt::sql {
namespace {

const icu::Transliterator& romanizer() {
    // Made once: reading ICU's rules takes milliseconds. A transliterator is not safe to share between
    // threads, and each desk's database lives on one.
    thread_local const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made{
            icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status)};
        // Throwing leaves the thread's transliterator uninitialized, so the next call on this
        // thread tries to make it again.
        if (U_FAILURE(status) || !made)
            throw DatabaseError(std::string{"the pinyin transliteration is missing: "} + u_errorName(status));
        return made;
    }();
    return *transliterator;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Nothing for a character that ICU cannot romanize.
std::string initial_of(UChar32 character) {
    // The transliteration rewrites the string in place, with accents already reduced to ASCII: 中
    // becomes "zhong", whose first letter gives "Z".
    icu::UnicodeString reading{character};
    romanizer().transliterate(reading);
    for (int i = 0; i < reading.length(); ++i) {
        const char16_t c = reading.charAt(i);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return {upper(static_cast<char>(c))};
    }
    return {};
}

/// The letters of Chinese texts, for `server_pinyin_insert`.
constexpr std::pair<char32_t, char32_t> han_letters[] = {
    {0x3007, 0x3007}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};

// Writes only the three- and four-byte forms, so the character must be at least 0x800, as all of
// `han_letters` is. 0x4E00 becomes the bytes E4 B8 80.
std::string utf8(char32_t character) {
    std::string bytes;
    if (character < 0x10000) {
        bytes += static_cast<char>(0xE0 | character >> 12);
    } else {
        bytes += static_cast<char>(0xF0 | character >> 18);
        bytes += static_cast<char>(0x80 | (character >> 12 & 0x3F));
    }
    bytes += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    bytes += static_cast<char>(0x80 | (character & 0x3F));
    return bytes;
}

}  // namespace

std::string pinyin_initials(std::string_view text) {
    std::string initials;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto size = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < size;) {
        const std::int32_t start = at;
        UChar32 character = 0;
        // Moves `at` past the character, and gives a negative value for malformed UTF-8, which
        // must be ruled out before the script is looked up.
        U8_NEXT(bytes, at, size, character);
        UErrorCode status = U_ZERO_ERROR;
        if (character >= 0 && uscript_getScript(character, &status) == USCRIPT_HAN && U_SUCCESS(status)) {
            initials += initial_of(character);
        } else {
            // Copies the original bytes from `start`, so malformed input passes through unchanged.
            // Upper-casing bytewise is harmless to multi-byte characters, whose bytes all lie
            // outside ASCII. "a机1" gives "AJ1".
            for (std::int32_t i = start; i < at; ++i) initials += upper(text[static_cast<std::size_t>(i)]);
        }
    }
    return initials;
}

std::string server_pinyin_insert() {
    std::string rows;
    for (const auto& [first, last] : han_letters) {
        // The ranges include their last character. A code point in them that ICU does not class as
        // Han gets itself as its initial, and one without a reading gets an empty initial. Neither
        // can hold a quote, so the values need no escaping.
        for (char32_t character = first; character <= last; ++character) {
            const std::string letter = utf8(character);
            const std::string initial = pinyin_initials(letter);
            rows += (rows.empty() ? "('" : ", ('") + letter + "', '" + initial + "')";
        }
    }
    return "insert into server_pinyin (letter, initial) values " + rows;
}

}  // namespace rt::sql
