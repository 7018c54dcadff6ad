#include "host_interface/windows/local_heap.h"

#include "platform/objects/local_heap.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace rt {
namespace {

/// Where the first block lies, as on the desktop: well away from 0, so that small numbers are no address.
constexpr std::int64_t first_address = 0x00140000;
/// Blocks are laid out on this grain, so that addresses look as the desktop's do.
constexpr std::int64_t grain = 16;

struct Heap {
    /// By the address of their first byte. An address is never given twice, so a stale one stays unknown.
    std::map<std::int64_t, std::vector<char>> blocks;
    std::int64_t next = first_address;
    std::size_t held = 0;
    std::optional<std::size_t> limit;
};

Heap& heap() {
    static Heap instance;
    return instance;
}

/// The block that holds the address, and the offset of the address in it.
std::pair<std::vector<char>*, std::size_t> resolve(LocalAddress address) {
    auto& blocks = heap().blocks;
    auto after = blocks.upper_bound(address);
    if (after == blocks.begin()) return {nullptr, 0};
    auto& [start, bytes] = *std::prev(after);
    const auto offset = static_cast<std::size_t>(address - start);
    if (offset >= bytes.size()) return {nullptr, 0};
    return {&bytes, offset};
}

}  // namespace

LocalAddress local_alloc(int, int bytes) {
    Heap& local = heap();
    if (bytes < 0) return 0;
    const auto size = static_cast<std::size_t>(bytes);
    if (local.limit && local.held + size > *local.limit) return 0;
    // A block of no bytes still has an address of its own.
    const std::int64_t span = std::max<std::int64_t>(grain, (bytes + grain - 1) / grain * grain);
    if (local.next + span > std::numeric_limits<LocalAddress>::max()) return 0;
    const std::int64_t address = std::exchange(local.next, local.next + span);
    local.blocks.emplace(address, std::vector<char>(size, '\0'));
    local.held += size;
    return static_cast<LocalAddress>(address);
}

LocalAddress local_free(LocalAddress block) {
    Heap& local = heap();
    const auto found = local.blocks.find(block);
    if (found == local.blocks.end()) return block;
    local.held -= found->second.size();
    local.blocks.erase(found);
    return 0;
}

LocalAddress lstrcpy(LocalAddress destination, std::string_view source) {
    const auto [bytes, offset] = resolve(destination);
    if (!bytes || bytes->size() - offset < source.size() + 1) return 0;
    std::ranges::copy(source, bytes->begin() + static_cast<std::ptrdiff_t>(offset));
    (*bytes)[offset + source.size()] = '\0';
    return destination;
}

std::optional<std::string> local_text(LocalAddress address) {
    const auto [bytes, offset] = resolve(address);
    if (!bytes) return std::nullopt;
    const auto start = bytes->begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(start, bytes->end(), '\0');
    if (end == bytes->end()) return std::nullopt;
    return std::string{start, end};
}

void limit_local_heap(std::optional<std::size_t> bytes) {
    heap().limit = bytes;
}

std::size_t local_heap_blocks() {
    return heap().blocks.size();
}

}  // namespace rt
