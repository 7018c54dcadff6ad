// The band table in page order, and where each band begins for a row.

#include <gmock/gmock.h>

#include "gridkit/word_export/bands.h"

namespace {

using namespace rt;
using namespace gridkit;
using testing::ElementsAre;

TEST(Bands, ComeInPageOrderAndOffsetsCountTheRowsAbove) {
    DataStore grid;
    ASSERT_EQ(grid.create(R"~(report(style=tabular) group(by=(k))
        band(name=header height=100) band(name=header.1 height=20) band(name=detail height=60)
        band(name=trailer.1 height=20) band(name=summary height=50) band(name=footer height=40)
        column(name=k type=char(2) x=0 y=0 width=200 height=60))~"),
              "");
    for (const char* group : {"A", "A", "B"}) grid.insert_row().set("k", group);
    BandTable bands;
    uf_bandsheight(grid, bands);
    EXPECT_THAT(bands.names, ElementsAre("header", "header.1", "detail", "trailer.1", "summary", "footer"));
    EXPECT_EQ(bands.detail, 3);
    EXPECT_THAT(bands.heights, ElementsAre(100, 20, 60, 20, 50, 40));

    // A group's header prints with its first row and its trailer with its last.
    for (long row = 1; row <= 3; ++row) {
        EXPECT_EQ(prints_for_row(grid, "header.1", row), row != 2) << row;
        EXPECT_EQ(prints_for_row(grid, "trailer.1", row), row != 1) << row;
        EXPECT_TRUE(prints_for_row(grid, "detail", row)) << row;
    }

    // The header, then each row above with the group bands that it prints; a band stops at itself.
    const auto offset = [&](const char* band, long row) {
        return band_offset(grid, bands, band, row, nullptr);
    };
    const int rows_above_3 = (20 + 60) + (60 + 20);
    EXPECT_EQ(offset("header", 3), 0);
    EXPECT_EQ(offset("detail", 1), 100 + 20);
    EXPECT_EQ(offset("detail", 2), 100 + 20 + 60);
    EXPECT_EQ(offset("trailer.1", 2), 100 + 20 + 60 + 60);
    EXPECT_EQ(offset("header.1", 3), 100 + rows_above_3);
    EXPECT_EQ(offset("detail", 3), 100 + rows_above_3 + 20);
    EXPECT_EQ(offset("trailer.1", 3), 100 + rows_above_3 + 20 + 60);
    EXPECT_EQ(offset("summary", 3), 100 + rows_above_3 + 20 + 60 + 20);
    EXPECT_EQ(offset("footer", 3), 100 + 20 + 60 + 20 + 50);
}

TEST(Bands, ListedInAnyOrderTheyAreStackedAsAPageStacksThem) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"header", "detail", "summary", "footer", "header.1", "trailer.1", "header.2", "trailer.2"},
         {"header", "header.1", "header.2", "detail", "trailer.2", "trailer.1", "summary", "footer"}},
        {{"header", "detail", "summary", "footer", "header.1", "trailer.1"},
         {"header", "header.1", "detail", "trailer.1", "summary", "footer"}},
        {{"header", "header.1", "detail", "trailer.1", "summary", "footer"},
         {"header", "header.1", "detail", "trailer.1", "summary", "footer"}},
        // Without a footer behind the detail band the list stays as it is.
        {{"header", "detail", "summary"}, {"header", "detail", "summary"}},
    };
    for (const auto& [listed, stacked] : cases) {
        BandTable bands{.names = listed};
        put_in_page_order(bands);
        EXPECT_EQ(bands.names, stacked);
        EXPECT_EQ(bands.names.at(bands.detail - 1), "detail");
    }
}

}  // namespace
