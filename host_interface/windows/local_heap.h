#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The process's local heap as the desktop's kernel offers it to scripts. A block is known by a 32-bit
// address, which is a number and never a pointer: a script may hand over any number, and one that names no
// block is refused rather than followed.

namespace rt {

using LocalAddress = std::int32_t;

/// `local_alloc` flags: a block that stays where it is, and one whose bytes start at zero. Every block here
/// starts at zero.
inline constexpr int lmem_fixed = 0x0;
inline constexpr int lmem_zeroinit = 0x40;

/// A block of `bytes`; 0 when the heap cannot give one, for a negative size too.
LocalAddress local_alloc(int flags, int bytes);
/// 0 once the block is freed; the address itself, freeing nothing, when it names no block.
LocalAddress local_free(LocalAddress block);
/// Copies the bytes of `source` and a terminating zero to the block and gives the block's address; copies
/// nothing and gives 0 when the address names no block or the block is too small for them.
LocalAddress lstrcpy(LocalAddress destination, std::string_view source);
/// The bytes from the address, which may lie inside a block, up to the first zero; nothing when the address
/// names no block or the block holds no zero from there on.
std::optional<std::string> local_text(LocalAddress address);

}  // namespace rt
