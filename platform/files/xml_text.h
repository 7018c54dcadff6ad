#pragma once

#include <string>
#include <string_view>

namespace rt {

/// The text as an XML element's text or an attribute's value: "&", "<", ">" and '"' escaped, and the control
/// characters that XML 1.0 has no place for, all but the tab, left out.
std::string xml_escaped(std::string_view text);

}  // namespace rt
