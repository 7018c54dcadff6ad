/*
 * Builds small bitmap files field by field, inserts them into a sheet and checks the records that
 * result. A picture becomes an anchor record, which ties its corners to cells, and an image record
 * continued in further ones when it is too long. The remaining tests go through the inputs that
 * must be refused, and make sure these leave nothing in the cell table.
 */
#include <fstream>

#include "tests/sheetwright/writers/writer_test.h"

namespace sheetwright {
namespace {

/// The fields of a bitmap file.
struct Picture {
    int width = 100;
    int height = 50;
    int info_size = 40;
    // Follows info_size, which must be declared before it: a test that sets just info_size to 124
    // gets an offset of 138.
    int pixel_offset = 14 + info_size;
    int planes = 1;
    int bits = 24;
    int compression = 0;
    // 50 rows of 100 pixels at three bytes; 300 is a multiple of four, so the rows need no
    // filling.
    int pixel_bytes = 15'000;

    std::string bytes() const {
        Record file{RecordId::imdata};
        file.raw("BM").u32(0, 0, pixel_offset, info_size, width, height).u16(planes, bits).u32(compression);
        // Twenty bytes of the info header are written by now, its own size field included; zeros
        // fill the rest.
        file.raw(std::string(info_size - 20, '\0'));
        // The pattern repeats every 251 bytes, which divides none of the piece lengths, so a lost
        // or swapped piece changes the image.
        for (int i = 0; i < pixel_bytes; ++i) file.u8(i % 251);
        return std::string{file.data()};
    }
};

class Pictures : public WriterTest {
protected:
    const std::string file = folder.path() / "logo.bmp";

    Text file_with(const std::string& bytes) const {
        // The stream is a temporary, so the file is written and closed before its name is
        // returned.
        std::ofstream{file, std::ios::binary} << bytes;
        return file;
    }
};
INSTANTIATE_TEST_SUITE_P(, Pictures, both_versions, testing::PrintToStringParamName());

TEST_P(Pictures, AreAnchoredAndContinuedWhateverTheirHeadersLength) {
    EXPECT_EQ(sheet().of_insert_bitmap(0, 0, file_with(Picture{}.bytes())), 1);
    // The longer header must not reach the sheet: the two halves of the cell table are compared at
    // the end and have to be equal.
    EXPECT_EQ(sheet().of_insert_bitmap(0, 0, file_with(Picture{.info_size = 124}.bytes())), 1);
    book->of_add_worksheet();

    EXPECT_EQ(
        record(RecordId::obj).hex(),
        "5D 00 3C 00 01 00 00 00 08 00 01 00 14 06 00 00 00 00 00 00 00 00 01 00 30 02 02 00 E1 00 00 00 "
        "00 00 00 00 00 00 09 09 00 00 08 FF 01 00 00 00 09 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00");
    // Both lists add up to 15,020: the image's 20-byte head and 15,000 bytes of pixels.
    EXPECT_EQ(
        continued_lengths(RecordId::imdata),
        by_version<std::vector<std::size_t>>({8220, 6800}, {2076, 2080, 2080, 2080, 2080, 2080, 2080, 464}));
    std::string image = record(RecordId::imdata).bytes.substr(4);
    const auto pieces = records(RecordId::continuation);
    // The continued records of both pictures stand in a row, and the first half belongs to the
    // first. Four bytes of type and length are cut from each.
    for (const StreamRecord& piece : std::span{pieces}.first(pieces.size() / 2))
        image += piece.bytes.substr(4);
    EXPECT_EQ(hex(image.substr(0, 20)), "09 00 01 00 A4 3A 00 00 0C 00 00 00 64 00 32 00 01 00 18 00");
    EXPECT_TRUE(image.substr(20) == Picture{}.bytes().substr(54));

    const auto table = cell_table();
    EXPECT_TRUE(
        std::equal(table.begin(), table.begin() + table.size() / 2, table.begin() + table.size() / 2));
    expect_directory_points_at_sheets();
}

TEST_P(Pictures, FollowOffsetsScalesAndHiddenColumns) {
    file_with(Picture{}.bytes());
    // Offsets are stored as 1/1024 of the column's width and 1/256 of the row's height. With 64 by
    // 17 pixels, 10 gives 160 and 5 gives 75. The last pixel across is 10 + 100 - 1 = 109, which
    // is 45 into the next column, hence 720.
    sheet().of_insert_bitmap(2, 1, file, 10, 5);
    // An offset as large as the cell itself is taken as 0. The scaled picture is 65 by 17 pixels,
    // so it reaches just the first pixel of the next column.
    sheet().of_insert_bitmap(0, 0, file, 64, 17, 0.65, 0.34);
    // Must come after the first two pictures, whose anchors are fixed on insertion; the first one
    // starts in this very column.
    sheet().of_set_column_hidden(1, true);
    sheet().of_set_row_height(0, 30);
    // The hidden column has no width, so the 36 pixels left after the first column fall into the
    // third. The row of 30 points takes 40 of the 50 pixels in height.
    sheet().of_insert_bitmap(0, 0, file);

    std::vector<std::vector<unsigned>> anchors;
    for (const StreamRecord& obj : records(RecordId::obj)) {
        auto& anchor = anchors.emplace_back();
        for (int at = 10; at < 26; at += 2) anchor.push_back(obj.u16(at));
    }
    EXPECT_THAT(anchors,
                ElementsAre(ElementsAre(1, 160, 2, 75, 2, 720, 5, 45), ElementsAre(0, 0, 0, 0, 1, 0, 0, 240),
                            ElementsAre(0, 0, 0, 0, 2, 560, 1, 135)));
}

TEST_P(Pictures, WithoutAPlaceAreDroppedSilently) {
    file_with(Picture{}.bytes());
    sheet().of_set_column_hidden(5, true);
    // The places are a hidden column, the last column and rows too near the edge for the picture's
    // size, and a row outside. Then follow a scale that leaves less than one pixel, one far too
    // large for any sheet, and an empty file.
    const std::array results{sheet().of_insert_bitmap(0, 5, file),
                             sheet().of_insert_bitmap(0, 255, file),
                             sheet().of_insert_bitmap(65534, 0, file),
                             sheet().of_insert_bitmap(65536, 0, file),
                             sheet().of_insert_bitmap(0, 0, file, 0, 0, 0.001, 1),
                             sheet().of_insert_bitmap(0, 0, file, 0, 0, 1, 1e30),
                             sheet().of_insert_bitmap(0, 0, file_with(""))};
    EXPECT_THAT(results, testing::Each(-1));
    EXPECT_THAT(cell_table(), IsEmpty());
}

TEST_P(Pictures, InFilesThatCannotBeUsedAreRefusedWithTheReason) {
    // Nothing has written the file yet in this test, so opening it fails.
    EXPECT_EQ(sheet().of_insert_bitmap(0, 0, file), -1);
    EXPECT_THAT(take_messages(), ElementsAre("Couldn't open " + file));

    const char* invalid = " doesn't appear to to be a valid bitmap image";
    // Where two fields are wrong, the reason shows which check comes first: the colour depth
    // before the planes, and compression before the sign of the height. A file of 54 bytes is too
    // short, one of 55 is long enough to be examined. The pixel offsets 53 and 15,054 lie just
    // inside the header and exactly at the end of the file.
    const std::pair<std::string, const char*> cases[] = {
        {Picture{.pixel_bytes = 0}.bytes(), " doesn't contain enough data"},
        {repeated("x", 55), invalid},
        {Picture{.width = 65536}.bytes(), ": largest image width supported is 65535"},
        {Picture{.height = 65536}.bytes(), ": largest image height supported is 65535"},
        {Picture{.planes = 2, .bits = 8}.bytes(), " isn't a 24bit true color bitmap"},
        {Picture{.planes = 2}.bytes(), ": only 1 plane supported in bitmap image"},
        {Picture{.height = -50, .compression = 1}.bytes(), ": compression not supported in bitmap image"},
        {Picture{.height = -50}.bytes(), invalid},
        {Picture{.width = 0}.bytes(), invalid},
        {Picture{.pixel_offset = 53}.bytes(), invalid},
        {Picture{.pixel_offset = 15'054}.bytes(), invalid},
    };
    for (const auto& [bytes, reason] : cases) {
        EXPECT_EQ(sheet().of_insert_bitmap(0, 0, file_with(bytes)), -1);
        EXPECT_THAT(take_messages(), ElementsAre(file + reason));
    }
    EXPECT_THAT(cell_table(), IsEmpty());
}

}  // namespace
}  // namespace sheetwright
