/*
 * Converts between UTF-8, GBK and UTF-16 and orders UTF-8 texts by their GBK codes. Each pass over
 * UTF-8 uses next_character, which moves on by at least one byte and turns damage into the
 * replacement character, so the loops end on any input. GBK lookups go through two tables that
 * gbk_tables fills on first use and that stay constant afterwards. The tables are not filled for
 * ASCII codes, so callers deal with those first.
 */
#include "host_interface/values/encoding.h"

#include <iconv.h>

#include <array>
#include <cstdint>

#include "host_interface/values/fault.h"

namespace rt::encoding {
namespace {

/// GBK in both directions, asked from iconv once. 0 marks a code or character that the other side lacks.
struct GbkTables {
    // Both arrays span all 16-bit values, so a two-byte code or a UTF-16 unit needs no bounds
    // check as an index.
    std::array<std::uint16_t, 0x10000> code_of{};
    std::array<char16_t, 0x10000> character_of{};

    GbkTables() {
        // The BE form fixes the byte order and writes no byte order mark, so two output bytes are
        // exactly one unit on any machine.
        iconv_t converter = iconv_open("UTF-16BE", "GBK");
        if (reinterpret_cast<std::intptr_t>(converter) == -1)
            throw Fault("the C library has no GBK converter");
        add(converter, 0x80);  // the euro sign, the only single byte above ASCII
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            // The ranges also cover pairs that are no GBK code; add leaves those at 0.
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) add(converter, lead << 8 | trail);
        }
        iconv_close(converter);
    }

    void add(iconv_t converter, unsigned code) {
        std::array<char, 2> input{static_cast<char>(code >> 8), static_cast<char>(code)};
        std::array<unsigned char, 2> output{};
        std::size_t input_left = code > 0xFF ? 2 : 1, output_left = output.size();
        // A single byte sits in the second element of `input`, so reading starts there.
        char* in = input.data() + input.size() - input_left;
        char* out = reinterpret_cast<char*>(output.data());
        iconv(converter, &in, &input_left, &out, &output_left);
        // The counts replace iconv's return value: only a code used up entirely and giving exactly
        // one 16-bit unit is entered.
        if (input_left != 0 || output_left != 0) return;
        const auto character = static_cast<char16_t>(output[0] << 8 | output[1]);
        character_of[code] = character;
        // If two codes give the same character, the one added later, which is the higher, wins.
        code_of[character] = static_cast<std::uint16_t>(code);
    }
};

const GbkTables& gbk_tables() {
    // Built on the first call, once even with several threads. If the constructor throws, the next
    // call tries again.
    static const GbkTables tables;
    return tables;
}

/// The code of a character above ASCII, or 0.
unsigned gbk_code(char32_t character) {
    return character <= 0xFFFF ? gbk_tables().code_of[character] : 0;
}

/// Takes the next character and gives its place in the order.
std::uint32_t next_weight(std::string_view utf8, std::size_t& offset, LetterCase letters) {
    const char32_t character = next_character(utf8, offset);
    if (character < 0x80) {
        // Folds to upper case, so with case ignored "a" sorts before "_", which lies between the
        // two alphabets.
        const bool fold = letters == LetterCase::ignored && character >= 'a' && character <= 'z';
        return fold ? character - ('a' - 'A') : character;
    }
    const unsigned code = gbk_code(character);
    // Characters outside GBK sort after all codes, among themselves by code point.
    return code ? code : 0xFF000000 | character;
}

bool is_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

}  // namespace

// Needs `offset` to be inside the text. On damage only the first byte is consumed, so the bytes
// after it are read afresh and a valid character among them survives.
char32_t next_character(std::string_view utf8, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(utf8[offset++]);
    if (lead < 0x80) return lead;

    const std::size_t trails = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Leads below 0xC2 are stray trail bytes or overlong two-byte forms.
    if (lead < 0xC2 || lead > 0xF4 || offset + trails > utf8.size()) return replacement_character;
    char32_t character = lead & (0x3F >> trails);
    for (std::size_t i = 0; i < trails; ++i) {
        const auto trail = static_cast<unsigned char>(utf8[offset + i]);
        if ((trail & 0xC0) != 0x80) return replacement_character;
        character = character << 6 | (trail & 0x3F);
    }
    constexpr std::array<char32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as E0 80 80 for zero, and values that are no character.
    if (character < smallest[trails] || character > 0x10FFFF || is_surrogate(character)) {
        return replacement_character;
    }
    offset += trails;
    return character;
}

void append_character(std::string& utf8, char32_t character) {
    if (character < 0x80) return utf8.push_back(static_cast<char>(character));
    const int trails = character >= 0x10000 ? 3 : character >= 0x800 ? 2 : 1;
    // The low byte of the shifted constant is the lead mark: C0, E0 or F0 for one, two or three
    // trails. U+20AC becomes E2 82 AC.
    utf8 += static_cast<char>(0xFF80 >> trails | character >> 6 * trails);
    for (int i = trails - 1; i >= 0; --i) utf8 += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

std::string to_gbk(std::string_view utf8, char fallback) {
    std::string gbk;
    gbk.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t character = next_character(utf8, offset);
        const unsigned code = character < 0x80 ? character : gbk_code(character);
        if (code > 0xFF) gbk += static_cast<char>(code >> 8);
        // Code 0 means missing except for the zero character itself, which is kept.
        gbk += code == 0 && character != 0 ? fallback : static_cast<char>(code);
    }
    return gbk;
}

char32_t first_outside_gbk(std::string_view utf8) {
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t character = next_character(utf8, offset);
        if (character >= 0x80 && gbk_code(character) == 0) return character;
    }
    return 0;
}

std::string from_gbk(std::string_view gbk) {
    std::string utf8;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x80) {
            utf8 += gbk[i];
            continue;
        }
        const auto& characters = gbk_tables().character_of;
        // A lead byte at the very end has no partner and counts as having no pair.
        const char16_t pair = i + 1 < gbk.size() ? characters[lead << 8 | (gbk[i + 1] & 0xFF)] : 0;
        // The second byte is consumed only if the pair exists; otherwise it is read again as a
        // character of its own.
        if (pair) ++i;
        append_character(utf8, pair ? pair : characters[lead] ? characters[lead] : u'?');
    }
    return utf8;
}

std::u16string to_utf16(std::string_view utf8) {
    std::u16string utf16;
    utf16.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        const char32_t character = next_character(utf8, offset);
        if (character < 0x10000) {
            utf16 += static_cast<char16_t>(character);
        } else {
            utf16 += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            // Subtracting 0x10000 leaves the low ten bits alone, so they are taken directly:
            // U+1F600 becomes D83D DE00.
            utf16 += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return utf16;
}

std::string from_utf16(std::u16string_view utf16) {
    std::string utf8;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t character = utf16[i];
        if ((character & 0xFC00) == 0xD800 && i + 1 < utf16.size() && (utf16[i + 1] & 0xFC00) == 0xDC00) {
            character = 0x10000 + ((character & 0x3FF) << 10 | (utf16[++i] & 0x3FF));
        }
        // Pairs are already joined here, so a surrogate that is left stands alone.
        append_character(utf8, is_surrogate(character) ? replacement_character : character);
    }
    return utf8;
}

std::strong_ordering gbk_order(std::string_view a, std::string_view b, LetterCase letters) {
    std::size_t in_a = 0, in_b = 0;
    while (in_a < a.size() && in_b < b.size()) {
        const auto order = next_weight(a, in_a, letters) <=> next_weight(b, in_b, letters);
        if (order != 0) return order;
    }
    // When all shared characters are equal, the text that has ended comes first.
    return (in_a < a.size()) <=> (in_b < b.size());
}

// Comparing two keys as unsigned bytes gives the same result as gbk_order. Weights take one, two
// or four bytes, and the first byte tells which, so a shorter weight cannot be mistaken for part
// of a longer one.
std::string gbk_sort_key(std::string_view utf8, LetterCase letters) {
    std::string key;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const std::uint32_t weight = next_weight(utf8, offset, letters);
        for (int shift = weight > 0xFFFF ? 24 : weight > 0xFF ? 8 : 0; shift >= 0; shift -= 8) {
            key += static_cast<char>(weight >> shift);
        }
    }
    return key;
}

}  // namespace rt::encoding
