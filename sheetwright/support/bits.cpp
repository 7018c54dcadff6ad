/*
 * Shifts and combines 32-bit numbers, with a fixed answer for null and for counts out of range.
 */
#include "sheetwright/support/bits.h"

namespace sheetwright {

using namespace rt;

ULong uf_bitshl(ULong value, Long count) {
    if (value.is_null() || count.is_null()) return null;
    // C++ leaves a shift by a negative count or by the full width undefined, so the count is
    // tested first.
    return count < 0 || count > 31 ? 0 : value.value() << count.value();
}

ULong uf_bitshr(ULong value, Long count) {
    if (value.is_null() || count.is_null()) return null;
    return count < 0 || count > 31 ? 0 : value.value() >> count.value();
}

std::uint32_t uf_bitand(ULong a, ULong b) {
    return a.or_zero() & b.or_zero();
}

std::uint32_t uf_bitor(ULong a, ULong b) {
    // One null operand makes the result 0, not the other operand.
    return a.is_null() || b.is_null() ? 0 : a.value() | b.value();
}

std::uint32_t uf_bitxor(ULong a, ULong b) {
    // 0x12345 and 1 give 0x2344: the mask drops the bit above the low 16.
    return a.is_null() || b.is_null() ? 0 : (a.value() ^ b.value()) & 0xFFFF;
}

}  // namespace sheetwright
