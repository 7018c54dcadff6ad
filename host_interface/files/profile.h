#pragma once

#include "host_interface/values/text.h"

// Settings files of `[section]` and `key=value` lines, which scripts read and write one key at a time. A
// file that cannot be read is an answer, not a fault: reading gives the default, writing refuses. Sections
// and keys are matched exactly, letter case included.

namespace rt {

/// The value under the key; `fallback` when the file, the section or the key is missing, or the file cannot
/// be read.
Text profile_string(const Text& file, const Text& section, const Text& key, const Text& fallback);

/// Writes the whole value of the key, adding the file, the section or the key as needed and keeping the rest
/// of the file. 1 when it was written; -1 when not, for one when the file exists but cannot be read, so as
/// not to lose what it holds.
[[nodiscard]] int set_profile_string(const Text& file, const Text& section, const Text& key,
                                     const Text& value);

}  // namespace rt
