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

    const std::u16string units = encoding::to_utf16(text.str());
    std::string bytes(2 * units.size(), '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<char>(units[i]);
        bytes[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }
    return Blob{std::move(bytes)};
}

Text n_cst_unicode::of_unicode2ansi(const Blob& units, unsigned code_page, char default_character) {
    if (units.is_null()) return null;
    if (!is_gbk(code_page)) return {};

    // Unit by unit, without joining surrogates: GBK has no character that needs a pair.
    const std::string& bytes = units.bytes();
    std::string utf8;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>((bytes[i] & 0xFF) | (bytes[i + 1] & 0xFF) << 8);
        utf8 += encoding::from_utf16({&unit, 1});
    }
    return encoding::from_gbk(encoding::to_gbk(utf8, default_character));
}

}  // namespace sheetwright
