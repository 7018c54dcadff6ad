/*
 * Sets properties on formats and follows them into the font, number format and cell format
 * records, and in one test on to xlrd and a PDF. Formats reach those records by registration with
 * the book, which looks them up by a key built from their properties and hands out an index. Equal
 * keys share an index, equal fonts and number formats share a record, and every test runs for both
 * file versions.
 */
#include "tests/sheetwright/writers/writer_test.h"

namespace sheetwright {
namespace {

using Formats = WriterTest;
INSTANTIATE_TEST_SUITE_P(, Formats, both_versions, testing::PrintToStringParamName());

TEST_P(Formats, DressAMergedRange) {
    const FormatPtr format = book->of_addformat();
    format->of_set_font("宋体");
    format->of_set_size(9);
    format->of_set_bold(true);
    format->of_set_num_format("#,##0.00");
    // The leading blank and the capital are accepted here, while a leading tab is refused further
    // down.
    format->of_set_align(" Right");
    format->of_set_bg_color(10);
    format->of_set_border(1);
    EXPECT_EQ(sheet().of_merge_write(0, 0, 0, 2, 1234.5, format), 1);

    EXPECT_THAT(cell_table(), ElementsAre("03 02 0E 00 00 00 00 00 11 00 00 00 00 00 00 4A 93 40",
                                          "01 02 06 00 00 00 01 00 11 00", "01 02 06 00 00 00 02 00 11 00",
                                          "E5 00 0A 00 01 00 00 00 00 00 00 00 02 00"));
    // The size is in twentieths of a point, so 9 becomes B4 or 180. The name is stored as two
    // UTF-16 characters in the newer version and as four GBK bytes in the older, and its length
    // field says 2 or 4 accordingly.
    EXPECT_EQ(record(RecordId::font, 6).hex(),
              by_version("31 00 14 00 B4 00 00 00 FF 7F BC 02 00 00 00 00 00 00 02 01 8B 5B 53 4F",
                         "31 00 13 00 B4 00 00 00 FF 7F BC 02 00 00 00 00 00 00 04 CB CE CC E5"));
    // The font field says 7 although its record is number 6 counted from 0, because the file
    // format skips font index 4.
    EXPECT_EQ(record(RecordId::xf, 17).hex(),
              by_version("E0 00 14 00 07 00 A4 00 01 00 23 00 00 7C 11 11 40 20 40 20 00 04 0A 20",
                         "E0 00 10 00 07 00 A4 00 01 00 23 7C 0A 20 41 80 49 80 40 20"));

    const ReadSheet read = read_with_xlrd(path).at(0);
    EXPECT_THAT(read.merged, ElementsAre(ElementsAre(0, 0, 0, 2)));
    EXPECT_THAT(read.at(0, 0).format,
                testing::FieldsAre("#,##0.00", "宋体", 9, true, false, 0, -1, 0xFF0000, 3, 2, false, 1));
    EXPECT_THAT(text_of_pdf(convert_to_pdf(path)), testing::HasSubstr("1,234.50"));
}

// The properties get values that differ from their defaults, most of them from each other too, so
// that one landing in a neighbour's bits shows up in the bytes.
TEST_P(Formats, PutEveryPropertyInItsOwnBits) {
    const FormatPtr format = book->of_add_format();
    format->of_set_italic(true);
    format->of_set_strikeout(true);
    format->of_set_outline(true);
    format->of_set_script(2);
    format->of_set_underline(33);
    format->of_set_color("ORANGE");
    format->of_set_num_format(14);
    format->of_set_locked(false);
    format->of_set_hidden(true);
    format->of_set_merge();
    format->of_set_align("vcenter");
    format->of_set_text_wrap(true);
    format->of_set_text_justlast();
    format->of_set_rotation(3);
    format->of_set_pattern(18);
    format->of_set_fg_color(0);
    format->of_set_bg_color("pink");
    format->of_set_left(1);
    format->of_set_right(2);
    format->of_set_top(3);
    format->of_set_bottom(4);
    format->of_set_border_color(64);
    format->of_set_right_color("white");
    format->of_set_top_color(2);
    format->of_set_bottom_color(63);
    // Each value lies just outside its range or is no known alignment. The refused calls must also
    // leave the earlier values in place: the font bytes below still show script 2.
    EXPECT_THAT(
        (std::array{format->of_set_script(3), format->of_set_rotation(4), format->of_set_rotation(-1),
                    format->of_set_pattern(19), format->of_set_align("\tleft"), format->of_set_align(null)}),
        testing::Each(-1));

    const FormatPtr copy = book->of_add_format();
    // The records are taken from the copy, so a property that of_copy forgets fails here as well.
    copy->of_copy(*format);
    // The flags 1A are italic 02, strikeout 08 and outline 10 together.
    EXPECT_THAT(hex(copy->of_get_font().data()),
                testing::StartsWith("C8 00 1A 00 35 00 90 01 02 00 21 00 00 00"));
    EXPECT_EQ(hex(copy->of_get_xf("cell").data()),
              by_version("00 00 0E 00 02 00 9E B4 00 F4 21 43 C0 04 8A 1F 00 48 88 20",
                         "00 00 0E 00 02 00 9E F7 88 20 12 7F 8B 14 C0 04"));
}

TEST_P(Formats, HaveKeysInWhichBlanksAreUnderscores) {
    const FormatPtr format = book->of_add_format();
    EXPECT_EQ(format->of_get_format_key(),
              "000000000100002000000640650000000000000000640640640640"
              "005Arial001000000040000000000000000327670");
    format->of_set_font("宋体 2");
    format->of_set_num_format("0 元");
    // The three digits before a text count its bytes: 宋体 has four, the blank and the 2 one each,
    // which makes 006. Without the count a text could run into the digits after it and two
    // different formats share a key.
    EXPECT_THAT(format->of_get_font_key(), testing::StartsWith("006宋体_20010"));
    EXPECT_THAT(format->of_get_format_key(), testing::StartsWith("000000040_元01"));
    format->of_set_num_format(2);
    // Choosing a format by number keeps the earlier text in the newer version's key; in the older
    // one its length falls back to 000.
    EXPECT_THAT(format->of_get_format_key(), testing::StartsWith(by_version("000020040_元01", "0000200001")));
}

TEST_P(Formats, AreRegisteredOncePerKey) {
    const FormatPtr first = book->of_add_format(), twin = book->of_add_format();
    first->of_set_bold(true);
    // Before registration the lookup answers with 15, the index of the default format, although
    // this one is bold.
    EXPECT_EQ(book->of_get_xf(*first), 15);
    EXPECT_EQ(book->of_reg_format(first), 17);
    twin->of_copy(*first);
    EXPECT_EQ(book->of_reg_format(twin), 17);
    // The twin gets the index of the first as an answer but is not registered itself: its own
    // index stays 0 and the book keeps no pointer to it.
    EXPECT_EQ(twin->of_get_xf_index(), 0);
    EXPECT_EQ(twin.use_count(), 1);

    // A registered format keeps its index, and its record shows the change.
    first->of_set_size(20);
    EXPECT_EQ(book->of_reg_format(first), 17);
    // The change made after registration shows in the seventh font, 20 points or 400 twentieths;
    // the six fonts before it are untouched.
    EXPECT_THAT(fields(RecordId::font, 0), ElementsAre(200, 200, 200, 200, 200, 200, 400));
}

TEST_P(Formats, ThatEqualARegisteredOneAreLookedUpAgainAfterAnyChange) {
    const FormatPtr italic = book->of_add_format();
    italic->of_set_italic(true);
    const std::function<void(n_xls_format&)> changes[] = {
        [](auto& f) { f.of_set_size(11); },          [](auto& f) { f.of_set_font("黑体"); },
        [](auto& f) { f.of_set_num_format("0.0"); }, [](auto& f) { f.of_set_merge_range(); },
        [&](auto& f) { f.of_copy(*italic); },
    };
    int next_index = 17;
    for (const auto& change : changes) {
        const FormatPtr format = book->of_add_format();
        // An unchanged format equals the default one and gets 15. If a setter did not cause a new
        // lookup, the call after the change would return 15 again.
        EXPECT_EQ(book->of_reg_format(format), 15);
        change(*format);
        // The changes give five different keys, so the indexes run from 17 to 21.
        EXPECT_EQ(book->of_reg_format(format), next_index++);
    }
}

TEST_P(Formats, ShareFontsAndNumberFormats) {
    for (const auto& [text, size] : {std::pair{"0.0", 10}, {"0.00", 12}, {"0.0", 12}, {"", 14}}) {
        const FormatPtr format = book->of_add_format();
        format->of_set_num_format(text);
        format->of_set_size(size);
        book->of_reg_format(format);
    }
    const auto fonts = fields(RecordId::xf, 0), numbers = fields(RecordId::xf, 2);
    // The first 15 entries are skipped, and the next two are not from this test. Of its four
    // formats the first uses the default font 0, the two of size 12 share font 7, and size 14 adds
    // font 8.
    EXPECT_THAT(std::span{fonts}.subspan(15), ElementsAre(0, 6, 0, 7, 7, 8));
    // Both uses of "0.0" share 164, and the empty text falls back to number 0 without a record of
    // its own.
    EXPECT_THAT(std::span{numbers}.subspan(15), ElementsAre(0, 0, 164, 165, 164, 0));
    EXPECT_EQ(records(RecordId::format).size(), 2);
    EXPECT_EQ(record(RecordId::format).hex(),
              by_version("1E 04 0B 00 A4 00 03 00 01 30 00 2E 00 30 00", "1E 04 06 00 A4 00 03 30 2E 30"));
}

TEST_P(Formats, CutTextsThatTheirLengthByteCannotCount) {
    const FormatPtr format = book->of_add_format();
    format->of_set_font(repeated("宋", 300));
    format->of_set_num_format(repeated("元", 300));
    sheet().of_write(0, 0, 1, format);
    saved();
    const ReadFormat read = read_with_xlrd(path).at(0).at(0, 0).format;
    // One length byte counts characters in the newer version and bytes in the older, where 127
    // characters of two bytes fill 254.
    EXPECT_EQ(read.font, repeated("宋", by_version(255, 127)));
    // The newer version gives a number format a two-byte length, so all 300 characters survive.
    EXPECT_EQ(read.number_format, repeated("元", by_version(300, 127)));
}

}  // namespace
}  // namespace sheetwright
