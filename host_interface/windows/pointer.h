#pragma once

namespace rt {

enum class Pointer { arrow, hourglass };

/// Shows that pointer over every window of the application, until another is set. Gives the one before.
Pointer set_pointer(Pointer pointer);
Pointer pointer();

}  // namespace rt
