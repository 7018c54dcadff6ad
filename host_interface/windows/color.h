#pragma once

#include <cstdint>

namespace rt {

/// Red in the lowest byte, then green and blue. A value above 0xFFFFFF names a system colour or transparency.
using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue) {
    return static_cast<Color>(red | green << 8 | blue << 16);
}

}  // namespace rt
