/*
 * Drives the condition filter dialog as a user would and checks the two things it leaves on the
 * grid: the filter text, read with `describe`, and the rows still shown. Inside a dialog step,
 * `grid("dw_1")` is the dialog's own table of conditions, while `list` or `report` is the grid
 * being filtered. That grid keeps its filter between dialogs, so within a test each dialog starts
 * from what the one before left, and the order of the blocks matters.
 */
#include <gmock/gmock.h>

#include "tests/gridkit/filters/filter_grids.h"

namespace support {
namespace {

using namespace rt;
using testing::ElementsAre;

class ConditionFilterTest : public FilterTest {
protected:
    // Fills one line of the dialog's table, counted from 1. The value is typed in; where the
    // dialog offers a list of values, the tests use `choose` instead. From the second line on, a
    // test sets `s_relation` itself.
    void condition(int row, const Text& field, const Text& comparison, const Text& value) {
        grid("dw_1").choose(row, "s_field", field);
        grid("dw_1").choose(row, "s_compare", comparison);
        grid("dw_1").fill(row, "s_value", value);
    }
};

TEST_F(ConditionFilterTest, ReplacesNarrowsAndShowsAll) {
    GridControl& list = open_grid();
    open_dialog("w_dw_filter", list, [&] {
        EXPECT_EQ(grid("dw_1")->row_count(), 3);
        // The first condition has nothing before it to be joined to, so it shows no relation.
        EXPECT_FALSE(grid("dw_1").is_shown(1, "s_relation"));
        condition(1, "客户", "包含", "abc");
        grid("dw_1").choose(2, "s_relation", "或者");
        condition(2, "数量", ">", "5");
        click("cb_1");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "cust like '%abc%' or qty>5");
    EXPECT_THAT(shown_rows(list), ElementsAre(2, 3));

    open_dialog("w_dw_filter", list, [&] {
        click("rb_query_in_filter");
        condition(1, "数量", "<", "5");
        // Old and new filter are each put in brackets before they are joined. Without them "and"
        // would bind tighter than "or", and a row matching only the `cust` part would stay
        // whatever its quantity.
        expect_message("(cust like '%abc%' or qty>5) and (qty<5)");
        // A right press on OK only displays the filter that would result; rows 2 and 3 still show
        // until the real click.
        step("right press on OK", [&] { control<Button>("cb_1").rbuttondown(0, 0, 0); });
        EXPECT_EQ(messages().back().title, "条件显示");
        EXPECT_THAT(shown_rows(list), ElementsAre(2, 3));
        click("cb_1");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "(cust like '%abc%' or qty>5) and (qty<5)");
    EXPECT_THAT(shown_rows(list), ElementsAre(3));

    open_dialog("w_dw_filter", list, [&] {
        condition(1, "日期", "=", "abc");
        expect_message("日期格式不对！");
        click("cb_1");
        EXPECT_EQ(messages().back().title, "警告");
        EXPECT_TRUE(is_open("w_dw_filter"));
        EXPECT_THAT(shown_rows(list), ElementsAre(3));
        click("cb_3");
    });
    // `cb_3` shows everything by setting a condition that every row meets, rather than by clearing
    // the filter.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "1=1");
    EXPECT_THAT(shown_rows(list), ElementsAre(1, 2, 3));
}

TEST_F(ConditionFilterTest, StaysOpenWhenTheGridRefusesTheFilter) {
    GridControl& list = open_grid();
    EXPECT_TRUE(list.set_filter("qty > 2"));
    list.filter();
    open_dialog("w_dw_filter", list, [&] {
        click("rb_query_plus");
        // "包含" turns into `like`, which the grid refuses on the numeric `qty`. After the cancel
        // the old filter is intact down to its spaces, "qty > 2".
        condition(1, "数量", "包含", "5");
        expect_message_containing("qty like");
        click("cb_1");
        EXPECT_EQ(messages().back().title, "提示信息");
        EXPECT_TRUE(is_open("w_dw_filter"));
        click("cb_2");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "qty > 2");
    EXPECT_THAT(shown_rows(list), ElementsAre(1, 2));
}

TEST_F(ConditionFilterTest, WritesDaysAndQuotesOnAGroupedReport) {
    choose_filter("w_dw_filter");
    GridControl& report = open_grid("w_filter_report");
    expect_menu("条件过滤");
    expect_dialog("w_dw_filter", [&] {
        condition(1, "日期", ">=", "2020/1/5");
        grid("dw_1").choose(2, "s_relation", "并且");
        condition(2, "客户", "=", "O'Neil");
        click("cb_1");
    });
    grid("dw_1").right_click(1, "cust");
    EXPECT_EQ(report.describe("DataWindow.Table.Filter"),
              "string(day,'yyyy-mm-dd hh:mm:ss')>='2020-01-05 00:00:00' and cust='O~'Neil'");
    EXPECT_THAT(shown_rows(report), ElementsAre(2));
}

// A day is written date('yyyy/mm/dd') however it was typed, shown so and applied so.
TEST_F(ConditionFilterTest, WritesADayAsTheGridReadsIt) {
    GridControl& list = open_grid();
    ASSERT_EQ(list.create(R"x(report(style=grid)
        column(name=n type=long)
        column(name=born type=date heading="生日"))x"),
              "");
    for (const auto& [n, born] :
         {std::pair{1, Date{2020, 1, 4}}, {2, Date{2020, 1, 5}}, {3, Date{2020, 10, 1}}}) {
        const GridRow row = list.insert_row();
        row.set("n", n);
        row.set("born", born);
    }
    struct Case {
        const char* compare;
        const char* typed;
        const char* filter;
        std::vector<int> kept;
    };
    for (const Case& test : {
             // The equal day counts for ">=": row 2 is 5 January itself and stays, together with
             // row 3.
             Case{">=", "2020-1-5", "born>=date('2020/01/05')", {2, 3}},
             Case{"=", "2020/01/05", "born=date('2020/01/05')", {2}},
             Case{"<", " 2020.10.1 ", "born<date('2020/10/01')", {1, 2}},
             Case{"<>", "2020-01-04", "born<>date('2020/01/04')", {2, 3}},
         }) {
        open_dialog("w_dw_filter", list, [&] {
            condition(1, "生日", test.compare, test.typed);
            expect_message(test.filter);
            step("right press on OK", [&] { control<Button>("cb_1").rbuttondown(0, 0, 0); });
            click("cb_1");
        });
        EXPECT_EQ(list.describe("DataWindow.Table.Filter"), test.filter);
        EXPECT_EQ(shown_rows(list), test.kept) << test.filter;
    }
}

TEST_F(ConditionFilterTest, OffersTheValuesOfACodeTableOrADropDownAndStaysOutOfTheWayWithoutAGrid) {
    GridControl& list = open_grid();
    open_dialog("w_dw_filter", list, [&] {
        grid("dw_1").choose(1, "s_field", "性别");
        grid("dw_1").choose(1, "s_compare", "=");
        EXPECT_THAT(grid("dw_1").choices(1, "s_value"), ElementsAre("男", "女"));
        grid("dw_1").choose(1, "s_value", "女");
        click("cb_1");
    });
    // The user picks the displayed "女", but the filter must hold the stored code, F.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "sex='F'");

    GridControl& report = open_grid("w_filter_report");
    open_dialog("w_dw_filter", report, [&] {
        grid("dw_1").choose(1, "s_field", "性别");
        grid("dw_1").choose(1, "s_compare", "=");
        EXPECT_THAT(grid("dw_1").choices(1, "s_value"), ElementsAre("男", "女"));
        grid("dw_1").choose(1, "s_value", "女");
        click("cb_1");
    });
    EXPECT_THAT(shown_rows(report), ElementsAre(2, 3));

    open_dialog("w_dw_filter", {}, [&] {
        // With no grid to describe there are no condition lines, and OK simply closes the dialog
        // without a message.
        EXPECT_EQ(grid("dw_1")->row_count(), 0);
        click("cb_1");
    });
    EXPECT_FALSE(is_open("w_dw_filter"));
}

}  // namespace
}  // namespace support
