// LibreOffice draws the desk's documents and workbooks in the faces that the grid draws, breaks no text that
// the grid's own print holds on one line, and finds each text on the page and at the height where the grid
// prints it.

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <ranges>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "bench/word_export/word_export_report.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/geometry.h"
#include "platform/grid/layout/text_lines.h"
#include "tests/gridkit/word_export/word_export_test.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/file_contents.h"
#include "tests/support/office.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace rt;
using namespace support;
namespace fs = std::filesystem;

/// 宋体 and Arial of 9 points in columns 400 units wide, under bold headings of each.
constexpr const char* song_and_arial = R"~(report(style=tabular)
    band(name=header height=100) band(name=detail height=80)
    text(band=header text="宋体项目" x=50 y=10 width=400 height=80 font.face="宋体" font.height=-9
         font.weight=700 border=underline)
    text(band=header text="Arial 车牌" x=500 y=10 width=400 height=80 font.face="Arial" font.height=-9
         font.weight=700 border=underline)
    column(name=item type=char(60) x=50 y=8 width=400 height=64 font.face="宋体" font.height=-9)
    column(name=plate type=char(60) x=500 y=8 width=400 height=64 font.face="Arial" font.height=-9))~";

/// Parts by their kind, with a count and a sum for each, under headings in the other faces.
constexpr const char* grouped = R"~(report(style=tabular)
    band(name=header height=100) band(name=header.1 height=90) band(name=detail height=80)
    band(name=trailer.1 height=80)
    group(by=(kind))
    text(band=header text="配件名称" x=50 y=10 width=500 height=80 font.face="黑体" font.height=-10
         font.weight=700)
    text(band=header text="Amount 金额" x=600 y=10 width=400 height=80 font.face="Times New Roman"
         font.height=-10 font.weight=700)
    text(band=header text="隶书 标题" x=1050 y=10 width=400 height=80 font.face="隶书" font.height=-10)
    text(band=header text="MS Sans 备注" x=1500 y=10 width=400 height=80 font.face="MS Sans Serif"
         font.height=-9)
    column(name=kind type=char(20) band=header.1 x=50 y=8 width=500 height=72 font.face="楷体" font.height=-10
           font.weight=700)
    column(name=part type=char(40) x=50 y=8 width=500 height=64 font.face="宋体" font.height=-9)
    column(name=amount type=decimal(2) x=600 y=8 width=400 height=64 font.face="Times New Roman" font.height=-9)
    compute(band=trailer.1 expression="'小计 ' + count(part for group 1) + ' 项'" x=50 y=8 width=500 height=64
            font.face="Arial" font.height=-9)
    compute(band=trailer.1 expression="sum(amount for group 1)" x=600 y=8 width=400 height=64
            font.face="Times New Roman" font.height=-9 font.weight=700))~";

/// Plates grouped under a heading with their count after them, and a remark that grows with its text.
constexpr const char* grouped_remarks = R"~(report(style=tabular)
    band(name=header height=100) band(name=header.1 height=80) band(name=detail height=80 height.autosize=yes)
    band(name=trailer.1 height=80) band(name=footer height=80)
    group(by=(grp))
    text(band=header text="车牌" x=50 y=10 width=400 height=80)
    column(name=grp type=char(20) band=header.1 x=50 y=8 width=500 height=64)
    column(name=kh type=char(20) x=50 y=8 width=400 height=64)
    column(name=bz type=char(20000) x=500 y=8 width=1260 height=64 height.autosize=yes)
    compute(band=trailer.1 expression="'组计' + count(kh for group 1)" x=50 y=8 width=500 height=64)
    compute(band=footer expression="'第 ' + page() + ' 页'" x=50 y=0 width=400 height=64))~";

std::string unescaped(std::string text) {
    for (const auto& [entity, character] :
         {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
        for (std::size_t at; (at = text.find(entity)) != text.npos;)
            text.replace(at, std::string{entity}.size(), character);
    }
    return text;
}

/// A line of a page as pdftotext finds it: its words joined without the blanks that the reader puts between
/// them, and its edges, in points from the page's corner.
struct PrintedLine {
    std::string text;
    double left = 0, right = 0, middle = 0, bottom = 0;
    /// From 1.
    int page = 0;
};

std::vector<PrintedLine> lines_of(const fs::path& pdf) {
    const std::string xml = support::output_of({"pdftotext", "-bbox-layout", pdf, "-"});
    static const std::regex part{
        "<line xMin=\"([-.0-9]+)\" yMin=\"([-.0-9]+)\" xMax=\"([-.0-9]+)\" yMax=\"([-.0-9]+)\">|"
        "<word[^>]*>([^<]*)</word>|(<page )"};
    std::vector<PrintedLine> lines;
    int page = 0;
    for (std::sregex_iterator match{xml.begin(), xml.end(), part}, end; match != end; ++match) {
        const std::smatch& found = *match;
        if (found[6].matched) {
            ++page;
        } else if (found[1].matched) {
            lines.push_back({"", std::stod(found[1]), std::stod(found[3]),
                             (std::stod(found[2]) + std::stod(found[4])) / 2, std::stod(found[4]), page});
        } else if (!lines.empty()) {
            lines.back().text += unescaped(found[5]);
        }
    }
    return lines;
}

/// The first line that holds the text and nothing else, blanks aside; null where none does. The reader finds
/// each box of these reports a line of its own, as their boxes stand apart.
const PrintedLine* line_holding(const std::vector<PrintedLine>& lines, std::string text) {
    std::erase(text, ' ');
    const auto found = std::ranges::find(lines, text, &PrintedLine::text);
    return found == lines.end() ? nullptr : &*found;
}

/// The pages and heights at which each text stands, in the order of the print.
std::map<std::string, std::vector<std::pair<int, double>>> places_of(const std::vector<PrintedLine>& lines) {
    std::map<std::string, std::vector<std::pair<int, double>>> places;
    for (const PrintedLine& line : lines) places[line.text].emplace_back(line.page, line.middle);
    for (auto& [text, found] : places) std::ranges::sort(found);
    return places;
}

class Faces : public WordExportTest {
protected:
    /// The grid's own print of its report, and the .docx of its Word export, as files named after `name`.
    struct Prints {
        fs::path grid, document;
    };
    Prints print_and_export(GridControl& grid, const std::string& name) {
        const fs::path print = file(name + "_grid.pdf");
        EXPECT_EQ(grid.save_as(print.string(), SaveAsType::pdf), 1);
        word::forget_applications();
        export_pages(grid);
        const fs::path docx = file(name + ".docx");
        fs::copy_file(word::applications().front()->files.front(), docx);
        return {print, docx};
    }
};

TEST_F(Faces, WriterDrawsTheGridsFacesAndBreaksNoTextThatTheGridPrintsOnOneLine) {
    std::vector<std::vector<Value>> bench_rows, growing_rows, grouped_rows;
    for (int row = 1; row <= 30; ++row)
        bench_rows.push_back({Text{"京A" + std::to_string(10000 + row)}, Text{"客户" + std::to_string(row)},
                              Decimal{row} / 4});
    const std::string item = "Brake pads oil! and the filter", plate = "京A12345 洗车 打蜡 抛光 更换机油";
    for (std::size_t length = 1; length <= item.size(); ++length) {
        growing_rows.push_back({Text{item.substr(0, length)}, Text{}});
    }
    for (std::size_t at = 0; at < plate.size(); at += (plate[at] & 0x80) ? 3 : 1)
        growing_rows.push_back({Text{}, Text{plate.substr(0, at + ((plate[at] & 0x80) ? 3 : 1))}});
    grouped_rows = {{"机油", "Shell 5W-30 全合成机油 4L", Decimal{268}},
                    {"机油", "Mobil 1 0W-40", Decimal{312}},
                    {"滤清器", "机油滤清器 MANN W712", Decimal{45}},
                    {"滤清器", "空气滤清器", Decimal{60}}};
    // Each case compares so many boxes at least, those that the grid prints on one line: every box of the
    // bench's report, and 32 and 16 of the others, whose longer texts the grid wraps.
    struct Case {
        const char* name;
        std::string definition;
        std::vector<std::vector<Value>> rows;
        std::size_t compared;
    };
    const Case cases[] = {
        {"bench", bench::word_export_report, bench_rows, 95},
        {"song_and_arial", song_and_arial, growing_rows, 32},
        {"grouped", grouped, grouped_rows, 16},
    };
    for (const Case& test : cases) {
        GridControl& grid = grid_of(test.definition, test.rows);
        const Prints prints = print_and_export(grid, test.name);
        const fs::path written = convert_to_pdf(prints.document);
        const std::set<std::string> grid_faces = pdf_faces(prints.grid);
        EXPECT_EQ(pdf_faces(written), grid_faces) << test.name;
        const std::vector<PrintedLine> grid_lines = lines_of(prints.grid), writer_lines = lines_of(written);
        // Headings, values and sums, as the document holds them.
        std::size_t compared = 0;
        for (const word::Shape* box : shapes(word::ShapeKind::text_box)) {
            const std::string& text = box->text.str();
            if (text.empty() || !line_holding(grid_lines, text)) continue;
            ++compared;
            EXPECT_TRUE(line_holding(writer_lines, text)) << test.name << ": " << text;
        }
        EXPECT_GE(compared, test.compared) << test.name;
        const fs::path workbook = file(std::string{test.name} + "_sheet.xls");
        ASSERT_EQ(call_function("uf_save_dw_as_excel", {grid, workbook.string()}).value().whole(), 1);
        // The workbook has its own layout and may leave a face out, but it draws in no other.
        EXPECT_THAT(pdf_faces(convert_to_pdf(workbook)), testing::IsSubsetOf(grid_faces)) << test.name;
        grid.window().close();
    }
}

TEST_F(Faces, WriterPutsTheLineOfABoxWhereTheGridPrintsIt) {
    // Boxes taller than their lines, aligned to each side.
    GridControl& grid = grid_of(R"~(report(style=tabular)
        band(name=header height=140) band(name=detail height=100)
        text(band=header text="宋体 9 粗" x=50 y=10 width=400 height=120 font.face="宋体" font.height=-9
             font.weight=700 border=box)
        text(band=header text="黑体 10" x=500 y=10 width=400 height=120 font.face="黑体" font.height=-10
             alignment=right border=box)
        text(band=header text="Times 12 号" x=950 y=10 width=500 height=120 font.face="Times New Roman"
             font.height=-12 alignment=center border=box)
        column(name=a type=char(40) x=50 y=10 width=400 height=80 font.face="宋体" font.height=-9 border=box)
        column(name=b type=char(40) x=500 y=10 width=400 height=80 font.face="Arial" font.height=-10
               alignment=right border=box))~",
                                {{"京A12345 洗车", "Brake pads"}, {"客户", "0W-40"}});
    const Prints prints = print_and_export(grid, "boxes");
    const std::vector<PrintedLine> grid_lines = lines_of(prints.grid),
                                   writer_lines = lines_of(convert_to_pdf(prints.document));
    for (const word::Shape* box : shapes(word::ShapeKind::text_box)) {
        const std::string& text = box->text.str();
        const PrintedLine* printed = line_holding(grid_lines, text);
        const PrintedLine* written = line_holding(writer_lines, text);
        ASSERT_TRUE(printed && written) << text;
        // In the middle of the box, and off the edge that it is aligned to as the grid keeps it, within a
        // point and a half of the grid's print.
        EXPECT_NEAR(written->middle, printed->middle, 1.5) << text;
        if (box->paragraph.alignment == 0) {
            EXPECT_NEAR(written->left, printed->left, 1.5) << text;
        } else if (box->paragraph.alignment == 2) {
            EXPECT_NEAR(written->right, printed->right, 1.5) << text;
        }
    }
}

TEST_F(Faces, WriterKeepsALineThatTheGridSqueezesWholeAndAsWideAsTheGridPrintsIt) {
    // Each a tenth wider than its box of one line: Writer's room between Chinese and Latin letters or digits
    // goes into how narrow the line is drawn, and none goes in after Chinese punctuation.
    const char* const texts[] = {"机油Shell5W30全合成", "京A12345洗车打蜡", "第3次保养：更换机油滤清器",
                                 "Mobil，0W-40。机油滤清器", "Brake—刹车片—Pads"};
    std::string definition =
        "report(style=tabular) band(name=header height=" + std::to_string(100 * std::size(texts) + 20) +
        ") band(name=detail height=80) column(name=a type=char(10) x=50 y=8 width=400 height=64)";
    const TextFont font{&face_named("宋体"), font_pixels(-9)};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const int pixels = static_cast<int>(text_width(texts[i], font) / 1.1) + 2;
        definition += std::string{" text(band=header text=\""} + texts[i] +
                      "\" x=50 y=" + std::to_string(10 + 100 * i) +
                      " width=" + std::to_string(pixels_to_units(pixels, Axis::x)) +
                      " height=80 font.face=\"宋体\" font.height=-9)";
    }
    GridControl& grid = grid_of(definition, {{"甲"}});
    const Prints prints = print_and_export(grid, "squeezed");
    const std::vector<PrintedLine> grid_lines = lines_of(prints.grid),
                                   writer_lines = lines_of(convert_to_pdf(prints.document));
    for (const char* text : texts) {
        const PrintedLine* printed = line_holding(grid_lines, text);
        const PrintedLine* written = line_holding(writer_lines, text);
        ASSERT_TRUE(printed) << text;
        ASSERT_TRUE(written) << text;
        // Within two points: Writer narrows letters by whole percents.
        EXPECT_NEAR(written->left, printed->left, 2) << text;
        EXPECT_NEAR(written->right, printed->right, 2) << text;
    }
}

/// The lines of a page that lie within the box, in their order.
std::vector<const PrintedLine*> lines_within(const std::vector<PrintedLine>& lines, const word::Shape& box) {
    const double left = box.left.to_double().or_zero(), top = box.top.to_double().or_zero();
    const double right = left + box.width.to_double().or_zero(),
                 bottom = top + box.height.to_double().or_zero();
    std::vector<const PrintedLine*> within;
    for (const PrintedLine& line : lines) {
        if (line.page == box.page && line.middle > top && line.middle < bottom && line.left >= left - 1 &&
            line.right <= right + 1)
            within.push_back(&line);
    }
    return within;
}

/// Their words, joined without blanks.
std::string words_of(const std::vector<const PrintedLine*>& lines) {
    std::string words;
    for (const PrintedLine* line : lines) words += line->text;
    return words;
}

/// The text without its blanks, as the lines of a page hold it.
std::string without_blanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

TEST_F(Faces, WriterPrintsAWrappedTextWholeInAColumnAndInANestedReport) {
    // Texts that the grid wraps onto three lines and more, a box under the other: ideographs with Chinese
    // punctuation, Latin words, figures, and all of them mixed, where Writer puts room between the scripts.
    const std::vector<std::string> texts = {
        "更换机油滤清器和空气滤清器，检查刹车片、轮胎气压与灯光，清洗节气门",
        "Replace the oil filter and the air filter, check the brake pads and tyres",
        "13800138000 4290.00 268.50 20240315 0571-88886666 1234567890",
        "京A12345 洗车打蜡 Shell 5W-30 全合成机油4L共268元，Mobil 1 0W-40 送3次",
        "第1次A级2号B类3件C款4台D型5套E组6批F等7种G共8项H余9只"};
    given("create table word_wrapped (n integer, t varchar(200))");
    for (std::size_t i = 0; i < texts.size(); ++i)
        given("insert into word_wrapped values (" + std::to_string(i) + ", '" + texts[i] + "')");
    const int pitch = line_pitch(font_pixels(-9));
    const std::string band = std::to_string(pixels_to_units(7 * pitch, Axis::y));
    // A column of its own in the grid; the nested report's is that of its table.
    const auto column = [&](int width, bool own = true) {
        return std::string{own ? "column(name=t type=char(200)" : "column(name=t"} +
               " x=50 y=0 width=" + std::to_string(pixels_to_units(width, Axis::x)) +
               " height=" + std::to_string(pixels_to_units(7 * pitch - 2, Axis::y)) +
               " font.face=\"宋体\" font.height=-9)";
    };
    static std::deque<std::string> kept;
    static std::deque<EmbeddedText> children;
    for (const int width : {150, 110}) {
        const std::string name = "d_word_wrapped_" + std::to_string(width);
        const std::string& child = kept.emplace_back(
            "report(style=tabular) table(columns=(t char(200)) retrieve=\"select t from word_wrapped order "
            "by "
            "n\") band(name=header height=0) band(name=detail height=" +
            band + ") band(name=summary height=0) band(name=footer height=0) " + column(width, false));
        registry().add_definitions({&children.emplace_back(kept.emplace_back(name), child), 1});
        std::vector<std::vector<Value>> rows;
        for (const std::string& text : texts) rows.push_back({Text{text}});
        const struct {
            std::string what, definition;
            std::vector<std::vector<Value>> rows;
        } cases[] = {
            {"a column", "report(style=tabular) band(name=detail height=" + band + ") " + column(width),
             rows},
            {"a nested report",
             "report(style=tabular) band(name=detail height=" +
                 std::to_string(pixels_to_units(7 * pitch, Axis::y) * static_cast<int>(texts.size()) + 40) +
                 ") nested(name=r_wrapped dataobject=" + name +
                 " x=0 y=20 width=" + std::to_string(pixels_to_units(width + 100, Axis::x)) + " height=" +
                 std::to_string(pixels_to_units(7 * pitch, Axis::y) * static_cast<int>(texts.size())) + ")",
             {{}}},
        };
        for (const auto& [what, definition, grid_rows] : cases) {
            SCOPED_TRACE(what + " " + std::to_string(width) + " pixels wide");
            GridControl& grid = grid_of(definition, grid_rows);
            grid.set_trans_object(sqlca());
            const Prints prints = print_and_export(
                grid, "wrapped_" + std::to_string(width) + (what == "a column" ? "_column" : "_nested"));
            const std::string xml = document_xml();
            EXPECT_EQ(xml.find("<w:br/>"), xml.npos);
            const std::vector<PrintedLine> written = lines_of(convert_to_pdf(prints.document));
            std::size_t wrapped = 0;
            for (const std::string& text : texts) {
                // The box holds the value as it stands, the file one run of one paragraph, and Writer's
                // print all of it, on as many lines as Writer breaks it into.
                const auto found = boxes(text);
                ASSERT_EQ(found.size(), 1u) << text;
                EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">" + text + "</w:t>"), xml.npos) << text;
                EXPECT_EQ(words_of(lines_within(written, *found.front())), without_blanks(text));
                if (what == "a column" &&
                    grid.box_lines("t", 1, Text{text}, width, 7 * pitch - 2).size() >= 3)
                    ++wrapped;
            }
            if (what == "a column") {
                EXPECT_EQ(wrapped, texts.size()) << "the grid wraps each";
            }
            grid.window().close();
        }
    }
}

TEST_F(Faces, WriterKeepsEveryLineOfAWrappedTextInsideItsFramesPadding) {
    // Framed boxes of room for eight lines, aligned to each side, whose texts hold lines of their own between
    // which one wraps, in ideographs and in Latin words.
    const std::string texts[] = {
        "京A12345\r\n更换机油滤清器和空气滤清器，检查刹车片、轮胎气压与灯光\r\n洗车",
        "Shell 5W-30\r\nReplace the oil filter and the air filter, check the brake pads\r\nOK"};
    std::string definition = "report(style=tabular) band(name=header height=20) band(name=detail height=" +
                             std::to_string(pixels_to_units(9 * line_pitch(font_pixels(-9)), Axis::y)) + ")";
    std::vector<Value> row;
    for (int i = 0; const char* alignment : {"left", "center", "right"}) {
        for (const std::string& text : texts) {
            definition += " column(name=c" + std::to_string(i) +
                          " type=char(200) x=" + std::to_string(50 + 720 * i) + " y=8 width=682 height=" +
                          std::to_string(pixels_to_units(8 * line_pitch(font_pixels(-9)), Axis::y)) +
                          " font.face=\"宋体\" font.height=-9 border=box alignment=" + alignment + ")";
            row.push_back(Text{text});
            ++i;
        }
    }
    GridControl& grid = grid_of(definition, {row});
    const Prints prints = print_and_export(grid, "padded");
    const std::vector<PrintedLine> written = lines_of(convert_to_pdf(prints.document));
    for (const word::Shape* box : shapes(word::ShapeKind::text_box)) {
        SCOPED_TRACE(box->text.str() + " aligned " + std::to_string(box->paragraph.alignment));
        const std::vector<const PrintedLine*> within = lines_within(written, *box);
        EXPECT_EQ(words_of(within), std::regex_replace(box->text.str(), std::regex{"[ \r\n]"}, ""));
        EXPECT_GT(within.size(), 3u) << "the middle line wraps";
        // Off the frame by the grid's padding of 3 points, within a point.
        const double left = box->left.to_double().or_zero(), right = left + box->width.to_double().or_zero();
        for (const PrintedLine* line : within) {
            EXPECT_GT(line->left, left + 2) << line->text;
            EXPECT_LT(line->right, right - 2) << line->text;
        }
    }
}

TEST_F(Faces, AGrowingBoxHoldsAllItsLinesInWriterAsInTheGridsPrint) {
    // Framed boxes that grow with texts of 9 points, whose lines are 16 pixels apart: one that the grid
    // wraps onto eleven lines, and one of eleven lines of its own.
    const std::string wrapped =
        "更换机油滤清器和空气滤清器，检查刹车片、轮胎气压与灯光，清洗节气门，"
        "京A12345 洗车打蜡 Shell 5W-30 全合成机油4L共268元，Mobil 1 0W-40 送3次，"
        "第1次A级2号B类3件C款4台D型5套E组6批F等7种，更换雨刮片和刹车油，检查电瓶与冷却液";
    std::string typed;
    for (int line = 1; line <= 10; ++line) typed += "第" + std::to_string(line) + "行\r\n";
    typed += "第11行更换机油";
    GridControl& grid = grid_of(R"~(report(style=tabular) band(name=header height=20)
        band(name=detail height=80 height.autosize=yes)
        column(name=a type=char(400) x=50 y=8 width=682 height=64 height.autosize=yes font.face="宋体"
               font.height=-9 border=box)
        column(name=b type=char(400) x=800 y=8 width=500 height=64 height.autosize=yes font.face="宋体"
               font.height=-9 border=box))~",
                                {{Text{wrapped}, Text{typed}}});
    const int pitch = line_pitch(font_pixels(-9));
    for (const auto& [column, text, width] : {std::tuple{"a", wrapped, 150}, std::tuple{"b", typed, 110}}) {
        const auto lines = grid.box_lines(column, 1, Text{text}, width, 11 * pitch + text_padding);
        ASSERT_EQ(lines.size(), 11u) << column;
        EXPECT_TRUE(std::ranges::all_of(lines, &BoxLine::shown)) << column;
    }
    const Prints prints = print_and_export(grid, "growing");
    const fs::path written = convert_to_pdf(prints.document);
    constexpr int dpi = 144;
    const struct {
        const char* what;
        std::vector<PrintedLine> lines;
        DrawnPage page;
    } prints_of[] = {{"the grid", lines_of(prints.grid), first_page_of(prints.grid, dpi)},
                     {"Writer", lines_of(written), first_page_of(written, dpi)}};
    for (const std::string& text : {wrapped, typed}) {
        const auto found = boxes(Text{text});
        ASSERT_EQ(found.size(), 1u) << text;
        const word::Shape& box = *found.front();
        // The grid's box of the eleven lines, framed where the grid frames it, and the text as the grid
        // wraps it: each line off the box's left edge by the grid's padding.
        EXPECT_GE(box.height.to_double().or_zero(), 11 * pitch * 0.748) << text;
        EXPECT_EQ(box.paragraph.left_indent, Decimal{text_padding} * Decimal::from_units(748, 3)) << text;
        EXPECT_EQ(box.font.scaling, 100) << text;
        const PageBox edges{box.left.to_double().or_zero(), box.top.to_double().or_zero(),
                            box.width.to_double().or_zero(), box.height.to_double().or_zero()};
        for (const auto& [what, lines, page] : prints_of) {
            EXPECT_TRUE(is_framed(page, edges)) << what << ": " << text;
            // All of it, on the grid's eleven lines in its print and as Writer breaks it in the document.
            const std::vector<const PrintedLine*> within = lines_within(lines, box);
            EXPECT_EQ(words_of(within), std::regex_replace(text, std::regex{"[ \r\n]"}, "")) << what;
            if (what == std::string_view{"the grid"}) {
                EXPECT_EQ(within.size(), 11u) << text;
            }
            for (const PrintedLine* line : within)
                EXPECT_GT(line->left, box.left.to_double().or_zero() + 2) << what << ": " << line->text;
        }
    }
}

TEST_F(Faces, WriterShowsTheHeadingsOfARowAtOneHeightInTheGridsFrames) {
    // The reminders' grid, wider than the page, whose headings overlap by a pixel where two columns meet;
    // and headings that overlap by more, on a page that the grid prints as it stands.
    const std::string reminders = R"~(report(style=grid font.height=-10)
        table(columns=(kh char(20), fl char(50), zt long, cz char(30), cx char(60), cp char(20), fk datetime,
                       zk decimal(2), dh char(20), dz char(80), bz char(200)))
        band(name=header height=92) band(name=detail height=104)
        section(alignment=center background.color=rgb(255,251,240) heading.alignment=center
                heading.border=raised heading.background.color=rgb(192,220,192))
        column(name=kh heading="会员卡号" width=352)
        column(name=fl heading="会员卡分类" width=320)
        column(name=zt heading="会员卡状态" width=379 list="停用~t0/启用~t1/")
        column(name=cz heading="车主" width=736)
        column(name=cx heading="车型" width=782)
        column(name=cp heading="车牌" width=672)
        column(name=fk heading="发卡日期" width=658)
        column(name=zk heading="会员卡折扣" width=389 format="0.00%")
        column(name=dh heading="电话" width=512)
        column(name=dz heading="地址" width=1422)
        column(name=bz heading="备注" width=1458))~";
    const std::string overlapping = R"~(report(style=tabular)
        band(name=header height=120) band(name=detail height=80)
        text(band=header text="车牌" x=50 y=10 width=400 height=100 alignment=center border=box)
        text(band=header text="会员卡折扣" x=440 y=10 width=400 height=100 alignment=center border=box)
        text(band=header text="备注" x=830 y=10 width=600 height=100 alignment=center border=box)
        text(band=header text="电话" x=1430 y=10 width=400 height=100 alignment=center border=box)
        column(name=a type=char(10) x=50 y=8 width=400 height=64))~";
    // Headings of two lines among headings of one, which the grid wraps as their boxes are narrow.
    const std::string wrapped = R"~(report(style=tabular)
        band(name=header height=160) band(name=detail height=80)
        text(band=header text="车牌" x=50 y=10 width=300 height=140 alignment=center border=box)
        text(band=header text="会员卡折扣率" x=350 y=10 width=280 height=140 alignment=center border=box)
        text(band=header text="备注 Remarks" x=630 y=10 width=300 height=140 alignment=center border=box)
        text(band=header text="电话" x=930 y=10 width=400 height=140 alignment=center border=box)
        column(name=a type=char(10) x=50 y=8 width=400 height=64))~";
    struct Case {
        const char* name;
        const std::string& definition;
        std::vector<const char*> headings;
        std::vector<std::vector<Value>> rows;
        /// The grid prints a grid wider than the page narrower, to fit it.
        bool as_printed;
    };
    const Case cases[] = {
        {"reminders",
         reminders,
         {"会员卡号", "会员卡状态", "车主", "车型", "车牌", "发卡日期", "会员卡折扣", "电话", "地址", "备注"},
         {{"8001", "金卡", 1L, "王五", "轿车", "京A1", Value{}, Decimal{95} / 100, "13800000001", "北京",
           "常客"}},
         false},
        {"overlapping", overlapping, {"车牌", "会员卡折扣", "备注", "电话"}, {{"甲"}}, true},
        {"wrapped", wrapped, {"车牌", "会员卡折扣率", "备注 Remarks", "电话"}, {{"甲"}}, true},
    };
    constexpr int dpi = 144;
    for (const Case& test : cases) {
        GridControl& grid = grid_of(test.definition, test.rows);
        const Prints prints = print_and_export(grid, test.name);
        const fs::path written = convert_to_pdf(prints.document);
        const std::vector<PrintedLine> grid_lines = lines_of(prints.grid), writer_lines = lines_of(written);
        const DrawnPage grid_page = first_page_of(prints.grid, dpi),
                        writer_page = first_page_of(written, dpi);
        const PrintedLine* first = line_holding(writer_lines, test.headings.front());
        ASSERT_TRUE(first) << test.name;
        std::size_t wrapped_headings = 0;
        for (const char* heading : test.headings) {
            const std::vector<const word::Shape*> found = boxes(heading);
            ASSERT_EQ(found.size(), 1u) << test.name << ": " << heading;
            const word::Shape& box = *found.front();
            // Each line of the heading as Writer breaks it, which the grid's print breaks alike.
            const std::vector<const PrintedLine*> written = lines_within(writer_lines, box),
                                                  printed = lines_within(grid_lines, box);
            ASSERT_EQ(words_of(written), without_blanks(heading)) << test.name;
            if (test.as_printed) {
                ASSERT_EQ(words_of(printed), without_blanks(heading)) << test.name;
                EXPECT_EQ(written.size(), printed.size()) << test.name << ": " << heading;
            }
            if (written.size() > 1) ++wrapped_headings;
            // By the foot of their letters, which stands by the baseline: Writer draws them a little smaller.
            // The lines of a heading stand round the height of the others.
            const auto feet = [](const std::vector<const PrintedLine*>& lines) {
                double sum = 0;
                for (const PrintedLine* line : lines) sum += line->bottom;
                return sum / static_cast<double>(lines.size());
            };
            EXPECT_NEAR(feet(written), first->bottom, 0.25) << test.name << ": " << heading;
            const PageBox edges{box.left.to_double().or_zero(), box.top.to_double().or_zero(),
                                box.width.to_double().or_zero(), box.height.to_double().or_zero()};
            EXPECT_TRUE(is_framed(writer_page, edges)) << test.name << ": " << heading;
            if (!test.as_printed) continue;
            EXPECT_NEAR(feet(written), feet(printed), 1) << test.name << ": " << heading;
            EXPECT_TRUE(is_framed(grid_page, edges)) << test.name << ": " << heading;
        }
        EXPECT_EQ(wrapped_headings, std::string_view{test.name} == "wrapped" ? 2u : 0u) << test.name;
        grid.window().close();
    }
}

TEST_F(Faces, WriterShowsEachGroupsHeaderAndSubtotalWhereTheGridPrintsThem) {
    // Two kinds on one page, and kinds that go on over the pages, where the print shows their heading again;
    // rows taller than a page, first and last in their groups, after which the count stands where the row
    // ends, and over which the heading shows again on every page.
    std::vector<std::vector<Value>> long_rows;
    for (int row = 1; row <= 110; ++row) {
        long_rows.push_back({Text{row <= 50    ? "机油"
                                  : row <= 105 ? "滤清器"
                                               : "轮胎"},
                             Text{"配件 " + std::to_string(row)}, Decimal{row}});
    }
    const std::vector<std::vector<Value>> short_rows = {{"机油", "Shell 5W-30 4L", Decimal{268}},
                                                        {"机油", "Mobil 1 0W-40", Decimal{312}},
                                                        {"滤清器", "MANN W712", Decimal{45}},
                                                        {"滤清器", "空气滤清器", Decimal{60}},
                                                        {"滤清器", "汽油滤清器", Decimal{70}}};
    static const std::regex remark_line{"第[0-9]+行"};
    std::string tall;
    for (int line = 1; line <= 150; ++line)
        tall += (line > 1 ? "\r\n第" : "第") + std::to_string(line) + "行";
    const std::vector<std::vector<Value>> tall_rows = {
        {"甲", "京A1", Text{tall}}, {"甲", "京A2", "短"}, {"乙", "京A3", "短"},
        {"乙", "京A4", Text{tall}}, {"丙", "京A5", "短"}, {"丁", "京A6", Text{tall}}};
    struct Case {
        const char* name;
        const char* definition;
        const std::vector<std::vector<Value>>& rows;
        int pages;
    };
    for (const Case& test :
         {Case{"tall_rows", grouped_remarks, tall_rows, 9}, Case{"one_page", grouped, short_rows, 1},
          Case{"three_pages", grouped, long_rows, 3}}) {
        GridControl& grid = grid_of(test.definition, test.rows);
        const Prints prints = print_and_export(grid, test.name);
        const auto printed = places_of(lines_of(prints.grid)),
                   written = places_of(lines_of(convert_to_pdf(prints.document)));
        int last_page = 0;
        for (const auto& [text, places] : printed) last_page = std::max(last_page, places.back().first);
        ASSERT_EQ(last_page, test.pages) << test.name;
        // Every text as many times as the print shows it, on its page and within a point and a half of its
        // height there: a subtotal after the last row of its kind only, a heading before the first and at
        // the top of each page over which the kind goes on.
        for (const auto& [text, places] : printed) {
            // The lines of a remark that goes on over pages are the tests of such rows' own.
            if (std::regex_match(text, remark_line)) continue;
            const auto found = written.find(text);
            ASSERT_NE(found, written.end()) << test.name << ": " << text;
            EXPECT_EQ(found->second.size(), places.size()) << test.name << ": " << text;
            for (std::size_t i = 0; i < std::min(places.size(), found->second.size()); ++i) {
                EXPECT_EQ(found->second[i].first, places[i].first) << test.name << ": " << text;
                EXPECT_NEAR(found->second[i].second, places[i].second, 1.5) << test.name << ": " << text;
            }
        }
        EXPECT_EQ(written.size(), printed.size()) << test.name;
        grid.window().close();
    }
    // The figures that the kinds add up to, each once.
    EXPECT_EQ(boxes("4290.00").size(), 1u);
    EXPECT_EQ(boxes("小计 55 项").size(), 1u);
}

}  // namespace
