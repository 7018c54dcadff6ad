/*
 * Writes cells through the sheet's public calls and checks them twice over: as raw records and as
 * values xlrd reads back from the saved file. Each test in Cells runs for both file versions, and
 * by_version picks the expectation, the newer version's first. Numbers such as 15 and 17 are
 * format indexes: 15 is what a cell without any format gets, and formats registered by a test
 * count up from 17.
 */
#include <cstdio>
#include <numeric>

#include "tests/sheetwright/writers/writer_test.h"

namespace sheetwright {
namespace {

using Cells = WriterTest;
INSTANTIATE_TEST_SUITE_P(, Cells, both_versions, testing::PrintToStringParamName());

TEST_P(Cells, HoldEveryKindOfValue) {
    Index column = 0;
    const auto write = [&](const CellValue& value) { EXPECT_EQ(sheet().of_write(0, column++, value), 1); };
    // Dates become day numbers counted from 30 December 1899, so the day before it is -1 and 1
    // January 1900 is 2.
    write(Date{1899, 12, 29});
    write(Date{1900, 1, 1});
    // Noon gives the half day; the 750,000 microseconds do not reach the file.
    write(DateTime{{2000, 1, 1}, {12, 0, 0, 750'000}});
    write(Time{18, 0});
    write(Double{-0.1});
    write(Text{"a\r\nb\rc"});
    // The length must be given because the text contains a zero byte. The seventh byte is half a
    // unit and is dropped. The newer version keeps the carriage return and the Thai letter; the
    // older one makes them a line feed and a question mark.
    write(Blob{std::string{"\x20\x5F\r\0\x01\x0E\x41", 7}});
    // A null text or blob is stored as an empty text, whereas a null number, date or time leaves a
    // blank cell.
    write(Text{null});
    write(Blob{null});
    write(Double{null});
    write(Date{null});
    write(Time{null});
    write(DateTime{null});
    saved();
    EXPECT_THAT(read_with_xlrd(path).at(0).row(0),
                ElementsAre(-1.0, 2.0, 36526.5, 0.75, -0.1, "a\nb\nc", by_version("张\rก", "张\n?"), "", "",
                            Blank{}, Blank{}, Blank{}, Blank{}));
}

TEST_P(Cells, OutsideTheSheetAreRefusedAndLeaveNoRecord) {
    sheet().of_write(0, 0, "x");
    const std::size_t size = sheet().il_datasize();
    const FormatPtr bold = book->of_add_format();
    bold->of_set_bold(true);
    const std::array results{sheet().of_write(65536, 0, "y"),
                             sheet().of_write(sheet().rows_on_sheet(), 0, "y"),
                             sheet().of_set_row_height(sheet().rows_on_sheet(), 15),
                             sheet().of_write(0, 256, "y", bold),
                             sheet().of_write(-1, 0),
                             sheet().of_write(Index{1} << 32, 0),
                             sheet().of_set_row_height(65536, 15),
                             sheet().of_set_row_hidden(-1, true),
                             sheet().of_merge_write(1, 254, 1, 256, "y", bold),
                             sheet().of_merge_write(65536, 0, 65535, 0, bold),
                             sheet().of_set_column_width(256, 10),
                             sheet().of_set_column(-1, 3, 10, {}, false)};
    EXPECT_THAT(results, testing::Each(-2));
    EXPECT_EQ(sheet().of_merge_write(2, 3, 2, 3, bold), -1);
    EXPECT_THAT(take_messages(), ElementsAre("Can't merge single cell"));
    EXPECT_EQ(sheet().il_datasize(), size);
    // An unregistered format has index 0, so 17 shows that the refused calls registered it all the
    // same. They did not mark it as part of a merged range, though.
    EXPECT_EQ(bold->of_get_xf_index(), 17);
    EXPECT_EQ(bold->properties().ii_merge_range, 0);

    sheet().of_write(2, 1, Double{null});
    EXPECT_THAT(cell_table(), ElementsAre(by_version("FD 00 0A 00 00 00 00 00 0F 00 00 00 00 00",
                                                     "04 02 09 00 00 00 00 00 0F 00 01 00 78"),
                                          "01 02 06 00 02 00 01 00 0F 00"));
    EXPECT_THAT(records(RecordId::colinfo), IsEmpty());
    // The refused texts must not be counted among the shared strings. Each also accepts an empty
    // list, so the line holds where a version writes no such record.
    EXPECT_THAT(fields(RecordId::sst, 0), testing::Each(1));
}

TEST_P(Cells, MergeUpToTheLastCornerInAnyOrder) {
    // The older version's sheet ends at row 16,383.
    const Index last = by_version<Index>(65535, 16383);
    EXPECT_EQ(sheet().rows_on_sheet(), last + 1);
    // The corners come in reverse. The value must land in the upper left cell after sorting, with
    // blanks in the other three; 6:00 is 0.25, whose last bytes are D0 3F.
    EXPECT_EQ(sheet().of_merge_write(last, 255, last - 1, 254, Time{6, 0}, {}), 1);
    EXPECT_EQ(sheet().of_merge_write(last + 1, 0, last, 1, Time{6, 0}, {}), outside_sheet);
    const std::string row = by_version("FF", "3F");
    EXPECT_THAT(cell_table(), ElementsAre("03 02 0E 00 FE " + row + " FE 00 0F 00 00 00 00 00 00 00 D0 3F",
                                          "01 02 06 00 FE " + row + " FF 00 0F 00",
                                          "01 02 06 00 FF " + row + " FE 00 0F 00",
                                          "01 02 06 00 FF " + row + " FF 00 0F 00",
                                          "E5 00 0A 00 01 00 FE " + row + " FF " + row + " FE 00 FF 00"));
    // The upper bounds are one past the last row and column. For 65535 that is 65536, which needs
    // the four-byte row fields of the newer version.
    EXPECT_EQ(record(by_version(RecordId::dimensions, RecordId::dimensions_biff5)).hex(),
              by_version("00 02 0E 00 FE FF 00 00 00 00 01 00 FE 00 00 01 00 00",
                         "00 00 0A 00 FE 3F 00 40 FE 00 00 01 00 00"));
}

TEST_P(Cells, TakeTheirOwnFormatThenTheRowsThenTheColumns) {
    const auto sized = [&](int points) {
        const FormatPtr format = book->of_add_format();
        format->of_set_size(points);
        return format;
    };
    const FormatPtr of_column = sized(11);
    sheet().of_set_column_format(1, of_column);
    sheet().of_set_row_format(1, sized(12));
    sheet().of_write(0, 0);
    sheet().of_write(0, 1);
    sheet().of_write(1, 1);
    sheet().of_write(1, 1, sized(13));
    // The size changes after the column got its format: the next cell there takes a new index, 20,
    // while the column's own record keeps 17.
    of_column->of_set_size(14);
    sheet().of_write(2, 1);
    EXPECT_THAT(fields(RecordId::blank, 4), ElementsAre(15, 17, 18, 19, 20));
    EXPECT_EQ(record(RecordId::colinfo).u16(6), 17);
    // The last two bytes are the row's format, 0x12 or 18.
    EXPECT_EQ(record(RecordId::row).hex(), "08 02 10 00 01 00 00 00 00 00 FF 00 00 00 00 00 C0 01 12 00");
}

TEST_P(Cells, FillALargeSheet) {
    char text[] = "R00000C00";
    const int rows = by_version(60'000, 16'384);
    for (int row = 0; row < rows; ++row) {
        n_xls_worksheet& cells = sheet();
        cells.of_set_row_height(row, 15);
        for (int column = 0; column < 20; ++column) {
            // The remainder keeps the row to five digits, so the text with its closing zero fits
            // the ten bytes of the buffer.
            if (is_biff8()) std::snprintf(text, sizeof text, "R%05dC%02d", row % 100000, column);
            cells.of_write(row, column, is_biff8() ? CellValue{text} : CellValue{row * 20.0 + column});
        }
    }
    EXPECT_EQ(saved().size, by_version(44'416'053, 6'226'934));
    if (is_biff8()) {
        const auto pieces = continued_lengths(RecordId::extsst);
        // 60,000 rows of 20 different texts are 1,200,000 strings. The index has a two-byte head
        // and one eight-byte entry for every eight strings, so 150,000 entries, spread over
        // continued records.
        EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0), 2 + 8 * 150'000);
        EXPECT_EQ(record(RecordId::boundsheet).u32(0), 26'415'834);
    }

    const ReadSheet read = read_with_xlrd(path, rows - 1).at(0);
    EXPECT_EQ(read.rows, rows);
    EXPECT_EQ(read.row(rows - 1).size(), 20);
    // The older version's last number is 16,383 * 20 + 19 = 327,679.
    EXPECT_EQ(read.at(rows - 1, 19).value, by_version<ReadValue>("R59999C19", 327'679.0));
    // Heights are kept in twentieths of a point: 15 points are 300.
    EXPECT_EQ(read.row_heights.at(rows - 1), 300);
}

using Biff5Cells = WriterTest;
INSTANTIATE_TEST_SUITE_P(, Biff5Cells, testing::Values(Version::v5), testing::PrintToStringParamName());

// A label holds at most 255 bytes. 128 characters take 256, and cutting at 255 would split one, so
// 127 remain with 254 bytes. A letter in front makes the same 127 end at exactly 255.
TEST_P(Biff5Cells, AreCutAfterTheLastWholeCharacter) {
    sheet().of_write(0, 0, repeated("修", 128));
    sheet().of_write(0, 1, "a" + repeated("修", 128));
    EXPECT_THAT(fields(RecordId::label, 6), ElementsAre(254, 255));
    EXPECT_THAT(read_with_xlrd(path).at(0).row(0),
                ElementsAre(repeated("修", 127), "a" + repeated("修", 127)));
}

}  // namespace
}  // namespace sheetwright
