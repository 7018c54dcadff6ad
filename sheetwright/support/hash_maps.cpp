/*
 * Gives the hash table two concrete maps by choosing the entry type that carries the value. The
 * table calls the create function when a key is absent, and the getters and setters cast entries
 * back to that type.
 */
#include "sheetwright/support/hash_maps.h"

namespace sheetwright {

using namespace rt;

std::unique_ptr<n_cst_hash_entry> n_cst_hash_long::of_create_entry() const {
    return std::make_unique<n_cst_hash_long_entry>();
}

Long n_cst_hash_long::of_get_value(const Text& key) const {
    // The cast holds because each entry of this table comes from of_create_entry, which is final
    // here. A stored null reads like an absent key; of_key_exists tells them apart.
    const auto* entry = static_cast<const n_cst_hash_long_entry*>(of_find_hash_entry(key));
    return entry ? entry->il_value : null;
}

int n_cst_hash_long::of_set_value(const Text& key, Long value) {
    static_cast<n_cst_hash_long_entry&>(of_get_hash_entry(key)).il_value = value;
    return 1;
}

std::unique_ptr<n_cst_hash_blob_entry> n_cst_unicode_hash_long::ue_create_entry() const {
    return std::make_unique<n_cst_unicode_hash_long_entry>();
}

ULong n_cst_unicode_hash_long::of_get_value(const Blob& key) const {
    const auto* entry = static_cast<const n_cst_unicode_hash_long_entry*>(of_find_hash_entry(key));
    return entry ? entry->il_value : null;
}

int n_cst_unicode_hash_long::of_set_value(const Blob& key, ULong value) {
    // The entry is created first when absent, which can also make the table grow.
    static_cast<n_cst_unicode_hash_long_entry&>(ue_get_hash_entry(key)).il_value = value;
    return 1;
}

}  // namespace sheetwright
