/*
 * Exercises the grid's popup menu and the tools it opens: sorting, choosing visible columns,
 * keeping a column layout per operator, the calendar, and two window functions. Modal dialogs are
 * driven by a callback that runs while the dialog is open, so expected messages and dialogs are
 * announced before the action that raises them. The layout tests compare the dialog's list with
 * the dwset table, including after failed reads and commits whose answer is lost. The menu tests
 * then reach the same tools through events that the window declares.
 */
#include <gtest/gtest-spi.h>

#include "gridkit/grid_menu/window_functions.h"
#include "host_interface/host/globals.h"
#include "host_interface/windows/popup_menu.h"
#include "tests/gridkit/grid_tools_desk.h"

namespace gridkit {
namespace {

using GridMenu = GridToolsDesk;
using testing::ElementsAre;

TEST_F(GridMenu, SortsByTheChosenKeysAndHidesTheGroupBands) {
    ListWindow& list = open_list();
    // A sort set beforehand must show up in the dialog as an already selected key.
    EXPECT_TRUE(list.dw_1.set_sort("qty D"));
    list.dw_1.sort();
    expect_dialog("w_set_dwsort", [&] {
        EXPECT_EQ(grid("dw_sel").column("coltext"), Rows{"数量"});
        // The tick means descending. A key that is added starts out ticked, so it has to be
        // unticked below to get PRICE A.
        EXPECT_EQ(grid("dw_sel").shown(1, "sort"), "☑");
        EXPECT_EQ(grid("dw_all").column("coltext"), (Rows{"名称:", "单价"}));
        grid("dw_all").click(2, "coltext");
        click("uob_add");
        grid("dw_sel").tick(2, "sort", false);
        click("uob_ok");
    });
    trigger("ue_sort");
    EXPECT_EQ(list.last_sort, "QTY D,PRICE A");
    // 轮胎 with 20 and O'Neil with 10 come first. The two rows with quantity 5 are tied and ordered
    // by price, 1.5 before 12.5.
    EXPECT_THAT(column(list.dw_1, "name"), ElementsAre("轮胎", "O'Neil", "Abc abc", "xabc"));
    // The group bands would no longer fit the new row order, so sorting sets their height to 0.
    EXPECT_EQ(list.dw_1.describe("DataWindow.Header.1.Height"), "0");
    EXPECT_EQ(list.dw_1.describe("DataWindow.Trailer.1.Height"), "0");

    expect_dialog("w_set_dwcolumn", [&] {
        EXPECT_EQ(grid("dw_col")->row_count(), 3);
        EXPECT_TRUE(control<CheckBox>("cbx_1").is_checked());
        grid("dw_col").tick(3, "checked", false);
        // The box for all columns is ticked just while each row is ticked, so clearing one row
        // clears it as well.
        EXPECT_FALSE(control<CheckBox>("cbx_1").is_checked());
        click("uo_ok");
    });
    trigger("ue_visible");
    EXPECT_EQ(list.dw_1.describe("price.visible"), "0");
    EXPECT_EQ(list.dw_1.describe("name.visible"), "1");
    EXPECT_EQ(list.dw_1.describe("qty.visible"), "1");
}

TEST_F(GridMenu, TheSortAndColumnDialogsWorkOnAGroupedReport) {
    ReportWindow& report = open_report();
    expect_dialog("w_set_dwsort", [&] {
        // The summary's total is offered beside the detail columns; the group's has no heading.
        EXPECT_EQ(grid("dw_all").column("coltext"), (Rows{"类别", "项目", "金额", "合计"}));
        // A double click moves the column over at once, without the add button, and leaves it
        // descending.
        grid("dw_all").double_click(3, "coltext");
        click("uob_ok");
    });
    trigger("ue_sort");
    EXPECT_EQ(report.last_sort, "AMOUNT D");
    EXPECT_THAT(column(report.dw_1, "item"), ElementsAre("轮胎", "刹车片", "机油", "滤芯"));

    expect_dialog("w_set_dwcolumn", [&] {
        EXPECT_EQ(grid("dw_col").column("coltext"), (Rows{"类别", "项目", "金额", "合计"}));
        // Clearing the box unticks all columns, but cancelling must leave the grid untouched.
        click("cbx_1");
        click("uo_cancel");
    });
    trigger("ue_visible");
    EXPECT_EQ(report.dw_1.describe("item.visible"), "1");

    // A visibility that depends on the row is listed as hidden, and OK hides the field.
    ASSERT_EQ(report.dw_1.modify("item.visible='1~tif(getrow() > 0, 1, 0)'"), "");
    expect_dialog("w_set_dwcolumn", [&] {
        EXPECT_EQ(grid("dw_col").shown(2, "checked"), "☐");
        EXPECT_FALSE(control<CheckBox>("cbx_1").is_checked());
        click("uo_ok");
    });
    trigger("ue_visible");
    EXPECT_EQ(report.dw_1.describe("item.visible"), "0");
    // Hiding the field leaves its heading visible.
    EXPECT_EQ(report.dw_1.describe("item_t.visible"), "1");

    // Without a grid as parameter both dialogs refuse. The two texts differ in their exclamation
    // mark, one half-width and one full-width.
    expect_message("参数传递错误!");
    open("w_set_dwsort", Any{});
    expect_message("参数传递错误！");
    open("w_set_dwcolumn", Any{});
    report.dw_1.reset();
    expect_message("这个表格没有数据，不能进行排序!");
    trigger("ue_sort");
    // Refusing to sort an empty grid also has to replace the earlier answer, AMOUNT D, with an
    // empty one.
    EXPECT_EQ(report.last_sort, "");
}

TEST_F(GridMenu, KeepsAnOperatorsColumnLayout) {
    // Layouts are stored under the operator's id and the grid's definition name, so the rows
    // expected below begin with 007 and d_t.
    host::gs_userid = "007";
    ListWindow& list = open_list();
    open_dialog("w_dw_set", Any{list.dw_1}, [&] {
        // Nothing is stored yet, so the list starts empty until 读取 takes the columns from the grid
        // itself.
        EXPECT_EQ(grid("dw_1")->row_count(), 0);
        click("读取");
        EXPECT_EQ(grid("dw_1").column("colname"), (Rows{"name", "qty", "price", "note"}));
        // Moving needs a chosen row, and right after reading there is none.
        expect_message("请选择要移动的行!");
        click("↑");
        grid("dw_1").click(2, "colname");
        click("↑");
        expect_message("保存成功！");
        click("保存");
        EXPECT_EQ(messages().back().title, "提示");
        click("确定");
    });
    const Rows stored{"007|d_t|1|qty", "007|d_t|2|name", "007|d_t|3|price", "007|d_t|4|note"};
    const char* layout = "select czy, dwname, xh, colname from dwset order by id";
    // The position xh is held as text, and the cast makes it sort as a number, with 10 after 9
    // instead of after 1.
    EXPECT_EQ(rows("select czy, dwname, xh, colname from dwset order by cast(xh as int)"), stored);

    const Any answer = open_dialog("w_dw_set", Any{list.dw_1}, [&] {
        EXPECT_EQ(grid("dw_1").column("colname"), (Rows{"qty", "name", "price", "note"}));
        EXPECT_EQ(list.dw_1.modify("name_t.text='品名'"), "");
        click("读取");
        // Reading again keeps the stored order, qty before name, but takes the heading that the
        // grid shows now.
        EXPECT_EQ(grid("dw_1").column("coltext"), (Rows{"数量", "品名", "单价", "N"}));
        expect_message("保存成功！");
        click("保存");
        // The second save replaces the first one, so there are still four rows and not eight.
        EXPECT_EQ(rows("select czy, dwname, xh, colname from dwset order by cast(xh as int)"), stored);
        expect_question("确定要删除此方案吗？", Answer::yes);
        expect_message("删除成功!");
        click("删除");
        EXPECT_EQ(grid("dw_1")->row_count(), 0);
        // Every column comes back, although the list had rows when it was first read.
        click("读取");
        EXPECT_EQ(grid("dw_1")->row_count(), 4);
        expect_question("确定要删除此方案吗？", Answer::yes);
        // The four rows in the list were read from the grid and not saved, so the table has
        // nothing to delete and the deletion reports failure.
        expect_message("删除失败!");
        click("删除");
        click("取消");
    });
    EXPECT_EQ(answer.text(), "no");
    EXPECT_EQ(rows(layout), Rows{});
}

/// The layout's save or deletion loses the answer to its commit, stored or not as the parameter says.
class LayoutToldLater : public GridMenu, public testing::WithParamInterface<bool> {
protected:
    /// Takes the press in the dialog, which is held until the database tells its outcome.
    void press_told_later(
        const char* button, const Steps& announce = [] {}) {
        // The parameter decides what really happened to the commit: true means it was stored,
        // false that it was not. The dialog cannot tell which until the database answers.
        lose_commit_answer(GetParam());
        // Whatever the press itself will raise, such as the question before deleting, is announced
        // here, just ahead of the click.
        announce();
        expect_fault("不知道刚才的存盘是否已经完成");
        click(button);
        ASSERT_TRUE(window().is_held());
        const Snapshot unknown = snapshot();
        expect_fault("还在向数据库服务器查问");
        click(button);
        // A press while the outcome is unknown must change nothing, as repeating the work could
        // store it twice.
        EXPECT_EQ(snapshot(), unknown);
        answer_lost_commit();
        expect_fault(GetParam() ? "已经存上了" : "没有存上");
        // Once the database can answer, the next press does not repeat the action. It reports the
        // outcome and releases the dialog.
        click(button);
        EXPECT_FALSE(window().is_held());
    }

    Rows stored() { return rows("select xh, colname, coltext from dwset order by cast(xh as int)"); }
};

TEST_P(LayoutToldLater, ASaveIsAsAfterItsOutcomeToldAtOnce) {
    const Rows saved{"1|name|品名", "2|qty|数量", "3|price|单价", "4|note|N"};
    ListWindow& list = open_list();
    open_dialog("w_dw_set", Any{list.dw_1}, [&] {
        click("读取");
        grid("dw_1").fill(1, "coltext", "品名");
        press_told_later("保存");
        EXPECT_EQ(stored(), GetParam() ? saved : Rows{});
        // The edits count as saved only if the commit was stored. Otherwise the list keeps its
        // changes so that they can be saved again.
        EXPECT_EQ(grid("dw_1")->has_changes(), !GetParam());
        // Typed from now on, a change is saved once, in place of what was stored.
        grid("dw_1").fill(2, "coltext", "件数");
        expect_message("保存成功！");
        click("保存");
        click("确定");
    });
    // Both outcomes end alike: the retried or second save leaves one set of four rows with both
    // new headings.
    EXPECT_EQ(stored(), (Rows{"1|name|品名", "2|qty|件数", "3|price|单价", "4|note|N"}));
}

TEST_P(LayoutToldLater, ADeletionReadsWhatIsLeftOnceStoredAndKeepsTheListOtherwise) {
    ListWindow& list = open_list();
    open_dialog("w_dw_set", Any{list.dw_1}, [&] {
        click("读取");
        expect_message("保存成功！");
        click("保存");
        press_told_later("删除", [&] { expect_question("确定要删除此方案吗？", Answer::yes); });
        // A stored deletion empties the list to match the table, while a lost one keeps the four
        // rows on screen.
        EXPECT_EQ(grid("dw_1")->row_count(), GetParam() ? 0 : 4);
        EXPECT_EQ(stored().size(), GetParam() ? 0U : 4U);
        click("确定");
    });
}

// Runs each LayoutToldLater test twice, with false and with true, and names the runs after the
// outcome instead of a number.
INSTANTIATE_TEST_SUITE_P(Outcomes, LayoutToldLater, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Stored" : "NotStored";
                         });

TEST_F(GridMenu, KeepsTheLayoutOfAGroupedReportToo) {
    ReportWindow& report = open_report();
    open_dialog("w_dw_set", Any{report.dw_1}, [&] {
        click("读取");
        EXPECT_EQ(grid("dw_1").column("coltext"), (Rows{"类别", "项目", "金额"}));
        expect_message("保存成功！");
        click("保存");
        click("确定");
    });
    EXPECT_EQ(rows("select czy, dwname, xh, colname, colvisible from dwset order by id"),
              (Rows{"001|d_t_grouped|1|kind|1", "001|d_t_grouped|2|item|1", "001|d_t_grouped|3|amount|1"}));
}

/// The grids whose layouts are kept below: the card list of the card register, 33 columns, and the editable
/// list.
struct LayoutCase {
    const char* window;
    const char* definition;
};
constexpr LayoutCase layout_cases[] = {{"w_hygl_kk", "d_hy_hykk"}, {"w_test_list", "d_t"}};

TEST_F(GridMenu, ALayoutThatCouldNotBeReadIsNotSavedOverAndNeverStoredTwice) {
    for (const auto& [window_name, definition] : layout_cases) {
        SCOPED_TRACE(window_name);
        open(window_name);
        // The grid is taken before the dialog opens, because inside it "dw_1" names the dialog's
        // own list. The reference stays usable until the window is closed at the end of the loop.
        GridControl& target = *grid("dw_1").operator->();
        // Narrowed to one definition, as the first case's layout is still in the table when the
        // second one runs.
        const auto stored = [&] {
            return rows(
                "select czy, xh, colname, coltext from dwset where dwname = :dw order by cast(xh as int)",
                Text{definition});
        };
        open_dialog("w_dw_set", Any{target}, [&] {
            click("读取");
            expect_message("保存成功！");
            click("保存");
            click("确定");
        });
        const Rows layout = stored();
        const int columns = static_cast<int>(to_long(target.describe("DataWindow.Column.Count")).or_zero());
        // Stops here if the first save is incomplete, since the later comparisons rest on this
        // layout.
        ASSERT_EQ(static_cast<int>(layout.size()), columns);

        // Makes one coming statement on the table fail. It has to be armed again for each further
        // failure, and the third read below goes through because it was not.
        fail_statement_containing("from dwset");
        expect_message(failed_read);
        open_dialog("w_dw_set", Any{target}, [&] {
            EXPECT_EQ(grid("dw_1")->row_count(), 0);
            EXPECT_EQ(text_of("st_1"), "未能读出已保存的方案，请按“读取”再读一次");
            expect_message("未能读出已保存的方案，不能保存！");
            // The empty list comes from a failed read and not from an empty layout. Saving it
            // would wipe out the stored rows, so saving stays blocked until a read succeeds.
            click("保存");
            // 读取 reads the stored layout again first; while that fails, nothing is read in.
            fail_statement_containing("from dwset");
            expect_message(failed_read);
            click("读取");
            EXPECT_EQ(grid("dw_1")->row_count(), 0);
            expect_message("未能读出已保存的方案，不能保存！");
            click("保存");
            EXPECT_EQ(stored(), layout);

            // The successful read fills the list, restores the normal hint in st_1 and lifts the
            // block on saving.
            click("读取");
            EXPECT_EQ(grid("dw_1")->row_count(), columns);
            EXPECT_EQ(text_of("st_1"), "自定义自己的列显示、显示名称和宽度方案");
            expect_message("保存成功！");
            click("保存");
            click("确定");
        });
        EXPECT_EQ(stored(), layout);
        close_window();
    }
}

TEST_F(GridMenu, ASavedLayoutReplacesWhatAnotherDeskStoredMeanwhile) {
    ListWindow& list = open_list();
    open_dialog("w_dw_set", Any{list.dw_1}, [&] {
        click("读取");
        // The same operator saves the list's layout at another desk while this one is open.
        given(R"(insert into dwset (xh, czy, dwname, colname, coltext, colwidth, colvisible)
                 values ('1', '001', 'd_t', 'name', '别处', '100', '1'), ('2', '001', 'd_t', 'qty', '别处', '100', '1'),
                        ('1', '002', 'd_t', 'name', '他人', '100', '1'))");
        grid("dw_1").fill(1, "coltext", "品名");
        expect_message("保存成功！");
        click("保存");
        click("确定");
    });
    // The save removes both rows that operator 001 stored elsewhere, so no position occurs twice,
    // and leaves the row of operator 002 alone.
    EXPECT_EQ(
        rows("select czy, xh, colname, coltext from dwset order by czy, cast(xh as int)"),
        (Rows{"001|1|name|品名", "001|2|qty|数量", "001|3|price|单价", "001|4|note|N", "002|1|name|他人"}));
}

TEST_F(GridMenu, TheCalendarStepsByMonthAndAnswersTheDoubleClickedDay) {
    const Any answer = open_dialog("w_choosedate", "2024-01-31", [&] {
        EXPECT_EQ(text_of("st_title"), "二零二四年 一月");
        click("下一月");
        EXPECT_EQ(text_of("st_title"), "二零二四年 二月");
        GridDriver days = grid("dw_date");
        // 1 February 2024 is a Thursday. With weeks starting on Sunday, four blank cells precede
        // the 29 days, which makes 33 rows, and day 1 stands in row 5.
        EXPECT_EQ(days->row_count(), 33);
        EXPECT_EQ(days->item(4, "day").text(), "");
        EXPECT_EQ(days->item(5, "day").text(), "1");
        // January's day 31 does not exist in February, so the last day, 29 in row 33, is selected
        // instead.
        EXPECT_TRUE(days->is_selected(33));
        // Row 2 is a blank cell before the first day, so a double click there must neither answer
        // nor close the dialog.
        days->doubleclicked(2, "day_2");
        EXPECT_TRUE(is_open("w_choosedate"));
        days.double_click(33, "day_5");
    });
    EXPECT_EQ(answer.text(), "2024-02-29");

    // A date that does not exist opens the calendar on January 1900, and closing the window
    // without a choice answers an empty text.
    EXPECT_EQ(open_dialog("w_choosedate", "2024-02-30",
                          [&] {
                              EXPECT_EQ(text_of("st_title"), "一九零零年 一月");
                              click("上一月");
                              EXPECT_EQ(text_of("st_title"), "一八九九年 十二月");
                              close_window();
                          })
                  .text(),
              "");
}

TEST_F(GridMenu, TheCalendarKeepsTheDayWhenAMonthStartsOnASunday) {
    struct Case {
        const char* opened_on;
        const char* button;
        const char* title;
        const char* day;
        const char* answer;
    };
    // February 2026 and December 2024 begin on a Sunday; the grid's first row is then a day, not a blank.
    for (const Case& step : {Case{"2026-01-31", "下一月", "二零二六年 二月", "28", "2026-02-28"},
                             Case{"2024-11-15", "下一月", "二零二四年 十二月", "15", "2024-12-15"},
                             Case{"2024-12-15", "下一月", "二零二五年 一月", "15", "2025-01-15"},
                             Case{"2024-12-15", "上一月", "二零二四年 十一月", "15", "2024-11-15"},
                             Case{"2026-02-15", "下一月", "二零二六年 三月", "15", "2026-03-15"},
                             Case{"2026-03-31", "上一月", "二零二六年 二月", "28", "2026-02-28"}}) {
        SCOPED_TRACE(std::string{step.opened_on} + " " + step.button);
        const Any answer = open_dialog("w_choosedate", step.opened_on, [&] {
            click(step.button);
            EXPECT_EQ(text_of("st_title"), step.title);
            GridDriver days = grid("dw_date");
            int selected = 0;
            // Goes through all rows to prove that exactly one day is highlighted, since a leftover
            // mark from the previous month would be a second one.
            for (int row = 1; row <= days->row_count(); ++row) {
                if (days->is_selected(row)) {
                    EXPECT_EQ(selected, 0) << "a second highlighted day in row " << row;
                    selected = row;
                }
            }
            ASSERT_GT(selected, 0);
            EXPECT_EQ(days->item(selected, "day").text(), step.day);
            EXPECT_EQ(days->current_row(), selected);
            // The cells wrap after seven columns: row 15 gives 14 % 7 + 1 = 1, the Sunday column,
            // and row 28 gives day_7.
            days.double_click(selected, "day_" + std::to_string((selected - 1) % 7 + 1));
        });
        EXPECT_EQ(answer.text(), step.answer);
    }
}

TEST_F(GridMenu, TheMenuOffersOnlyTheEventsThatItsWindowDeclares) {
    const auto menu = create<PopupMenu>("m_dw_popmenu_list2");
    std::vector<std::string> texts;
    for (const PopupMenu::Item& item : menu->items()) texts.push_back(item.text.str());
    EXPECT_THAT(texts,
                ElementsAre("综合排序", "条件过滤", "-", "字符查找", "字符替换", "-", "统计指标", "字段显示",
                            "-", "导出数据", "-", "图形分析", "ABC分析", "-", "打印预览", "打印设置"));
    // Separators carry no event and each other item must have one, so an entry without an action
    // fails here under its own name.
    for (const PopupMenu::Item& item : menu->items()) EXPECT_EQ(item.text == "-", !item.clicked) << item.name;

    open("w_test_print");
    // The cast to a reference throws if another window is in front, which ends the test before the
    // menu is used on the wrong one.
    auto& printing = dynamic_cast<PrintOnlyWindow&>(window());
    expect_menu("打印预览");
    step("right click", [&] { menu->call("popmenu", {Any{printing}}); });
    EXPECT_EQ(printing.printed, 1);
    // The window cannot sort: the item is greyed, so the operator cannot choose it.
    expect_menu("综合排序");
    // Choosing a greyed item makes the test desk itself record a failure. The macro expects
    // exactly that failure with this text, so the test passes when the choice is impossible.
    EXPECT_NONFATAL_FAILURE(step("right click", [&] { menu->call("popmenu", {Any{printing}}); }),
                            "does not offer 综合排序");
    EXPECT_EQ(printing.printed, 1);

    // Over the report, the same menu opens the grid tools on its grid.
    ReportWindow& report = open_report();
    // These two dialogs are modal and must be closed from within the callback. The three in the
    // next loop stay open, so they are checked and closed after the menu returns.
    for (const auto& [entry, dialog] :
         {std::pair{"综合排序", "w_set_dwsort"}, {"字段显示", "w_set_dwcolumn"}}) {
        expect_menu(entry);
        expect_dialog(dialog, [&] { close_window(); });
        step("right click", [&] { menu->pop_up(report); });
    }
    for (const auto& [entry, dialog] :
         {std::pair{"字符查找", "w_dw_find"}, {"字符替换", "w_dw_replace"}, {"统计指标", "w_dw_statistic"}}) {
        expect_menu(entry);
        step("right click", [&] { menu->pop_up(report); });
        EXPECT_TRUE(is_open(dialog));
        EXPECT_EQ(text_of("ddlb_column"), "类别");
        close_window();
    }
}

TEST_F(GridMenu, TheOwnerOfASheetIsTheFrameAndEveryOtherWindowOwnsItself) {
    ListWindow& list = open_list();
    trigger("ue_find");
    Window& dialog = window();
    ASSERT_NE(main_frame(), nullptr);
    // A sheet answers the frame, while the dialog and the frame itself answer themselves, and null
    // stays null.
    EXPECT_EQ(f_getparentwindow(&list), main_frame());
    EXPECT_EQ(f_getparentwindow(&dialog), &dialog);
    EXPECT_EQ(f_getparentwindow(main_frame()), main_frame());
    EXPECT_EQ(f_getparentwindow(nullptr), nullptr);
    // The function must give the same result when it is called by name with a wrapped argument.
    EXPECT_EQ(call_function("f_getparentwindow", {Any{list}}).get_if<Window>(), main_frame());
}

TEST(WindowFunctions, ReplaceAllWorksFromAPositionAndNeverDeletes) {
    // The start position counts from 1 and a match may begin right on it: "b" from 4 in "abab"
    // still gives "abax", and from 5 nothing is left. Matches are taken from left to right without
    // overlap, so "aaa" becomes "ba", and inserted text is not searched again. Case matters, and
    // an empty replacement leaves the text unchanged, unlike in `of_replace_all`.
    const struct {
        const char* text;
        const char* old_text;
        const char* new_text;
        int start;
        const char* result;
    } cases[] = {
        {"a^tb^t", "^t", "\t", 1, "a\tb\t"}, {"aaa", "aa", "b", 1, "ba"},
        {"a-b", "-", "--", 1, "a--b"},       {"abab", "ab", "x", 2, "abx"},
        {"abab", "ab", "x", 4, "abab"},      {"abab", "b", "x", 4, "abax"},
        {"abab", "b", "x", 5, "abab"},       {"abab", "ab", "", 1, "abab"},
        {"Abab", "a", "x", 1, "Abxb"},       {"陈周", "轮", "x", 1, "陈周"},
        {"轮胎abc", "abc", "x", 3, "轮胎x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f_replaceall(c.text, c.old_text, c.new_text, c.start), c.result);
    }
    // A null start replaces nothing, whereas a null text gives null.
    EXPECT_EQ(f_replaceall("abab", "ab", "x", null), "abab");
    EXPECT_TRUE(f_replaceall(null, "ab", "x", 1).is_null());
}

}  // namespace
}  // namespace gridkit
