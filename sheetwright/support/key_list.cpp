/*
 * Keeps keys in a vector in order of arrival, beside a map from each key to its first position.
 * Both must change together, or lookups would give positions that hold other keys.
 */
#include "sheetwright/support/key_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace sheetwright {

std::uint32_t n_associated_ulong_srv::of_add_key(ULong key) {
    if (key.is_null()) return 0;
    il_keys.push_back(key.value());
    // Runs after the append, so the count is the new position. An existing key keeps its first
    // one: after adding 7, 5 and 7, the index of 7 is still 1.
    first_position_.try_emplace(key.value(), of_get_keys_count());
    return of_get_keys_count();
}

std::uint32_t n_associated_ulong_srv::of_get_key_index(ULong key) const {
    if (key.is_null()) return 0;
    const auto found = first_position_.find(key.value());
    return found == first_position_.end() ? 0 : found->second;
}

ULong n_associated_ulong_srv::of_get_key(ULong position) const {
    if (position >= 1 && position <= of_get_keys_count()) return il_keys[position.value() - 1];
    return rt::null;
}

std::uint32_t n_associated_ulong_srv::of_get_index_min_key(ULong from_key) const {
    std::uint32_t best = 0;
    std::uint32_t smallest = std::numeric_limits<std::uint32_t>::max();
    for (std::uint32_t position = 1; position <= of_get_keys_count(); ++position) {
        const std::uint32_t key = il_keys[position - 1];
        // The "<=" lets the last of equal keys win and the largest 32-bit number be found at all.
        if (key >= from_key && key <= smallest) {
            best = position;
            smallest = key;
        }
    }
    return best;
}

int n_associated_ulong_srv::of_sort_keys() {
    // Both containers are emptied so that of_add_key can number again from 1. The list 7, 5, 7
    // becomes 5, 7.
    auto keys = std::exchange(il_keys, {});
    first_position_.clear();
    std::ranges::sort(keys);
    for (const std::uint32_t key : keys) {
        if (of_find_key(key) == 0) of_add_key(key);
    }
    return 1;
}

}  // namespace sheetwright
