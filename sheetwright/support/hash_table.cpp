/*
 * Stores entries in singly linked chains, one per bucket, where each link owns the next entry.
 * Every entry keeps its full hash, so lookups can skip most key comparisons and growth can
 * redistribute entries without hashing again. Insertion grows a full table, looks for the key and
 * only then links a new entry at the head of its chain.
 */
#include "sheetwright/support/hash_table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host_interface/values/encoding.h"

namespace sheetwright {
namespace {

using namespace rt;

// Growth only shifts this value, so the capacity stays a power of two. It must be at least 2,
// since bucket_of divides by the capacity less one.
constexpr std::size_t first_capacity = 8;
constexpr int largest_power = 30;

std::uint32_t hash_of_bytes(std::string_view bytes) {
    std::uint32_t hash = 0;
    for (const unsigned char byte : bytes) hash = hash * 33 + byte;
    // Arithmetic wraps at 32 bits. "ab" gives 97 * 33 + 98 = 3299, plus 3299 >> 5 = 103, so 3402;
    // with capacity 8 that is bucket 3402 % 7 = 0.
    return hash + (hash >> 5);
}

std::uint32_t hash_of(const Blob& key) {
    return hash_of_bytes(key.bytes());
}

std::uint32_t hash_of(const Text& key) {
    // ASCII bytes are the same in GBK, so such a key needs no conversion.
    const bool ascii = std::ranges::all_of(key.str(), [](unsigned char byte) { return byte < 0x80; });
    return ascii ? hash_of_bytes(key.str()) : hash_of_bytes(encoding::to_gbk(key.str()));
}

/// Takes the entry that `link` points at out of its chain.
template <class Entry>
std::unique_ptr<Entry> unlink(std::unique_ptr<Entry>& link) {
    // The link now owns the rest of the chain and the returned entry owns none of it, so dropping
    // the result destroys that entry alone.
    return std::exchange(link, std::move(link->invo_next));
}

}  // namespace

template <class Key>
HashTable<Key>::HashTable() : invo_fields(first_capacity) {}

template <class Key>
HashTable<Key>::~HashTable() {
    // One by one: a long chain that destroyed itself would recurse once for each entry.
    for (Link& head : invo_fields) {
        while (head) unlink(head);
    }
}

template <class Key>
std::uint32_t HashTable<Key>::of_hash(const Key& key) {
    return hash_of(key);
}

template <class Key>
auto HashTable<Key>::find(const Key& key, std::uint32_t hash) const -> Entry* {
    Entry* entry = invo_fields[bucket_of(hash)].get();
    while (entry && !(entry->il_hash == hash && entry->key == key)) entry = entry->invo_next.get();
    return entry;
}

template <class Key>
auto HashTable<Key>::push(Link entry) -> Entry& {
    Link& head = invo_fields[bucket_of(entry->il_hash)];
    // The old chain must move first: assigning to a head that still owned it would destroy it. The
    // bucket comes from il_hash, which has to be set before the call.
    entry->invo_next = std::move(head);
    head = std::move(entry);
    return *head;
}

template <class Key>
auto HashTable<Key>::find_or_insert(const Key& key) -> Entry& {
    if (il_field_count >= of_get_capacity()) of_extend_hash(1);  // when refused, the chains just grow longer

    const std::uint32_t hash = of_hash(key);
    if (Entry* found = find(key, hash)) return *found;

    // The entry is completed before it is counted and linked, so an exception while creating it or
    // copying the key leaves no partial entry in the table.
    Link entry = new_entry();
    entry->il_hash = hash;
    entry->key = key;
    ++il_field_count;
    return push(std::move(entry));
}

template <class Key>
int HashTable<Key>::of_delete_key(const Key& key) {
    if (const Entry* entry = of_find_hash_entry(key)) {
        // Walks the links, not the entries, so that the one to rewrite is at hand, whether it is
        // the head or inside the chain. The entry is known to be there, so the walk needs no end
        // test.
        Link* link = &invo_fields[bucket_of(entry->il_hash)];
        while (link->get() != entry) link = &(*link)->invo_next;
        unlink(*link);
        --il_field_count;
    }
    return 1;
}

template <class Key>
std::int64_t HashTable<Key>::of_get_keys(std::vector<Key>& keys) const {
    keys.clear();
    for (const Link& head : invo_fields) {
        for (const Entry* entry = head.get(); entry; entry = entry->invo_next.get())
            keys.push_back(entry->key);
    }
    return std::ssize(keys);
}

template <class Key>
int HashTable<Key>::of_extend_hash(int power) {
    if (power < 0 || power > largest_power) return -1;
    const std::size_t old_capacity = invo_fields.size();
    // With both factors at most 2 to the 30th, the shift cannot overflow 64 bits.
    const std::int64_t capacity = of_get_capacity() << power;
    if (capacity > 1 << largest_power || (il_max_capacity >= 0 && capacity > il_max_capacity)) return -1;

    // From here bucket_of uses the new divisor: hash 9 moves from bucket 9 % 7 = 2 to 9 % 15 = 9.
    invo_fields.resize(capacity);
    for (std::size_t bucket = 0; bucket < old_capacity; ++bucket) {
        for (Link* link = &invo_fields[bucket]; *link;) {
            if (bucket_of((*link)->il_hash) == bucket) {
                link = &(*link)->invo_next;
            } else {
                // The link already holds the next entry, so it does not advance. An entry pushed
                // to a later old bucket is met again there and stays.
                push(unlink(*link));
            }
        }
    }
    return 1;
}

template <class Key>
int HashTable<Key>::of_set_capacity(std::int64_t capacity) {
    if (capacity <= of_get_capacity()) return 1;
    // The allowance for rounding errors gives a very large power of two one doubling more than it needs.
    const double doublings = std::log2(capacity - 1) - std::log2(of_get_capacity()) + 0.00001;
    // From 8 to 100, log2(99) - 3 is about 3.6, so 4 doublings give 128. Subtracting 1 from the
    // capacity keeps a request for 16 at one doubling.
    return of_extend_hash(1 + static_cast<int>(doublings));
}

template <class Key>
int HashTable<Key>::of_set_max_capacity(std::int64_t capacity) {
    il_max_capacity = capacity < 0 ? -1 : std::max(capacity, of_get_capacity());
    return 1;
}

// The member definitions are visible only here, so another key type needs its own instantiation
// and a hash_of overload.
template class HashTable<Text>;
template class HashTable<Blob>;

}  // namespace sheetwright
