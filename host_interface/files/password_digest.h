#pragma once

#include "host_interface/values/text.h"

namespace rt {

/// A column of this width holds any digest.
inline constexpr int password_digest_width = 128;

/// A salted, deliberately slow, one-way digest that describes its own method; no two are alike. Faults on
/// null and when memory runs out.
Text password_digest(const Text& password);
/// Tells a digest from a password that was stored as it is.
bool is_password_digest(const Text& stored);
/// False for a wrong password, for null and for anything that is no digest. Blanks after the digest, as a
/// fixed-width column adds them, do not count.
bool digest_matches(const Text& digest, const Text& password);

}  // namespace rt
