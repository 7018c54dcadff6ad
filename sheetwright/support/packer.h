#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>

#include "host_interface/values/blob.h"
#include "host_interface/values/text.h"
#include "sheetwright/support/unicode.h"

namespace sheetwright {

/// Turns numbers into the fields of a record, least significant byte first. A letter names the field:
///
///     'c', 'C'   1 byte of a whole number      'V'   4 bytes of a whole number
///     'v'        2 bytes of a whole number     'd'   8 bytes of a double
///
/// A number too wide for its field is cut without a word, which the writers rely on, and a negative one packs
/// as two's complement. A letter that does not go with the number's type shows a message, and the field is
/// then empty for a whole number and eight zero bytes for a double.
class n_xls_subroutines_v5 {
public:
    /// The most bytes that a field takes.
    static constexpr std::size_t widest_field = sizeof(double);

    /// Writes the field at `out` and gives its end.
    static char* pack_at(char* out, char letter, std::integral auto whole) {
        const int width = letter == 'v' ? 2 : letter == 'V' ? 4 : letter == 'c' || letter == 'C' ? 1 : 0;
        if (width == 0) report_invalid(letter, "ulong");
        return put_low_bytes(out, static_cast<std::uint32_t>(whole), width);
    }
    static char* pack_at(char* out, char letter, double number) {
        if (letter != 'd') report_invalid(letter, "double");
        return put_low_bytes(out, letter == 'd' ? std::bit_cast<std::uint64_t>(number) : 0, sizeof number);
    }

    /// The field by itself.
    template <class Number>
    static rt::Blob of_pack(char letter, Number number) {
        char field[widest_field];
        return rt::Blob{std::string(field, pack_at(field, letter, number))};
    }

    /// Every line break becomes one line feed. All the carriage returns in front of a line feed belong to its
    /// break; any other is a break of its own. Null gives null.
    static rt::Text of_str2xls(const rt::Text& text);

private:
    static char* put_low_bytes(char* out, std::uint64_t bits, int count) {
        if constexpr (std::endian::native == std::endian::little) {
            // The low bytes come first in memory already, and a field of a known width is one store.
            std::memcpy(out, &bits, static_cast<std::size_t>(count));
        } else {
            for (int i = 0; i < count; ++i) out[i] = static_cast<char>(bits >> 8 * i);
        }
        return out + count;
    }
    static void report_invalid(char letter, const char* type);
};

/// The packer of BIFF8, whose texts are UTF-16LE. `n_cst_unicode` tells what the conversions do.
class n_xls_subroutines_v97 : public n_xls_subroutines_v5 {
public:
    rt::Blob to_unicode(const rt::Text& text, unsigned code_page = 0) const {
        return invo_uc.of_ansi2unicode(text, code_page);
    }
    rt::Text to_ansi(const rt::Blob& units, unsigned code_page = 0, char default_character = '?') const {
        return invo_uc.of_unicode2ansi(units, code_page, default_character);
    }

private:
    n_cst_unicode invo_uc;
};

}  // namespace sheetwright
