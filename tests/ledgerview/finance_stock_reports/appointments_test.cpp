/*
 * Puts the appointments window through its search, totals, filter, sort and print tools against
 * five stored rows. open_appointments() must run first, as it sets the pointer behind list().
 * use_dialog() registers what is to happen in the dialog and then presses the tool, so the work
 * runs during that press. What the work did to the grid's filter or order is then read back
 * through column(), shown() and the messages.
 */
#include "host/desk/window_commands.h"
#include "host_interface/host/structures.h"
#include "host_interface/windows/grid_control.h"
#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Three appointments for the 5th, of 100, 200 and 300, and one of the 6th a second after midnight.
class Appointments : public FinanceDesk {
protected:
    Appointments() {
        given(R"(
            insert into KWT_qxqp_bjd_repair_main (yw_code, cp, zje, ysje, jc_date)
            values ('YY1', '京A1', 100, 90, '2024-03-05 09:00:00'), ('YY2', '京B2', 200, 200, '2024-03-05 10:00:00'),
                   ('YY3', '京A3', 300, 300, '2024-03-06 00:00:00'), ('YY4', '京A4', 400, 400, '2024-03-06 00:00:01'),
                   ('YY5', null, 500, 500, '2024-03-05 11:00:00'))");
    }

    void open_appointments() {
        open("w_repair_car_yuyue");
        // Looked up once while the window is in front and kept, since a later lookup by name would
        // go to the dialog on top.
        list_ = grid("dw_1").operator->();
    }

    /// Also while a dialog is in front.
    GridControl& list() { return *list_; }

    /// Opens the dialog through the toolbar and does there what it would do to the list.
    void use_dialog(const Text& tool, std::string_view dialog, const std::function<void()>& work) {
        expect_dialog(dialog, [&] {
            EXPECT_EQ(window().parameter().get_if<GridControl>(), &list());
            work();
            // The work may have closed the dialog itself with close_with_return, so it is closed
            // here only if still open.
            if (is_open(dialog)) close_window();
        });
        press_tool(tool);
    }

    void filter_as_the_dialog_would(const Text& expression) {
        use_dialog("查询", "w_set_dwfilter", [&] {
            EXPECT_TRUE(list().set_filter(expression));
            list().filter();
        });
    }

    GridControl* list_ = nullptr;
};

TEST_F(Appointments, TotalsCountAndPrintFollowTheFilter) {
    open_appointments();
    EXPECT_EQ(list().row_count(), 0);
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("检索");
    // Midnight of the day after counts; a null plate never matches.
    EXPECT_EQ(column("yw_code", "dw_1"), (Rows{"YY1", "YY2", "YY3"}));
    // 100, 200 and 300 make 600. YY5 with its 500 falls in the period but has no plate, and YY4 is
    // one second too late.
    EXPECT_EQ(grid("dw_1").shown(1, "compute_1"), "600.00");

    filter_as_the_dialog_would("zje > 150");
    // YY1 with 100 is filtered out, which leaves 200 and 300.
    EXPECT_EQ(grid("dw_1").shown(1, "compute_1"), "500.00");
    expect_message("记录总数：  2 条");
    press_tool("合计");
    EXPECT_EQ(messages().back().title, "统计");

    filter_as_the_dialog_would("zje > 1000");
    expect_message("无打印数据");
    press_tool("自定义打印");
    expect_message("记录总数：  0 条");
    press_tool("合计");
}

TEST_F(Appointments, TheTextsNarrowAndThePrintToolGetsTheTitles) {
    open_appointments();
    pick_dates({2024, 3, 5}, {2024, 3, 6});
    // The blanks around the text are dropped before the search. The period now runs to the 6th,
    // which lets YY4 in.
    type("sle_2", " 京A ");
    click("检索");
    EXPECT_EQ(column("yw_code", "dw_1"), (Rows{"YY1", "YY3", "YY4"}));
    // The underscore stands for any one character, as in a LIKE pattern, so Y_2 finds YY2.
    type("sle_1", "Y_2");
    type("sle_2", "");
    click("检索");
    EXPECT_EQ(column("yw_code", "dw_1"), Rows{"YY2"});

    expect_dialog("w_printtool", [&] {
        const auto* titles = window().parameter().get_if<host::str_printtool>();
        ASSERT_NE(titles, nullptr);
        EXPECT_EQ(&*titles->str_dw, &list());
        EXPECT_EQ(titles->str_title_2, "预约提醒");
        EXPECT_EQ(titles->str_title_3, "todaypage");
        EXPECT_EQ(titles->str_align_3, 3);
        close_window();
    });
    press_tool("自定义打印");
}

TEST_F(Appointments, OnlyASortTextThatCameBackIsAppliedAgain) {
    open_appointments();
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("检索");
    // Closed without a sort text, the dialog leaves the order alone, and so does a blank text in
    // the next step.
    use_dialog("排序", "w_set_dwsort", [] {});
    EXPECT_EQ(column("yw_code", "dw_1"), (Rows{"YY1", "YY2", "YY3"}));
    use_dialog("排序", "w_set_dwsort", [&] { window().close_with_return(Text{"  "}); });
    EXPECT_EQ(column("yw_code", "dw_1"), (Rows{"YY1", "YY2", "YY3"}));
    use_dialog("排序", "w_set_dwsort", [&] { window().close_with_return(Text{"zje D"}); });
    EXPECT_EQ(column("yw_code", "dw_1"), (Rows{"YY3", "YY2", "YY1"}));

    // The desk's menu over the list raises the same event.
    host::add_host_commands(window());
    expect_menu("综合排序");
    expect_dialog("w_set_dwsort", [&] { window().close_with_return(Text{"zje A"}); });
    grid("dw_1").right_click(1, "yw_code");
    EXPECT_EQ(column("yw_code", "dw_1"), (Rows{"YY1", "YY2", "YY3"}));

    use_dialog("导出", "w_dw_export", [] {});
    // Finding and statistics stay open beside the list.
    for (const auto& [tool, popup] :
         {std::pair{"定位", "w_dw_replace"}, std::pair{"统计", "w_dw_statistic"}}) {
        press_tool(tool);
        switch_to(popup);
        EXPECT_EQ(window().parameter().get_if<GridControl>(), &list());
        close_window();
        // These popups do not block the list, so the test has to go back to the main window itself
        // before the next press.
        switch_to("w_repair_car_yuyue");
    }
    press_tool("关闭");
    EXPECT_FALSE(is_open("w_repair_car_yuyue"));
}

}  // namespace
}  // namespace ledgerview
