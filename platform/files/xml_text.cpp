/*
 * Decodes one character at a time and builds the escaped copy; `next_character` itself moves
 * `offset` on, so the loop has no step, and line breaks fall out with the other control
 * characters.
 */
#include "platform/files/xml_text.h"

#include "host_interface/values/encoding.h"

namespace rt {

std::string xml_escaped(std::string_view text) {
    std::string out;
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t c = encoding::next_character(text, offset);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if ((c >= 0x20 && c < 0xFFFE) || c > 0xFFFF || c == '\t') encoding::append_character(out, c);
        }
    }
    return out;
}

}  // namespace rt
