/*
 * Tests the report filter in three layers: the window w_filter, where columns are moved into a
 * list of conditions and applied to a report; the selector w_report_code_select, which it opens to
 * pick a code; and report_filter, which turns conditions into the filter's text. The window gets
 * its columns and the report together in one rpt_s_column. Results are judged by the rows that the
 * report still shows, while the text itself is checked on report_filter directly.
 */
#include <gmock/gmock.h>

#include "gridkit/filters/report_filter_text.h"
#include "host_interface/host/report_filter.h"
#include "tests/gridkit/filters/filter_grids.h"

namespace support {
namespace {

using namespace rt;
using testing::ElementsAre;

class ReportFilterTest : public FilterTest {
protected:
    // The first four lists run in parallel, one entry per column. Only sex has a SELECT, and the
    // part after & names the column whose value the selector answers.
    host::rpt_s_column columns_of(Grid& report) {
        return {{"cust", "qty", "sex"},
                {"客户", "数量", "性别(编码)"},
                {"", "", "select code, name from sexes&code"},
                {"N", "N", "Y"},
                report};
    }
    /// Moves the column list's row to the conditions.
    void add(int column) {
        // While w_filter is in front, dw_1 is its list of columns and dw_2 its conditions, not the
        // report's own dw_1.
        grid("dw_1").click(column, "name");
        click(">");
    }
};

TEST_F(ReportFilterTest, AppliesAsOftenAsAsked) {
    GridControl& report = open_grid("w_filter_report");
    open("w_filter", columns_of(report));
    EXPECT_THAT(grid("dw_1").column("name"), ElementsAre("客户", "数量", "性别(编码)"));
    EXPECT_FALSE(grid("dw_1").can_enter(1, "name"));

    add(1);
    grid("dw_2").choose(1, "operator", "左匹配");
    grid("dw_2").fill(1, "values", "x");
    grid("dw_2").choose(1, "logic", "或者");
    add(3);
    expect_dialog("w_report_code_select", [&] {
        EXPECT_EQ(window().title(), "通用选择");
        EXPECT_THAT(grid("dw_1").column("name"), ElementsAre("男", "女"));
        grid("dw_1").double_click(2, "code");
    });
    grid("dw_2").press(2, "cb_select");
    EXPECT_EQ(grid("dw_2")->item(2, "values").text(), "F");
    // Leaving with Escape must keep the F picked before, even though another row was clicked
    // first.
    expect_dialog("w_report_code_select", [&] {
        grid("dw_1").click(1, "code");
        press(Key::escape);
    });
    grid("dw_2").press(2, "cb_select");
    EXPECT_EQ(grid("dw_2")->item(2, "values").text(), "F");
    click("应用(&A)");
    EXPECT_TRUE(is_open("w_filter"));
    // Row 3 starts with x and rows 2 and 3 have sex F, so the two conditions joined by or keep
    // both.
    EXPECT_THAT(shown_rows(report), ElementsAre(2, 3));
    // The grid describes no filter although rows are hidden, so the shown rows are the thing to
    // check here.
    EXPECT_EQ(report.describe("DataWindow.Table.Filter"), "?");

    // What the report cannot evaluate leaves it as the last Apply did.
    add(2);
    grid("dw_2").choose(2, "logic", "并且");
    grid("dw_2").choose(3, "operator", "包含");
    grid("dw_2").fill(3, "values", "5");
    expect_message_containing("(qty like '%5%')");
    click("应用(&A)");
    EXPECT_THAT(shown_rows(report), ElementsAre(2, 3));

    // Confirming with no conditions left removes the filter, so all three rows return.
    click("<<");
    click("确定(&O)");
    EXPECT_FALSE(is_open("w_filter"));
    EXPECT_THAT(shown_rows(report), ElementsAre(1, 2, 3));
}

TEST_F(ReportFilterTest, FiltersAnEditableListToo) {
    GridControl& list = open_grid();
    open("w_filter", columns_of(list));
    click(">>");
    EXPECT_EQ(grid("dw_2")->row_count(), 3);
    // Row 3 goes before row 2, since removing row 2 first would move the third condition up to its
    // place.
    for (const int row : {3, 2}) {
        grid("dw_2").click(row, "name");
        click("<");
    }
    grid("dw_2").choose(1, "operator", "包含");
    grid("dw_2").fill(1, "values", "'N");
    click("确定(&O)");
    EXPECT_THAT(shown_rows(list), ElementsAre(2));
}

TEST_F(ReportFilterTest, SaysSoWhenItIsHandedNoReportToFilter) {
    GridControl& list = open_grid();
    // A bare grid, nothing at all, and a column structure that lacks its report: each gets the
    // message and no window stays open.
    for (const Any& handed : {Any{list}, Any{}, Any{host::rpt_s_column{.code = {"cust"}}}}) {
        expect_message("没有要过滤的报表，无法设置过滤条件！");
        open("w_filter", handed);
        EXPECT_FALSE(is_open("w_filter"));
    }
}

TEST_F(ReportFilterTest, TheCodeSelectorAnswersThePickedRowsCode) {
    const auto pick = [&](const Steps& steps) {
        return open_dialog("w_report_code_select", "select code, name from sexes&code", steps).text();
    };
    EXPECT_EQ(pick([&] {
                  grid("dw_1").click(2, "name");
                  EXPECT_TRUE(grid("dw_1")->is_selected(2));
                  EXPECT_FALSE(grid("dw_1")->is_selected(1));
                  click("确定(Ent)");
              }),
              "F");
    EXPECT_EQ(pick([&] {
                  // A double click on the heading code_t picks nothing: the selector is still open
                  // for the cancel button, and the answer is empty.
                  grid("dw_1").double_click(1, "code_t");
                  click("取消(Esc)");
              }),
              "");
    // A SELECT that fails leaves nothing to choose from, and says why.
    expect_message_containing("nowhere");
    EXPECT_EQ(open_dialog("w_report_code_select", "select nothing from nowhere&code",
                          [&] {
                              // The selector still opens, and confirming without a row to pick
                              // answers an empty text.
                              EXPECT_EQ(grid("dw_1")->row_count(), 0);
                              click("确定(Ent)");
                          })
                  .text(),
              "");
}

TEST_F(ReportFilterTest, WritesEachConditionInItsParentheses) {
    using C = gridkit::ReportCondition;
    // The cases fix these rules: a missing joining word becomes and, the last one is dropped, and
    // a null value compares with ''. A condition with a null operator is left out together with
    // its joining word. Lower-case like adds wildcards, so an empty value gives '%', but LIKE is
    // passed on with the value as typed.
    const struct {
        std::vector<C> conditions;
        const char* filter;
    } cases[] = {
        {{{"cust", "leftlike", "x", "or"}, {"sex", "=", "F", ""}}, "(cust like 'x%')or(sex = 'F')"},
        {{{"cust", "like", "", "or"}}, "(cust like '%')"},
        {{{"cust", "rightlike", "ab", ""}, {"cust", "=", null, ""}}, "(cust like '%ab')and(cust = '')"},
        {{{"cust", "LIKE", "O'Neil", ""}}, "(cust LIKE 'O~'Neil')"},
        {{{"cust", null, "x", "or"}, {"qty", ">", "5", ""}}, "(qty > '5')"},
        {{}, ""},
    };
    for (const auto& [conditions, filter] : cases) EXPECT_EQ(gridkit::report_filter(conditions), filter);
}

}  // namespace
}  // namespace support
