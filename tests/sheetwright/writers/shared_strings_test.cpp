/*
 * Checks how texts are shared, cut and spread over CONTINUE records, both through whole BIFF8
 * files and directly on the string table and the record buffer. The file tests let other readers
 * confirm that a split text comes back whole. The direct tests pin sizes at the exact bytes where
 * a record fills up, because a slip of one there also shifts the offsets that other records hold.
 */
#include "tests/sheetwright/writers/writer_test.h"

namespace sheetwright {
namespace {

using Biff8 = WriterTest;
// The shared string table is a matter of BIFF8, so these cases run for that version alone.
INSTANTIATE_TEST_SUITE_P(, Biff8, testing::Values(Version::v97), testing::PrintToStringParamName());

TEST_P(Biff8, ALongTextRunsThroughAsManyRecordsAsItNeeds) {
    sheet().of_write(0, 0, repeated("修", 10'000));
    sheet().of_write(0, 1, "尾");
    // The first record holds 8 bytes of counts, a 3-byte head and 4104 characters: 8219, since
    // half a character may not fill the last byte. Each continuation repeats a flag byte; the last
    // has 1 + 1787 * 2 bytes and then 5 for 尾.
    EXPECT_THAT(continued_lengths(RecordId::sst), ElementsAre(8219, 8219, 3580));
    EXPECT_THAT(read_with_xlrd(path).at(0).row(0), ElementsAre(repeated("修", 10'000), "尾"));
    EXPECT_EQ(read_with_libreoffice(path), repeated("修", 10'000) + ",尾\n");
}

TEST_P(Biff8, ATextIsNeverCutInsideACharacter) {
    sheet().of_write(0, 0, repeated("a", 40'000));
    sheet().of_write(0, 1, repeated("😀", 20'000));
    // Closing writes the file, which must be there before the reader opens its path.
    saved();
    // A cell takes 32'767 UTF-16 units. An emoji needs two, so 16'383 of them use 32'766 and the
    // odd unit stays free.
    EXPECT_THAT(read_with_xlrd(path).at(0).row(0), ElementsAre(repeated("a", 32'767), repeated("😀", 16'383)));
}

TEST_P(Biff8, SheetOffsetsCountAContinuedListOfReferences) {
    for (int i = 0; i < 1370; ++i) book->of_add_worksheet();
    // 2 + 1370 * 6 = 8222 bytes, two more than fit. The extra CONTINUE header moves the sheets
    // behind it, which the directory must take into account.
    EXPECT_THAT(continued_lengths(RecordId::externsheet), ElementsAre(8220, 2));
    expect_directory_points_at_sheets();
}

/// The sizes of the records of a table whose texts have those numbers of characters, each repeating one unit:
/// a wide one, or one below 256, which the table keeps in a byte.
std::vector<std::size_t> record_sizes(n_cst_sst& table, const std::vector<int>& lengths,
                                      bool narrow = false) {
    // A new letter for each text keeps texts of equal length distinct; equal ones would share one
    // entry.
    char letter = 'a';
    for (const int length : lengths) {
        std::string text;
        for (int i = 0; i < length; ++i) text.append({letter, narrow ? '\0' : letter});
        table.of_add_string(text);
        ++letter;
    }
    std::vector<std::size_t> sizes;
    table.of_get_sst(1000, [&](const Record& record) { sizes.push_back(record.size()); });
    return sizes;
}

TEST(SharedStrings, KeepATextsHeadWithItsFirstCharacter) {
    const std::pair<std::vector<int>, std::vector<std::size_t>> cases[] = {
        {{}, {12}},
        {{4090, 1, 15}, {8223, 15}},  // 24 bytes left
        {{4102, 2}, {8224, 7}},       // 5 left
        {{4102, 1}, {8224}},
        {{4100, 1, 1}, {8220, 9}},  // 4 left
        {{4103, 0}, {8224}},        // 3 left
        {{4101, 1, 0}, {8222, 7}},  // 2 left
    };
    // Sizes include the four-byte header, and a record ends at 8224 at the latest. With 5 bytes
    // left, the head and one character still fit; with 4 the whole text moves on. An empty text
    // needs its 3-byte head alone.
    for (const auto& [lengths, sizes] : cases) {
        // Both kinds must give the same sizes: a character kept in one byte still takes two in the
        // record.
        for (const bool narrow : {false, true}) {
            n_cst_sst table;
            EXPECT_EQ(record_sizes(table, lengths, narrow), sizes)
                << testing::PrintToString(lengths) << narrow;
        }
    }
}

TEST(SharedStrings, IndexEveryEighthTextWhereItBegins) {
    n_cst_sst table;
    EXPECT_THAT(record_sizes(table, {4085, 1, 1, 1, 1, 1, 1, 1, 1}), ElementsAre(8220, 9));
    // Groups of 8. The first text begins at 1000 + 12 = 1012 (0x03F4), byte 12 of its record; the
    // ninth at 1000 + 8220 + 4 = 9224 (0x2408), byte 4 of the continuation.
    EXPECT_EQ(hex(table.of_get_extsst().data()), "08 00 F4 03 00 00 0C 00 00 00 08 24 00 00 04 00 00 00");
}

TEST(SharedStrings, FindEveryTextAgainAfterGrowing) {
    n_xls_workbook_v97 book;
    for (int round = 0; round < 2; ++round) {
        // The second round must get the numbers of the first back, not new ones.
        for (unsigned i = 0; i < 1000; ++i) ASSERT_EQ(book.ue_add_string(std::to_string(i)), i);
    }
}

TEST(RecordBuffer, ContinuesOnlyWhatExceedsTheLimit) {
    // The limit of 2080 counts the first record's header but not that of a continuation, so 4160
    // bytes need one extra header of 4 and 4161 need two.
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {2080, 2080}, {2081, 2085}, {4160, 4164}, {4161, 4169}};
    for (const auto& [whole, stored] : sizes) {
        const Record record = Record{RecordId::imdata}.raw(std::string(whole - 4, 'x'));
        RecordBuffer buffer{2080};
        buffer.of_append(record);
        EXPECT_EQ(buffer.size(), stored);
        EXPECT_EQ(buffer.stored_size(record), stored);
    }
}

}  // namespace
}  // namespace sheetwright
