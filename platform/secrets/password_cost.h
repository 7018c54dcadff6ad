#pragma once

namespace rt {

/// Makes the digests that this process creates from now on as fast, and as weak, as they can be: for tests.
/// They verify like any other.
void use_cheap_password_digests();

}  // namespace rt
