// Nested reports drawn into the page's document: at the corner of their report object, row by row, each by
// its own bands.

#include <deque>
#include <filesystem>

#include "host_interface/objects/registry.h"
#include "tests/gridkit/word_export/word_export_test.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;
using word::Shape;
using word::ShapeKind;

// As a raw literal operator it receives the digits as written, so 93.5_pt is parsed straight to a
// decimal and never passes through a double.
Decimal operator""_pt(const char* digits) {
    return Decimal::parse(digits).value();
}

/// 100 units are 22 pixels across and 25 down; a pixel is 0.748 points. Row n of the grid has its report
/// object's corner at (99, 100 × n) pixels.
std::string parent(const std::string& child) {
    // Across, the left margin of 150 and x=300 make 450 units, 99 pixels. Down, the top margin of
    // 160, the header's 200 and y=40 make 400 units, 100 pixels, for the first row; each further
    // detail band adds 400 more. The column kh has no position and only feeds the nested report's
    // argument.
    return R"~(report(style=tabular)
        page(margin.left=150 margin.top=160 margin.bottom=100 margin.right=100)
        band(name=header height=200) band(name=detail height=400) band(name=summary height=0)
        band(name=footer height=0)
        column(name=kh type=char(4))
        nested(name=r_child dataobject=)~" +
           child + R"~( nest_arguments=("kh") x=300 y=40 width=1000 height=300))~";
}

/// Definitions live as long as the process, and the first of a name holds; each test names its own.
std::string_view kept(std::string text) {
    // A deque leaves its elements where they are when it grows, so views handed out earlier stay
    // valid. A vector would move the strings and leave those views dangling.
    static std::deque<std::string> texts;
    return texts.emplace_back(std::move(text));
}

// Tests first define their reports, then export a grid whose rows nest them, then look at the
// shapes in the recorded documents. The child tables are filled in the constructor, while the
// grid's own rows are given directly, so a statement made to fail can only be one of a nested
// report.
class NestedDrawing : public WordExportTest {
protected:
    NestedDrawing() {
        // Plate A has two child rows, B none and C one, which covers several nested rows, an empty
        // nested report and a single row in one export.
        given(
            "create table word_child (kh varchar(4), name varchar(20));"
            "insert into word_child values ('A', 'a1'); insert into word_child values ('A', 'a2');"
            "insert into word_child values ('C', 'c1');"
            "create table word_inner (name varchar(20));");
        for (int i = 1; i <= 80; ++i) given("insert into word_inner values ('京A" + std::to_string(i) + "')");
    }

    /// A definition of the test's own under that name, which the test's definitions use with its number.
    std::string define(const std::string& name, const std::string& definition) {
        // Every # in the text becomes the test's number, so in test 3 a reference to d_word_inner#
        // finds d_word_inner3. The loop ends because the number holds only digits. A definition
        // passed through here therefore cannot use # for anything else, such as a number format.
        std::string text = definition;
        for (std::size_t at; (at = text.find("#")) != text.npos;) text.replace(at, 1, number_);
        // The registry is handed a pointer to the entry and a count of 1, so the entry is kept in
        // a static deque, where later additions do not move it.
        static std::deque<EmbeddedText> definitions;
        registry().add_definitions({&definitions.emplace_back(kept(name + number_), kept(text)), 1});
        return name + number_;
    }

    /// The child report: a header, a detail row of one column, `summary` for its summary band and `more`
    /// objects in any band.
    void define_child(const std::string& summary = "", const std::string& more = "",
                      const std::string& footer = "0") {
        // Has to run before export_rows_a_b_c or expect_failed_export, which nest whatever name
        // child_ holds. The extra objects are joined into the text before define sees it, so a #
        // in them gets the same number as the test's other definitions.
        child_ = define(
            "d_word_child",
            R"~(report(style=tabular)
            table(arguments=(("as_kh", string)) columns=(name char(20))
                  retrieve="select name from word_child where kh = :as_kh order by name")
            band(name=header height=80) band(name=detail height=80) band(name=summary height=40)
            band(name=footer height=)~" +
                footer + ")" + summary +
                R"~(column(name=name x=50 y=20 width=320 height=48 font.height=-9 background.color=255))~" +
                more);
    }

    /// With as many pictures that cannot be saved.
    void export_rows_a_b_c(int failed_pictures = 0) {
        GridControl& grid = grid_of(parent(child_), {{"A"}, {"B"}, {"C"}});
        // The nested reports retrieve through this connection, so it is set before the export
        // starts.
        grid.set_trans_object(sqlca());
        // Each failed picture shows its own message, so one expectation is set for each, ahead of
        // the export.
        for (int i = 0; i < failed_pictures; ++i) expect_message_containing("保存严重错误，请与管理员联系!");
        export_pages(grid);
    }

    /// A document without the nested rows would pass for the whole report: the export stops at the failed
    /// read, with the database's words, and puts back what it changed.
    void expect_failed_export() {
        // The caller chooses the statement that fails, and has to do so before calling this.
        GridControl& grid = grid_of(parent(child_), {{"A"}, {"B"}, {"C"}});
        grid.set_trans_object(sqlca());
        expect_message(failed_read);
        export_pages(grid);
        EXPECT_TRUE(failure_happened());
        expect_put_back(grid);
        // c1 belongs to the grid's last row, so its absence shows that the rows after the failed
        // read were not drawn.
        EXPECT_TRUE(boxes("c1").empty()) << "the export went on";
    }

    /// The child's three boxes, by their texts.
    static void expect_child_rows_in_place(const word::Document& made) {
        // Picks the boxes by text, in the order they were drawn, so that pictures and the boxes of
        // reports nested deeper do not disturb the comparison.
        std::vector<const Shape*> rows;
        for (const Shape& shape : made.shapes) {
            if (shape.kind == ShapeKind::text_box &&
                (shape.text == "a1" || shape.text == "a2" || shape.text == "c1"))
                rows.push_back(&shape);
        }
        // Guards the indexing below. A failed ASSERT leaves only this function; the calling test
        // carries on with its next line.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_THAT((std::vector{rows[0]->text, rows[1]->text, rows[2]->text}),
                    ElementsAre("a1", "a2", "c1"));
        // The child's header of 80 and y=20 put a1 100 units, 25 pixels, below the corner: (100 +
        // 25) × 0.748 = 93.5. a2 is 80 units, 20 pixels, lower: 145 × 0.748 = 108.46. c1 hangs
        // from the third row's corner: (300 + 25) × 0.748 = 243.1.
        EXPECT_THAT((std::vector{rows[0]->top, rows[1]->top, rows[2]->top}),
                    ElementsAre(93.5_pt, 108.46_pt, 243.1_pt));
        for (const Shape* row : rows) {
            // x=50 is 11 pixels, so (99 + 11) × 0.748 = 82.28. The width of 320 units is 70.4
            // pixels, cut to 70 before it becomes 52.36 points.
            EXPECT_EQ(row->left, 82.28_pt);
            EXPECT_EQ(row->width, 52.36_pt);
            EXPECT_EQ(row->height, 8.976_pt);
            EXPECT_EQ(row->font.size, 10) << "nested fonts are not made smaller";
            EXPECT_EQ(row->paragraph.line_spacing, 10);
            EXPECT_TRUE(row->fill.visible);
            EXPECT_EQ(row->fill.color, 255);
        }
    }

private:
    // Taken anew for each fixture, so even a test repeated within one process registers its
    // definitions under unused names.
    const std::string number_ = std::to_string(++tests_);
    static inline int tests_ = 0;
    // The child's full name with its number; empty until define_child has run.
    std::string child_;
};

TEST_F(NestedDrawing, EachRowOfTheGridDrawsItsNestedRowsAtItsReportObject) {
    define_child();
    export_rows_a_b_c();
    expect_child_rows_in_place(document());
    // Counts every text box in the document, so it also shows that nothing else, such as the
    // parent's kh, was drawn.
    EXPECT_EQ(shapes(ShapeKind::text_box).size(), 3u) << "row B has no nested rows";
    expect_libreoffice_agrees();
}

TEST_F(NestedDrawing, NestedRowsThatCannotBeReadEndTheExportWithTheDatabasesWords) {
    define_child();
    // Matches the child's retrieve, the only statement in this export with that condition.
    fail_statement_containing("where kh = ");
    expect_failed_export();
}

TEST_F(NestedDrawing, RowsNestedInsideThatCannotBeReadEndTheExportToo) {
    define("d_word_inner", R"~(report(style=tabular) table(columns=(name char(20))
        retrieve="select name from word_inner order by name")
        band(name=header height=0) band(name=detail height=80) band(name=summary height=0)
        column(name=name x=0 y=0 width=300 height=60))~");
    define_child("nested(name=r_inner band=summary dataobject=d_word_inner# x=0 y=0 width=400 height=40)");
    // The child reads from word_child and succeeds; only the report in its summary band fails, so
    // the error has to come up through two levels.
    fail_statement_containing("from word_inner");
    expect_failed_export();
}

TEST_F(NestedDrawing, AReportNestedInsideKeepsItsOwnBandsToItself) {
    // The inner header is 200 high and the child's is 80. Were the inner bands mixed up with the
    // child's, the child's rows would move from the places checked below.
    define("d_word_inner", R"~(report(style=tabular) table(columns=(name char(20))
        retrieve="select name from word_inner order by name")
        band(name=header height=200) band(name=detail height=80) band(name=summary height=0)
        column(name=name x=0 y=0 width=300 height=60))~");
    define_child("nested(name=r_inner band=summary dataobject=d_word_inner# x=0 y=0 width=400 height=40)");
    export_rows_a_b_c();
    expect_child_rows_in_place(document());
    // The inner report sits in the child's summary band, which is drawn once each for A and C; B's
    // child is empty and draws none.
    EXPECT_EQ(boxes("京A1").size(), 2u) << "once for each parent row with nested rows";
}

TEST_F(NestedDrawing, AReportNestedInsideTakesItsParentsArgumentOverItsColumnOfThatName) {
    // The star added to each name tells the inner report's boxes from the child's, which read the
    // same table.
    const std::string inner = define("d_word_inner_kh", R"~(report(style=tabular)
        table(arguments=(("kh", string)) columns=(name char(20))
              retrieve="select name + '*' as name from word_child where kh = :kh order by name")
        band(name=header height=0) band(name=detail height=80) band(name=summary height=0)
        column(name=name x=0 y=0 width=300 height=60))~");
    // The child's every row holds Z in its column kh, while it was retrieved for the parent row's plate.
    const std::string child =
        define("d_word_child_kh", R"~(report(style=tabular)
        table(arguments=(("kh", string)) columns=(kh char(4), name char(20))
              retrieve="select 'Z' as kh, name from word_child where kh = :kh order by name")
        band(name=header height=80) band(name=detail height=80) band(name=summary height=40)
        band(name=footer height=0)
        column(name=name x=50 y=20 width=320 height=48)
        nested(name=r_inner band=summary dataobject=)~" +
                                      inner + R"~( nest_arguments=("kh") x=0 y=0 width=400 height=40))~");
    GridControl& grid = grid_of(parent(child), {{"A"}, {"B"}, {"C"}});
    grid.set_trans_object(sqlca());
    export_pages(grid);
    // If the column won, the inner report would look for plate Z, find no rows and draw none of
    // these names.
    for (const char* name : {"a1*", "a2*", "c1*"}) EXPECT_EQ(boxes(name).size(), 1u) << name;
}

TEST_F(NestedDrawing, ACompositeInsideGoesIntoADocumentOfItsOwnEachTime) {
    // Three levels deep: the child's summary band holds a composite, which in turn holds a grid
    // report of the 80 inner rows. The composite is placed as a picture, not as boxes.
    define("d_word_inner_rows", R"~(report(style=grid) table(columns=(name char(20))
        retrieve="select name from word_inner order by name") column(name=name heading="车牌"))~");
    define("d_word_inner", "report(style=composite) nested(name=r_rows dataobject=d_word_inner_rows#)");
    define_child("nested(name=r_inner band=summary dataobject=d_word_inner# x=0 y=0 width=400 height=40)");
    export_rows_a_b_c();

    // Each picture's connection attaches to the word processor that the pages are drawn in.
    const auto& made = applications();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0]->documents.size(), 3u) << "the pages' document and one for each picture";
    EXPECT_TRUE(made[0]->visible);
    // Document 0 is the pages' own; 1 and 2 are the pictures for rows A and C. Their margins are 0
    // and each holds just the one picture.
    for (std::size_t own : {1u, 2u}) {
        const word::Document& picture = made[0]->documents[own];
        EXPECT_FALSE(picture.file.empty());
        EXPECT_EQ(picture.page_setup.top_margin, 0);
        EXPECT_EQ(picture.page_setup.left_margin, 0);
        EXPECT_EQ(picture.page_setup.bottom_margin, 0);
        EXPECT_EQ(picture.page_setup.right_margin, 0);
        ASSERT_EQ(picture.shapes.size(), 1u);
        EXPECT_EQ(picture.shapes[0].kind, ShapeKind::picture);
    }
    expect_child_rows_in_place(made[0]->documents.front());
    // The last file written is the pages' document, so it is saved after both picture documents.
    EXPECT_EQ(made[0]->files.back(), made[0]->documents.front().file) << "written once drawn whole";
    // The picture's temporary file, named relative to the working directory, must be gone once the
    // export ends.
    EXPECT_FALSE(std::filesystem::exists("temp.wmf"));
}

TEST_F(NestedDrawing, APictureThatCannotBeSavedLeavesThePageDocumentAsItWas) {
    // The condition 1 = 0 is never true, so the composite has no rows to show.
    define("d_word_inner_rows", R"~(report(style=grid) table(columns=(name char(20))
        retrieve="select name from word_inner where 1 = 0") column(name=name heading="车牌"))~");
    define("d_word_inner", "report(style=composite) nested(name=r_rows dataobject=d_word_inner_rows#)");
    define_child("nested(name=r_inner band=summary dataobject=d_word_inner# x=0 y=0 width=400 height=40)");
    // An empty composite makes too small a picture, once for row A and once for row C.
    export_rows_a_b_c(2);
    EXPECT_EQ(applications().size(), 1u);
    // The failed pictures cost only themselves: the export goes on after each message, and the
    // child's rows stand where they would with good pictures.
    expect_child_rows_in_place(document());
}

TEST_F(NestedDrawing, WholeAndRealNumbersOfEveryTypeAreWrittenAndChooseTheNestedRows) {
    // The rows that must stay out each miss by one number: 'not chosen' has 7 and 4294967295 but
    // 0.25 in place of 2.5, and 'not a part' has 2 in place of 1. An argument that was lost or
    // rounded on the way would let them in or drop the right rows. 4294967295 does not fit a
    // signed 32-bit integer.
    given(
        "create table word_numbers (n_int integer, n_ulong bigint, n_real float, name varchar(20));"
        "insert into word_numbers values (7, 4294967295, 2.5, 'seven');"
        "insert into word_numbers values (8, 1, 0.25, 'eight');"
        "insert into word_numbers values (7, 4294967295, 0.25, 'not chosen');"
        "create table word_number_parts (n_int integer, n_ulong bigint, n_real float, part varchar(20));"
        "insert into word_number_parts values (7, 4294967295, 2.5, 'part of seven');"
        "insert into word_number_parts values (8, 1, 0.25, 'part of eight');"
        "insert into word_number_parts values (8, 2, 0.25, 'not a part');");
    // Both take their three numbers by argument; the report inside takes them from its parent's columns.
    const std::string arguments =
        R"~(arguments=(("an_int", number), ("an_ulong", number), ("an_real", number)))~";
    const std::string chosen = " where n_int = :an_int and n_ulong = :an_ulong and n_real = :an_real";
    const std::string inner = define("d_word_number_parts", R"~(report(style=tabular)
        table()~" + arguments + R"~( columns=(part char(20))
              retrieve="select part from word_number_parts)~" + chosen +
                                                                R"~(")
        band(name=header height=0) band(name=detail height=80) band(name=summary height=0)
        column(name=part x=0 y=0 width=700 height=60))~");
    // The nested report's arguments are matched by position, since c_int, c_ulong and c_real share
    // no names with an_int, an_ulong and an_real. The order in nest_arguments must follow the
    // order of the declared arguments.
    const std::string child = define("d_word_numbers", R"~(report(style=tabular)
        table()~" + arguments + R"~( columns=(c_int int, c_ulong ulong, c_real real, name char(20))
              retrieve="select n_int, n_ulong, n_real, name from word_numbers)~" +
                                                           chosen + R"~(")
        band(name=header height=0) band(name=detail height=80) band(name=summary height=60)
        band(name=footer height=0)
        column(name=c_int x=0 y=0 width=200 height=60) column(name=c_ulong x=200 y=0 width=400 height=60)
        column(name=c_real x=600 y=0 width=200 height=60) column(name=name x=800 y=0 width=300 height=60)
        nested(name=r_parts band=summary dataobject=)~" + inner +
                                                           R"~( nest_arguments=("c_int", "c_ulong", "c_real")
               x=0 y=0 width=800 height=60))~");
    // The grid passes its numbers down in the same way. p_when goes to no argument; it shows how a
    // timestamp is written beside them.
    GridControl& grid = grid_of(R"~(report(style=tabular)
        band(name=header height=0) band(name=detail height=400) band(name=summary height=0)
        band(name=footer height=0)
        column(name=p_int type=int x=0 y=0 width=200 height=60)
        column(name=p_ulong type=ulong x=200 y=0 width=400 height=60)
        column(name=p_real type=real x=600 y=0 width=200 height=60)
        column(name=p_when type=timestamp x=800 y=0 width=500 height=60)
        nested(name=r_numbers dataobject=)~" +
                                    child + R"~( nest_arguments=("p_int", "p_ulong", "p_real")
               x=0 y=80 width=1200 height=300))~",
                                {{7, 4294967295LL, 2.5, DateTime{Date{2024, 3, 5}, Time{14, 30}}},
                                 {8, 1, 0.25, DateTime{Date{2024, 3, 6}, Time{8, 0}}}});
    grid.set_trans_object(sqlca());
    export_pages(grid);

    // Each number once in the grid's row and once in the nested row that it chose.
    for (const char* number : {"7", "4294967295", "2.5", "8", "1", "0.25"})
        EXPECT_EQ(boxes(number).size(), 2u) << number;
    // Only the date of the timestamp is written; 14:30 and 8:00 do not appear in the text.
    for (const char* day : {"2024/03/05", "2024/03/06"}) EXPECT_EQ(boxes(day).size(), 1u) << day;
    for (const char* name : {"seven", "eight", "part of seven", "part of eight"})
        EXPECT_EQ(boxes(name).size(), 1u) << name;
    EXPECT_TRUE(boxes("not chosen").empty());
    EXPECT_TRUE(boxes("not a part").empty());
    const auto printed = printed_pages();
    // Guards printed[0] below. The page's text is compared without blanks, hence partofseven.
    ASSERT_EQ(printed.size(), 1u);
    for (const char* shown : {"4294967295", "0.25", "partofseven", "2024/03/06"})
        EXPECT_THAT(printed[0], testing::HasSubstr(shown));
}

TEST_F(NestedDrawing, TheFooterFollowsTheSummaryAndABackgroundExpressionIsTakenForTheRow) {
    // The footer's text has a fixed background of 255 and an expression that gives 65280, so the
    // colour shows which of the two was used.
    define_child("text(name=t_sum band=summary text=\"合计\" x=50 y=0 width=320 height=40)",
                 "text(name=t_foot band=footer text=\"页脚\" x=50 y=0 width=320 height=30"
                 " background.color=255 background.color.expression=\"if(1=1, 65280, 255)\")",
                 "30");
    export_rows_a_b_c();

    // Row A: two rows under an 80-high header, then the 40-high summary; the corner is 400 units down. No
    // page is looked at.
    const auto summary = boxes("合计"), footer = boxes("页脚");
    // One each for rows A and C. B's child has no rows, so neither its summary nor its footer is
    // drawn.
    ASSERT_EQ(summary.size(), 2u);
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(summary[0]->top, 119.68_pt);  // (80 + 2 × 80 + 400) units = 160 pixels
    EXPECT_EQ(footer[0]->top, 127.16_pt);   // 40 units further
    EXPECT_EQ(footer[0]->fill.color, 65280);
    EXPECT_TRUE(footer[0]->fill.visible);
}

TEST_F(NestedDrawing, ANestedGroupShowsItsHeaderBeforeItsFirstRowAndItsCountAfterItsLast) {
    // The retrieve fetches kh as well because the group is formed by it. Each nested report holds
    // one plate only, so it has exactly one group, with header.1 above its rows and trailer.1
    // below them.
    const std::string child = define("d_word_grouped", R"~(report(style=tabular)
        table(arguments=(("as_kh", string)) columns=(kh char(4) name char(20))
              retrieve="select kh, name from word_child where kh = :as_kh order by name")
        group(by=(kh))
        band(name=header height=80) band(name=header.1 height=40) band(name=detail height=80)
        band(name=trailer.1 height=40) band(name=summary height=0) band(name=footer height=0)
        text(band=header.1 text="组头" x=50 y=0 width=320 height=40)
        column(name=name x=50 y=20 width=320 height=48 font.height=-9)
        compute(band=trailer.1 expression="'共 ' + count(name for group 1)" x=50 y=0 width=320 height=40))~");
    GridControl& grid = grid_of(parent(child), {{"A"}, {"B"}, {"C"}});
    grid.set_trans_object(sqlca());
    export_pages(grid);

    // Rows A and C: the group's header 80 units below the report's corner, its rows under it, 80 apart, and
    // the count under the last; 100 units down are 25 pixels.
    const auto headers = boxes("组头"), a1 = boxes("a1"), a2 = boxes("a2"), counts = boxes("共 2");
    ASSERT_EQ(headers.size(), 2u);
    ASSERT_EQ(a1.size(), 1u);
    ASSERT_EQ(a2.size(), 1u);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(boxes("共 1").size(), 1u);
    // Differences are compared, so the report's corner drops out. The header text starts at 80 and
    // a1 at 80 + 40 + 20 = 140 units: 60 units are 15 pixels, and 15 × 0.748 = 11.22. The trailer
    // starts at 80 + 40 + 2 × 80 = 280, which is 60 below a2 at 220.
    EXPECT_EQ(a1[0]->top - headers[0]->top, 11.22_pt);  // 60 units
    EXPECT_EQ(a2[0]->top - a1[0]->top, 14.96_pt);       // 80 units
    EXPECT_EQ(counts[0]->top - a2[0]->top, 11.22_pt);   // 60 units: the rest of a2 and nothing between
}

}  // namespace
