#pragma once

#include <string>
#include <string_view>

namespace rt {

/// The text as an XML element's text or an attribute's value: "&", "<", ">" and '"' escaped, the control
/// characters that XML 1.0 has no place for, all but the tab, and U+FFFE and U+FFFF left out. A byte that is
/// no part of a UTF-8 character, as an old GBK database gives them, goes in as the replacement character that
/// the grid shows for it, so that the file stays readable.
std::string xml_escaped(std::string_view text);

}  // namespace rt
