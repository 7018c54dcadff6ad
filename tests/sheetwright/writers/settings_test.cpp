/*
 * Sets page, window, protection, row and column options on sheets, closes the book and compares
 * the records that come out with expected bytes. The first call of record, records or fields
 * closes and reads the file, so a test makes its settings before it looks at a record. Return
 * values, pixel sizes and messages are checked while the book is still open. The cases run once
 * for BIFF8 and once for BIFF5, and by_version picks the expected value where the two layouts
 * differ.
 */
#include "tests/sheetwright/writers/writer_test.h"

namespace sheetwright {
namespace {

using Settings = WriterTest;
INSTANTIATE_TEST_SUITE_P(, Settings, both_versions, testing::PrintToStringParamName());

TEST_P(Settings, OfPageWindowAndProtectionReachTheirRecords) {
    sheet().of_set_landscape();
    sheet().of_fit_to_pages(1, 2);
    sheet().of_hide_gridlines(2);
    // Rows 10, 20 and 30 come out, sorted and without the second 30, while 0, null and 65540 leave
    // no entry. Cut to sixteen bits, 65540 would have become a break at row 4.
    for (const Long row : std::initializer_list<Long>{30, 10, 30, 0, null, 65540, 20}) {
        sheet().of_add_h_pagebreak(row);
    }
    sheet().of_add_v_pagebreak(3);
    sheet().of_freeze_panes(1, 0, 1, 0);
    sheet().of_set_zoom(75);
    sheet().of_protect("abc");

    // Fitting to pages sets bit 0x0100. The next test, where a print scale follows the fit,
    // expects 0x04C1 instead.
    EXPECT_EQ(record(RecordId::wsbool).u16(0), 0x05C1);
    EXPECT_EQ(record(RecordId::print_gridlines).u16(0), 0);
    EXPECT_EQ(record(RecordId::gridset).u16(0), 1);
    EXPECT_THAT(record(RecordId::setup).hex(),
                testing::StartsWith("A1 00 22 00 00 00 64 00 01 00 01 00 02 00 00 00"));
    // 0x06BC differs from the 0x06B6 of an untouched first sheet in two bits: 0x0002 is off
    // because the gridlines are hidden, 0x0008 is on because the panes are frozen.
    EXPECT_EQ(record(RecordId::window2).hex(),
              by_version("3E 02 12 00 BC 06 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00",
                         "3E 02 0A 00 BC 06 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(record(RecordId::protect).u16(0), 1);
    EXPECT_EQ(record(RecordId::password).hex(), "13 00 02 00 1A CC");
    EXPECT_EQ(record(RecordId::scl).hex(), "A0 00 04 00 4B 00 64 00");
    EXPECT_EQ(record(RecordId::pane).hex(), "41 00 0A 00 00 00 01 00 01 00 00 00 02 00");
    // Byte 4 is the first one after the record's four-byte header. It must name the same pane as
    // the last word of the pane record above, which is 2.
    EXPECT_EQ(record(RecordId::selection).bytes[4], 2);
    EXPECT_EQ(record(RecordId::horizontal_page_breaks).hex(),
              by_version("1B 00 14 00 03 00 0A 00 00 00 FF 00 14 00 00 00 FF 00 1E 00 00 00 FF 00",
                         "1B 00 08 00 03 00 0A 00 14 00 1E 00"));
    EXPECT_EQ(record(RecordId::vertical_page_breaks).hex(),
              by_version("1A 00 08 00 01 00 03 00 00 00 FF FF", "1A 00 04 00 01 00 03 00"));
}

TEST_P(Settings, ThatAreRefusedKeepTheEarlierOnes) {
    // The print scale that follows must switch this fitting off, while its page counts 1 and 0
    // stay in the setup record.
    sheet().of_fit_to_pages(1, 0);
    EXPECT_EQ(sheet().of_set_print_scale(400), 1);
    EXPECT_EQ(sheet().of_set_header("页&P", 0.25), 1);
    // The longest footer that is taken has 254 units: characters in BIFF8, GBK bytes in BIFF5,
    // where 127 characters fill them. The null margin comes out as 0.5, the 3FE0 near the end of
    // the setup record.
    EXPECT_EQ(sheet().of_set_footer(repeated("修", by_version(254, 127)), null), 1);
    sheet().of_set_paper(9);
    // The calls overlap on purpose: the next two replace left, right and top, so the bottom margin
    // alone still shows 2.
    sheet().of_set_margins(2);
    sheet().of_set_margins_lr(0.25);
    sheet().of_set_margin_top(1.5);
    sheet().of_center_horizontally();
    sheet().of_print_row_col_headers(true);
    sheet().of_hide_gridlines(1);

    // A braced list is evaluated from left to right, which fixes the order of the messages checked
    // below.
    EXPECT_THAT((std::array{sheet().of_set_print_scale(9), sheet().of_set_zoom(401),
                            sheet().of_set_header(repeated("修", by_version(255, 128)), 1),
                            sheet().of_set_footer(Blob{repeated("xx", 255)}, 1)}),
                testing::Each(-1));
    EXPECT_THAT(take_messages(),
                ElementsAre("Print scale scale outside range: 10-400", "Zoom factor outside range: 10-400",
                            "Header string must be less than 255 characters",
                            "Footer string must be less than 255 characters"));

    EXPECT_EQ(record(RecordId::setup).hex(),
              "A1 00 22 00 09 00 90 01 01 00 01 00 00 00 02 00 58 02 58 02 "
              "00 00 00 00 00 00 D0 3F 00 00 00 00 00 00 E0 3F 01 00");
    EXPECT_EQ(record(RecordId::header).hex(),
              by_version("14 00 09 00 03 00 01 75 98 26 00 50 00", "14 00 05 00 04 D2 B3 26 50"));
    // BIFF8 needs 2 bytes for the count, 1 for the flag and 254 * 2 for the text, 511 together;
    // BIFF5 needs 1 + 254.
    EXPECT_EQ(record(RecordId::footer).length(), by_version(511, 255));
    EXPECT_THAT(records(RecordId::scl), IsEmpty());
    // The last word of a margin tells 0.25, 1.5 and 2 apart.
    using enum RecordId;
    const std::tuple<RecordId, int, unsigned> words[] = {{left_margin, 6, 0x3FD0}, {right_margin, 6, 0x3FD0},
                                                         {top_margin, 6, 0x3FF8},  {bottom_margin, 6, 0x4000},
                                                         {hcenter, 0, 1},          {vcenter, 0, 0},
                                                         {print_headers, 0, 1},    {print_gridlines, 0, 0},
                                                         {wsbool, 0, 0x04C1},      {window2, 0, 0x06B6}};
    for (const auto& [id, at, word] : words) EXPECT_EQ(record(id).u16(at), word) << static_cast<int>(id);
}

TEST_P(Settings, SplitOrFreezeTheWindowAndSelect) {
    sheet().of_freeze_panes(1, 1, 1, 1);
    // The split replaces the freeze, so bit 0x0008 is off in this sheet's window2 word. The null
    // column is stored as 0.
    sheet().of_thaw_panes(12.75, 8.43, 5, null);
    sheet().of_set_selection(5, 4, 2, 1);
    // A null first row and column fall back to the split itself, here row 0 and column 3.
    book->of_add_worksheet()->of_freeze_panes(0, 3, null, null);
    EXPECT_EQ(record(RecordId::pane, 0).hex(), "41 00 0A 00 45 05 FE 01 05 00 00 00 00 00");
    EXPECT_EQ(record(RecordId::pane, 1).hex(), "41 00 0A 00 03 00 00 00 00 00 03 00 01 00");
    // The active cell stays at row 5, column 4, but the range is stored in ascending order: rows 2
    // to 5, columns 1 to 4.
    EXPECT_EQ(record(RecordId::selection).hex(), "1D 00 0F 00 00 05 00 04 00 00 00 01 00 02 00 05 00 01 04");
    EXPECT_THAT(fields(RecordId::window2, 0), ElementsAre(0x06B6, 0x04BE));
}

TEST_P(Settings, HashAPasswordByItsGbkBytes) {
    for (const std::string& password :
         {std::string{}, std::string{"宋"}, repeated("0", 29) + repeated("x", 11)}) {
        book->of_add_worksheet()->of_protect(password);
    }
    // 宋 is CB CE in GBK. 0xCB shifted by 1 is 0x196 and 0xCE shifted by 2 is 0x338; xored with
    // each other, the length 2 and the format's constant 0xCE4B they give 0xCCE7. An empty
    // password still gets a record, with 0 in it.
    EXPECT_THAT(fields(RecordId::password, 0), ElementsAre(0, 0xCCE7, 0xCE43));
}

TEST_P(Settings, OfARowAddUpFromRecordToRecord) {
    sheet().of_set_row_height(4, 12.1);
    sheet().of_set_row_hidden(4, true);
    EXPECT_EQ(sheet().of_size_row(4), 16);
    sheet().of_set_row_height(4, 12.125);
    sheet().of_set_row_hidden(7, false);
    sheet().of_set_row_height(8, 1e9);
    sheet().of_set_row_height(9, -3);
    // Each setter adds a row record of its own, so six calls give six values. Row 7 has no height
    // of its own and gets 255, which is 12.75 points in twentieths; 1e9 stops at 65535 and -3 at
    // 0.
    EXPECT_THAT(fields(RecordId::row, 6), ElementsAre(240, 242, 245, 255, 65535, 0));
    // 352 is 320 with the hidden bit 0x20. The third value shows that a new height leaves row 4
    // hidden.
    EXPECT_THAT(fields(RecordId::row, 12), ElementsAre(320, 352, 352, 320, 320, 320));
}

TEST_P(Settings, OfLinesThatWereToldAlikeStayApartWhenOneChanges) {
    for (int row = 0; row < 3; ++row) sheet().of_set_row_height(row, 15);
    sheet().of_set_row_height(1, 30);
    sheet().of_set_row_hidden(2, true);
    sheet().of_set_row_height(1, 15);
    sheet().of_set_row_height(1, 30);
    // Showing a row writes its height again, so the last three records prove that row 1 kept 30
    // points (600) and its neighbours 15 (300).
    for (int row = 0; row < 3; ++row) sheet().of_set_row_hidden(row, false);
    EXPECT_THAT(fields(RecordId::row, 0), ElementsAre(0, 1, 2, 1, 2, 1, 1, 0, 1, 2));
    EXPECT_THAT(fields(RecordId::row, 6), ElementsAre(300, 300, 300, 600, 300, 300, 600, 300, 600, 300));
    EXPECT_THAT(fields(RecordId::row, 12), ElementsAre(320, 320, 320, 320, 352, 320, 320, 320, 320, 320));

    sheet().of_set_column(0, 3, 10, {}, false);
    sheet().of_set_column_hidden(2, true);
    const auto widths = [this] {
        std::vector<int> pixels;
        for (int column = 0; column < 4; ++column) pixels.push_back(sheet().of_size_col(column));
        return pixels;
    };
    // A width of 10 makes 10 * 7 + 5 = 75 pixels, and a hidden column counts as 0. The four
    // columns were set by one call, yet hiding one must not touch the others.
    EXPECT_THAT(widths(), ElementsAre(75, 75, 0, 75));
    sheet().of_set_column_width(1, 20);
    sheet().of_set_column_hidden(2, false);
    EXPECT_THAT(widths(), ElementsAre(75, 145, 75, 75));
}

TEST_P(Settings, OfAColumnStandLatestFirstAndShowItAgainAtItsWidth) {
    sheet().of_set_column_width(3, 12.5);
    sheet().of_set_column_hidden(3, true);
    EXPECT_EQ(sheet().of_size_col(3), 0);
    sheet().of_set_column_hidden(3, true);
    sheet().of_set_column_hidden(3, false);
    EXPECT_EQ(sheet().of_size_col(3), 89);
    // Column records stand in reverse order of the calls: the last value, 3384, belongs to the
    // width of 12.5 that was set first, and the first one to the final showing.
    EXPECT_THAT(fields(RecordId::colinfo, 4), ElementsAre(3256, 0, 3256, 3384));
    EXPECT_THAT(fields(RecordId::colinfo, 8), ElementsAre(0, 1, 1, 0));
    EXPECT_EQ(record(RecordId::defcolwidth).hex(), "55 00 02 00 08 00");
}

TEST_P(Settings, KeepColumnsAndWidthsWithinTheFormat) {
    for (const double width : {0.99, 1.0, 300.0, -1.0}) sheet().of_set_column_width(0, width);
    sheet().of_set_column_hidden(1, false);
    sheet().of_set_column(250, 70'000, null, {}, null);
    // Again latest first. 300 is cut to 255, and (255 + 0.72) * 256 = 65464 still fits sixteen
    // bits; -1 becomes 0. The two calls that name no width give the default, 2342.
    EXPECT_THAT(fields(RecordId::colinfo, 4), ElementsAre(2342, 2342, 0, 65464, 440, 456));
    // The last column 70'000 is brought down to 255, the highest that the format has.
    EXPECT_EQ(record(RecordId::colinfo).hex(), "7D 00 0B 00 FA 00 FF 00 26 09 0F 00 00 00 00");
}

}  // namespace
}  // namespace sheetwright
