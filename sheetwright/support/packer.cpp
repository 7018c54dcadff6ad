/*
 * Normalises line breaks and reports letters that do not fit a number's type.
 */
#include "sheetwright/support/packer.h"

#include <algorithm>

#include "host_interface/windows/message_box.h"

namespace sheetwright {

using namespace rt;

Text n_xls_subroutines_v5::of_str2xls(const Text& text) {
    if (text.str().find('\r') == std::string::npos) return text;

    std::string result;
    result.reserve(text.str().size());
    for (const char byte : text.str()) {
        while (byte == '\n' && result.ends_with('\r')) result.pop_back();
        result += byte;
    }
    // Waits until the loop is done, which needs to recognise carriage returns: "a\r\r\nb\rc" is
    // "a\nb\rc" by now and becomes "a\nb\nc".
    std::ranges::replace(result, '\r', '\n');
    return result;
}

void n_xls_subroutines_v5::report_invalid(char letter, const char* type) {
    // Only informs: pack_at goes on afterwards and still returns a field's end.
    message_box("Error", std::string{"Invalid argument type in of_pack('"} + letter + "', " + type + ")");
}

}  // namespace sheetwright
