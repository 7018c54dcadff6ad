#pragma once

#include "host_interface/values/text.h"

/// The one way of replacing every occurrence of a text in another, behind the three names that the libraries
/// know it by. Only whole characters match, and ignoring case folds ASCII letters only.
namespace common {

/// `source` with every `old_text` at or after the GBK position `start` replaced, from left to right; what was
/// put in is not searched again, so occurrences never overlap. An empty `old_text` never matches. Null
/// arguments are the callers' business: they must not be passed.
rt::Text replace_every(const rt::Text& source, const rt::Text& old_text, const rt::Text& new_text,
                       bool ignore_case, rt::Long start = 1);

/// `replace_every` over the whole source; null when any argument is null.
rt::Text of_globalreplace(const rt::Text& source, const rt::Text& old_text, const rt::Text& new_text,
                          rt::Boolean ignore_case = true);

}  // namespace common
