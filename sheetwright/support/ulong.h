#pragma once

#include <cstdint>

#include "host_interface/values/nullable.h"

namespace sheetwright {

/// An unsigned 32-bit number that can be null. Made from a wider or negative one, it keeps the low 32 bits.
using ULong = rt::Number<std::uint32_t>;

}  // namespace sheetwright
