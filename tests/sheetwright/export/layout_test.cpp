// Bands, groups and nested reports.

#include "tests/sheetwright/export/export_test.h"
#include "tests/sheetwright/read_back/stream_records.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;
using testing::Pair;

class Layout : public ExportTest {
protected:
    // Parent 1 has one group, X, with 1 and 2. Parent 2 has two groups, Y with 3 and Z with 4. The
    // trailer sums are thus 3, 3 and 4, and many expected lines in the tests below follow from
    // them. All bands are 64 high and hold one object, so each band gives one sheet row.
    Layout() {
        given(
            "create table amounts (parent int, k varchar(10), amount int);"
            "insert into amounts values (1, 'X', 1); insert into amounts values (1, 'X', 2);"
            "insert into amounts values (2, 'Y', 3); insert into amounts values (2, 'Z', 4)");
        define("d_amounts", R"~(report(style=tabular) group(by=(k))
            table(arguments=(("parent", number)) columns=(k char(10), amount long)
                  retrieve="select k, amount from amounts where parent = :parent order by amount")
            band(name=header.1 height=64) band(name=detail height=64) band(name=trailer.1 height=64)
            column(name=k band=header.1 x=0 y=0 width=320 height=64)
            column(name=amount x=0 y=0 width=320 height=64)
            compute(band=trailer.1 expression="sum(amount for group 1)" x=0 y=0 width=320 height=64))~");
    }

    /// A grid with a row for each parent, and those objects.
    Grid& parents(const std::string& objects) {
        Grid& grid = grid_of(R"~(report(style=tabular) table(columns=(id long)
            retrieve="select distinct parent from amounts order by parent"))~" +
                             objects);
        EXPECT_EQ(grid.retrieve(), 2);
        return grid;
    }
};

TEST_F(Layout, AGroupOnANewPageRepeatsFooterAndHeader) {
    Grid& grid = grid_of(R"~(report(style=tabular) table(columns=(k char(10), amount long))
        group(by=(k) newpage=yes)
        text(band=header text="header") column(name=k band=header.1 x=0 y=0 width=320 height=64)
        column(name=amount x=0 y=0 width=320 height=64)
        compute(band=trailer.1 expression="'trailer ' + sum(amount for group 1)")
        text(band=footer text="footer") compute(band=summary expression="'summary ' + sum(amount for all)"))~",
                         {{"A", 1}, {"A", 2}, {"A", 3}, {"B", 4}, {"B", 5}});
    options->set_variable("ib_enable_merge_cells", false);
    options->set_variable("ib_group_pagebreak", true);
    const ReadSheet sheet = exported(grid);
    EXPECT_THAT(lines(sheet), ElementsAre("header", "A", "1", "2", "3", "trailer 6", "footer", "header", "B",
                                          "4", "5", "trailer 9", "footer", "summary 15"));
    // Counted from 0, row 6 is the footer that closes the page of group A; the repeated header
    // follows in row 7.
    EXPECT_THAT(sheet.row_breaks, ElementsAre(6));

    // Group B keeps only its row with 4, so it now starts on the last row of the grid and its
    // trailer shows 4. The group options set above still hold for the second export.
    grid.delete_row(5);
    for (const char* off : {"ib_group_pageheader", "ib_detail", "ib_summary"})
        options->set_variable(off, false);
    const ReadSheet shorter = exported(grid);
    EXPECT_THAT(lines(shorter),
                ElementsAre("header", "A", "trailer 6", "footer", "B", "trailer 4", "footer"));
    EXPECT_TRUE(shorter.row_breaks.empty()) << "a group that starts on the last row gets no break";
}

// The left edge at 332 lies nearer to 340 than to 320, yet it joins 320, which came first. The
// edge at 340 is 20 away from 320 and stays on its own. The sheet columns thus start at 0, 320 and
// 340. Objects that end up without width, that start below the band's 200 units, or that are lines
// write no cell.
TEST_F(Layout, EdgesJoinTheOldestSplitAndWideObjectsAreMerged) {
    const ReadSheet sheet = exported(grid_of(R"~(report(style=tabular) band(name=header height=200)
        text(band=header text="a" x=0 y=0 width=320 height=102)
        text(band=header text="b" x=340 y=0 width=300 height=51)
        text(band=header text="too narrow" x=700 y=0 width=14 height=51)
        text(band=header text="below the band" x=0 y=216 width=320 height=51)
        line(band=header x1=0 y1=150 x2=900 y2=150)
        column(name=n type=long x=332 y=0 width=308 height=51)
        column(name=no_width type=long x=320 y=0 width=0 height=51))~",
                                             {{1, 2}}));
    EXPECT_THAT(lines(sheet), ElementsAre("a|b", "_", "1|_"));
    // Each entry is first row, first column, last row, last column. Text "a" spans two rows
    // because the lower edge of "b" at 51 splits its height of 102. The column n spans sheet
    // columns 1 and 2, from 320 to 640. The covered cells are the "_" in the lines above.
    EXPECT_THAT(sheet.merged, ElementsAre(ElementsAre(0, 0, 1, 0), ElementsAre(2, 1, 2, 2)));
    EXPECT_THAT(sheet.row_heights, ElementsAre(Pair(0, 200), Pair(1, 200), Pair(2, 200)));
}

TEST_F(Layout, OptionsKeepTheRoomAboveObjectsDropLayersAndHideTheGridlines) {
    Grid& grid = grid_of(R"~(report(style=tabular) band(name=header height=200)
        text(band=foreground text="front" x=0 y=51 width=320 height=51)
        text(band=background text="back" x=320 y=51 width=320 height=51)
        column(name=n type=long x=0 y=0 width=320 height=51))~",
                         {{1}});
    constexpr int window_record = 0x23E, shows_gridlines = 2;
    EXPECT_THAT(lines(exported(grid)), ElementsAre("front|back", "1"));
    // The records come from the file that the export above has just written, so this check must
    // stay ahead of the next export.
    EXPECT_TRUE(read_records(path).first(window_record).u16(0) & shows_gridlines);

    options->set_variable("ib_keep_band_height", true);
    options->set_variable("ib_background", null);
    options->set_variable("ib_hide_grid", true);
    // The room above y=51 is now a first row without cells, which gives the empty line. Setting
    // ib_background to null drops the text "back".
    EXPECT_THAT(lines(exported(grid)), ElementsAre("", "front", "1"));
    EXPECT_FALSE(read_records(path).first(window_record).u16(0) & shows_gridlines);
}

TEST_F(Layout, RowsSideBySideShareALine) {
    Grid& grid = grid_of("report(style=tabular rows_per_detail=2) column(name=n type=long heading=N)",
                         {{1}, {2}, {3}});
    // The heading is repeated for each of the two places on a line. The third row has no
    // neighbour, and its empty place gets no cell at all, or the line would read "3|_".
    EXPECT_THAT(lines(exported(grid)), ElementsAre("N|N", "1|2", "3"));
}

TEST_F(Layout, ANestedReportStartsItsGroupsAfreshForEachParentRow) {
    Grid& grid = parents(R"(nested(dataobject=d_amounts nest_arguments=("id") x=0 y=0 width=320 height=64))");
    for (const char* function : {"uf_save_dw_as_excel", "uf_save_ds_as_excel"}) {
        ASSERT_EQ(save(grid, function), 1);
        const ReadSheet sheet = read_with_xlrd(path).at(0);
        // The first "3" is the sum 1 + 2 of group X. After it, "3", "3" are the only row of Y and
        // its sum, and "4", "4" the same for Z.
        EXPECT_THAT(lines(sheet), ElementsAre("X", "1", "2", "3", "Y", "3", "3", "Z", "4", "4"));
        EXPECT_EQ(sheet.row_heights.size(), 10U);
    }
    // The name is relative, so this looks in the working directory and not in the test's own
    // folder.
    EXPECT_FALSE(std::filesystem::exists("tabulon_tmp.psr"));
}

// The objects are defined from the lowest to the highest, so the expected order can only come from
// their y positions. The two reports at y=64 start on the same line and grow to four lines each,
// which pushes "then" down. The report at y=192 has the fixed argument 2 and adds the six lines of
// parent 2 before "end".
TEST_F(Layout, WhatLiesBelowANestedReportMovesDownAndWhatLiesBesideItStays) {
    Grid& grid = parents(R"~(
        text(text="end" x=0 y=256 width=320 height=64)
        nested(dataobject=d_amounts nest_arguments=("2") x=0 y=192 width=320 height=64)
        text(text="then" x=0 y=128 width=320 height=64)
        nested(dataobject=d_amounts nest_arguments=("id") x=0 y=64 width=320 height=64)
        nested(dataobject=d_amounts nest_arguments=("id") x=320 y=64 width=320 height=64)
        column(name=id x=0 y=0 width=320 height=64))~");
    // With only parent 1 left, the layout is written once.
    grid.delete_row(2);
    EXPECT_THAT(lines(exported(grid)),
                ElementsAre("1", "X|X", "1|1", "2|2", "3|3", "then", "Y", "3", "3", "Z", "4", "4", "end"));
}

TEST_F(Layout, ReportsNestInsideNestedReports) {
    define("d_parents", R"~(report(style=tabular)
        table(columns=(id long) retrieve="select distinct parent from amounts order by parent")
        column(name=id x=0 y=0 width=320 height=64)
        nested(dataobject=d_amounts nest_arguments=("id") x=320 y=0 width=320 height=64))~");
    Grid& grid = grid_of(R"(report(style=composite) nested(dataobject=d_parents x=0 y=0 width=640 height=64)
                                                    nested(dataobject=d_parents x=640 y=0 width=640 height=64))");
    ASSERT_EQ(grid.retrieve(), 1);
    // Each id stands beside the first line of its nested report. Parent 1 takes four lines and
    // parent 2 takes six. The right half repeats the left, as both reports at the top use the same
    // definition.
    EXPECT_THAT(lines(exported(grid)),
                ElementsAre("1|X|1|X", "1|1", "2|2", "3|3", "2|Y|2|Y", "3|3", "3|3", "Z|Z", "4|4", "4|4"));
}

TEST_F(Layout, ReportsWithoutRowsShowNoHeaderAndReadNoItem) {
    // The amounts run from 1 to 4, so this query finds no row.
    define("d_nothing",
           R"~(report(style=tabular) table(retrieve="select amount from amounts where amount < 0")
        column(name=amount type=long heading="never") text(band=summary text="nor this"))~");
    Grid& parent = parents(R"~(column(name=id x=0 y=0 width=320 height=64)
                               nested(dataobject=d_nothing x=0 y=64 width=320 height=64))~");
    options->set_variable("ib_enable_merge_cells", false);
    // The empty nested report leaves one empty line below parent 1, and neither its heading nor
    // its summary text appears. After parent 2, the last, the sheet ends without such a line.
    EXPECT_THAT(lines(exported(parent)), ElementsAre("1", "", "2"));

    Grid& composite =
        grid_of(R"~(report(style=composite) text(band=header text="never") nested(dataobject=d_nothing)
        text(band=footer text="footer") compute(band=summary expression="1 + 1"))~");
    // This grid is never retrieved and has no rows. Its header is left out and its footer text is
    // written, but the computed field gives a blank cell instead of 2.
    EXPECT_THAT(lines(exported(composite)), ElementsAre("footer", "_"));
}

TEST_F(Layout, ALongReportEndsWithItsLastRowAloneOrNested) {
    constexpr int rows = 3000;
    define("d_kinds", R"~(report(style=grid) table(retrieve="select k, amount from amounts")
        column(name=k type=char(10) heading=K) column(name=amount type=long))~");
    // The query finds nothing but supplies the two columns n and kind. The rows are inserted by
    // hand below, after the retrieve. The drop-down shows k for a stored amount: 3 gives Y and 4
    // gives Z.
    define("d_long",
           R"~(report(style=grid) table(retrieve="select amount, amount from amounts where amount < 0")
        section(background.color.expression="if(mod(getrow(), 2) = 0, rgb(1,2,3), rgb(4,5,6))")
        column(name=n type=long heading=N) column(name=kind type=long heading=K dropdown=(d_kinds, k, amount)))~");
    Grid& composite = grid_of("report(style=composite) nested(name=child dataobject=d_long)");
    ASSERT_EQ(composite.retrieve(), 1);
    Grid& child = *composite.child("child");
    for (int n = 1; n <= rows; ++n) {
        const GridRow row = child.insert_row();
        row.set(1, n);
        // Odd rows store 4 and even rows store 3, so row 2999 shows Z and row 3000 shows Y.
        row.set(2, n % 2 + 3);
    }
    // The child is exported first alone and then inside the composite, and both must give the same
    // end of the sheet.
    for (Grid* grid : {&child, &composite}) {
        const ReadSheet sheet = exported(*grid, rows - 1);
        EXPECT_THAT(lines(sheet, rows - 1), ElementsAre("2999|Z", "3000|Y"));
        // The heading takes sheet row 0, so grid row 3000 is sheet row 3000. It is even and gets
        // rgb(1,2,3).
        EXPECT_EQ(sheet.at(rows, 1).format.fill, 0x010203);
    }
}

}  // namespace

TEST_F(Layout, AReportInOtherUnitsGivesTheSameSheet) {
    // The same two cells, 320 by 64 layout units each, as each unit measures them.
    const std::pair<int, std::string> reports[] = {
        {0, "x=0 width=320 height=64 | x=320 width=320 height=64 | 64"},
        {1, "x=0 width=70 height=16 | x=70 width=70 height=16 | 16"},
        {2, "x=0 width=733 height=167 | x=733 width=733 height=167 | 167"},
        {3, "x=0 width=1862 height=423 | x=1862 width=1862 height=423 | 423"},
    };
    std::vector<ReadSheet> sheets;
    for (const auto& [units, places] : reports) {
        SCOPED_TRACE(units);
        // The bars split the text into the place of the text object, the place of the column and
        // the band height. The offsets below also cut the blanks around each bar. For units 1 the
        // bars are at 23 and 49: the first part is 22 characters from 0, the second 23 characters
        // from 25.
        const std::size_t bar = places.find('|'), second = places.find('|', bar + 1);
        const std::string definition = "report(style=tabular units=" + std::to_string(units) +
                                       ") band(name=detail height=" + places.substr(second + 2) +
                                       ") text(band=detail text=a y=0 " + places.substr(0, bar - 1) +
                                       ") column(name=n type=long y=0 " +
                                       places.substr(bar + 2, second - bar - 3) + ")";
        Grid& grid = grid_of(definition, {{7}});
        EXPECT_EQ(grid.describe("datawindow.units"), std::to_string(units));
        sheets.push_back(exported(grid));
        EXPECT_THAT(lines(sheets.back()), ElementsAre("a|7"));
    }
    // Without two columns here, the loop below could pass while comparing too little.
    ASSERT_EQ(sheets.front().column_widths.size(), 2);
    for (const ReadSheet& sheet : sheets) {
        for (const auto& [column, width] : sheets.front().column_widths) {
            // The sizes in each unit are whole numbers, so the sheets agree only up to rounding: 2
            // percent of the width is allowed.
            EXPECT_NEAR(sheet.column_widths.at(column), width, width / 50);
        }
        EXPECT_NEAR(sheet.row_heights.at(0), sheets.front().row_heights.at(0), 20);
    }
}
