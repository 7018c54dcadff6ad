// The page route: every object where it prints, in points.

#include "tests/gridkit/word_export/word_export_test.h"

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
    column(name=cp type=char(20) x=50 y=8 width=400 height=64)
    compute(name=c_rows band=summary expression="count(cp for all)" x=50 y=0 width=400 height=64))~";

Decimal operator""_pt(const char* digits) {
    return Decimal::parse(digits).value();
}

std::vector<Decimal> tops(const std::vector<const Shape*>& shapes) {
    std::vector<Decimal> found;
    for (const Shape* shape : shapes) found.push_back(shape->top);
    return found;
}

class Pages : public WordExportTest {};

TEST_F(Pages, OnePageIsLaidOutInExactPoints) {
    GridControl& grid = grid_of(one_page, {{"京A1"}, {null}, {"京A3"}});
    export_pages(grid);

    const word::Document& made = document();
    EXPECT_EQ(made.page_count, 1);
    EXPECT_EQ(made.page_setup.top_margin, 29.92_pt);
    EXPECT_EQ(made.page_setup.left_margin, 24.684_pt);
    EXPECT_EQ(made.page_setup.bottom_margin, 18.7_pt);
    EXPECT_EQ(made.page_setup.right_margin, 16.456_pt);

    const auto heading = boxes("车牌");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->left, 32.912_pt);
    EXPECT_EQ(heading[0]->top, 33.66_pt);
    EXPECT_EQ(heading[0]->width, 65.824_pt);
    EXPECT_EQ(heading[0]->height, 14.96_pt);
    EXPECT_TRUE(heading[0]->font.bold);
    EXPECT_EQ(heading[0]->paragraph.alignment, 1);
    EXPECT_EQ(heading[0]->font.size, 9);
    EXPECT_EQ(heading[0]->paragraph.line_spacing_rule, 4);
    EXPECT_EQ(heading[0]->paragraph.line_spacing, 10);
    EXPECT_FALSE(heading[0]->line.visible);
    EXPECT_EQ(heading[0]->margins.left, 0);
    EXPECT_EQ(heading[0]->margins.top, 0);

    // The underline of the heading, then the header's own line, which is no report unit off its margins.
    const auto lines = shapes(ShapeKind::line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT((std::vector{lines[0]->begin_x, lines[0]->begin_y, lines[0]->end_x, lines[0]->end_y}),
                ElementsAre(32.912_pt, 48.62_pt, 98.736_pt, 48.62_pt));
    EXPECT_THAT((std::vector{lines[1]->begin_x, lines[1]->begin_y, lines[1]->end_x, lines[1]->end_y}),
                ElementsAre(24.684_pt, 48.62_pt, 90.508_pt, 48.62_pt));

    std::vector<const Shape*> rows;
    for (const Shape* box : shapes(ShapeKind::text_box)) {
        if (box->text != "车牌" && box->text != "2") rows.push_back(box);
    }
    EXPECT_THAT(tops(rows), ElementsAre(68.816_pt, 83.776_pt, 98.736_pt));
    EXPECT_EQ(rows[1]->text, "");
    for (const Shape* row : rows) {
        EXPECT_EQ(row->width, 65.824_pt);
        EXPECT_EQ(row->height, 11.968_pt);
    }
    EXPECT_THAT(tops(boxes("2")), ElementsAre(112.2_pt));
    expect_put_back(grid);

    const auto printed = printed_pages();
    ASSERT_EQ(printed.size(), 1u);
    for (const char* text : {"车牌", "京A1", "京A3"}) EXPECT_THAT(printed[0], testing::HasSubstr(text));
}

}  // namespace
