#pragma once

#include "sheetwright/support/ulong.h"

namespace sheetwright {

/// Logical shifts within 32 bits. A count outside 0 to 31 gives 0; a null argument gives null.
ULong uf_bitshl(ULong value, rt::Long count);
ULong uf_bitshr(ULong value, rt::Long count);

/// A null operand gives 0.
std::uint32_t uf_bitand(ULong a, ULong b);
std::uint32_t uf_bitor(ULong a, ULong b);
/// Combines the low 16 bits only, the width of a sheet password's verifier. A null operand gives 0.
std::uint32_t uf_bitxor(ULong a, ULong b);

}  // namespace sheetwright
