/*
 * Converts texts, held as UTF-8, to blobs of UTF-16 with the low byte first, and back. Both
 * directions pass null through and give a default-made result for a code page that is_gbk refuses.
 * The way back goes through GBK, which limits what the text can hold.
 */
#include "sheetwright/support/unicode.h"

#include "host_interface/values/encoding.h"

namespace sheetwright {
namespace {

using namespace rt;

bool is_gbk(unsigned code_page) {
    return code_page == 0 || code_page == 936;
}

}  // namespace

Blob n_cst_unicode::of_ansi2unicode(const Text& text, unsigned code_page) {
    if (text.is_null()) return null;
    if (!is_gbk(code_page)) return {};

    std::string bytes;
    convert_into(bytes, text.str());
    return Blob{std::move(bytes)};
}

void n_cst_unicode::convert_into(std::string& bytes, std::string_view utf8) {
    bytes.resize(2 * utf8.size());  // no character has more units than it has bytes
    char* out = bytes.data();
    // Does not check for room: it relies on the resize above, and the last resize cuts off what
    // was not used.
    const auto put = [&out](char16_t unit) {
        *out++ = static_cast<char>(unit);
        *out++ = static_cast<char>(unit >> 8);
    };
    for (std::size_t offset = 0; offset < utf8.size();) {
        const std::size_t start = offset;
        const auto lead = static_cast<unsigned char>(utf8[offset]);
        if (lead < 0x80) {
            put(lead);
            ++offset;
            continue;
        }
        // Chinese takes three bytes a character: those are read here, and anything unusual the long way.
        if ((lead & 0xF0) == 0xE0 && offset + 3 <= utf8.size()) {
            const auto second = static_cast<unsigned char>(utf8[offset + 1]);
            const auto third = static_cast<unsigned char>(utf8[offset + 2]);
            // The bytes E4 B8 AD give 0x4000, 0xE00 and 0x2D, together 0x4E2D.
            const char32_t unit = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
            const bool is_surrogate = unit >= 0xD800 && unit <= 0xDFFF;
            // Overlong forms (below 0x800), surrogates and bad trailing bytes fall through with
            // `offset` unmoved, so next_character decides on them.
            if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80 && unit >= 0x800 && !is_surrogate) {
                put(static_cast<char16_t>(unit));
                offset += 3;
                continue;
            }
        }
        const char32_t character = encoding::next_character(utf8, offset);
        if (character <= 0xFFFF) {
            put(static_cast<char16_t>(character));
        } else {
            // Characters above 0xFFFF take two units; next_character has moved `offset`, so the
            // slice is exactly this character.
            for (const char16_t unit : encoding::to_utf16(utf8.substr(start, offset - start))) put(unit);
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

Text n_cst_unicode::of_unicode2ansi(const Blob& units, unsigned code_page, char default_character) {
    if (units.is_null()) return null;
    if (!is_gbk(code_page)) return {};

    // Unit by unit, without joining surrogates: GBK has no character that needs a pair.
    const std::string& bytes = units.bytes();
    std::string utf8;
    // A single byte left at the end is ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>((bytes[i] & 0xFF) | (bytes[i + 1] & 0xFF) << 8);
        utf8 += encoding::from_utf16({&unit, 1});
    }
    // Going to GBK and back puts the default character in place of whatever GBK lacks.
    return encoding::from_gbk(encoding::to_gbk(utf8, default_character));
}

}  // namespace sheetwright
