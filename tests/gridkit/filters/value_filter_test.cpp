/*
 * Tests the dialog w_value_filter, where each line of dw_filter holds a column, an operator, a
 * value and the word joining it to the next line. Opening it reads the grid's filter back into
 * lines and takes that filter off, so all rows show while the dialog is open. Confirming sets a
 * new filter and answers it in words, cancelling puts the old one back, and the close box does
 * neither. The tests therefore look at the grid both during the dialog and after it.
 */
#include <gmock/gmock.h>

#include "tests/gridkit/filters/filter_grids.h"

namespace support {
namespace {

using namespace rt;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class ValueFilterTest : public FilterTest {
protected:
    void line(int row, const Text& column, const Text& operation, const Text& value) {
        grid("dw_filter").choose(row, "filter_colname", column);
        grid("dw_filter").choose(row, "filter_eq", operation);
        grid("dw_filter").choose(row, "filter_coldata", value);
    }
};

TEST_F(ValueFilterTest, FiltersByPickedValuesAndShowsThemAgain) {
    GridControl& list = open_grid();
    const Any label = open_dialog("w_value_filter", list, [&] {
        EXPECT_EQ(grid("dw_filter")->row_count(), 1);
        line(1, "客户", "等于", "O'Neil");
        grid("dw_filter").choose(1, "filter_logic", "或");
        ASSERT_EQ(grid("dw_filter")->row_count(), 2);
        EXPECT_THAT(grid("dw_filter").choices(2, "filter_colname"),
                    ElementsAre("客户", "数量", "金额", "日期", "性别"));
        grid("dw_filter").choose(2, "filter_colname", "性别");
        EXPECT_THAT(grid("dw_filter").choices(2, "filter_coldata"), ElementsAre("男", "女"));
        line(2, "性别", "等于", "男");
        click("确定(&O)");
    });
    // The answer uses the labels the user saw, while the filter below uses the codes: 男 in one is
    // 'M' in the other.
    EXPECT_EQ(label.text(), "客户 等于 O'Neil 或 性别 等于 男");
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "(cust    = 'O~'Neil')  Or (sex    = 'M')");
    EXPECT_THAT(shown_rows(list), ElementsAre(1, 2));

    open_dialog("w_value_filter", list, [&] {
        // The old filter is off while the dialog is open, so row 3 is back although the filter
        // itself would hide it.
        EXPECT_THAT(shown_rows(list), ElementsAre(1, 2, 3));
        GridDriver lines = grid("dw_filter");
        ASSERT_EQ(lines->row_count(), 2);
        EXPECT_EQ(lines->item(1, "filter_coldata").text(), "O'Neil");
        // The field holds the word as it is written into the filter, spaces included, not the
        // label 或 that was chosen.
        EXPECT_EQ(lines->item(1, "filter_logic").text(), "  Or ");
        EXPECT_EQ(lines->item(2, "filter_eq").text(), "等于");
        EXPECT_EQ(lines->item(2, "filter_coldata").text(), "男");
        click("取消(&C)");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "(cust    = 'O~'Neil')  Or (sex    = 'M')");
    EXPECT_THAT(shown_rows(list), ElementsAre(1, 2));
}

// Opening took the grid's filter away; the close box puts nothing back and answers nothing.
TEST_F(ValueFilterTest, TheCloseBoxLeavesTheGridShowingAllItsRows) {
    choose_filter("w_value_filter");
    for (const char* window : {"w_filter_report", "w_filter_list"}) {
        GridControl& grid = open_grid(window);
        for (const bool through_menu : {true, false}) {
            SCOPED_TRACE(std::string{window} + (through_menu ? " through the menu" : " opened by name"));
            // Written the way the dialog writes its own filters, with four spaces after the
            // column, so that it can be read back into a line.
            ASSERT_TRUE(grid.set_filter("(sex    = 'F')"));
            grid.filter();
            ASSERT_THAT(shown_rows(grid), ElementsAre(2, 3));
            const auto close_it = [&] {
                EXPECT_THAT(shown_rows(grid), UnorderedElementsAre(1, 2, 3));
                // The local grid hides the fixture's method of the same name, hence this->.
                EXPECT_EQ(this->grid("dw_filter")->item(1, "filter_coldata").text(), "女");
                close_window();
            };
            if (through_menu) {
                expect_menu("条件过滤");
                expect_dialog("w_value_filter", close_it);
                this->grid("dw_1").right_click(1, "cust");
            } else {
                // Checked by type, because the answer has to hold no value at all and not just an
                // empty text.
                EXPECT_EQ(open_dialog("w_value_filter", grid, close_it).value().type(), ValueType::none);
            }
            EXPECT_EQ(grid.describe("DataWindow.Table.Filter"), "?");
            // The order is left open, since the report sorts its rows by sex and the list does
            // not.
            EXPECT_THAT(shown_rows(grid), UnorderedElementsAre(1, 2, 3));
        }
        close_window();
    }
}

TEST_F(ValueFilterTest, ComparesFormattedAmountsAsNumbers) {
    GridControl& list = open_grid();
    open_dialog("w_value_filter", list, [&] {
        line(1, "金额", "大于", "1,000.00");
        click("确定(&O)");
    });
    // The comma of the shown amount is dropped and the value left without quotes. Compared as
    // texts, 900.00 would come after 1,000.00 and row 1 would show; as numbers only 2500 is
    // greater, and row 2 with exactly 1000 is not.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "(amount    > 1000.00)");
    EXPECT_THAT(shown_rows(list), ElementsAre(3));

    // Reopened and confirmed, the filter stays as it was.
    open_dialog("w_value_filter", list, [&] {
        // On reading back, 1000.00 takes the column's format again, so it matches the amounts
        // offered for choosing.
        EXPECT_EQ(grid("dw_filter")->item(1, "filter_coldata").text(), "1,000.00");
        click("确定(&O)");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "(amount    > 1000.00)");
}

TEST_F(ValueFilterTest, IsReachedThroughThePopupMenu) {
    choose_filter("w_value_filter");
    GridControl& report = open_grid("w_filter_report");
    // The right click further down runs the menu and the dialog to their end before it returns, so
    // both are lined up beforehand.
    expect_menu("条件过滤");
    expect_dialog("w_value_filter", [&] {
        line(1, "性别", "等于", "女");
        click("确定(&O)");
    });
    grid("dw_1").right_click(1, "cust");
    EXPECT_THAT(shown_rows(report), ElementsAre(2, 3));
}

TEST_F(ValueFilterTest, ComparesDaysOfAGroupedReport) {
    GridControl& report = open_grid("w_filter_report");
    open_dialog("w_value_filter", report, [&] {
        line(1, "日期", "大于", "2020-01-04");
        grid("dw_filter").choose(1, "filter_logic", "且");
        line(2, "性别", "等于", "女");
        click("确定(&O)");
    });
    // The day is compared as text without its time. Row 1, at 09:00 on 2020-01-04, is therefore
    // not later than that day, though its full time is later than midnight.
    EXPECT_EQ(report.describe("DataWindow.Table.Filter"),
              "(String(day,'yyyy-mm-dd')    > '2020-01-04') And (sex    = 'F')");
    EXPECT_THAT(shown_rows(report), ElementsAre(2, 3));
}

TEST_F(ValueFilterTest, LeavesOutLinesWithoutAValueAndRefusesWhatTheGridCannotUse) {
    GridControl& list = open_grid();
    EXPECT_TRUE(list.set_filter("qty > 2"));
    list.filter();
    open_dialog("w_value_filter", list, [&] {
        grid("dw_filter").choose(1, "filter_colname", "数量");
        grid("dw_filter").choose(1, "filter_logic", "且");
        line(2, "客户", "等于", "xabc");
        grid("dw_filter").choose(2, "filter_logic", "或");
        grid("dw_filter").choose(3, "filter_colname", "数量");
        // Typed in, not chosen, since many is not among the column's values. It is no number, so
        // it is written in quotes, and the grid refuses to compare it with qty.
        grid("dw_filter").fill(3, "filter_coldata", "many");
        expect_message_containing("qty    = 'many'");
        click("确定(&O)");
        EXPECT_TRUE(is_open("w_value_filter"));
        grid("dw_filter").fill(3, "filter_coldata", "8");
        click("确定(&O)");
    });
    // The new filter replaces qty > 2 instead of adding to it: row 3 shows although its quantity
    // is 2.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "(cust    = 'xabc')  Or (qty    = 8)");
    EXPECT_THAT(shown_rows(list), ElementsAre(2, 3));
}

TEST_F(ValueFilterTest, AFilterTooLongForTheGridIsRefusedInChineseAndShownInPart) {
    GridControl& list = open_grid();
    open_dialog("w_value_filter", list, [&] {
        line(1, "数量", "等于", "8");
        grid("dw_filter").choose(1, "filter_logic", "或");
        GridControl& lines = *grid("dw_filter").operator->();
        const int columns = to_long(lines.describe("DataWindow.Column.Count")).or_zero();
        for (int copy = 2; copy <= 100'000; ++copy) {
            const int row = lines.insert_row().number();
            for (int column = 1; column <= columns; ++column)
                lines.set_item(row, column, lines.item(1, column));
        }
        expect_message_containing("过滤条件不能使用，未作过滤：表达式太长\n(qty    = 8)  Or (qty    = 8)");
        click("确定(&O)");
        const Text shown = messages().back().text;
        // The filter's text runs to far more than a million characters, so the message shows its
        // beginning and ends in an ellipsis. The limit is in bytes, of which a Chinese character
        // takes several.
        EXPECT_LT(shown.str().size(), 1000u);
        EXPECT_TRUE(shown.str().ends_with("……")) << shown.str().substr(0, 200);
        EXPECT_TRUE(is_open("w_value_filter"));
        click("取消(&C)");
    });
    // The grid had no filter before the dialog, and cancelling after the refusal leaves it without
    // one.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "?");
}

TEST_F(ValueFilterTest, CancelPutsBackAFilterItCannotRead) {
    GridControl& list = open_grid();
    // The bracket inside the quoted text belongs to the value and closes nothing. The dialog
    // cannot turn this filter into lines, so it starts with one blank line.
    EXPECT_TRUE(list.set_filter("qty > 2 and cust <> ')'"));
    list.filter();
    const Any label = open_dialog("w_value_filter", list, [&] {
        EXPECT_EQ(grid("dw_filter")->row_count(), 1);
        EXPECT_TRUE(grid("dw_filter")->item(1, "filter_colname").is_null());
        click("取消(&C)");
    });
    EXPECT_EQ(label.text(), "");
    // The old filter comes back word for word, since it is not rebuilt from the blank line.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "qty > 2 and cust <> ')'");
    EXPECT_THAT(shown_rows(list), ElementsAre(1, 2));
}

}  // namespace
}  // namespace support
