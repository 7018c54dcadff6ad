#pragma once

#include <unordered_map>
#include <vector>

#include "sheetwright/support/ulong.h"

namespace sheetwright {

/// A list of keys, such as row numbers, in the order in which they were added. A key keeps its position until
/// the list is sorted, so callers store what belongs to it at that position of an array of their own.
/// Positions start at 1; 0 means that there is no such key, and is the answer for null.
class n_associated_ulong_srv {
public:
    /// Appends the key, even one that is already there, and gives its position.
    std::uint32_t of_add_key(ULong key);
    /// The first position of the key, found in constant time.
    std::uint32_t of_get_key_index(ULong key) const;
    std::uint32_t of_find_key(ULong key) const { return of_get_key_index(key); }
    /// Null when the list has no such position.
    ULong of_get_key(ULong position) const;
    std::uint32_t of_get_keys_count() const { return static_cast<std::uint32_t>(il_keys.size()); }
    /// The position of the smallest key that is at least `from_key`; of equal ones, the last.
    std::uint32_t of_get_index_min_key(ULong from_key) const;
    /// Sorts upwards and drops duplicates, which voids every position given so far. Gives 1.
    int of_sort_keys();

private:
    std::vector<std::uint32_t> il_keys;
    std::unordered_map<std::uint32_t, std::uint32_t> first_position_;
};

}  // namespace sheetwright
