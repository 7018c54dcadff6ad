#pragma once

#include "host_interface/values/text.h"

namespace rt {

/// Settings files of `[section]` and `key=value` lines, read and written one value at a time. Each call reads
/// the file anew, so two desks that share one see each other's values.

/// The value as it is written, or `default_value` when the file, the section or the key is missing or the
/// file cannot be read.
Text profile_string(const Text& file, const Text& section, const Text& key, const Text& default_value);

/// Replaces the value, creating the file or the section when it is missing; the file is written whole or not
/// at all. 1 when it was written, -1 when the file could not be read or written. A value is one line: a line
/// break in it gives -1.
int set_profile_string(const Text& file, const Text& section, const Text& key, const Text& value);

}  // namespace rt
