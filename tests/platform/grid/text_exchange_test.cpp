// Rows and definitions that come as text: imported lines, definitions made from a SELECT, the syntax that a
// grid writes of itself, and the reason why a filter is refused.

#include "tests/platform/grid/grid_test_base.h"

namespace rt {
namespace {

using testing::HasSubstr;

class TextExchange : public GridTestBase {};

TEST_F(TextExchange, EachLineOfAnImportIsARowAndEachTabMovesToTheNextColumn) {
    define(grid, R"(report() column(name=day type=char(3)) column(name=price type=decimal(2))
                    column(name=stored type=date) column(name=note type=char(9) initial="无"))");
    struct Case {
        const char* text;
        int answer;
        const char* days;
    };
    // Blank lines count as rows, a line break at the very end starts no further row, a field
    // beyond the fourth column is dropped, and an empty text brings no rows. A field that can't be
    // read in its column's type makes the answer -1 and leaves no row behind.
    const Case cases[] = {
        {"\r\n\r\n1\r\n2", 4, "- - 1 2"},  // the calendar's blank days before the first of the month
        {"a\t1.5\r\nb\t\t2024-03-01\r\n", 2, "a b"},
        {"c\t2\t2024-01-31\tx\tsurplus", 1, "c"},
        {"", 0, ""},
        {"d\tnot a number", -1, ""},
    };
    for (const Case& c : cases) {
        // An import appends, so without the reset a case would also list the days of the case
        // before it.
        grid.reset();
        EXPECT_EQ(grid.import_string(c.text), c.answer) << c.text;
        std::string days;
        for (const GridRow& row : grid.rows()) {
            days +=
                (days.empty() ? "" : " ") + (row["day"].text().is_empty() ? "-" : row["day"].text().str());
        }
        EXPECT_EQ(days, c.days) << c.text;
    }
    // No reset is needed here: the last case failed and left the grid empty, so these two lines
    // become rows 1 and 2.
    EXPECT_GE(grid.import_string("a\t1.5\r\nb\t\t2024-03-01"), 0);
    // The nothing between b's two tabs is a null price, not a zero.
    EXPECT_EQ(listed(grid, "price"), "1.50 -");
    EXPECT_EQ(listed(grid, "stored"), "- 2024-03-01");
    // Neither line reaches the fourth column, so both rows keep its initial value.
    EXPECT_EQ(listed(grid, "note"), "无 无");
    EXPECT_EQ(grid.row_status(1), RowStatus::added_modified);
    EXPECT_EQ(grid.import_string("e\t7"), 1) << "appended";
    EXPECT_EQ(grid.row_count(), 3);
}

TEST_F(TextExchange, ADefinitionMadeFromASelectShowsItsColumnsAndRetrievesThem) {
    Text error;
    // The expression 1 + 1 has no name of its own, so the definition calls it compute_0001, and
    // that name is asked for below.
    const Text syntax = syntax_from_sql(
        database, "select code, name as 名称, 1 + 1, price, stored from sizes, tyres where size = code",
        "style(type=grid)", error);
    ASSERT_EQ(error, "");
    EXPECT_THAT(syntax.str(), HasSubstr("column(name=code type=char(2) heading=\"code\")"));
    EXPECT_THAT(syntax.str(), HasSubstr("type=decimal(2)"));
    EXPECT_THAT(syntax.str(), HasSubstr("name=stored type=datetime"));
    ASSERT_EQ(grid.create(syntax.str()), "");
    grid.set_trans_object(database);
    EXPECT_EQ(grid.retrieve(), 2);
    EXPECT_EQ(listed(grid, "名称"), "大号 小号");
    EXPECT_EQ(listed(grid, "compute_0001"), "2 2");
    EXPECT_EQ(grid.describe("datawindow.processing"), "1");
    EXPECT_EQ(grid.modify("datawindow.readOnly = yes"), "");
    EXPECT_TRUE(grid.is_read_only());

    for (const char* refused : {"select nothing from nowhere", "delete from sizes",
                                "select code from sizes; delete from sizes", ""}) {
        EXPECT_EQ(syntax_from_sql(database, refused, "style(type=grid)", error), "");
        EXPECT_NE(error, "") << refused;
    }
    // A refusal has to come before anything is run: both rows of sizes are still there, although
    // two of the texts contained a delete.
    EXPECT_EQ(selected("select count(*) from sizes"), "2");
}

TEST_F(TextExchange, TheSyntaxNamesArgumentTypesAsScriptsParseThemAndReadsThemBack) {
    define(grid, R"x(report()
        table(arguments=(("as_plate", string), ("ad_price", decimal(2)), ("al_id", long), ("ad_day", datetime))
              retrieve="select plate from tyres where plate = :as_plate and price >= :ad_price and id >= :al_id
                        and (stored >= :ad_day or stored is null)")
        column(name=plate type=char(20)))x");
    const std::string syntax = grid.describe("datawindow.syntax").str();
    // decimal(2) and long both come out as number, so the written text isn't the one that was
    // given. From then on it must be stable: the copy made from it writes the same text again.
    EXPECT_THAT(
        syntax,
        HasSubstr(R"x((("as_plate", string),("ad_price", number),("al_id", number),("ad_day", datetime)))x"));

    DataStore copy;
    ASSERT_EQ(copy.create(syntax), "");
    copy.set_trans_object(database);
    // The values are matched to the arguments in the order of declaration. The limit 3.25 equals
    // the price of one of the two tyres found, so a value rounded up on its way would lose that
    // row.
    EXPECT_EQ(copy.retrieve("京A1", 3.25_dec, 1, to_date("2000-01-01")), 2);
    EXPECT_EQ(copy.describe("datawindow.syntax").str(), syntax);
}

TEST_F(TextExchange, ARefusedFilterSaysWhyAsModifyWould) {
    define(grid, R"(report() table(retrieve="select plate, price from tyres")
                    column(name=plate type=char(20)) column(name=price type=decimal(2)))");
    EXPECT_EQ(grid.filter_refusal("price > 10 and plate = '京A1'"), "");
    EXPECT_EQ(grid.filter_refusal(""), "");
    for (const char* faulty : {"colour = 'red'", "plate = 'it's'", "price >"}) {
        const Text reason = grid.filter_refusal(faulty);
        EXPECT_NE(reason, "") << faulty;
        // literal quotes the filter, so its own quotes don't end the value early in modify, and
        // both ways fail for the same reason.
        EXPECT_THAT(grid.modify("datawindow.table.filter=" + literal(Text{faulty}).str()).str(),
                    testing::EndsWith(": " + reason.str()))
            << faulty;
        EXPECT_FALSE(grid.set_filter(faulty));
    }
}

TEST_F(TextExchange, RetrieveEndTellsTheRowsThatArrivedButNotAFailure) {
    define(grid, R"(report() table(retrieve="select plate from tyres" filter="plate = '京A1'")
                    column(name=plate type=char(20)))");
    std::vector<int> counts;
    grid.retrieveend.extend([&](int count) { counts.push_back(count); });
    EXPECT_EQ(grid.retrieve(), 2);
    define(grid, R"(report() table(retrieve="select missing from tyres") column(name=plate type=char(20)))");
    EXPECT_EQ(grid.retrieve(), -1);
    // There is one entry, so the retrieve that answered -1 raised no event. The braces make a
    // vector that holds the number 2, not one of two zeros.
    EXPECT_EQ(counts, std::vector<int>{2});
}

}  // namespace
}  // namespace rt
