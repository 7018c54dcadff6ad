/*
 * Puts five bit functions into a registry under their own names, each wrapped so that callers pass
 * and get Long values. The wrappers narrow the operands to 32 bits, while a shift count goes
 * through as the Long it is.
 */
#include "sheetwright/support/register.h"

#include "host_interface/objects/registry.h"
#include "sheetwright/support/bits.h"

namespace sheetwright {
namespace {

using namespace rt;

// By name every whole number travels as a Long; its low 32 bits are the operand.
ULong narrowed(Long number) {
    return number.is_null() ? ULong{null} : ULong{number.value()};
}

Long widened(ULong number) {
    // The value goes over unsigned, so it never turns negative: -1 narrows to 4294967295 and comes
    // back as that.
    return number.is_null() ? Long{null} : Long{number.value()};
}

}  // namespace

void register_support(Registry& registry) {
    const auto add_shift = [&](std::string_view name, auto shift) {
        registry.add_function(name,
                              [=](Long value, Long count) { return widened(shift(narrowed(value), count)); });
    };
    const auto add_operator = [&](std::string_view name, auto combine) {
        registry.add_function(name, [=](Long a, Long b) { return Long{combine(narrowed(a), narrowed(b))}; });
    };
    add_shift("uf_bitshl", uf_bitshl);
    add_shift("uf_bitshr", uf_bitshr);
    add_operator("uf_bitand", uf_bitand);
    add_operator("uf_bitor", uf_bitor);
    add_operator("uf_bitxor", uf_bitxor);
}

}  // namespace sheetwright
