#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host_interface/values/blob.h"
#include "host_interface/values/text.h"

namespace sheetwright {

/// One key of a table, linked into the chain of its bucket. Descendants add what is stored under the key.
template <class Key>
struct HashEntry {
    virtual ~HashEntry() = default;

    std::unique_ptr<HashEntry> invo_next;
    std::uint32_t il_hash = 0;
    Key key;
};

/// A chained hash table over `rt::Text` or `rt::Blob` keys. Keys are compared exactly; a null key equals
/// none, so it is never found. The table owns its entries, which stay where they are until deleted.
///
/// Callers can see the hash, the moment of growth and, through `of_get_keys`, the layout of the buckets,
/// which is why this is no standard container.
template <class Key>
class HashTable {
public:
    using Entry = HashEntry<Key>;

    HashTable();
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;
    virtual ~HashTable();

    /// Taken over a blob's bytes or a text's GBK bytes; 0 for an empty or null key.
    static std::uint32_t of_hash(const Key& key);

    /// nullptr when the key is absent.
    Entry* of_find_hash_entry(const Key& key) const { return find(key, of_hash(key)); }
    bool of_key_exists(const Key& key) const { return of_find_hash_entry(key) != nullptr; }
    /// Gives 1, also when the key is absent.
    int of_delete_key(const Key& key);
    /// Replaces `keys` by all keys, bucket after bucket and the latest arrival first; gives their number.
    std::int64_t of_get_keys(std::vector<Key>& keys) const;
    /// A power of two, 8 at first.
    std::int64_t of_get_capacity() const { return std::ssize(invo_fields); }

protected:
    /// The key's entry, made by `new_entry` when it is absent. A full table doubles first, even for a key
    /// that it has.
    Entry& find_or_insert(const Key& key);

    /// Multiplies the capacity by 2 to the `power` and gives 1, or -1 when that would pass the maximum.
    int of_extend_hash(int power);
    /// Grows to at least that capacity, with the result of `of_extend_hash`. Never shrinks.
    int of_set_capacity(std::int64_t capacity);
    /// Limits later growth, but not below the present capacity; a negative number lifts the limit. Gives 1.
    int of_set_max_capacity(std::int64_t capacity);

private:
    using Link = std::unique_ptr<Entry>;

    virtual Link new_entry() const = 0;

    /// The last bucket stays empty: an odd divisor lets every bit of the hash count.
    std::size_t bucket_of(std::uint32_t hash) const {
        return hash % static_cast<std::uint32_t>(invo_fields.size() - 1);
    }
    Entry* find(const Key& key, std::uint32_t hash) const;
    Entry& push(Link entry);

    std::vector<Link> invo_fields;
    std::int64_t il_field_count = 0;
    std::int64_t il_max_capacity = -1;
};

extern template class HashTable<rt::Text>;
extern template class HashTable<rt::Blob>;

}  // namespace sheetwright
