#pragma once

#include "host_interface/values/text.h"

namespace host {

/// True for a null or empty text. Nothing is trimmed: a blank, a tab or a line end is text.
bool f_str_isnull(const rt::Text& text);

}  // namespace host
