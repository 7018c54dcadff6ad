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
    icu::UnicodeString reading{character};
    romanizer().transliterate(reading);
    for (int i = 0; i < reading.length(); ++i) {
        const char16_t c = reading.charAt(i);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return {upper(static_cast<char>(c))};
    }
    return {};
}

}  // namespace

std::string pinyin_initials(std::string_view text) {
    std::string initials;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto size = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < size;) {
        const std::int32_t start = at;
        UChar32 character = 0;
        U8_NEXT(bytes, at, size, character);
        UErrorCode status = U_ZERO_ERROR;
        if (character >= 0 && uscript_getScript(character, &status) == USCRIPT_HAN && U_SUCCESS(status)) {
            initials += initial_of(character);
        } else {
            for (std::int32_t i = start; i < at; ++i) initials += upper(text[static_cast<std::size_t>(i)]);
        }
    }
    return initials;
}

}  // namespace rt::sql
