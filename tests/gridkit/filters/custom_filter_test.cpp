/*
 * Drives the dialog w_set_dwfilter from its rows of conditions to the filter it sets on a grid,
 * and to the settings file that keeps them. A test opens a grid window, hands its grid to the
 * dialog with the steps to run while the dialog is open, then checks the filter's exact text or
 * the numbers of the rows still shown. A message, menu or nested dialog has to be expected before
 * the step that raises it. Conditions carry over to a later dialog through the settings file, so
 * it is either saved with cbx_save or written before the dialog opens.
 */
#include <gmock/gmock.h>

#include <QScrollBar>
#include <fstream>

#include "host_interface/host/globals.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"
#include "tests/gridkit/filters/filter_grids.h"

namespace support {
namespace {

using namespace rt;
using testing::ElementsAre;
using testing::HasSubstr;

class CustomFilterTest : public FilterTest {
protected:
    /// Adds a row and fills it in; the joining word goes on the row before.
    void add_condition(const Text& field, const Text& operation, const Text& value) {
        click("增加[&A]");
        // The new row is added at the end, so the count after the click is also its number; rows
        // count from 1.
        const int row = grid("dw_set")->row_count();
        grid("dw_set").choose(row, "col", field);
        grid("dw_set").choose(row, "oper", operation);
        grid("dw_set").fill(row, "text", value);
    }
};

TEST_F(CustomFilterTest, SavesItsConditionsAndRestoresThem) {
    GridControl& list = open_grid();
    const Any answer = open_dialog("w_set_dwfilter", list, [&] {
        EXPECT_EQ(window().title(), "自定义查询过滤条件");
        EXPECT_EQ(grid("dw_set")->row_count(), 0);
        add_condition("数量", "大于", "2");
        EXPECT_THAT(grid("dw_set").choices(1, "oper"),
                    ElementsAre("等于", "不等于", "大于", "大于等于", "小于", "小于等于", "匹配", "不匹配"));
        add_condition("客户", "匹配", "张");
        click("cbx_save");
        click("确认[&O]");
    });
    EXPECT_EQ(answer.text(), "Y");
    // Quantities 3 and 8 pass > 2, and of those two customers only 张三 contains 张, which leaves row
    // 1. The match operator puts % on both sides of the typed text.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), " ( qty > 2 ) AND  ( cust LIKE '%张%')  ");
    EXPECT_THAT(shown_rows(list), ElementsAre(1));
    // A saved row holds column, operator, shown text, joining word, type, value, column type and
    // database name, split by ^t; rows are split by ^r^n. The last row has no joining word, hence
    // the two ^t in a row after 张.
    EXPECT_THAT(search_file(), HasSubstr("[d_h]\nFilterString=qty^t>^t2^tAND^t0^t2^tlong^tT.QTY^r^ncust^"
                                         "tLIKE^t张^t^t0^t张^tchar^tT.CUST"));

    // With the grid's own filter gone, the two conditions found on reopening can only come from
    // the settings file.
    EXPECT_TRUE(list.set_filter(""));
    list.filter();
    const Any second = open_dialog("w_set_dwfilter", list, [&] {
        GridDriver conditions = grid("dw_set");
        ASSERT_EQ(conditions->row_count(), 2);
        conditions->set_row(2);
        EXPECT_EQ(conditions.held({"col", "oper", "text", "logic"}), "cust|LIKE|张|");
        conditions.choose(2, "col", "性别");
        conditions.press(2, "b_set");
        EXPECT_THAT(grid("dw_vallist").column("text"), ElementsAre("男", "女"));
        EXPECT_EQ(control<GridControl>("dw_vallist").bounds().height, 160);
        grid("dw_vallist").click(2, "text");
        EXPECT_FALSE(control<GridControl>("dw_vallist").is_visible());
        // A pick fills two fields: the code F that the filter compares, and the label 女 that the
        // user sees.
        EXPECT_EQ(conditions->item(2, "value").text(), "F");
        EXPECT_EQ(conditions->item(2, "text").text(), "女");

        // The operator is still the saved LIKE, which is refused for this column of coded values.
        // The dialog stays open, so the same button works once the operator is changed.
        expect_message("第[2]行不能使用匹配操作符，请重新输入!");
        click("确认[&O]");
        conditions.choose(2, "oper", "等于");
        click("确认[&O]");
    });
    EXPECT_EQ(second.text(), "Y");
    // qty > 2 keeps rows 1 and 2, and of these only row 2 has sex F.
    EXPECT_THAT(shown_rows(list), ElementsAre(2));
}

TEST_F(CustomFilterTest, EveryColumnOfTheConditionsStaysInSightBesideTheScrollBarOfManyRows) {
    GridControl& list = open_grid();
    open_dialog("w_set_dwfilter", list, [&] {
        for (int row = 1; row <= 13; ++row) click("增加[&A]");
        const GridView& view = widget_of<GridView>(control<GridControl>("dw_set"));
        EXPECT_TRUE(view.verticalScrollBar()->isVisible());
        // The vertical bar takes its width from the columns; a maximum above 0 would mean that
        // they no longer fit beside it.
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0) << "the conditions scroll sideways";
        click("取消[&X]");
    });
}

TEST_F(CustomFilterTest, QuotesWhatIsTyped) {
    GridControl& list = open_grid();
    open_dialog("w_set_dwfilter", list, [&] {
        add_condition("客户", "等于", "O'Neil");
        click("确认[&O]");
    });
    // A tilde before the quote keeps it inside the text instead of ending it.
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), " ( cust = 'O~'Neil')  ");
    EXPECT_THAT(shown_rows(list), ElementsAre(2));

    open_dialog("w_set_dwfilter", list, [&] {
        add_condition("客户", "等于", "x' or '1'='1");
        click("确认[&O]");
    });
    // The whole input is compared as one customer name, which no row has. If its first quote ended
    // the text, '1'='1' would hold for each row and all three would show.
    EXPECT_THAT(shown_rows(list), testing::IsEmpty());
}

TEST_F(CustomFilterTest, WritesADayAsTheColumnShowsIt) {
    GridControl& report = open_grid("w_filter_report");
    expect_menu("条件过滤");
    expect_dialog("w_set_dwfilter", [&] {
        add_condition("日期", "大于等于", "2020/1/5");
        click("确认[&O]");
    });
    grid("dw_1").right_click(1, "cust");
    // The typed 2020/1/5 is padded to 2020-01-05, because days are compared as texts and those
    // sort by date only at a fixed width. Row 2, at 10:30 on that day, passes >= since its time is
    // cut off.
    EXPECT_EQ(report.describe("DataWindow.Table.Filter"), " (STRING(day,'YYYY-MM-DD') >= '2020-01-05')  ");
    EXPECT_THAT(shown_rows(report), ElementsAre(2, 3));
}

TEST_F(CustomFilterTest, PicksFromADropDownReadAfresh) {
    GridControl& report = open_grid("w_filter_report");
    // Inserted after the report has loaded its own drop-down, so the new name appears in the list
    // only if the dialog reads the table again.
    given("insert into sexes (code, name) values ('U', '未知')");
    open_dialog("w_set_dwfilter", report, [&] {
        add_condition("性别", "等于", "F");
        grid("dw_set").press(1, "b_set");
        EXPECT_THAT(grid("dw_vallist").column("text"), ElementsAre("未知", "男", "女"));
        // d_sexes sorts by code descending (U, M, F), so the condition's F is found on row 3.
        EXPECT_TRUE(control<GridControl>("dw_vallist").is_selected(3));
        grid("dw_vallist").click(2, "text");
        EXPECT_EQ(grid("dw_set")->item(1, "text").text(), "男");
        click("确认[&O]");
    });
    EXPECT_EQ(report.describe("DataWindow.Table.Filter"), " ( sex = 'M')  ");
    EXPECT_THAT(shown_rows(report), ElementsAre(1));
}

TEST_F(CustomFilterTest, AppliesButSaysSoWhenTheConditionsCannotBeSaved) {
    host::gs_searchfile = file("").string();  // a folder
    GridControl& list = open_grid();
    const Any answer = open_dialog("w_set_dwfilter", list, [&] {
        add_condition("数量", "小于", "3");
        click("cbx_save");
        expect_message("查询条件保存失败！");
        click("确认[&O]");
    });
    // A folder cannot be opened as a file to write, yet the answer and the filter are the same as
    // after a successful save.
    EXPECT_EQ(answer.text(), "Y");
    EXPECT_THAT(shown_rows(list), ElementsAre(3));
}

TEST_F(CustomFilterTest, AFilterTheGridRefusesIsNeitherAppliedNorSaved) {
    // Saved when qty was still a text.
    {
        // The inner block closes the stream, so the text is on disk before anything reads it.
        std::ofstream saved{file("search.ini")};
        saved << "[d_h]\nFilterString=qty^t=^tabc^t^t0^tabc^tchar^tT.QTY\n";
    }
    const std::string before = search_file();
    GridControl& list = open_grid();
    EXPECT_TRUE(list.set_filter("qty > 2"));
    list.filter();
    open_dialog("w_set_dwfilter", list, [&] {
        ASSERT_EQ(grid("dw_set")->row_count(), 1);
        // Saving is asked for too, so that the unchanged file at the end shows the refusal
        // stopping the save as well.
        click("cbx_save");
        // The saved type char puts the value in quotes, and the grid does not compare its long
        // column qty with a text.
        expect_message_containing("qty = 'abc'");
        click("确认[&O]");
        EXPECT_EQ(messages().back().title, "提示信息");
        EXPECT_TRUE(is_open("w_set_dwfilter"));
        click("取消[&X]");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), "qty > 2");
    EXPECT_THAT(shown_rows(list), ElementsAre(1, 2));
    EXPECT_EQ(search_file(), before);
}

// The settings file can be edited by hand: what it holds never rewrites the filter.
TEST_F(CustomFilterTest, TakesOnlyAPlainFieldAndAKnownOperatorFromSavedRows) {
    {
        std::ofstream saved{file("search.ini")};
        saved << "[d_h]\nFilterString=qty>0 or qty^t=^t1^t^t0^t1^tlong^tT.QTY\n";
    }
    GridControl& list = open_grid();
    open_dialog("w_set_dwfilter", list, [&] {
        // The saved field is an expression and not a plain column name, so the row counts as
        // having no column chosen.
        expect_message("第[1]行项目为空，请重新输入!");
        click("确认[&O]");
        grid("dw_set").choose(1, "col", "数量");
        grid("dw_set").fill(1, "text", "8");
        // Set directly on the row, past the choices of the drop-down, as a saved row would bring
        // it in.
        grid("dw_set")->set_item(1, "oper", "= 8 or 1");
        expect_message("第[1]行操作符为空，请重新输入!");
        click("确认[&O]");
        grid("dw_set").choose(1, "oper", "等于");
        click("确认[&O]");
    });
    EXPECT_THAT(shown_rows(list), ElementsAre(2));
}

TEST_F(CustomFilterTest, TakesOnlyAKnownJoiningWordFromSavedRows) {
    {
        std::ofstream saved{file("search.ini")};
        saved << "[d_h]\nFilterString=qty^t=^t8^t) OR (1=1) OR (^t0^t8^tlong^tT.QTY^r^n"
                 "cust^t=^tx^t^t0^tx^tchar^tT.CUST\n";
    }
    GridControl& list = open_grid();
    open_dialog("w_set_dwfilter", list, [&] {
        // The joining word is checked because a second row follows; the saved one is none of the
        // known words, so row 1 counts as having none.
        expect_message("第[1]行逻辑符为空，请重新输入!");
        click("确认[&O]");
        grid("dw_set").choose(1, "logic", "或者");
        click("确认[&O]");
    });
    EXPECT_EQ(list.describe("DataWindow.Table.Filter"), " ( qty = 8 ) OR  ( cust = 'x')  ");
}

TEST_F(CustomFilterTest, ASavedLineFarBeyondAnyConditionIsPassedOverAndTheFileKept) {
    {
        std::ofstream saved{file("search.ini")};
        saved << "[d_h]\nFilterString=qty^t=^t" << std::string(30'000'000, '8') << "^t^t0^t8^tlong^tT.QTY\n";
    }
    // Sizes are compared instead of contents, which spares reading 30 million characters back
    // twice.
    const auto size_before = std::filesystem::file_size(file("search.ini"));
    GridControl& list = open_grid();
    open_dialog("w_set_dwfilter", list, [&] {
        EXPECT_EQ(grid("dw_set")->row_count(), 0) << "as with nothing saved";
        add_condition("数量", "小于", "3");
        click("确认[&O]");
    });
    EXPECT_THAT(shown_rows(list), ElementsAre(3));
    EXPECT_EQ(std::filesystem::file_size(file("search.ini")), size_before) << "not saved, so not rewritten";
}

}  // namespace
}  // namespace support
