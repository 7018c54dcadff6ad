#pragma once

#include "sheetwright/support/hash_table.h"
#include "sheetwright/support/ulong.h"

namespace sheetwright {

using n_cst_hash_entry = HashEntry<rt::Text>;
using n_cst_hash_blob_entry = HashEntry<rt::Blob>;

/// The table with text keys. A descendant decides what its entries carry.
class n_cst_hash : public HashTable<rt::Text> {
public:
    /// The key's entry, which is inserted when absent.
    n_cst_hash_entry& of_get_hash_entry(const rt::Text& key) { return find_or_insert(key); }

protected:
    /// A new entry; never nullptr.
    virtual std::unique_ptr<n_cst_hash_entry> of_create_entry() const = 0;

private:
    std::unique_ptr<Entry> new_entry() const final { return of_create_entry(); }
};

/// The table with keys of any bytes, zeros included. Its two events fire for every text cell, so they are
/// plain calls that cannot be reached by name.
class n_cst_hash_blob : public HashTable<rt::Blob> {
public:
    /// A new entry; never nullptr.
    virtual std::unique_ptr<n_cst_hash_blob_entry> ue_create_entry() const = 0;
    /// The key's entry, which is inserted when absent.
    n_cst_hash_blob_entry& ue_get_hash_entry(const rt::Blob& key) { return find_or_insert(key); }

private:
    std::unique_ptr<Entry> new_entry() const final { return ue_create_entry(); }
};

struct n_cst_hash_long_entry : n_cst_hash_entry {
    rt::Long il_value;
};

/// A map from text to whole number.
class n_cst_hash_long : public n_cst_hash {
public:
    /// Null when the key is absent.
    rt::Long of_get_value(const rt::Text& key) const;
    /// Inserts the key or replaces its value. Gives 1.
    int of_set_value(const rt::Text& key, rt::Long value);

protected:
    std::unique_ptr<n_cst_hash_entry> of_create_entry() const final;
};

struct n_cst_unicode_hash_long_entry : n_cst_hash_blob_entry {
    ULong il_value;
};

/// A map from bytes, in practice a UTF-16 text, to unsigned number.
class n_cst_unicode_hash_long : public n_cst_hash_blob {
public:
    std::unique_ptr<n_cst_hash_blob_entry> ue_create_entry() const final;
    /// Null when the key is absent.
    ULong of_get_value(const rt::Blob& key) const;
    /// Inserts the key or replaces its value. Gives 1.
    int of_set_value(const rt::Blob& key, ULong value);
};

}  // namespace sheetwright
