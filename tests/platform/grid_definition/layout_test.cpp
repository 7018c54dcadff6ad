/*
 * Lays out definitions and checks where their objects end up, mostly by comparing edges with each
 * other instead of with fixed numbers. at, right and edges look up an object's place by name, and
 * expect_columns uses them to check a whole grid. The grid tests also modify a definition and look
 * at the places it has afterwards.
 */
#include <gtest/gtest.h>

#include "tests/platform/grid_definition/samples.h"

namespace {

using namespace rt;

Rect at(const Definition& definition, std::string_view name) {
    return definition.objects.at(definition.object_index(name)).at;
}

int right(Rect rect) {
    // This is the first unit past the object, so neighbours without a gap share the value: one
    // that ends at 300 is followed by one that starts at 300.
    return rect.x + rect.width;
}

std::pair<int, int> edges(const Definition& definition, std::string_view name) {
    return {at(definition, name).x, right(at(definition, name))};
}

/// The columns stand side by side from the left edge, and the list's other objects line up with them.
void expect_columns(const Definition& list, std::initializer_list<std::string> names) {
    int x = 0;
    for (const std::string& name : names) {
        EXPECT_EQ(at(list, name).x, x) << name;
        // The sample names the heading of kind t_1; the others are called after their column, with
        // _t added.
        EXPECT_EQ(edges(list, name == "kind" ? "t_1" : name + "_t"), edges(list, name)) << name;
        x = right(at(list, name));
    }
    EXPECT_EQ(edges(list, "caption"), std::pair(0, x));
    EXPECT_EQ(edges(list, "total"), edges(list, "price"));
    EXPECT_EQ(list.width(), x);
}

TEST(Layout, NothingOverlapsOrLeavesItsBand) {
    for (const std::string_view text : {samples::list, samples::form, samples::document}) {
        const Definition definition = parse_definition(text);
        for (const ReportObject& a : definition.objects) {
            if (a.kind == ObjectKind::line || a.kind == ObjectKind::rectangle) continue;
            EXPECT_TRUE(a.at.width > 0 && a.at.height > 0 && a.at.x >= 0 && a.at.y >= 0) << a.name;
            EXPECT_LE(a.at.y + a.at.height, definition.find_band(a.band)->height) << a.name;
            for (const ReportObject& b : definition.objects) {
                if (&a == &b || a.band != b.band || (!b.is_field() && b.kind != ObjectKind::text)) continue;
                // The comparisons are strict, so objects that merely touch pass. Heights are
                // counted within a band, which is why objects of different bands aren't compared.
                EXPECT_FALSE(a.at.x < right(b.at) && b.at.x < right(a.at) && a.at.y < b.at.y + b.at.height &&
                             b.at.y < a.at.y + a.at.height)
                    << a.name << " and " << b.name;
            }
        }
    }
}

TEST(Layout, AGridFollowsItsColumnsAsTheyAreHiddenResizedAndMoved) {
    const Definition list = parse_definition(samples::list);
    expect_columns(list, {"number", "plate", "kind", "stored", "price", "worn", "state"});
    EXPECT_EQ(edges(list, "sum_label"), std::pair(0, right(at(list, "kind"))));
    EXPECT_GE(units_to_pixels(at(list, "stored").width, Axis::x), 19 * 7);

    Definition narrow = modified(list, "kind.visible=0 stored.visible='0' state.visible=0").definition;
    expect_columns(narrow, {"number", "plate", "price", "worn"});
    EXPECT_TRUE(narrow.find_object("t_1")->collapsed);
    // The label spans number to kind; with kind hidden it ends at plate, the last visible column
    // of that span.
    EXPECT_EQ(edges(narrow, "sum_label"), std::pair(0, right(at(narrow, "plate"))));
    const Definition again = modified(narrow, "stored.visible=1 state.visible=1 kind.visible=1").definition;
    // The columns are shown again in another order than they were hidden, so hiding must keep
    // their places in the row and their widths.
    EXPECT_EQ(write_definition(again), write_definition(list));

    resize_column(narrow, narrow.object_index("plate"), 1000);
    EXPECT_EQ(at(narrow, "plate").width, 1000);
    expect_columns(narrow, {"number", "plate", "price", "worn"});
    // The new x only decides the order: 1 lies between the left edges of number and plate, so
    // price goes between them and is then set flush.
    expect_columns(modified(narrow, "price.x=1").definition, {"number", "price", "plate", "worn"});
}

TEST(Layout, AGridPlacedByHandStaysUntilAColumnChanges) {
    const Definition grid = parse_definition(R"(report()
        column(name=a type=long x=9 y=8 width=300 height=76) text(name=a_t band=header x=5 y=8 width=305)
        column(name=b type=long x=318 y=8 width=200 height=76) text(name=b_t band=header x=318 y=8 width=200))");
    EXPECT_EQ(edges(grid, "a_t"), std::pair(5, 310));
    // The height follows from the columns, 8 down plus 76 high.
    EXPECT_EQ(grid.detail.height, 84);
    // Hiding a lays the grid out anew, so the places given by hand are dropped and b's heading
    // moves from 318 to 0.
    EXPECT_EQ(edges(modified(grid, "a.visible=0").definition, "b_t"), std::pair(0, 200));
}

TEST(Layout, AFormPlacesCellsByRowAndColumn) {
    const Definition form = parse_definition(samples::form);
    // 车主 gives no row or column and takes the cell after plate.
    EXPECT_EQ(at(form, "车主").y, at(form, "plate").y);
    EXPECT_GT(at(form, "stored").y, at(form, "plate").y);
    EXPECT_GT(at(form, "remark").y, at(form, "stored").y);
    EXPECT_EQ(edges(form, "stored"), edges(form, "plate"));
    EXPECT_EQ(edges(form, "remark"), std::pair(at(form, "plate").x, right(at(form, "price"))));
    EXPECT_EQ(edges(form, "b_pick"), std::pair(right(at(form, "车主")), right(at(form, "price"))));
    EXPECT_NEAR(right(at(form, "price")), 2400, 15);
    // Hiding stored hides its label too, yet its cell stays in the form, as the comparisons above
    // show.
    EXPECT_TRUE(form.find_object("stored_t")->is_hidden());
}

TEST(Layout, ANarrowTableTakesItsRoomFromTextsNotDates) {
    const Definition document = parse_definition(samples::document);
    EXPECT_EQ(right(at(document, "day_2")), 1900);
    EXPECT_EQ(at(document, "size_2").x, right(at(document, "day_1")));
    EXPECT_EQ(edges(document, "day_2_t"), edges(document, "day_2"));
    EXPECT_GE(units_to_pixels(at(document, "day_1").width, Axis::x), 10 * 7);
    EXPECT_GT(at(document, "day_1_t").y, at(document, "code").y);
}

}  // namespace
