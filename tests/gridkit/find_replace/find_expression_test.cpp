/*
 * Checks the search expression that `find_condition` derives from a column, a typed text and the
 * match options, first as literal text and then by running it through the grid's own `find`. Both
 * tests create their grid from the same definition, which has a column for each type that is
 * treated differently. A result of "!" stands for a search that cannot be expressed.
 */
#include "gridkit/find_replace/find_expression.h"

#include <gtest/gtest.h>

namespace gridkit {
namespace {

using namespace rt;

// The list of `kind` pairs a shown text with a stored value, split by the tab escape ~t: a cell
// holding 1 shows 轮胎. Searches on it must therefore go through LookUpDisplay.
constexpr const char* typed_report = R"def(report(style=grid)
column(name=kh    type=char(20))
column(name=qty   type=long)
column(name=price type=decimal(2))
column(name=day   type=date)
column(name=stamp type=datetime)
column(name=at    type=time)
column(name=kind  type=char(4) list="轮胎~t1/机油~t2/"))def";

TEST(FindExpression, FollowsTheColumnsTypeAndQuotesEveryText) {
    DataStore grid;
    ASSERT_EQ(grid.create(typed_report), "");
    // With no option set, case is ignored and the text may stand anywhere in the cell, which gives
    // the Pos(Lower(...)) > 0 form.
    const MatchOptions anywhere{};
    const struct {
        const char* column;
        const char* text;
        MatchOptions options;
        const char* condition;
    } cases[] = {
        {"kh", "O'Neil", anywhere, "Pos(Lower(kh),'o~'neil') > 0"},
        {"kh", "a~t", anywhere, "Pos(Lower(kh),'a~~t') > 0"},
        {"kh", "ABC", {.match_case = true}, "Pos(kh,'ABC') > 0"},
        {"kh", "ABC", {.at_start = true}, "Pos(Lower(kh),'abc') = 1"},
        {"kh", "ABC", {.whole_cell = true, .at_start = true}, "Lower(kh)='abc'"},
        {"kh", "ABC", {.match_case = true, .whole_cell = true}, "kh='ABC'"},
        {"qty", "12", anywhere, "qty = 12"},
        {"price", "12.5", anywhere, "price = 12.5"},
        {"price", "x", anywhere, "!"},
        {"day", "2024-01-31", anywhere, "day = Date ('2024-01-31')"},
        {"stamp", "2024-01-31", anywhere, "stamp = Date ('2024-01-31')"},
        {"stamp", "2024-02-30", anywhere, "!"},
        {"at", "8:30", anywhere, "at = Time ('8:30')"},
        {"kind", "轮", anywhere, "Pos(Lower(LookUpDisplay(kind)),'轮') > 0"},
        {"kh", "", anywhere, "!"},
        {"  ", "a", anywhere, "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.column} + " " + c.text);
        EXPECT_EQ(find_condition(grid, c.column, c.text, c.options), c.condition);
    }
}

TEST(FindExpression, FindsWhatTheConditionDescribes) {
    DataStore grid;
    ASSERT_EQ(grid.create(typed_report), "");
    for (const char* kh : {"Abc abc", "陈周", "O'Neil", "a~t"}) grid.insert_row().set("kh", kh);
    grid.set_item(2, "kind", "1");
    // The time is midnight because the condition compares the stamp with a bare date.
    grid.set_item(3, "stamp", DateTime{Date{2024, 1, 31}, Time{0, 0}});
    // Searches from row 1 to the last row with default options and answers the row number, or 0
    // when nothing matches.
    const auto first = [&](const char* column, const char* text) {
        return grid.find(find_condition(grid, column, text, {}), 1, grid.row_count());
    };
    EXPECT_EQ(first("kh", "o'neil"), 3);
    EXPECT_EQ(first("kh", "~t"), 4);
    EXPECT_EQ(first("kh", "轮"), 0);  // the middle bytes of 陈周 in GBK
    EXPECT_EQ(first("kind", "轮"), 2);
    EXPECT_EQ(first("stamp", "2024-01-31"), 3);
    // No row was given a quantity, so the item is null and its text must be null too, not empty.
    EXPECT_TRUE(item_as_text(grid, 1, "qty").is_null());
    EXPECT_EQ(position_in("xxabc", "ABC", false), 3);
    EXPECT_EQ(position_in("xxabc", "ABC", true), 0);
}

}  // namespace
}  // namespace gridkit
