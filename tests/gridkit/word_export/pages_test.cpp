// The page route: every object where it prints, in points.

#include <algorithm>
#include <regex>
#include <sstream>
#include <tuple>

#include "host/desk/window_commands.h"
#include "host_interface/objects/automation.h"
#include "tests/gridkit/word_export/word_export_test.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;
using word::Shape;
using word::ShapeKind;

/// 100 units are 22 pixels across and 25 down; a pixel is 0.748 points.
constexpr const char* one_page = R"~(report(style=tabular)
    page(margin.top=160 margin.left=150 margin.bottom=100 margin.right=100)
    band(name=header height=200) band(name=detail height=80) band(name=summary height=120)
    band(name=footer height=0)
    text(name=t_cp band=header text="车牌" x=50 y=20 width=400 height=80 font.height=-9 font.weight=700
         alignment=center border=underline)
    line(name=l_head band=header x1=0 y1=100 x2=400 y2=100)
    text(name=t_two band=header text="上~r~n下" x=1000 y=20 width=400 height=160)
    column(name=cp type=char(20) x=50 y=8 width=400 height=64)
    compute(name=c_rows band=summary expression="count(cp for all)" x=50 y=0 width=400 height=64))~";

// A raw literal operator: it receives the digits as they are written, so 29.92_pt becomes an exact
// Decimal without passing through a binary double. The tests can therefore compare positions with
// EXPECT_EQ and need no tolerance.
Decimal operator""_pt(const char* digits) {
    return Decimal::parse(digits).value();
}

// Keeps the order of the shapes it is given, so a comparison with ElementsAre checks their
// sequence as well as their places.
std::vector<Decimal> tops(const std::vector<const Shape*>& shapes) {
    std::vector<Decimal> found;
    for (const Shape* shape : shapes) found.push_back(shape->top);
    return found;
}

// Adds nothing to the base fixture and only gives the page tests a suite name of their own.
class Pages : public WordExportTest {};

TEST_F(Pages, OnePageIsLaidOutInExactPoints) {
    GridControl& grid = grid_of(one_page, {{"京A1"}, {null}, {"京A3"}});
    export_pages(grid);

    const word::Document& made = document();
    EXPECT_EQ(made.page_count, 1);
    // 160 units down are 40 pixels, and 40 × 0.748 is 29.92 points. The left margin of 150 units
    // across is 33 pixels, 24.684 points. The same 100 units give 18.7 points at the bottom but
    // 16.456 at the right, since the two directions have different scales.
    EXPECT_EQ(made.page_setup.top_margin, 29.92_pt);
    EXPECT_EQ(made.page_setup.left_margin, 24.684_pt);
    EXPECT_EQ(made.page_setup.bottom_margin, 18.7_pt);
    EXPECT_EQ(made.page_setup.right_margin, 16.456_pt);

    const auto heading = boxes("车牌");
    ASSERT_EQ(heading.size(), 1u);
    // Places on the page include the margins: 50 units are 11 pixels, 8.228 points, and with the
    // left margin of 24.684 that makes 32.912. Downwards, 20 units are 3.74 points below the top
    // margin of 29.92.
    EXPECT_EQ(heading[0]->left, 32.912_pt);
    EXPECT_EQ(heading[0]->top, 33.66_pt);
    EXPECT_EQ(heading[0]->width, 65.824_pt);
    EXPECT_EQ(heading[0]->height, 14.96_pt);
    EXPECT_TRUE(heading[0]->font.bold);
    EXPECT_EQ(heading[0]->paragraph.alignment, 1);
    EXPECT_EQ(heading[0]->font.size, 9);
    EXPECT_EQ(heading[0]->paragraph.line_spacing_rule, 4);
    EXPECT_EQ(heading[0]->paragraph.line_spacing, 10);
    // The definition asks for an underline, which is drawn as a line shape of its own, so the box
    // must not have a visible outline.
    EXPECT_FALSE(heading[0]->line.visible);
    EXPECT_EQ(heading[0]->margins.left, 0);
    EXPECT_EQ(heading[0]->margins.top, 0);

    // The underline of the heading, then the header's own line, which is no report unit off its margins.
    const auto lines = shapes(ShapeKind::line);
    ASSERT_EQ(lines.size(), 2u);
    // The underline runs along the lower edge of the heading's box: 33.66 + 14.96 is 48.62, and it
    // ends at 32.912 + 65.824. The header's line lies at the same height by its own numbers, 100
    // units or 18.7 points under the margin, but starts at the margin itself.
    EXPECT_THAT((std::vector{lines[0]->begin_x, lines[0]->begin_y, lines[0]->end_x, lines[0]->end_y}),
                ElementsAre(32.912_pt, 48.62_pt, 98.736_pt, 48.62_pt));
    EXPECT_THAT((std::vector{lines[1]->begin_x, lines[1]->begin_y, lines[1]->end_x, lines[1]->end_y}),
                ElementsAre(24.684_pt, 48.62_pt, 90.508_pt, 48.62_pt));

    EXPECT_EQ(boxes("上\r\n下").size(), 1u) << "a caption of two lines";

    // A row's box is known here by being none of the others, because the row with the null value
    // has no text to look it up by. Another text in one_page would have to be left out here too.
    std::vector<const Shape*> rows;
    for (const Shape* box : shapes(ShapeKind::text_box)) {
        if (box->text != "车牌" && box->text != "2" && box->text != "上\r\n下") rows.push_back(box);
    }
    // The header ends at 29.92 + 37.4 = 67.32 points and the column stands 8 units, 1.496 points,
    // lower. Each detail band of 80 units adds 14.96.
    EXPECT_THAT(tops(rows), ElementsAre(68.816_pt, 83.776_pt, 98.736_pt));
    // A null value still gets its box, with an empty text, so the rows below it keep their places.
    EXPECT_EQ(rows[1]->text, "");
    for (const Shape* row : rows) {
        EXPECT_EQ(row->width, 65.824_pt);
        EXPECT_EQ(row->height, 11.968_pt);
    }
    // The count skips the null, so three rows give 2. Its band starts after three details, at
    // 67.32 + 3 × 14.96 = 112.2.
    EXPECT_THAT(tops(boxes("2")), ElementsAre(112.2_pt));
    expect_put_back(grid);

    const auto printed = printed_pages();
    ASSERT_EQ(printed.size(), 1u);
    for (const char* text : {"车牌", "京A1", "京A3"}) EXPECT_THAT(printed[0], testing::HasSubstr(text));
    expect_libreoffice_agrees();
}

TEST_F(Pages, EachBoxKeepsItsTextOffItsEdgesAndNarrowsItAsTheGridPrintsIt) {
    // Boxes 100 pixels wide of 宋体 of 12 pixels: the padding of 4 pixels where there is room for it, half
    // the room where there is less, and a line a little too wide a pixel in from the edge, narrower by 98 /
    // 120.
    GridControl& grid = grid_of(R"~(report(style=tabular)
        band(name=header height=500) band(name=detail height=80)
        text(band=header text="京A1" x=0 y=0 width=455 height=80 font.face="宋体" font.height=-9)
        text(band=header text="京A2" x=0 y=100 width=455 height=80 font.face="宋体" font.height=-9
             alignment=right)
        text(band=header text="京A3" x=0 y=200 width=455 height=80 font.face="宋体" font.height=-9
             alignment=center)
        text(band=header text="机油滤清器机油滤" x=0 y=300 width=455 height=80 font.face="宋体" font.height=-9)
        text(band=header text="机油滤清器机油滤清器" x=0 y=400 width=455 height=80 font.face="宋体"
             font.height=-9)
        column(name=a type=char(10) x=0 y=0 width=400 height=64))~",
                                {{"甲"}});
    export_pages(grid);
    // The indents are in points and the scaling is in percent of the font's normal width, where
    // 100 leaves the text as it is.
    struct Case {
        const char* text;
        Decimal left, right;
        int scaling;
    };
    // A 宋体 character here is 12 pixels wide. Eight of them take 96 of the 100 pixels, and half of
    // the remaining 4 is 2 pixels, 1.496 points. Ten take 120, and 98 / 120 is 81.67 percent, cut
    // to 81. The short texts have room for the full padding of 4 pixels, 2.992 points, on the side
    // they are aligned to; the centered one needs none.
    for (const Case& test :
         {Case{"京A1", 2.992_pt, 0, 100}, Case{"京A2", 0, 2.992_pt, 100}, Case{"京A3", 0, 0, 100},
          Case{"机油滤清器机油滤", 1.496_pt, 0, 100}, Case{"机油滤清器机油滤清器", 0.748_pt, 0, 81}}) {
        const auto found = boxes(test.text);
        ASSERT_EQ(found.size(), 1u) << test.text;
        EXPECT_EQ(found[0]->paragraph.left_indent, test.left) << test.text;
        EXPECT_EQ(found[0]->paragraph.right_indent, test.right) << test.text;
        EXPECT_EQ(found[0]->font.scaling, test.scaling) << test.text;
    }
}

TEST_F(Pages, ATextIsTypedOnceAsItStandsWhereverTheGridBreaksIt) {
    // Boxes 100 pixels wide of 宋体 of 12 pixels, whose lines are 16 pixels apart: room for three lines, for
    // one, for two under a text of five, where the grid ends the second in "…", and for a text's own lines.
    const std::string text = "更换机油滤清器和空气滤清器，检查刹车片、轮胎气压与灯光，清洗节气门";
    GridControl& grid = grid_of(R"~(report(style=tabular)
        band(name=header height=20) band(name=detail height=240)
        column(name=a type=char(100) x=0 y=0 width=455 height=200 font.face="宋体" font.height=-9)
        column(name=b type=char(100) x=500 y=0 width=455 height=64 font.face="宋体" font.height=-9)
        column(name=c type=char(100) x=1000 y=0 width=455 height=130 font.face="宋体" font.height=-9)
        column(name=d type=char(100) x=1500 y=0 width=455 height=200 font.face="宋体" font.height=-9))~",
                                {{"京A12345 洗车 打蜡 抛光", Text{text}, Text{text}, "上一行\r\n下一行"}});
    export_pages(grid);
    const auto typed = shapes(ShapeKind::text_box);
    // One box for each column, whatever number of lines the grid makes of its text.
    ASSERT_EQ(typed.size(), 4u);
    // The value, with no break of the grid's put in: where the grid wraps it, where it leaves lines out of
    // sight, where it holds all on the one line of a box; a text's own line end stays as it is.
    EXPECT_THAT((std::vector{typed[0]->text, typed[1]->text, typed[2]->text, typed[3]->text}),
                ElementsAre("京A12345 洗车 打蜡 抛光", text, text, "上一行\r\n下一行"));
    // The grid wraps the first, and shows two of the third's lines, the second cut short.
    EXPECT_EQ(grid.box_lines("a", 1, "京A12345 洗车 打蜡 抛光", 100, 48).size(), 2u);
    // The grid hands back the lines out of sight too and marks them as not shown, which is why
    // there are five here although the box has room for two. The ellipsis belongs to the grid's
    // second line and must not get into the typed text compared above.
    const auto lines = grid.box_lines("c", 1, Text{text}, 100, 32);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[1].shown && !lines[2].shown);
    EXPECT_TRUE(lines[1].text.str().ends_with("…"));
    // In the file, each text is one run of one paragraph, broken by nothing.
    const std::string xml = document_xml();
    EXPECT_EQ(xml.find("<w:br/>"), xml.npos);
    for (const std::string& whole : {std::string{"京A12345 洗车 打蜡 抛光"}, text}) {
        EXPECT_NE(xml.find("<w:t xml:space=\"preserve\">" + whole + "</w:t>"), xml.npos) << whole;
    }
}

TEST_F(Pages, RowsLandOnTheirPrintedPagesAndFootersCountThem) {
    std::string definition = one_page;
    // The 26 is the length of the footer band's text that is searched for. If one_page spells that
    // band differently, find returns npos and replace throws std::out_of_range, so change both
    // together.
    definition.replace(definition.find("band(name=footer height=0)"), 26, "band(name=footer height=80)");
    definition.append(R"~(
        compute(name=c_page band=footer expression="'第 ' + page() + ' 页'" x=50 y=0 width=400 height=64))~");
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= 120; ++i) rows.push_back({"京A" + std::to_string(i)});
    GridControl& grid = grid_of(definition, rows);
    // The header ends at pixel 90 and the footer starts at pixel 1,080. The 990 pixels between
    // hold 49 rows of 20 pixels, so 120 rows need a third page.
    ASSERT_EQ(grid.describe("evaluate('pagecount()',1)"), "3");
    // Row 60 is on the second page. The export therefore starts with the grid scrolled away from
    // its beginning, and the document must still begin with row 1.
    grid.scroll_to_row(60);
    export_pages(grid);

    const word::Document& made = document();
    ASSERT_EQ(made.page_count, 3);
    for (int page = 1; page <= 3; ++page) {
        // Found afresh on each page: exactly one heading and one footer have to be there, at the
        // same height every time, also on the last page, which the rows do not fill.
        std::vector<const Shape*> heading, footer, first_row;
        for (const Shape* shape : made.shapes_on(page)) {
            if (shape->text == "车牌") heading.push_back(shape);
            if (shape->text.str().starts_with("第 ")) footer.push_back(shape);
        }
        ASSERT_EQ(heading.size(), 1u);
        EXPECT_EQ(heading[0]->top, 33.66_pt);
        ASSERT_EQ(footer.size(), 1u) << page;
        EXPECT_EQ(footer[0]->text, "第 " + std::to_string(page) + " 页");
        EXPECT_EQ(footer[0]->top, 807.84_pt) << "the footer stands at the bottom of the page";
    }
    // Every row once, on the page that prints it, the first of each page right under the header.
    for (int row = 1; row <= 120; ++row) {
        // The lookup has to go by the whole text, because 京A1 is also the beginning of 京A10 and
        // 京A100.
        const auto found = boxes("京A" + std::to_string(row));
        ASSERT_EQ(found.size(), 1u) << row;
        // The grid itself says on which page a row prints. A description that is no number becomes
        // 0, which is no page's number, so it fails the comparison instead of passing unnoticed.
        const long page = to_long(grid.describe("evaluate('page()'," + std::to_string(row) + ")")).or_zero();
        EXPECT_EQ(found[0]->page, page) << row;
        // A row is the first of its page when the row before it prints on another one. Row 1 is
        // settled before the second test, so the grid is not asked about a row 0.
        const bool first_on_page =
            row == 1 ||
            to_long(grid.describe("evaluate('page()'," + std::to_string(row - 1) + ")")).or_zero() != page;
        if (first_on_page) {
            EXPECT_EQ(found[0]->top, 68.816_pt) << row;
        }
    }
    // The rows' texts start with 京A, so the bare 120 can only be the count in the summary band.
    const auto summary = boxes("120");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]->page, 3);
    expect_put_back(grid);

    const auto printed = printed_pages();
    ASSERT_EQ(printed.size(), 3u);
    // The line end keeps 京A10 and its like from passing for row 1. The printed page has no blanks
    // in 第3页, unlike the text in the footer's box.
    EXPECT_THAT(printed[0], testing::HasSubstr("京A1\n"));
    EXPECT_THAT(printed[2], testing::HasSubstr("第3页"));
    EXPECT_THAT(printed[2], testing::HasSubstr("120"));
}

TEST_F(Pages, EachRowBringsItsGroupBandsAlong) {
    std::string definition = one_page;
    // A length of 0 makes replace insert the group and its bands in front of the detail band.
    // Grouping by cp puts each of the two rows into a group of its own, with a header and a
    // trailer of 7.48 points each.
    definition.replace(definition.find("band(name=detail"), 0,
                       "group(by=(cp)) band(name=header.1 height=40) band(name=trailer.1 height=40) ");
    definition.append(R"~( text(name=t_group band=header.1 text="组" x=50 y=0 width=400 height=40))~");
    GridControl& grid = grid_of(definition, {{"京A1"}, {"京A2"}});
    export_pages(grid);

    // The first group header starts at 67.32, right under the page header. Its 7.48 points, a
    // detail of 14.96 and a trailer of 7.48 follow, which puts the second at 97.24. Each row
    // stands 7.48 + 1.496 points below its group header's top.
    EXPECT_THAT(tops(boxes("组")), ElementsAre(67.32_pt, 97.24_pt));
    EXPECT_THAT(tops(boxes("京A1")), ElementsAre(76.296_pt));
    EXPECT_THAT(tops(boxes("京A2")), ElementsAre(106.216_pt));
}

TEST_F(Pages, APixelReportIsPlacedInItsOwnPixels) {
    GridControl& grid = grid_of(R"~(report(style=tabular units=1) page(margin.top=40 margin.left=30)
        band(name=header height=50) band(name=detail height=20)
        line(name=l_head band=header x1=10 y1=20 x2=110 y2=20)
        column(name=cp type=char(20) x=10 y=2 width=100 height=16))~",
                                {{"京A1"}, {"京A2"}});
    export_pages(grid);
    const auto lines = shapes(ShapeKind::line);
    ASSERT_EQ(lines.size(), 1u);
    // With units=1 a number in the definition is already a pixel in both directions. The line
    // starts at 30 + 10 = 40 pixels, 29.92 points, and lies at 40 + 20 = 60 pixels, 44.88 points.
    // Scaled as report units, it would come out much shorter.
    EXPECT_THAT((std::vector{lines[0]->begin_x, lines[0]->begin_y, lines[0]->end_x, lines[0]->end_y}),
                ElementsAre(29.92_pt, 44.88_pt, 104.72_pt, 44.88_pt));
    // 40 of margin, 50 of header, one row of 20 and the column's own 2 make 112 pixels, 83.776
    // points.
    EXPECT_THAT(tops(boxes("京A2")), ElementsAre(83.776_pt));
    EXPECT_EQ(boxes("京A2")[0]->height, 11.968_pt);
}

TEST_F(Pages, AGrowingDetailBandSizesItsTextsButNotItsShapes) {
    GridControl& grid = grid_of(R"~(report(style=tabular) band(name=header height=200)
        band(name=detail height=80 height.autosize=yes)
        column(name=cp type=char(40) x=50 y=8 width=400 height=64 height.autosize=yes)
        rectangle(name=r_mark x=500 y=0 width=100 height=40))~",
                                {{"一\r\n二\r\n三"}, {"京A2"}});
    export_pages(grid);
    // As the grid's box grows: lines of 9 points 16 pixels apart and its padding, 52 pixels for 3 lines;
    // one line has six units of each point and one more, 60 units, 15 pixels.
    ASSERT_EQ(boxes("一\r\n二\r\n三").size(), 1u);
    EXPECT_EQ(boxes("一\r\n二\r\n三")[0]->height, 38.896_pt);
    // The single line ends up lower than the 64 units of the definition, which would be 16 pixels
    // or 11.968 points: a box with autosize shrinks as well as grows.
    EXPECT_EQ(boxes("京A2")[0]->height, 11.22_pt);
    // The rectangle keeps its 40 units, 10 pixels, in both rows, even in the one whose band has
    // grown.
    for (const Shape* mark : shapes(ShapeKind::autoshape)) EXPECT_EQ(mark->height, 7.48_pt);
}

TEST_F(Pages, AGrowingTextIsMeasuredInItsOwnFaceAndCarriesItsName) {
    GridControl& grid = grid_of(R"~(report(style=tabular) band(name=header height=200)
        band(name=detail height=80 height.autosize=yes)
        column(name=song type=char(40) x=50 y=8 width=400 height=64 height.autosize=yes)
        column(name=arial type=char(40) x=500 y=8 width=400 height=64 height.autosize=yes font.face="Arial"))~",
                                {{"Brake pads oil", "Brake pads oil"}});
    export_pages(grid);
    // At 9 points the text is 83 pixels wide in 宋体 and 76 in Arial, and the box has 80 inside its padding.
    std::vector<const word::Shape*> texts = boxes("Brake pads oil");
    ASSERT_EQ(texts.size(), 2u);
    std::ranges::sort(texts, {}, [](const word::Shape* box) { return box->left; });
    EXPECT_EQ(texts[0]->font.name, "宋体");
    // 83 pixels do not fit into 80, so the text takes two lines: 2 × 16 and 4 of padding are 36
    // pixels, 26.928 points. The 76 pixels in Arial stay on one line of 15 pixels, 11.22 points.
    // One shared measure for both faces would get one of the heights wrong.
    EXPECT_EQ(texts[0]->height, 26.928_pt);
    EXPECT_EQ(texts[1]->font.name, "Arial");
    EXPECT_EQ(texts[1]->height, 11.22_pt);
}

TEST_F(Pages, FramesAndDefaultBrushesLeaveWhatTheySurroundInSight) {
    GridControl& grid =
        grid_of(R"~(report(style=tabular) band(name=header height=200) band(name=detail height=80)
        column(name=cp type=char(20) x=50 y=8 width=400 height=64)
        rectangle(name=r_plain band=header x=0 y=0 width=400 height=100 brush.color=553648127 pen.style=dot)
        ellipse(name=e_red band=header x=0 y=100 width=400 height=100 brush.color=255 pen.color=16711680))~",
                {{"京A1"}});
    export_pages(grid);
    const auto drawn = shapes(ShapeKind::autoshape);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->autoshape_type, 1);
    // The rectangle's brush color has to result in no fill, or the shape would cover what it
    // frames. The ellipse's 255 is a real color and comes through as the same number, as does its
    // pen color.
    EXPECT_FALSE(drawn[0]->fill.visible);
    EXPECT_EQ(drawn[0]->line.dash_style, 4);
    EXPECT_EQ(drawn[1]->autoshape_type, 9);
    EXPECT_TRUE(drawn[1]->fill.visible);
    EXPECT_EQ(drawn[1]->fill.color, 255);
    EXPECT_EQ(drawn[1]->line.color, 16711680);
}

TEST_F(Pages, WriterReadsBordersFillsAndOverlappingBoxesWhereTheyWereDrawn) {
    GridControl& grid =
        grid_of(R"~(report(style=tabular) band(name=header height=200) band(name=detail height=80)
        text(name=t_boxed band=header text="框" x=50 y=20 width=400 height=80 border=box background.color=65535)
        text(name=t_over band=header text="叠" x=250 y=60 width=400 height=80)
        text(name=t_zero band=header text="零" x=700 y=20 width=0 height=80)
        column(name=cp type=char(20) x=50 y=8 width=400 height=64)
        ellipse(name=e_red band=header x=700 y=100 width=400 height=100 brush.color=255 pen.color=16711680))~",
                {{"京A1"}, {"京A2"}});
    export_pages(grid);
    ASSERT_EQ(boxes("框").size(), 1u);
    EXPECT_TRUE(boxes("框")[0]->line.visible);
    EXPECT_TRUE(boxes("框")[0]->fill.visible);
    ASSERT_EQ(boxes("叠").size(), 1u) << "over the boxed text, so drawn rather than a cell";
    expect_libreoffice_agrees();
}

// Texts from an old GBK database or another program's file can hold bytes that are no UTF-8; the document
// holds what the grid shows for them, and Writer reads it.
TEST_F(Pages, BytesThatAreNoUtf8GoInAsTheGridShowsThem) {
    // The first text is written as two literals because a hexadecimal escape takes in as many hex
    // digits as follow it; joined to the escape, the 88 would become part of it. Some entries set
    // markup signs beside the damaged bytes, so escaping for XML and handling bad bytes have to
    // work together.
    const std::vector<std::string> damaged{
        "京A\xB2\xE2"
        "88",
        "大\xE5\x8F",
        "\xE5\x8F<大>",
        "a\xC0\xAF",
        "\xED\xA0\x80&",
        "\xF4\x90\x80\x80",
        "x\xFF",
        "a\xEF\xBF\xBF",
    };
    std::vector<std::vector<Value>> rows;
    for (const std::string& text : damaged) rows.push_back({Text{text}});
    GridControl& grid = grid_of(one_page, rows);
    export_pages(grid);
    for (const std::string& text : damaged) EXPECT_EQ(boxes(text).size(), 1u) << text;
    expect_libreoffice_agrees();
}

TEST_F(Pages, BoxesThatAScriptPutsPastThePagesEdgesStayWhereTheyWerePut) {
    OleObject word;
    ASSERT_EQ(word.connect_to_new_object("Word.Application"), 0);
    word("documents")("add");
    // One box for each edge that is crossed, and 中 inside the page to compare with. On A4, 595.3
    // by 841.9 points, 右 ends at 650 and 下 at 850, while 上 begins 10 points above the page.
    for (const auto& [text, left, top] :
         {std::tuple{"上", 50, -10}, {"中", 50, 400}, {"右", 550, 400}, {"下", 200, 830}}) {
        // The new box has to be selected first, because typetext writes to wherever the selection
        // is.
        word("activedocument")("shapes")("addtextbox", {1, left, top, 100, 20})("select");
        word("selection")("typetext", {text});
    }
    word.application().set("visible", true);
    expect_libreoffice_agrees();
}

TEST_F(Pages, WriterShowsEachBoxWhereItWasPutHoweverFarFromThePagesCorner) {
    // Pages of 3,000 points each way, where Writer would take a place or a length past 32,767 twips
    // (1,638.35 points) for one near the corner, a case a page: boxes that begin past that reach across,
    // down and both, each beside one near the corner, a box taller than it, one wider, and two boxes one
    // above the other with more than it between them.
    struct Placed {
        const char* text;
        int left, top, width, height;
    };
    // The reach is 1,638.35 points. 右 is past it across, 下 down and 远 both ways. 高 and 宽 begin
    // near the corner but are 1,800 long. 上端 and 下端 are 2,500 apart.
    const std::vector<std::vector<Placed>> pages = {
        {{"近一", 50, 50, 100, 20}, {"右", 1885, 60, 100, 20}},
        {{"下", 60, 2000, 100, 20}, {"近二", 1000, 50, 100, 20}},
        {{"远", 2500, 2500, 100, 20}, {"近三", 50, 50, 100, 20}},
        {{"高", 300, 100, 100, 1800}},
        {{"宽", 200, 200, 1800, 20}},
        {{"上端", 600, 100, 100, 20}, {"下端", 600, 2600, 100, 20}},
    };
    OleObject word;
    ASSERT_EQ(word.connect_to_new_object("Word.Application"), 0);
    word("documents")("add");
    word("activedocument")("pagesetup").set("pagewidth", 3000);
    word("activedocument")("pagesetup").set("pageheight", 3000);
    // Five breaks make the six pages, before the first box is added, so that goto finds each page
    // when the loop below asks for it.
    for (std::size_t page = 1; page < pages.size(); ++page) word("selection")("insertbreak", {1});
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // Word counts pages from 1 and the vector from 0. Moving the selection there first is what
        // ties the boxes added next to that page.
        word("selection")("goto", {1, 1, static_cast<long>(page + 1)});
        for (const auto& [text, left, top, width, height] : pages[page]) {
            word("activedocument")("shapes")("addtextbox", {1, left, top, width, height})("select");
            word("selection")("typetext", {text});
        }
    }
    word.application().set("visible", true);
    const auto words = words_of_pdf(convert_to_pdf(word::applications().front()->files.front()));
    std::size_t shown = 0;
    for (const Shape* box : shapes(ShapeKind::text_box)) {
        // Compares the words that lie within the box's own area on the converted page. A box shown
        // elsewhere leaves its area empty, even if its text is somewhere on the page.
        EXPECT_EQ(words_within(words, *box), box->text.str()) << box->text;
        ++shown;
    }
    // Two boxes on four of the pages and one on the other two. The count keeps the loop from
    // passing because it found too few boxes.
    EXPECT_EQ(shown, 10u);
}

TEST_F(Pages, WriterShowsEveryHeadingAndValueOfTheRepairArchiveInItsBox) {
    // The archive's 27 columns make a page some 2,200 points wide.
    given(R"(
        insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cx, cz, zje, ysje, sh, pgzt, llzt, jsfs,
                                              djzt, xszt, xllb, lxr, lxdh, khdz, jcr, fdjhm, cjhm, jc_date,
                                              jclc, yl, js_date, cc_date, khly, gzk, jsd_id, gjwg_date)
        values ('W1', '2024-03-02 09:00:00', '京A12345', '帕萨特', '王五', 368, 300, 1, 1, '已领料', '挂账',
                '完工已结算', 1, '小修', '王五', '13800000001', '北京朝阳', '刘洋', 'EA888', 'LSVAA1',
                '2024-03-02 08:00:00', '12000', '半箱', '2024-03-03 10:00:00', '2024-03-03 11:00:00', '老客户',
                'Z01', 'J1', '2024-03-03 09:00:00'),
               ('W2', '2024-03-09 10:00:00', '京B2', '卡罗拉', '李四', 1200, 1200, 1, 0, '未领料', '已付清',
                '完工已结算', 1, '大修', '李四', '13800000002', '北京海淀', '刘洋', '1ZR', 'LFMAP2',
                '2024-03-09 09:00:00', '56000', '满', '2024-03-10 10:00:00', '2024-03-10 11:00:00', '新客户',
                'Z02', 'J2', '2024-03-10 09:00:00'))");
    open("w_word_export_test");
    auto& grid = control<GridControl>("dw");
    grid.set_data_object("dw_repair_search_dangan_list");
    grid.set_trans_object(sqlca());
    // Both rows have their yw_date in March 2024, and the later lookup of texts needs both of them
    // there.
    ASSERT_EQ(grid.retrieve(Date{2024, 3, 1}, Date{2024, 3, 31}, Text{"%"}, Text{"%"}), 2);
    export_pages(grid);
    // The test means something only if the page goes well past Writer's reach of 1,638.35 points.
    ASSERT_GT(document().page_setup.page_width, 1700);
    const auto words = words_of_pdf(convert_to_pdf(word::applications().front()->files.front()));
    std::size_t far = 0;
    for (const Shape* box : shapes(ShapeKind::text_box)) {
        std::string text = box->text.str();
        // The words read from the page come without blanks, so values such as a date with a time
        // have to lose theirs before the comparison.
        std::erase(text, ' ');
        EXPECT_EQ(words_within(words, *box), text) << box->left;
        if (box->left > 1700 && !text.empty()) ++far;
    }
    for (const char* far_heading : {"油量", "结算日期", "出厂日期", "客户来源"}) {
        const auto found = boxes(far_heading);
        ASSERT_EQ(found.size(), 1u) << far_heading;
        // Twenty twips are a point, and the integer division gives 1,638. These four headings
        // therefore stand beyond the reach, and far counts at least as many boxes with text past
        // 1,700.
        EXPECT_GT(found.front()->left, 32767 / 20) << far_heading;
    }
    EXPECT_GE(far, 4u);
}

/// A remark under its heading that grows with its text, a count of the rows and a page number in the footer.
constexpr const char* long_remark = R"~(report(style=tabular)
    band(name=header height=120) band(name=detail height=80 height.autosize=yes) band(name=summary height=80)
    band(name=footer height=80)
    text(name=t_bz band=header text="备注" x=50 y=20 width=400 height=80)
    column(name=bz type=char(200000) x=50 y=8 width=1260 height=64 height.autosize=yes)
    compute(name=c_rows band=summary expression="'共 ' + count(bz for all) + ' 行'" x=50 y=0 width=400 height=64)
    compute(name=c_page band=footer expression="'第 ' + page() + ' 页'" x=50 y=0 width=400 height=64))~";

/// Numbered words in Chinese digits, which every face draws a square wide: `count` words on each of `lines`
/// lines.
std::string numbered_words(int lines, int count) {
    static const char* const digits[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string text;
    for (int line = 0; line < lines; ++line) {
        if (line > 0) text += "\r\n";
        for (int word = 0, n = line * count; word < count; ++word, ++n) {
            text += "第";
            for (int place = 100000; place > 0; place /= 10) text += digits[n / place % 10];
        }
    }
    return text;
}

TEST_F(Pages, ARowTallerThanAPageGoesOnOverThePagesThatPrintIt) {
    std::string fixed = long_remark;
    // Each 29 is the length of the text searched for. The replacement drops height.autosize along
    // with the height, so band and box stay at 1,250 and 1,225 pixels however long the remark is.
    fixed.replace(fixed.find("height=80 height.autosize=yes"), 29, "height=5000");
    fixed.replace(fixed.find("height=64 height.autosize=yes"), 29, "height=4900");
    const struct {
        const char* what;
        std::string definition, text;
        /// At least; and how many of them the remark covers, 0 for all.
        int pages, covered;
        bool next_page_of_its_own, read_in_writer;
    } cases[] = {
        {"100,000 characters on four lines", long_remark, numbered_words(4, 3572), 60, 0, false, true},
        {"20,000 lines", long_remark, numbered_words(20000, 1), 300, 0, false, false},
        // The grid shows the lines that the box holds, and the next row, as tall, begins a page.
        {"a box of fixed height, a page and a half high", fixed, numbered_words(20000, 1), 2, 2, true, false},
    };
    for (const auto& [what, definition, text, pages, covered, next_page_of_its_own, read_in_writer] : cases) {
        SCOPED_TRACE(what);
        // Done at the start of every round, so that the document looked at below is the one this
        // round exports and not one of an earlier case.
        word::forget_applications();
        GridControl& grid = grid_of(definition, {{Text{text}}, {"下一行"}});
        const long page_count = to_long(grid.describe("evaluate('pagecount()',1)")).or_zero();
        ASSERT_GE(page_count, pages);
        export_pages(grid);

        const word::Document& made = document();
        ASSERT_EQ(made.page_count, page_count);
        for (const Shape& shape : made.shapes) {
            EXPECT_GE(shape.top, 0) << shape.text;
            EXPECT_LE(shape.top + shape.height, made.page_setup.page_height) << shape.text;
        }
        // The remark's boxes, in the order in which they were made: after the headings, up to the next row's.
        std::vector<const Shape*> parts;
        for (const Shape* box : shapes(ShapeKind::text_box)) {
            if (box->text == "下一行") break;
            if (box->text != "备注") parts.push_back(box);
        }
        // A growing remark has one box on every page of the report, the last included. The fixed
        // one is limited to the two pages that its height covers.
        ASSERT_EQ(parts.size(), static_cast<std::size_t>(covered > 0 ? covered : page_count));
        std::string joined;
        for (std::size_t index = 0; index < parts.size(); ++index) {
            const Shape& part = *parts[index];
            // One after the other, a page each, and within the page's body: under the header, above the
            // footer.
            EXPECT_EQ(part.page, static_cast<int>(index) + 1);
            const auto on_page = made.shapes_on(part.page);
            const auto footer = std::ranges::find_if(
                on_page, [](const Shape* shape) { return shape->text.str().starts_with("第 "); });
            ASSERT_NE(footer, on_page.end());
            EXPECT_LE(part.top + part.height, (*footer)->top) << index;
            // The header's 120 units are 30 pixels; the remark stands 8 units, 2 pixels, below its row's top.
            const Decimal body = made.page_setup.top_margin + 22.44_pt;
            // Only the first part keeps the column's distance from the top of its row. The parts
            // that go on start right under the header: 30 pixels are 22.44 points, and 2 pixels
            // are 1.496.
            EXPECT_EQ(part.top, index == 0 ? body + 1.496_pt : body) << index;
            joined += part.text.str();
        }
        // Size and equality are checked apart, with the equality as a plain truth value, because
        // EXPECT_EQ on the texts would print both in full when it fails. The fixed box shows only
        // some of the 20,000 lines, yet its two parts must hold them all.
        EXPECT_EQ(joined.size(), text.size());
        EXPECT_TRUE(joined == text) << "the parts hold the whole text in order";

        // The next row goes on where the long one ends, and the count stands under all on the last page.
        const auto next = boxes("下一行"), count = boxes("共 2 行");
        ASSERT_EQ(next.size(), 1u);
        ASSERT_EQ(count.size(), 1u);
        const Shape& last = *parts.back();
        // The row after the fixed box is as tall itself and does not fit below it, so it moves to
        // a page of its own. After a growing remark the short next row still has room on the same
        // page.
        if (next_page_of_its_own) {
            EXPECT_EQ(next[0]->page, last.page + 1);
        } else {
            EXPECT_EQ(next[0]->page, last.page);
            EXPECT_GE(next[0]->top, last.top + last.height);
        }
        EXPECT_EQ(count[0]->page, page_count);
        for (const Shape* above : made.shapes_on(page_count)) {
            // What starts above the count must also end above it, which would fail if the remark's
            // last part were taller than the room kept for it.
            if (above != count[0] && above->top < count[0]->top) {
                EXPECT_LE(above->top + above->height, count[0]->top);
            }
        }
        expect_put_back(grid);

        if (read_in_writer) {
            // Writer shows each part whole on its page, and nothing but it between header and footer.
            const auto printed = printed_pages();
            ASSERT_EQ(printed.size(), static_cast<std::size_t>(page_count));
            for (std::size_t index = 0; index < parts.size(); ++index) {
                std::string words = parts[index]->text.str();
                // Line ends are dropped on both sides, because the page breaks lines where they
                // wrap and the part has just the text's own.
                std::erase_if(words, [](char c) { return c == '\r' || c == '\n'; });
                std::string page = printed[index];
                std::erase(page, '\n');
                const bool last = index + 1 == parts.size();
                // The footer closes the page.
                const std::size_t footer = page.rfind("第");
                ASSERT_NE(footer, page.npos);
                EXPECT_TRUE(page.ends_with("页")) << index;
                // What comes before the footer has to be the heading and this page's part, to the
                // letter. Only the last page has the next row and the count as well, read without
                // blanks.
                EXPECT_EQ(page.substr(0, footer), "备注" + words + (last ? "下一行共2行" : "")) << index;
            }
        }
        close_window();
    }
}

/// What a page says of itself: its heading's and footer's numbers and its count of rows, blanks left out.
std::string page_fields(std::string page) {
    std::erase_if(page, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
    static const std::regex field{"页眉[0-9]+/[0-9]+|第[0-9]+页|本页[0-9]+行"};
    std::string fields;
    for (auto found = std::sregex_iterator(page.begin(), page.end(), field); found != std::sregex_iterator();
         ++found) {
        fields += found->str() + ";";
    }
    return fields;
}

TEST_F(Pages, APageThatATallRowRunsOnToTellsItsOwnNumberAsThePrintDoes) {
    std::string definition = long_remark;
    definition.append(R"~(
        compute(name=c_head band=header expression="'页眉 ' + page() + ' / ' + pagecount()"
                x=600 y=20 width=600 height=80)
        compute(name=c_on_page band=footer expression="'本页 ' + count(bz for page) + ' 行'"
                x=600 y=0 width=600 height=64))~");
    // 400 lines of 16 pixels are 6,400 pixels, several pages high, so there are pages on which the
    // remark only goes on. These are the ones whose page number and row count cannot be taken from
    // a row that begins there.
    GridControl& grid = grid_of(definition, {{"上一行"}, {Text{numbered_words(400, 1)}}, {"下一行"}});
    const long page_count = to_long(grid.describe("evaluate('pagecount()',1)")).or_zero();
    ASSERT_GE(page_count, 4) << "pages on which no row begins";

    const TemporaryFolder folder;
    const auto printed_by_grid = folder.path() / "grid.pdf";
    ASSERT_EQ(grid.save_as(Text{printed_by_grid.string()}, SaveAsType::pdf), 1);
    std::vector<std::string> grid_pages;
    std::istringstream grid_text{text_of_pdf(printed_by_grid)};
    // The PDF's text ends each page with a form feed. Splitting there gives one entry a page, and
    // getline adds no empty one after the last.
    for (std::string page; std::getline(grid_text, page, '\f');) grid_pages.push_back(page_fields(page));
    ASSERT_EQ(std::ssize(grid_pages), page_count);

    export_pages(grid);
    const word::Document& made = document();
    ASSERT_EQ(made.page_count, page_count);
    const auto read_in_writer = printed_pages();
    ASSERT_EQ(std::ssize(read_in_writer), page_count);
    for (long page = 1; page <= page_count; ++page) {
        SCOPED_TRACE(page);
        std::vector<const Shape*> on_page = made.shapes_on(static_cast<int>(page));
        // The boxes are not taken in the order they were made but in reading order, from the top
        // and then from the left. The two footer fields have the same top, so the left edge
        // decides between them, and the fields line up with those read from the PDF.
        std::ranges::sort(on_page, {}, [](const Shape* shape) {
            return std::tuple{shape->top, shape->left};
        });
        std::string in_document;
        for (const Shape* shape : on_page) in_document += shape->text.str() + "\n";
        const std::string fields = page_fields(in_document);
        const std::string number = std::to_string(page);
        EXPECT_THAT(fields, testing::StartsWith("页眉" + number + "/" + std::to_string(page_count) + ";"));
        EXPECT_THAT(fields, testing::HasSubstr("第" + number + "页;"));
        // Three readings have to agree on each page: the grid's own PDF, the boxes of the document
        // and the page as Writer shows it.
        EXPECT_EQ(fields, grid_pages[page - 1]);
        EXPECT_EQ(page_fields(read_in_writer[page - 1]), fields);
    }
    close_window();
}

/// Columns of 600 units under their headings, with a footer: twelve are 1,586 pixels wide, more than any
/// upright paper.
std::string wide_report(const std::string& page, int columns = 12) {
    std::string definition =
        "report(style=tabular) " + page +
        " band(name=header height=100) band(name=detail height=80) band(name=footer height=80)";
    for (int column = 1; column <= columns; ++column) {
        const std::string x = std::to_string(50 + (column - 1) * 600);
        definition += " text(name=t_" + std::to_string(column) + " band=header text=\"列" +
                      std::to_string(column) + "\" x=" + x + " y=10 width=560 height=64)";
        definition += " column(name=c_" + std::to_string(column) + " type=char(20) x=" + x +
                      " y=8 width=560 height=64)";
    }
    return definition +
           R"~( compute(name=c_page band=footer expression="'第 ' + page() + ' 页'" x=50 y=0 width=400 height=64))~";
}

// One value a column, numbered like the columns of wide_report. Both have to be given the same
// count, and 甲 with 12 ends in 甲12.
std::vector<Value> wide_row(const std::string& prefix, int columns = 12) {
    std::vector<Value> row;
    for (int column = 1; column <= columns; ++column) row.emplace_back(prefix + std::to_string(column));
    return row;
}

TEST_F(Pages, AReportWiderThanItsPaperGetsAPageThatHoldsEveryColumn) {
    GridControl& grid =
        grid_of(wide_report("page(margin.top=160 margin.left=150 margin.bottom=100 margin.right=100)"),
                {wide_row("甲"), wide_row("乙")});
    export_pages(grid);

    const word::Document& made = document();
    // The last column ends at 50 + 11 × 600 + 560 units, 1,586 pixels from the left margin of 33 pixels; the
    // right margin is 22 pixels.
    EXPECT_EQ(made.page_setup.page_width, (1586_pt + 33_pt + 22_pt) * 0.748_pt);
    EXPECT_EQ(made.page_setup.page_height, 841.9_pt);
    // The page is now wider than it is high, but the grid asked for no landscape, so the
    // orientation stays and the height is still that of A4.
    EXPECT_EQ(made.page_setup.orientation, word::portrait);
    const auto last = boxes("乙12");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0]->left + last[0]->width + made.page_setup.right_margin, made.page_setup.page_width);
    // Positions are those of a report that fits: nothing moved to make room.
    EXPECT_EQ(boxes("列1")[0]->left, 24.684_pt + 8.228_pt);
    EXPECT_EQ(boxes("第 1 页")[0]->top, 807.84_pt);

    const auto printed = printed_pages();
    ASSERT_EQ(printed.size(), 1u);
    for (const char* text : {"列1", "列12", "甲12", "乙12"})
        EXPECT_THAT(printed[0], testing::HasSubstr(text));
    expect_libreoffice_agrees();
}

TEST_F(Pages, TheGridsPaperAndOrientationBecomeThePages) {
    const struct {
        const char* page;
        int columns;
        Decimal width, height;
        word::Orientation orientation;
        Decimal footer_top;
    } cases[] = {
        // Letter, 816 by 1,056 pixels.
        {"page(paper.width=3709 paper.height=4224)", 4, 612_pt, 792_pt, word::portrait, 748_pt},
        // A4 on its side, as wide as seven columns need and more.
        {"page(orientation=landscape)", 7, 841.9_pt, 595.3_pt, word::landscape, 551.276_pt},
    };
    for (const auto& [page, columns, width, height, orientation, footer_top] : cases) {
        SCOPED_TRACE(page);
        word::forget_applications();
        GridControl& grid = grid_of(wide_report(page, columns), {wide_row("甲", columns)});
        export_pages(grid);
        const word::Document& made = document();
        EXPECT_EQ(made.page_setup.page_width, width);
        EXPECT_EQ(made.page_setup.page_height, height);
        EXPECT_EQ(made.page_setup.orientation, orientation);
        ASSERT_EQ(boxes("第 1 页").size(), 1u);
        EXPECT_EQ(boxes("第 1 页")[0]->top, footer_top) << "the footer stands at the bottom of the page";
        const auto printed = printed_pages();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_THAT(printed[0], testing::HasSubstr("甲" + std::to_string(columns)));
        EXPECT_THAT(printed[0], testing::HasSubstr("第1页"));
        close_window();
    }
}

TEST_F(Pages, TheCardRegistersFormGoesWholeFromItsMenu) {
    open("w_hygl_kk");
    host::add_host_commands(window());  // as the desk does for each window that it opens
    grid("dw_1").fill("hykb_kh", "8002");
    // The menu choice is announced before the right click that brings the menu up, and that click
    // is what starts the export here; export_pages is not called.
    expect_menu("导出到 Word");
    grid("dw_1").right_click(1, "hykb_kh");

    const word::Document& made = document();
    Decimal right = 0;
    const Shape* rightmost = nullptr;
    // Looks for the outermost right edge over all shapes. A line has two ends that may run either
    // way, so the larger x counts; other shapes end at left plus width. Edge and shape are updated
    // together, and the first of several equal edges is kept.
    for (const Shape& shape : made.shapes) {
        const Decimal edge =
            shape.kind == ShapeKind::line ? std::max(shape.begin_x, shape.end_x) : shape.left + shape.width;
        if (edge > right) right = edge, rightmost = &shape;
    }
    ASSERT_NE(rightmost, nullptr);
    EXPECT_GT(made.page_setup.page_width, 595.3_pt) << "the form is wider than A4";
    // The page ends exactly one right margin after the outermost shape, neither cutting it off nor
    // leaving more room than that.
    EXPECT_EQ(made.page_setup.page_width, right + made.page_setup.right_margin);
    const auto printed = printed_pages();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_THAT(printed[0], testing::HasSubstr("8002"));
    EXPECT_THAT(printed[0], testing::HasSubstr(rightmost->text.str()))
        << "the form's right edge is on the page";
}

TEST_F(Pages, AReportWiderThanTheWidestPageIsToldOfAfterItIsShown) {
    GridControl& grid =
        grid_of(R"~(report(style=tabular) band(name=header height=100) band(name=detail height=80)
        column(name=near type=char(20) x=50 y=8 width=560 height=64)
        column(name=far type=char(20) x=110000 y=8 width=560 height=64))~",
                {{"近", "远"}});
    // Announced before the export, which is what brings the message up. The document is still
    // made, at the greatest width, and ends up visible.
    expect_message("报表比WORD最宽的页面还宽，页面右边以外的部分显示不出来！");
    export_pages(grid);
    EXPECT_EQ(document().page_setup.page_width, word::longest_page_side);
    EXPECT_TRUE(applications().front()->visible);
    expect_put_back(grid);
}

}  // namespace
