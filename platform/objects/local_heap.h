#pragma once

#include <cstddef>
#include <optional>

namespace rt {

/// How many bytes the local heap may hold at once, for tests that make it run out; nothing for no limit.
void limit_local_heap(std::optional<std::size_t> bytes);
/// The blocks that are allocated and not yet freed.
std::size_t local_heap_blocks();

}  // namespace rt
