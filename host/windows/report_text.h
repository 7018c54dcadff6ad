#pragma once

#include <string>

#include "host_interface/values/text.h"

namespace host {

/// A text as a quoted value of the report language, for definitions that a window writes itself.
inline std::string report_quoted(const rt::Text& text) {
    const rt::Text given = text.or_empty();
    std::string written = "\"";
    for (const char c : given.str()) {
        if (c == '"' || c == '~') written += '~';
        written += c == '\n' || c == '\r' ? ' ' : c;
    }
    return written + '"';
}

}  // namespace host
