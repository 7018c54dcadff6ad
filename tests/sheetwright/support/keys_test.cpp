/*
 * Checks the hash maps and the key list through their visible results: hash values, key order,
 * capacity and positions. Key order shows the chains and how growth rearranges them, so these
 * tests depend on the hash and on the table sizes. The key list is tested apart, first in the
 * order of insertion and then sorted.
 */
#include <gmock/gmock.h>

#include "sheetwright/support/hash_maps.h"
#include "sheetwright/support/key_list.h"

namespace sheetwright {
namespace {

using namespace rt;
using namespace std::string_literals;
using testing::ElementsAre;

// Makes the capacity setters callable from the tests.
struct TextMap : n_cst_hash_long {
    using n_cst_hash_long::of_set_capacity;
    using n_cst_hash_long::of_set_max_capacity;

    /// Makes each letter a key.
    void add(std::string_view letters) {
        for (const char letter : letters) of_set_value(std::string{letter}, letter);
    }
    std::string keys() const {
        // The entry put in beforehand shows that of_get_keys replaces what the vector held.
        std::vector<Text> all{"left over"};
        const auto count = of_get_keys(all);
        EXPECT_EQ(count, std::ssize(all));
        std::string letters;
        for (const Text& key : all) letters += key.str();
        return letters;
    }
};

TEST(HashTable, HashesGbkBytesOrRawBytes) {
    EXPECT_EQ(n_cst_hash::of_hash("abc"), 112371);
    EXPECT_EQ(n_cst_hash::of_hash("宋体"), 7761709);
    EXPECT_EQ(n_cst_hash_blob::of_hash(Blob{"\x8B\x5B\x53\x4F"}), 5256446);
    // The s suffix keeps the zero byte in the key, and it counts toward the hash.
    EXPECT_EQ(n_cst_hash_blob::of_hash(Blob{"A\0"s}), 2212);
}

TEST(HashTable, ListsAChainNewestFirstAndDeletesAnywhereInIt) {
    TextMap map;
    // These letters' codes lie 7 apart and share a chain. "v", 7 further on, is never added, yet
    // deleting it returns 1 and changes nothing.
    map.add("aho");
    EXPECT_EQ(map.keys(), "oha");
    for (const auto& [deleted, rest] : {std::pair{"h", "oa"}, {"v", "oa"}, {"o", "a"}, {"a", ""}}) {
        EXPECT_EQ(map.of_delete_key(deleted), 1);
        EXPECT_EQ(map.keys(), rest);
        EXPECT_TRUE(map.of_get_value(deleted).is_null());
    }
    map.add("12345678");
    EXPECT_EQ(map.of_get_capacity(), 8) << "deleted keys no longer count";
}

TEST(HashTable, DoublesAtTheFirstStoreAfterItsEighthKey) {
    TextMap map;
    map.add("abcdefgh");
    EXPECT_TRUE(map.of_key_exists("a"));
    EXPECT_EQ(map.of_get_capacity(), 8);
    // The check for growth comes before the search for the key, so even replacing a value doubles
    // a table that holds eight keys.
    map.of_set_value("a", -5);
    EXPECT_EQ(map.of_get_capacity(), 16);
    EXPECT_EQ(map.of_get_value("a"), -5);
    EXPECT_EQ(map.keys(), "fghabcde");
}

TEST(HashTable, GrowsOnRequestAndUpToItsMaximum) {
    // A request gets the first power of two that is large enough, except 262144, which gives
    // 524288 although it is one itself.
    for (const auto& [asked, got] :
         {std::pair{8, 8}, {9, 16}, {16, 16}, {17, 32}, {33, 64}, {262144, 524288}}) {
        TextMap map;
        EXPECT_EQ(map.of_set_capacity(asked), 1);
        EXPECT_EQ(map.of_get_capacity(), got) << asked;
    }
    TextMap map;
    // The next size, 16, is above this maximum. The table stays at 8 and its chains take the
    // remaining keys.
    map.of_set_max_capacity(10);
    map.add("abcdefghijkl");
    EXPECT_EQ(map.of_set_capacity(9), -1);
    EXPECT_EQ(map.of_get_capacity(), 8);
    EXPECT_EQ(map.of_get_value("l"), 'l');
    map.of_set_max_capacity(-7);
    EXPECT_EQ(map.of_set_capacity(9), 1);
}

TEST(HashTable, KeepsEveryValueThroughGrowthAndEqualHashes) {
    n_cst_unicode_hash_long map;
    // Leading zero bytes do not change a hash.
    const auto key = [](unsigned n) { return Blob{std::string(n % 3, '\0') + std::to_string(n / 3)}; };
    for (unsigned n = 0; n < 3000; ++n) map.of_set_value(key(n), 4294967295 - n);
    for (unsigned n = 0; n < 3000; ++n) ASSERT_EQ(map.of_get_value(key(n)).value(), 4294967295 - n);
}

TEST(HashTable, NeverFindsANullKey) {
    n_cst_unicode_hash_long map;
    map.of_set_value(null, 1);
    // A null key matches nothing, not even another null, so this adds a second entry. With the
    // empty key, which is found, the count is 3.
    map.of_set_value(null, 2);
    EXPECT_FALSE(map.of_key_exists(null));
    EXPECT_FALSE(map.of_key_exists(Blob{}));
    map.of_set_value(Blob{}, 3);
    EXPECT_EQ(map.of_get_value(Blob{}), 3);
    std::vector<Blob> keys;
    EXPECT_EQ(map.of_get_keys(keys), 3);
}

TEST(KeyList, KeepsPositionsAndDuplicatesUntilSorted) {
    n_associated_ulong_srv list;
    // Positions count from 1, and a null key is refused with 0 and takes none.
    EXPECT_THAT((std::vector{list.of_add_key(30), list.of_add_key(10), list.of_add_key(null),
                             list.of_add_key(20), list.of_add_key(10)}),
                ElementsAre(1, 2, 0, 3, 4));
    EXPECT_EQ(list.of_find_key(10), 2);
    EXPECT_EQ(list.of_find_key(7), 0);
    // Finds the smallest key not below the argument, and the last position among equals, whereas
    // of_find_key gives the first.
    EXPECT_EQ(list.of_get_index_min_key(0), 4);
    EXPECT_EQ(list.of_get_index_min_key(11), 3);
    EXPECT_EQ(list.of_get_index_min_key(31), 0);
    EXPECT_EQ(list.of_get_index_min_key(null), 0);

    list.of_add_key(4294967295);
    // Sorting also drops the second 10, which leaves four keys.
    list.of_sort_keys();
    EXPECT_THAT((std::vector{list.of_get_key(1), list.of_get_key(2), list.of_get_key(3), list.of_get_key(4)}),
                ElementsAre(10, 20, 30, 4294967295));
    EXPECT_TRUE(list.of_get_key(5).is_null());
    EXPECT_EQ(list.of_find_key(30), 3);
    EXPECT_EQ(list.of_get_index_min_key(31), 4);
}

}  // namespace
}  // namespace sheetwright
