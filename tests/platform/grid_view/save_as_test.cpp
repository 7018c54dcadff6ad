/*
 * Saves one small grid of tyres in each format under test, then has an independent reader open the
 * file: the office suite, xmllint, pdftotext, a new database, a second DataStore or the metafile
 * parser below. The readers give plain text, so most checks are substring matches on what another
 * program understood rather than on raw bytes. The fixture fills the grid before each test body; a
 * body then changes cells, saves, and checks the return value, the failure text and what lies on
 * disk. Tests that save a PDF or a metafile first create an offscreen Application and keep it
 * alive to their end. The failure tests put known contents in place first, because a refused save
 * must leave them untouched.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "host_interface/values/encoding.h"
#include "platform/database/embedded_database.h"
#include "platform/widgets/application.h"
#include "tests/platform/grid/grid_test_base.h"
#include "tests/support/disk_faults.h"
#include "tests/support/file_contents.h"
#include "tests/support/office.h"
#include "tests/support/programs.h"

#include <functional>

namespace rt {
namespace {

using support::content_of;
using support::output_of;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace fs = std::filesystem;

/// The office suite's number for GBK (code page 936). The old worksheet format does not record its code
/// page, and the suite's dBASE import follows its own option rather than the file's header.
const std::string gbk_code = "61";

// Column names and headings differ on purpose, which shows what a format uses: the dBASE and XML
// checks look for the names (PLATE, plate), the text, CSV, HTML and WKS checks for the headings
// (车牌).
constexpr std::string_view tyres_report = R"x(report(style=grid)
    table(update=tyres retrieve="select plate, size, price, stored from tyres order by id")
    column(name=plate type=char(20) heading="车牌")
    column(name=size type=char(30) heading="规格")
    column(name=price type=decimal(2) heading="单价")
    column(name=stored type=datetime heading="入库时间"))x";

/// The file as the office suite reads it with that import filter (none: it finds one itself), converted to
/// `format`; the converted file, beside it in "converted".
fs::path converted(const fs::path& file, const std::string& filter, const std::string& format) {
    // An empty filter adds no option at all, so the suite detects the type from the file; the
    // metafile checks rely on this.
    support::OfficeReading how;
    if (!filter.empty()) how.options.push_back("--infilter=" + filter);
    return support::read_with_office(file, format, file.parent_path() / "converted", how);
}

// Whatever the source format, the suite writes it out again as comma-separated text with double
// quotes, so one style of expected string serves text, CSV, HTML, dBASE and WKS alike. A value
// that holds a comma or a quote therefore comes back quoted, even from HTML.
std::string as_sheet(const fs::path& file, const std::string& filter) {
    return content_of(converted(file, filter, "csv:Text - txt - csv (StarCalc):44,34,76"));
}

std::string pdf_text(const fs::path& pdf) {
    return output_of({"pdftotext", pdf, "-"});
}

class SaveAsTest : public GridTestBase {
protected:
    // The three rows are the basis of the expected strings: 京A1 大 100.50 with a time, 京B2 小 20.00
    // without one, and 京A1 without a size or a time at 3.25. Nulls are thus present in a text and
    // in a datetime column.
    SaveAsTest() {
        define(grid, std::string{tyres_report});
        EXPECT_EQ(grid.retrieve(), 3);
    }

    /// Runs the file's statements on a new database that has an empty table of tyres.
    std::string rows_after_running(const fs::path& script) {
        // The identity column supplies the ids, so the final "order by id" lists the rows in the
        // order in which the script inserted them. The file name is fixed: a second call within
        // one test would open the same path and try to create the table again.
        Transaction fresh;
        fresh.connect(open_embedded_database(folder / "fresh.db"));
        EXPECT_TRUE(fresh
                        .execute("create table tyres (id int identity primary key, plate varchar(20), "
                                 "size varchar(30), price decimal(18,2), stored datetime)")
                        .ok());
        // One line is taken as one whole statement, so a value with a line break in it would be
        // split and fail here. The carriage return has to go before the semicolon: in "...;\r" the
        // semicolon is only last once "\r" is gone.
        std::istringstream lines{content_of(script)};
        for (std::string line; std::getline(lines, line);) {
            if (line.ends_with('\r')) line.pop_back();
            if (line.ends_with(';')) line.pop_back();
            if (line.empty()) continue;
            const Result result = fresh.execute(line);
            EXPECT_TRUE(result.ok()) << line << ": " << result.error_text();
        }
        // A null is listed as "-", which keeps it apart from an empty string, and a space follows
        // every value, the last one included. The second row gives "京B2 小 20.00 - ".
        std::string list;
        for (const Record& record :
             fresh.select("select plate, size, price, stored from tyres order by id")) {
            for (int i = 0; i < record.size(); ++i)
                list += (record[i].is_null() ? "-" : record[i].text().str()) + " ";
        }
        return list;
    }

    // The saved report is the definition, a form feed, the rest of that line, then the rows as
    // text. The first part must be accepted by create, whose empty result means success, and the
    // second must import as exactly three rows. Without a form feed the text "no rows" comes back,
    // which makes the caller's comparison fail with a readable reason.
    std::string rows_of_report_file(const fs::path& file) {
        const std::string whole = content_of(file);
        const std::size_t form_feed = whole.find('\f');
        if (form_feed == whole.npos) return "no rows";
        DataStore copy;
        EXPECT_EQ(copy.create(whole.substr(0, form_feed)), "");
        EXPECT_EQ(copy.import_string(whole.substr(whole.find('\n', form_feed) + 1)), 3);
        return listed(copy, "plate") + " | " + listed(copy, "price") + " | " + listed(copy, "stored");
    }
};

TEST_F(SaveAsTest, EachFormatOpensInAProgramMadeForItWithTheGridsValues) {
    const Application application{"test", Application::Display::offscreen};
    struct Case {
        SaveAsType type;
        std::string file;
        std::function<std::string(const fs::path&)> read;
        std::vector<std::string> expected;
    };
    // The dBASE expectations include the field headers, whose widths follow the longest value in
    // bytes: 京A1 is 2+1+1 bytes in GBK, so PLATE is C,4; 100.50 needs 6 characters, 2 of them
    // decimals, so PRICE is N,6,2; a date with its time is kept as 19 characters of text. Text,
    // CSV and HTML carry no number format into the sheet, so the suite shows 100.5 there, while
    // dBASE and WKS keep 100.50.
    const std::vector<Case> cases{
        {SaveAsType::text,
         "tyres.txt",
         [](auto& f) { return as_sheet(f, "Text - txt - csv (StarCalc):9,34,76"); },
         {"车牌,规格,单价,入库时间", "京A1,大,100.5,", "京B2,小,20,", "京A1,,3.25,"}},
        {SaveAsType::csv,
         "tyres.csv",
         [](auto& f) { return as_sheet(f, "Text - txt - csv (StarCalc):44,34,76"); },
         {"车牌,规格,单价,入库时间", "京A1,大,100.5,", "京B2,小,20,"}},
        {SaveAsType::html_table,
         "tyres.htm",
         [](auto& f) { return as_sheet(f, "HTML (StarCalc)"); },
         {"车牌,规格,单价,入库时间", "京A1,大,100.5", "京B2,小,20"}},
        {SaveAsType::dbase2,
         "tyres2.dbf",
         [](auto& f) { return as_sheet(f, "dBase:" + gbk_code); },
         {"PLATE,C,4", "PRICE,N,6,2", "STORED,C,19", "京A1,大,100.50,2024-01-02 08:30:00", "京B2,小,20.00,"}},
        {SaveAsType::dbase3,
         "tyres3.dbf",
         [](auto& f) { return as_sheet(f, "dBase:" + gbk_code); },
         {"SIZE,C,2", "京A1,,3.25,"}},
        {SaveAsType::wks,
         "tyres.wks",
         [](auto& f) { return as_sheet(f, "Lotus:" + gbk_code); },
         {"车牌,规格,单价,入库时间", "京A1,大,100.50,2024-01-02 08:30:00", "京B2,小,20.00,"}},
        {SaveAsType::xml,
         "tyres.xml",
         [](auto& f) {
             // Joins four facts in one line: the first plate, the second price, the number of size
             // elements and how many of them are empty. "3,1" shows that the null size of the
             // third row is written as an empty element and not left out, which keeps positions
             // such as (//size)[2] tied to the row.
             return output_of(
                 {"xmllint", "--xpath",
                  "concat((//plate)[1], ',', (//price)[2], ',', count(//size), ',', count(//size[.='']))",
                  f});
         },
         {"京A1,20.00,3,1"}},
        {SaveAsType::sql_insert,
         "tyres.sql",
         [this](auto& f) { return rows_after_running(f); },
         {"京A1 大 100.50 2024-01-02 08:30:00 京B2 小 20.00 - 京A1 - 3.25 - "}},
        {SaveAsType::report,
         "tyres.psr",
         [this](auto& f) { return rows_of_report_file(f); },
         {"京A1 京B2 京A1 | 100.50 20.00 3.25 | 2024-01-02 08:30:00 - -"}},
        {SaveAsType::pdf,
         "tyres.pdf",
         [](auto& f) { return pdf_text(f); },
         {"车牌", "京A1", "京B2", "100.5"}},
        {SaveAsType::wmf,
         "temp.wmf",
         [](auto& f) { return pdf_text(converted(f, "", "pdf")); },
         {"车牌", "京A1", "京B2", "100.5"}},
    };
    // A failed save ends the test, since there would be nothing to read, whereas a missing
    // substring is only recorded, so the remaining strings and formats are still checked.
    for (const Case& test : cases) {
        const fs::path file = folder / test.file;
        ASSERT_EQ(grid.save_as(file.string(), test.type, true), 1) << test.file;
        const std::string read = test.read(file);
        for (const std::string& expected : test.expected) EXPECT_THAT(read, HasSubstr(expected)) << test.file;
    }
}

TEST_F(SaveAsTest, PunctuationOfEachFormatInAValueReadsBackAsTheValue) {
    const Application application{"test", Application::Display::offscreen};
    // One value holds what the formats use as syntax: the comma and double quote of CSV, the angle
    // brackets and ampersand of HTML and XML, and the single quote of SQL.
    const std::string awkward = R"(宽,"特" <b>&'s)";
    grid.set_item(2, "size", awkward);
    // Saves without headings, which is why the CSV check can also demand that 车牌 is absent. The
    // path is returned even if saving failed, so the reader that follows then reports a failure of
    // its own.
    const auto saved = [&](SaveAsType type, const std::string& name) {
        const fs::path file = folder / name;
        EXPECT_EQ(grid.save_as(file.string(), type, false), 1) << name;
        return file;
    };
    EXPECT_THAT(as_sheet(saved(SaveAsType::csv, "awkward.csv"), "Text - txt - csv (StarCalc):44,34,76"),
                AllOf(HasSubstr(R"(京B2,"宽,""特"" <b>&'s",20)"), Not(HasSubstr("车牌"))));
    EXPECT_THAT(as_sheet(saved(SaveAsType::html_table, "awkward.htm"), "HTML (StarCalc)"),
                HasSubstr(R"(京B2,"宽,""特"" <b>&'s",20)"));
    // xmllint ends its output with a line feed of its own, hence the "\n" added to the expected
    // value here and in the other string() checks.
    EXPECT_EQ(output_of({"xmllint", "--xpath", "string((//size)[2])", saved(SaveAsType::xml, "awkward.xml")}),
              awkward + "\n");
    EXPECT_THAT(rows_after_running(saved(SaveAsType::sql_insert, "awkward.sql")), HasSubstr(awkward));
}

TEST_F(SaveAsTest, AFailedWriteGivesMinusOneAndLeavesTheEarlierFileAsItWas) {
    const Application application{"test", Application::Display::offscreen};
    const fs::path earlier = folder / "earlier.dbf";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the first save.
    std::ofstream{earlier} << "earlier";
    // This path treats a regular file as a folder, so no file can be created there, whatever
    // rights the test runs with.
    const std::string plain_file = (folder / "earlier.dbf" / "inner.txt").string();

    DataStore without_definition;
    EXPECT_EQ(without_definition.save_as((folder / "none.txt").string(), SaveAsType::text, true), -1);
    EXPECT_FALSE(exists(folder / "none.txt"));
    for (const SaveAsType type : {SaveAsType::text, SaveAsType::pdf, SaveAsType::wmf, SaveAsType::dbase3})
        EXPECT_EQ(grid.save_as(plain_file, type, true), -1) << static_cast<int>(type);

    // A dBASE text field holds at most 254 bytes, and a value is never cut.
    grid.set_item(1, "size", std::string(251, 'X') + "轮胎");
    // 251 letters and two characters of 2 GBK bytes make 255, one byte too many. The bytes counted
    // are those of GBK: further down, 250 letters and the same characters make exactly 254 and are
    // accepted, although they take 256 bytes in UTF-8.
    EXPECT_EQ(grid.save_as(earlier.string(), SaveAsType::dbase3, true), -1);
    EXPECT_EQ(content_of(earlier), "earlier");
    // Looks for leftovers whose name is the target's with something appended, so that a refused
    // save leaves no partial file beside the earlier one.
    for (const fs::directory_entry& entry : fs::directory_iterator{folder.path()})
        EXPECT_FALSE(entry.path().filename().string().starts_with("earlier.dbf.")) << entry.path();
    grid.set_item(1, "size", std::string(250, 'X') + "轮胎");
    EXPECT_EQ(grid.save_as(earlier.string(), SaveAsType::dbase3, true), 1);
    EXPECT_THAT(content_of(earlier), HasSubstr(std::string(250, 'X') + "\xC2\xD6\xCC\xA5"));
}

TEST_F(SaveAsTest, ACharacterThatGbkLacksIsRefusedNamingItsRowAndTheEarlierFileStays) {
    const Application application{"test", Application::Display::offscreen};
    grid.set_item(2, "plate", "京A𠮷88");
    grid.set_item(3, "size", "䶮");
    struct Case {
        SaveAsType type;
        std::string file, reason;
    };
    // Two cells are bad at this point, the plate in row 2 and the size in row 3, and the message
    // must name the first. The two dBASE cases share a file name, so the earlier contents are
    // written anew for every case.
    for (const Case& test : {
             Case{SaveAsType::dbase3, "t.dbf", "第2行“车牌”列的“𠮷”字不在GBK字符集中，DB文件不能保存它。"},
             Case{SaveAsType::dbase2, "t.dbf", "第2行“车牌”列的“𠮷”字不在GBK字符集中，DB文件不能保存它。"},
             Case{SaveAsType::wks, "t.wks", "第2行“车牌”列的“𠮷”字不在GBK字符集中，WKS文件不能保存它。"},
         }) {
        const fs::path file = folder / test.file;
        std::ofstream{file, std::ios::binary} << "earlier contents!";
        EXPECT_EQ(grid.save_as(file.string(), test.type, true), -1) << test.file;
        EXPECT_EQ(grid.save_as_failure(), test.reason);
        EXPECT_EQ(content_of(file), "earlier contents!");
    }
    // With row 2 put right, the next bad cell is the one reported.
    grid.set_item(2, "plate", "京B2");
    EXPECT_EQ(grid.save_as((folder / "t.wks").string(), SaveAsType::wks, true), -1);
    EXPECT_EQ(grid.save_as_failure(), "第3行“规格”列的“䶮”字不在GBK字符集中，WKS文件不能保存它。");
    // This failure is provoked so that a reason is on record just before the successful save,
    // which must clear it to an empty string.
    ASSERT_EQ(grid.save_as((folder / "t.dbf").string(), SaveAsType::dbase3, true), -1);
    grid.set_item(3, "size", "大");
    ASSERT_EQ(grid.save_as((folder / "t.dbf").string(), SaveAsType::dbase3, true), 1);
    EXPECT_EQ(grid.save_as_failure(), "");
    EXPECT_THAT(as_sheet(folder / "t.dbf", "dBase:" + gbk_code), HasSubstr("京B2,小,20.00,\n京A1,大,3.25,"));
}

TEST_F(SaveAsTest, XmlRefusesACharacterThatItCannotHoldNamingItsPlaceAndTheEarlierFileStays) {
    struct Case {
        int row;
        std::string column, heading, text, what;
    };
    const std::string damaged = "不是UTF-8字符，";
    // The folder holds nothing but the target, so counting its entries at the end reveals any file
    // left behind.
    fs::create_directories(folder / "xml");
    const fs::path file = folder / "xml" / "t.xml";
    ASSERT_EQ(grid.save_as(file.string(), SaveAsType::xml, true), 1);
    const std::string earlier = content_of(file);
    // The first group is well-formed UTF-8 for characters that XML excludes, reported by code
    // point: EF BF BF is U+FFFF. The second is malformed, reported by the first byte that starts
    // no valid character: a cut-off E5 8F names E5, and overlong (C0 AF), surrogate (ED A0 80) and
    // too high (F4 90 80 80) sequences name their lead byte. Some literals are split because a hex
    // escape would swallow a following digit or "b", and the one with a zero byte needs its length
    // given.
    for (const Case& test : {
             Case{2, "size", "规格", "京\xEF\xBF\xBF", "字符U+FFFF"},
             Case{3, "plate", "车牌",
                  "A\xEF\xBF\xBE"
                  "1",
                  "字符U+FFFE"},
             Case{1, "size", "规格",
                  "a\x01"
                  "b",
                  "字符U+0001"},
             Case{1, "plate", "车牌", "\x0B", "字符U+000B"},
             Case{3, "size", "规格", "z\x1F", "字符U+001F"},
             Case{2, "plate", "车牌", std::string("a\0b", 3), "字符U+0000"},
             // Bytes that are no UTF-8, as an old GBK database or another program's file gives them.
             Case{2, "plate", "车牌",
                  "京A\xB2\xE2"
                  "88",
                  "字节0xB2" + damaged},
             Case{3, "size", "规格", "大\xE5\x8F", "字节0xE5" + damaged},
             Case{1, "size", "规格", "\xE5\x8F大", "字节0xE5" + damaged},
             Case{1, "plate", "车牌", "a\xC0\xAF", "字节0xC0" + damaged},
             Case{3, "plate", "车牌", "\xED\xA0\x80", "字节0xED" + damaged},
             Case{2, "size", "规格", "\xF4\x90\x80\x80", "字节0xF4" + damaged},
             Case{1, "size", "规格", "x\xFF", "字节0xFF" + damaged},
         }) {
        grid.set_item(test.row, test.column, test.text);
        EXPECT_EQ(grid.save_as(file.string(), SaveAsType::xml, true), -1) << test.what;
        EXPECT_EQ(grid.save_as_failure(), "第" + std::to_string(test.row) + "行“" + test.heading + "”列的" +
                                              test.what + "不在XML允许的字符中，XML文件不能保存它。");
        EXPECT_EQ(content_of(file), earlier) << test.what;
        // Resets the cell so that the next case has only its own bad value; otherwise an earlier
        // row could be the one named.
        grid.set_item(test.row, test.column, "x");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator{folder / "xml"}, {}), 1) << "no file beside it";

    // The characters at the edges of what XML holds are written, and read back as they were.
    const std::string edges =
        "\t \xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\xC2\x85";
    // The value runs through tab, U+D7FF, U+E000, U+FFFD, U+10000, U+10FFFF and U+0085, the
    // neighbours of the ranges refused above.
    grid.set_item(2, "size", edges);
    ASSERT_EQ(grid.save_as(file.string(), SaveAsType::xml, true), 1) << grid.save_as_failure().str();
    EXPECT_EQ(output_of({"xmllint", "--xpath", "string((//size)[2])", file}), edges + "\n");
}

// Names are made up of what a name may hold; the rest, a byte that is no UTF-8 among it, becomes "_".
TEST_F(SaveAsTest, XmlNamesItsElementsWithWhatANameMayHold) {
    // The first name is four bytes of which none forms a UTF-8 character, so each becomes its own
    // "_". The second is × followed by ·: the two-byte × is one character and gives one "_", while
    // · may stand in a name, though not at its start, and is kept. The dbname entries tie these
    // names to the selected columns.
    DataStore odd;
    define(odd,
           "report(style=grid)\n"
           "table(retrieve=\"select plate, size from tyres order by id\")\n"
           "column(name=\xB2\xE2\xC5\xC6 type=char(20) dbname=plate)\n"
           "column(name=\xC3\x97\xC2\xB7 type=char(30) dbname=size)");
    ASSERT_EQ(odd.retrieve(), 3);
    const fs::path file = folder / "odd.xml";
    ASSERT_EQ(odd.save_as(file.string(), SaveAsType::xml, true), 1) << odd.save_as_failure().str();
    EXPECT_EQ(output_of({"xmllint", "--xpath",
                         "concat(name((//grid_row)[1]/*[1]), ' ', (//grid_row)[1]/*[1], ' ', "
                         "name((//grid_row)[1]/*[2]), ' ', (//grid_row)[1]/*[2])",
                         file}),
              "____ 京A1 _\xC2\xB7 大\n");
}

TEST_F(SaveAsTest, XmlKeepsACarriageReturnInsideAValue) {
    // An XML parser turns "\r\n" and a lone "\r" into "\n" when it reads, so a carriage return
    // survives only as the reference &#13;. The line feed can be written as it is, and HTML gets
    // both characters raw.
    grid.set_item(1, "size", "上\r\n下\r");
    const fs::path file = folder / "cr.xml";
    ASSERT_EQ(grid.save_as(file.string(), SaveAsType::xml, true), 1);
    EXPECT_THAT(content_of(file), HasSubstr("<size>上&#13;\n下&#13;</size>"));
    EXPECT_EQ(output_of({"xmllint", "--xpath", "string((//size)[1])", file}), "上\r\n下\r\n");
    ASSERT_EQ(grid.save_as((folder / "cr.htm").string(), SaveAsType::html_table, true), 1);
    EXPECT_THAT(content_of(folder / "cr.htm"), HasSubstr("<td>上\r\n下\r</td>"));
}

/// The texts of a metafile's ExtTextOut records, each with its bytes and one spacing value for each byte; and
/// how many polypolygons it holds.
struct MetafileTexts {
    struct Run {
        std::string bytes;
        std::vector<int> spacing;
    };
    std::vector<Run> runs;
    int outlines = 0;
};

// Walks the records after the 22-byte placeable header and the 18-byte metafile header. Each
// record starts with its size in 16-bit words, as a 32-bit number, and its function number;
// function 0 ends the file, and a size of 0 must stop the loop because it would never advance.
MetafileTexts texts_of_metafile(const std::string& file) {
    // Reads 16 bits with the low byte first. The casts to unsigned char stop bytes from 0x80 up
    // from being sign-extended into the result.
    const auto word = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(file[at]) |
                                static_cast<unsigned char>(file[at + 1]) << 8);
    };
    MetafileTexts texts;
    for (std::size_t at = 22 + 18; at + 6 <= file.size();) {
        const std::size_t size = (word(at) | word(at + 2) << 16) * 2;
        const int function = word(at + 4);
        if (function == 0 || size == 0) break;
        if (function == 0x0538) ++texts.outlines;
        if (function == 0x0A32) {
            // The byte count is at offset 10 and the text at 14, which holds for records without a
            // clipping rectangle. The text is padded to an even length before the spacing values:
            // 3 bytes of text take 4, so the spacing starts at offset 18.
            const int count = word(at + 10);
            MetafileTexts::Run run{file.substr(at + 14, count), {}};
            const std::size_t spacing = at + 14 + (count + 1) / 2 * 2;
            for (int i = 0; i < count; ++i)
                run.spacing.push_back(static_cast<std::int16_t>(word(spacing + 2 * i)));
            texts.runs.push_back(std::move(run));
        }
        at += size;
    }
    return texts;
}

TEST_F(SaveAsTest, AMetafileDrawsWhatGbkLacksAndSpacesEachCharacterByItsOwnBytes) {
    const Application application{"test", Application::Display::offscreen};
    grid.set_item(1, "plate", "京A𠮷88");
    grid.set_item(2, "plate", "“老张”·A8");
    const fs::path picture = folder / "temp.wmf";
    ASSERT_EQ(grid.save_as(picture.string(), SaveAsType::wmf, false), 1);
    const MetafileTexts texts = texts_of_metafile(content_of(picture));
    EXPECT_GE(texts.outlines, 1) << "𠮷 is drawn as its outline";
    std::vector<std::string> shown;
    for (const MetafileTexts::Run& run : texts.runs) {
        const std::string text = encoding::from_gbk(run.bytes);
        shown.push_back(text);
        EXPECT_EQ(run.spacing.size(), run.bytes.size()) << text;
        // A "?" would mean that a character had been replaced in the conversion to GBK instead of
        // being drawn.
        EXPECT_EQ(run.bytes.find('?'), std::string::npos) << text;
        // A double-byte character has its whole advance on its first byte.
        for (std::size_t i = 0; i < run.bytes.size(); ++i) {
            // A byte from 0x80 up is the first of a pair. The increment in the last check steps
            // over the second byte too, which in GBK may lie below 0x80 and must not be taken for
            // a character of its own.
            if (static_cast<unsigned char>(run.bytes[i]) < 0x80) continue;
            EXPECT_GT(run.spacing[i], 0) << text;
            EXPECT_EQ(run.spacing[++i], 0) << text;
        }
    }
    // The toolkit hands over a run for each face.
    EXPECT_THAT(shown, testing::IsSupersetOf({"京", "A", "88", "“老张”·", "A8"}));
    // The outline of 𠮷 is no text, so the converted PDF has only a gap between 京A and 88.
    EXPECT_THAT(pdf_text(converted(picture, "", "pdf")),
                AllOf(HasSubstr("京A 88"), HasSubstr("老张"), HasSubstr("A8")));
}

TEST_F(SaveAsTest, AMetafileNamesTheFacesThatTheGridDrawsAndTheSuiteDrawsItInThem) {
    const Application application{"test", Application::Display::offscreen};
    DataStore faces;
    define(faces,
           R"x(report(style=grid) table(columns=(song char(20), arial char(20), kai char(20), times char(20)))
        column(name=song heading="宋体" font.face="宋体") column(name=arial heading="Arial" font.face="Arial")
        column(name=kai heading="楷体" font.face="楷体") column(name=times heading="Times" font.face="Times New Roman"))x");
    const GridRow row = faces.insert_row();
    for (const char* column : {"song", "arial", "kai", "times"}) row.set(column, "京A12345 Brake");
    const fs::path print = folder / "faces.pdf", picture = folder / "temp.wmf";
    ASSERT_EQ(faces.save_as(print.string(), SaveAsType::pdf, true), 1);
    ASSERT_EQ(faces.save_as(picture.string(), SaveAsType::wmf, true), 1);
    const std::set<std::string> drawn = support::pdf_faces(print);
    // These are the installed fonts that stand in for the four faces the report asks for. The PDF
    // may contain others as well, but the metafile, once converted, must use exactly the same set.
    EXPECT_THAT(drawn, testing::IsSupersetOf(
                           {"NotoSerifCJK-Regular", "LiberationSans", "UKaiCN", "LiberationSerif"}));
    EXPECT_EQ(support::pdf_faces(converted(picture, "", "pdf")), drawn);
}

TEST_F(SaveAsTest, AFailedWriteOfAMetafileGivesMinusOneAndSaysWhy) {
    const Application application{"test", Application::Display::offscreen};
    const fs::path picture = folder / "temp.wmf";
    std::ofstream{picture, std::ios::binary} << "earlier contents!";
    // The disk fails once while the data is written and once when the finished file is renamed
    // into place; the earlier file has to survive both. The failure lasts for one pass of the
    // loop, as its object is created inside.
    for (const auto call : {support::FailingDisk::Call::write, support::FailingDisk::Call::rename}) {
        const support::FailingDisk disk{call, ENOSPC};
        EXPECT_EQ(grid.save_as(picture.string(), SaveAsType::wmf, false), -1);
        EXPECT_EQ(grid.save_as_failure(), "磁盘空间已满。");
        EXPECT_EQ(content_of(picture), "earlier contents!");
    }

    support::SmallFileSystem disk{support::SmallFileSystem::Mode::writable, 256 * 1024};
    SKIP_WITHOUT_MOUNT(disk);
    // The earlier file has to be written before fill() takes up the remaining space.
    std::ofstream{disk / "temp.wmf", std::ios::binary} << "earlier contents!";
    disk.fill();
    EXPECT_EQ(grid.save_as((disk / "temp.wmf").string(), SaveAsType::wmf, false), -1);
    EXPECT_EQ(grid.save_as_failure(), "磁盘空间已满。");
    EXPECT_EQ(content_of(disk / "temp.wmf"), "earlier contents!");
}

TEST_F(SaveAsTest, AMetafileIsSavedWhereALinkLeadsToAFileNotYetThereAndTheLinkStays) {
    const Application application{"test", Application::Display::offscreen};
    fs::create_directories(folder / "A");
    fs::create_directories(folder / "B");
    const fs::path link = folder / "A" / "temp.wmf";
    // The target is relative to the link's own folder, so from A it leads to B/new.wmf, which does
    // not exist yet. Saving must create that file, not replace the link, and leave nothing else in
    // B.
    fs::create_symlink("../B/new.wmf", link);
    ASSERT_EQ(grid.save_as(link.string(), SaveAsType::wmf, true), 1) << grid.save_as_failure().str();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../B/new.wmf");
    EXPECT_EQ(content_of(folder / "B" / "new.wmf").substr(0, 4), "\xD7\xCD\xC6\x9A");
    EXPECT_EQ(std::distance(fs::directory_iterator{folder / "B"}, {}), 1);
}

TEST_F(SaveAsTest, DbaseFieldsTakeShortUniqueNamesAndExactNumbers) {
    DataStore joined;
    // Field names are cut to 10 characters. Both long names would become KWT_QXQP_R, so the second
    // ends in a number instead: KWT_QXQP_1. Widths again follow the data: 营运证001 is 3×2+3 = 9
    // bytes, the column never set still gets width 1, and 12345678901.2345 needs 16 characters
    // with 4 decimals.
    ASSERT_EQ(joined.create(R"(report(style=grid)
        column(name=kwt_qxqp_repair_shouhou_service_jsdh type=char(20))
        column(name=kwt_qxqp_repair_shouhou_service_sm type=char(20))
        column(name=amount type=decimal(4))
        column(name=day type=date))"),
              "");
    const GridRow row = joined.insert_row();
    row.set("kwt_qxqp_repair_shouhou_service_jsdh", "营运证001");
    row.set("amount", Decimal::parse("12345678901.2345").value());
    row.set("day", Date{2024, 2, 29});
    const fs::path file = folder / "joined.dbf";
    ASSERT_EQ(joined.save_as(file.string(), SaveAsType::dbase3, true), 1);
    EXPECT_THAT(as_sheet(file, "dBase:" + gbk_code),
                AllOf(HasSubstr("KWT_QXQP_R,C,9"), HasSubstr("KWT_QXQP_1,C,1"), HasSubstr("AMOUNT,N,16,4"),
                      HasSubstr("DAY,D"), HasSubstr("营运证001,,12345678901.2345,02/29/24")));
}

TEST_F(SaveAsTest, AMetafileOfAnOrdinaryListIsLargeEnoughForTheWordExport) {
    const Application application{"test", Application::Display::offscreen};
    // Plates run from 沪C100 to 沪C119 and prices from 10.00 to 10.19, so finding 沪C119 and 10.19
    // afterwards shows that the last row was drawn.
    for (int i = 0; i < 20; ++i) {
        const GridRow row = grid.insert_row();
        row.set("plate", "沪C" + std::to_string(100 + i));
        row.set("price", Decimal::from_units(1000 + i, 2));
    }
    // As a script names it: a folder, and "\temp.wmf".
    const fs::path picture = folder / "temp.wmf";
    // The backslash must be taken as a folder separator; the file is then read under its ordinary
    // path.
    ASSERT_EQ(grid.save_as(folder.path().string() + "\\temp.wmf", SaveAsType::wmf, true), 1);
    const std::string bytes = content_of(picture);
    EXPECT_GT(bytes.size(), 4000u);
    EXPECT_EQ(bytes.substr(0, 4), "\xD7\xCD\xC6\x9A");
    EXPECT_THAT(pdf_text(converted(picture, "", "pdf")), AllOf(HasSubstr("沪C119"), HasSubstr("10.19")));
}

TEST_F(SaveAsTest, TheExportsPdfSettingsAreTakenAndKeptWithTheReport) {
    EXPECT_EQ(grid.describe("Export.PDF.Method"), "distill!");
    // Property names match in any case and with or without the "DataWindow." prefix, surrounding
    // blanks and quotes are dropped, and values are given back in lower case. An empty result from
    // modify means success; an unknown method gives a message that quotes it.
    EXPECT_EQ(grid.modify("Export.PDF.Method = XSLFOP! "), "");
    EXPECT_EQ(grid.modify("Export.PDF.xslfop.Print='Yes'"), "");
    EXPECT_EQ(grid.describe("Export.PDF.Method"), "xslfop!");
    EXPECT_EQ(grid.describe("DataWindow.Export.PDF.XSLFOP.Print"), "yes");
    DataStore copy;
    // Builds a second store from the first one's syntax alone, so the settings can only have
    // arrived through that text.
    ASSERT_EQ(copy.create(grid.describe("DataWindow.Syntax").str()), "");
    EXPECT_EQ(copy.describe("Export.PDF.Method"), "xslfop!");
    EXPECT_EQ(copy.describe("Export.PDF.XSLFOP.Print"), "yes");
    EXPECT_THAT(grid.modify("Export.PDF.Method=paper").str(), HasSubstr("paper"));
}

}  // namespace
}  // namespace rt
