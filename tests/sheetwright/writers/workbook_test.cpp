/*
 * Checks the workbook as a whole: its record order, sheet directory, names, palette, and how the
 * file reaches the disk. The tests build a book through the fixture, and saved or a reader built
 * on it closes the book before bytes are compared; xlrd and LibreOffice confirm that a small file
 * opens elsewhere. The later tests create further workbooks beside the fixture's own to check
 * refusals and failures, comparing the folder's content before and after. One test at the end
 * needs no file and tries the digit checks alone.
 */
#include "tests/platform/compound_file/support/compound_files.h"
#include "tests/sheetwright/writers/writer_test.h"

namespace sheetwright {
namespace {

using Workbook = WriterTest;
INSTANTIATE_TEST_SUITE_P(, Workbook, both_versions, testing::PrintToStringParamName());

TEST_P(Workbook, ASmallOneHasItsBytesAndReadsBack) {
    n_xls_worksheet& cards = *book->of_addworksheet("会员卡");
    cards.of_write(0, 0, "张三");
    cards.of_write(0, 1, 1.5);
    cards.of_write(1, 0, "张三");

    EXPECT_EQ(saved().stream_name, by_version("Workbook", "Book"));
    EXPECT_EQ(saved().size, by_version(1220, 1064));
    if (is_biff8()) {
        EXPECT_EQ(record(RecordId::sst).offset, 880);
        // Two cells hold 张三, so the table counts 2 uses but 1 distinct text.
        EXPECT_EQ(record(RecordId::sst).hex(), "FC 00 0F 00 02 00 00 00 01 00 00 00 02 00 01 20 5F 09 4E");
        EXPECT_EQ(record(RecordId::boundsheet).u32(0), 955);
    } else {
        EXPECT_EQ(record(RecordId::codepage).hex(), "42 00 02 00 A8 03");
        // 27 03 00 00 is the offset of the sheet's first record, and the name follows as 6 GBK
        // bytes, two for each character.
        EXPECT_EQ(record(RecordId::boundsheet).hex(), "85 00 0D 00 27 03 00 00 00 00 06 BB E1 D4 B1 BF A8");
        EXPECT_EQ(record(RecordId::label).hex(), "04 02 0C 00 00 00 00 00 0F 00 04 00 D5 C5 C8 FD");
    }

    const ReadSheet read = read_with_xlrd(path).at(0);
    EXPECT_EQ(read.name, "会员卡");
    EXPECT_THAT(read.row(0), ElementsAre("张三", 1.5));
    EXPECT_THAT(read.row(1), ElementsAre("张三"));
    // The CSV pads the second row to the width of the first, hence the trailing comma.
    EXPECT_EQ(read_with_libreoffice(path), "张三,1.5\n张三,\n");
}

TEST_P(Workbook, AnEmptyOneGetsASheetAndEveryRecordInOrder) {
    std::string ids;
    int previous = -1;
    for (const StreamRecord& each : saved().all) {
        // A run of records with the same id is listed once. The text shows the low byte of each id
        // alone, since ids are stored low byte first; the comparison uses the whole id.
        if (std::exchange(previous, each.id) != each.id) ids += hex({each.bytes.data(), 1}) + " ";
    }
    EXPECT_EQ(ids, by_version("09 42 3D 22 31 E0 93 92 FC FF 85 AE 17 0A "
                              "09 2A 2B 82 81 A1 00 29 28 27 26 84 83 15 14 3E 1D 0A ",
                              "09 42 16 17 3D 22 31 E0 93 92 85 0A "
                              "09 16 17 2A 2B 82 81 A1 00 29 28 27 26 84 83 15 14 3E 1D 0A "));
    // Closing added this sheet to the empty book, so sheet() finds it and does not add its own
    // "Sheet1".
    EXPECT_EQ(sheet().of_get_name(), "Лист1");
    EXPECT_EQ(sheet().il_datasize(), by_version(219, 207));
    EXPECT_THAT(record(RecordId::boundsheet).hex(),
                testing::EndsWith(by_version("1B 04 38 04 41 04 42 04 31 00", "A7 AD A7 DA A7 E3 A7 E4 31")));
    EXPECT_EQ(record(RecordId::bof).hex(),
              by_version("09 08 10 00 00 06 05 00 AF 18 CD 07 41 40 00 00 06 01 00 00",
                         "09 08 08 00 00 05 05 00 6C 09 C9 07"));
    EXPECT_EQ(record(RecordId::window1).hex(),
              "3D 00 12 00 00 00 00 00 BC 25 72 15 38 00 00 00 00 00 01 00 58 02");
    EXPECT_EQ(record(by_version(RecordId::dimensions, RecordId::dimensions_biff5)).hex(),
              by_version("00 02 0E 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00",
                         "00 00 0A 00 00 00 00 00 00 00 00 01 00 00"));
}

TEST_P(Workbook, ChecksSheetNamesByWholeCharacters) {
    const char* too_long = "Length of Worksheet name must be less then 31 symbols";
    const char* invalid = "Invalid worksheet name";
    const char* duplicate = "Duplicate worksheet name";
    // The cases build on each other: a name that was accepted stays in the book and can make a
    // later one a duplicate.
    const std::pair<std::string, const char*> cases[] = {
        {"Лист2", nullptr},
        {"  ", duplicate},
        {"a[1]", nullptr},
        {"A[1]", nullptr},
        {"a[1]", duplicate},
        {"乗", nullptr},  // its second GBK byte is a backslash
        {repeated("x", 31), nullptr},
        {repeated(" ", 32), too_long},
        {repeated("修", 16), by_version<const char*>(nullptr, too_long)},
        {"ก", by_version<const char*>(nullptr, invalid)},  // GBK has only a question mark for it
        {"a:", invalid},
        {"*", invalid},
        {"a?b", invalid},
        {"/", invalid},
        {"修\\", invalid},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(book->of_add_worksheet(name) == nullptr, message != nullptr) << name;
        EXPECT_EQ(take_messages(), message ? std::vector<std::string>{message} : std::vector<std::string>{});
    }
    // The default number is the count of sheets plus one: seven names were accepted in BIFF8, five
    // in BIFF5.
    EXPECT_EQ(book->of_addworksheet()->of_get_name(), by_version("Лист8", "Лист6"));
    const Blob utf16{"\x20\x5F\x09\x4E"};
    EXPECT_EQ(book->of_addworksheet(utf16)->of_get_name_unicode(), utf16);
    EXPECT_EQ(book->worksheets().back()->of_get_name(), "张三");
}

TEST_P(Workbook, OpensOnTheActivatedSheet) {
    book->of_add_worksheet("A");
    book->of_add_worksheet("B")->of_set_first_sheet();
    book->of_add_worksheet("C")->of_activate();
    const StreamRecord window = record(RecordId::window1);
    // The active sheet is number 2, the first visible tab number 1, both counted from 0, and one
    // sheet is selected.
    EXPECT_THAT((std::array{window.u16(10), window.u16(12), window.u16(14)}), ElementsAre(2, 1, 1));
    // Bits 0x0200 marks the selected sheet, which is C alone; activating it takes the mark from
    // the first sheet.
    EXPECT_THAT(fields(RecordId::window2, 0), ElementsAre(0x04B6, 0x04B6, 0x06B6));
    if (is_biff8()) {
        // Three references, running from the last sheet to the first: 2, 1, 0.
        EXPECT_EQ(record(RecordId::externsheet).hex(),
                  "17 00 14 00 03 00 00 00 02 00 02 00 00 00 01 00 01 00 00 00 00 00 00 00");
    } else {
        // The globals and then each sheet list all three sheets, so entries 6 and 7 are the first
        // two of sheet B: A by its name, then B itself as the short form 01 02.
        EXPECT_EQ(record(RecordId::externsheet, 6).hex(), "17 00 03 00 01 03 41");
        EXPECT_EQ(record(RecordId::externsheet, 7).hex(), "17 00 02 00 01 02");
    }
}

TEST_P(Workbook, NamesPrintAreasAndThenTitles) {
    sheet().of_repeat_columns(2, 4);
    n_xls_worksheet& second = *book->of_add_worksheet();
    // Row 20'000 is beyond the last BIFF5 row, so the area ends at 16383 (FF 3F) there and at
    // 20'000 (20 4E) in BIFF8.
    second.of_print_area(0, 1, 20'000, 3);
    second.of_repeat_rows(0, 1);
    second.of_repeat_columns(0, 2);

    std::vector<std::string> names;
    for (const StreamRecord& name : records(RecordId::name)) names.push_back(name.hex());
    if (is_biff8()) {
        // The print area (06) comes before the titles (07), though the first sheet has titles
        // only. The second sheet is reference 0 and the first is 1, as the references run
        // backwards. Rows and columns together become two areas joined by the closing 10.
        EXPECT_THAT(names,
                    ElementsAre("18 00 1B 00 20 00 00 01 0B 00 01 00 02 00 00 00 00 00 00 06 "
                                "3B 00 00 00 00 20 4E 01 00 03 00",
                                "18 00 1B 00 20 00 00 01 0B 00 00 00 01 00 00 00 00 00 00 07 "
                                "3B 01 00 00 00 FF FF 02 00 04 00",
                                "18 00 2A 00 20 00 00 01 1A 00 01 00 02 00 00 00 00 00 00 07 29 17 00 "
                                "3B 00 00 00 00 FF FF 00 00 02 00 3B 00 00 00 00 01 00 00 00 FF 00 10"));
    } else {
        EXPECT_THAT(names, ElementsAre("18 00 24 00 20 00 00 01 15 00 02 00 02 00 00 00 00 00 06 "
                                       "3B FE FF 00 00 00 00 87 10 05 80 01 00 01 00 00 00 FF 3F 01 03",
                                       "18 00 24 00 20 00 00 01 15 00 01 00 01 00 00 00 00 00 07 "
                                       "3B FF FF 00 00 00 00 87 10 05 80 00 00 00 00 00 00 FF 3F 02 04",
                                       "18 00 3D 00 20 00 00 01 2E 00 02 00 02 00 00 00 00 00 07 29 2B 00 "
                                       "3B FE FF 00 00 00 00 87 10 08 80 01 00 01 00 00 00 FF 3F 00 02 "
                                       "3B FE FF 00 00 00 00 87 10 08 80 01 00 01 00 00 00 01 00 00 FF 10"));
    }
    expect_directory_points_at_sheets();
}

TEST_P(Workbook, TakesCustomColoursAndACodePage) {
    EXPECT_EQ(book->of_set_custom_color(8, 1, 2, 3), 8);
    EXPECT_EQ(book->of_set_custom_color(63, 0, 128, 255), 63);
    EXPECT_EQ(book->of_set_custom_color(64, 0, 0, 0), -1);
    // Both arguments are out of range, and the index is checked first: the message speaks of 7,
    // not of 300.
    EXPECT_EQ(book->of_set_custom_color(7, 300, 0, 0), -1);
    EXPECT_EQ(book->of_set_custom_color(9, 0, 0, 256), -1);
    EXPECT_THAT(take_messages(), ElementsAre("Color index 64 outside range: 8 <= index <= 64",
                                             "Color index 7 outside range: 8 <= index <= 64",
                                             "Color component outside range: 0 <= color <= 255"));
    book->of_set_codepage(1251);
    // 56 colours of 4 bytes and a count of 2 bytes make 0xE2. Index 8 is the first entry and 63
    // the last, so the two changes show at both ends.
    EXPECT_THAT(record(RecordId::palette).hex(),
                testing::StartsWith("92 00 E2 00 38 00 01 02 03 00 FF FF FF 00"));
    EXPECT_THAT(record(RecordId::palette).hex(), testing::EndsWith("33 33 99 00 00 80 FF 00"));
    // BIFF8 stores its text as UTF-16 and keeps 1200 whatever is set.
    EXPECT_EQ(record(RecordId::codepage).u16(0), by_version(1200, 1251));
}

TEST_P(Workbook, WritesOneFileOnly) {
    const auto other = new_workbook(GetParam());
    EXPECT_EQ(other->of_create(null), -1);
    EXPECT_EQ(other->of_create((folder.path() / "missing/book.xls").string()), -1);
    EXPECT_EQ(other->of_close(), 1);
    EXPECT_EQ(book->of_create(path.string()), -1);
    // This closes the book. The next of_create is refused all the same: a workbook object writes
    // one file in its life.
    EXPECT_EQ(records(RecordId::xf).size(), 17);
    EXPECT_EQ(book->of_create(path.string()), -1);
    EXPECT_THAT(take_messages(),
                ElementsAre("File name must be specified", "不能写入文件：文件夹不存在。",
                            "Current workbook is not closed", "Current workbook is not closed"));

    // A second close must report success without writing the file again, which the empty folder
    // proves.
    remove(path);
    EXPECT_EQ(book->of_close(), 1);
    EXPECT_THAT(folder_content(folder.path()), IsEmpty());
}

TEST_P(Workbook, ReplacesAnEarlierFileOnlyWhenEveryStepSucceeds) {
    for (int row = 0; row < 2000; ++row) sheet().of_write(row, 0, row);
    const std::string earlier_stream = saved().stream_name;
    const auto earlier = folder_content(folder.path());
    const auto filled_workbook = [&] {
        // The other version names its stream differently, so the name tells at the end which of
        // the two files is in place.
        auto next = new_workbook(by_version(Version::v5, Version::v97));
        EXPECT_EQ(next->of_create(path.string()), 1);
        n_xls_worksheet& cells = *next->of_add_worksheet();
        for (int row = 0; row < 500; ++row) cells.of_write(row, 0, std::to_string(row));
        return next;
    };

    // The workbook is destroyed unclosed at once. That must neither touch the earlier file nor
    // leave anything beside it.
    filled_workbook();
    EXPECT_TRUE(folder_content(folder.path()) == earlier);
    // The temporary FullDisk lives until the end of the full expression, so it covers the close on
    // the right of the comma.
    EXPECT_EQ((FullDisk{5000}, filled_workbook()->of_close()), -1);
    EXPECT_TRUE(folder_content(folder.path()) == earlier);

    // Each round lets a later storage step fail, until a close runs through with no failure. Every
    // failing round must leave the folder as it was.
    for (int step = 1;; ++step) {
        const FailingStorage storage{step};
        const auto next = filled_workbook();
        const int result = next->of_close();
        ASSERT_EQ(result, storage.has_failed() ? -1 : 1) << step;
        // A second close repeats the first result; it neither retries after a failure nor fails
        // after a success.
        ASSERT_EQ(next->of_close(), result);
        if (result == 1) {
            // Guards against a loop that ends early because the failures were never reached.
            EXPECT_GT(step, 5);
            break;
        }
        ASSERT_TRUE(folder_content(folder.path()) == earlier) << step;
    }
    EXPECT_NE(read_records(path).stream_name, earlier_stream);
    EXPECT_EQ(read_with_xlrd(path).at(0).rows, 500);
    EXPECT_EQ(folder_content(folder.path()).size(), 1);
}

TEST(DigitTexts, AreRecognisedWithoutTheirOuterBlanks) {
    // Outer spaces are ignored, but an inner space or a tab makes the text no number. A lone "0"
    // does not count as starting with a zero, while " 007  " does.
    const std::tuple<Text, bool, bool> cases[] = {
        {"10", true, false},   {" 007  ", true, true}, {"0", true, false},     {"   ", false, false},
        {"0 1", false, false}, {"-5", false, false},   {"42\t", false, false}, {null, false, false}};
    for (const auto& [text, is_number, starts_with_zero] : cases) {
        EXPECT_EQ(n_xls_workbook::of_is_number(text), is_number) << text;
        EXPECT_EQ(n_xls_workbook::of_is_zero_started_number(text), starts_with_zero) << text;
    }
}

}  // namespace
}  // namespace sheetwright
