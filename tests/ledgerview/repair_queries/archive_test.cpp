/*
 * Drives the repair archive window and checks which orders it lists after opening, querying,
 * filtering, refreshing and signing in as another operator. The expectations rest on the fixture's
 * orders, listed from newest to oldest: W4 after midnight of the 17th, W3 exactly at that
 * midnight, W2 during the 16th and W1 before it. A query includes the midnight after its end day,
 * while a refresh stops at the midnight that begins it. Further tests cover sorting, printing, the
 * grid menu, saved column layouts, failed reads and a server that stops.
 */
#include <gmock/gmock.h>

#include "host/desk/window_commands.h"
#include "ledgerview/shared/report_window.h"
#include "tests/ledgerview/repair_queries/repair_desk.h"
#include "tests/support/test_server.h"

namespace ledgerview {
namespace {

using Archive = RepairDesk;

TEST_F(Archive, TheWeekAtOpenTheQueryTheStateFiltersAndTheRefresh) {
    open("w_repair_search_repai_dangan_list");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});
    // The pickers stand at the week that the list was read for, and the query reads those days whole.
    EXPECT_EQ(control<DatePicker>("uo_1").date(), (Date{2024, 1, 10}));
    EXPECT_EQ(control<DatePicker>("uo_2").date(), (Date{2024, 1, 16}));

    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));
    EXPECT_EQ(report().shown("compute_1"), "3辆");
    EXPECT_EQ(report().shown("compute_2"), "350.00");

    // The count and the sum follow the rows left by the filter. The amounts are 50 for W3, 200 for
    // W2 and 100 for W1, so all three give 350 and W3 with W1 gives 150.
    choose("ddlb_4", "挂账");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W1"}));
    EXPECT_EQ(report().shown("compute_1"), "2辆");
    EXPECT_EQ(report().shown("compute_2"), "150.00");

    // "全部" hides what has no audit mark at all.
    choose("ddlb_1", "全部");
    // W2 was hidden by 挂账 and is back, so this choice replaces the earlier filter and does not
    // narrow it further. The sum is 200 + 100 = 300.
    EXPECT_EQ(column("yw_code"), (Rows{"W2", "W1"}));
    EXPECT_EQ(report().shown("compute_2"), "300.00");

    // The end is moved to the 17th because a refresh up to the 16th would stop at its first
    // midnight and lose W2 and W3.
    pick_dates({2024, 1, 10}, {2024, 1, 17});
    trigger("ue_retrieve");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));
}

TEST_F(Archive, TheQueryRunsOverTheDaysTypedWhereverTheCursorStoodAndWhicheverButtonReadsThem) {
    open("w_repair_search_repai_dangan_list");
    // 查询 takes the focus and reads up to the end of the end day; 刷新 takes none and reads up to its
    // midnight.
    const struct {
        const char* range;
        Steps type_range;
        const char* reader;
        Rows orders;
        Rows shown;
    } cases[] = {
        {"a click into the year and a double click on the day",
         [&] {
             click_into("uo_1", 2);
             type_keys("20240116");
             double_click_into("uo_2", 9);
             type_keys("2024-01-16");
         },
         "查询",
         {"W3", "W2"},
         {"2024-01-16", "2024-01-16"}},
        {"over the whole day, then an end being typed",
         [&] {
             type("uo_1", "2024/01/10");
             click_into("uo_2", 6);
             type_keys("2024-1-17");
         },
         "刷新",
         {"W3", "W2", "W1"},
         {"2024-01-10", "2024-01-17"}},
        {"no end day, then a start being typed",
         [&] {
             // There is no 30 February, so the picker goes back to the 16th. The start is then a
             // day after the end, yet W3 is found: it stands at midnight of the 17th, where the
             // query's range both begins and ends.
             type("uo_2", "2024-02-30");
             click_into("uo_1", 0);
             type_keys("20240117");
         },
         "查询",
         {"W3"},
         {"2024-01-17", "2024-01-16"}},
        {"no end day being typed",
         [&] {
             // The impossible day is still being typed when the refresh reads it. The end stays
             // the 16th, and its first midnight leaves W1 alone.
             double_click_into("uo_2", 6);
             type_keys("2024-02-30");
         },
         "刷新",
         {"W1"},
         {"2024-01-10", "2024-01-16"}},
    };
    for (const auto& [range, type_range, reader, orders, shown] : cases) {
        SCOPED_TRACE(range);
        // One window serves all the cases, so the dates typed in the round before have to be reset
        // first.
        pick_dates({2024, 1, 10}, {2024, 1, 16});
        type_range();
        // The two readers are pressed in different ways because the toolbar button leaves the
        // cursor in the picker. That is what tests whether a date still being typed is taken.
        std::string_view{reader} == "刷新" ? press_tool(reader) : click(reader);
        EXPECT_EQ(column("yw_code"), orders);
        // Moving the focus to another box ends any typing, so the texts compared next are the
        // dates that the pickers settled on.
        click("sle_1");
        EXPECT_EQ((Rows{text_of("uo_1"), text_of("uo_2")}), shown);
    }
}

TEST_F(Archive, AuditAndDispatchFiltersOutliveAQueryAndTheOtherTwoDoNot) {
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    choose("ddlb_1", "已审核");
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});

    // Choosing 全部 here lifts the audit filter as well, since all three orders return.
    choose("ddlb_3", "全部");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));
    // What is stored as 已入账已付清 is not 已付清.
    given("update KWT_qxqp_wtd_repair_main set jsfs = '已入账已付清' where yw_code = 'W2'");
    click("查询");
    // The state is compared as a whole: W2's stored text merely contains 已付清, so no row matches.
    // The next query drops this filter, whereas 已审核 above outlived one.
    choose("ddlb_4", "已付清");
    EXPECT_EQ(report()->row_count(), 0);
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));
}

TEST_F(Archive, ADoubleClickOpensTheSettlementOfARowThatHasOne) {
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    expect_dialog("w_repair_check_jsd", [&] {
        EXPECT_EQ(text_of("st_number"), "结算单号：JS1");
        click("关闭");
    });
    // The list runs from newest to oldest, so the third row is W1, whose settlement is JS1.
    report().double_click(3, "cp");
    report().double_click(1, "cp");  // W3 has none
}

TEST_F(Archive, ARestrictedOperatorSeesOnlyMarkedOrdersHoweverOftenTheViewIsTaken) {
    sign_in_as("a01");
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});

    trigger("ue_vtq");
    trigger("ue_vtq");
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});

    // The window stays open while the operator changes. ue_vtq has to take the condition out
    // again, or the query would go on listing W1 alone.
    sign_in_as("B01");
    trigger("ue_vtq");
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));
}

TEST_F(Archive, TheGridTakesTheHeightLeftBelowTheToolbar) {
    open("w_repair_search_repai_dangan_list");
    trigger("resize", {3000, 2000});
    EXPECT_EQ(control("dw_report").bounds().height, 2000 - 190 - 400);
    EXPECT_EQ(control("dw_button").bounds().width, 3000);

    // The height is what remains after the toolbar and a reserve: 2000 - 190 - 450 = 1360. In the
    // second call 600 - 190 - 450 is -40, which is raised to 0 so that a small window never gives
    // a negative height.
    EXPECT_EQ(grid_height_below(2000, {0, 0, 3000, 190}, 450), 1360);
    EXPECT_EQ(grid_height_below(600, {0, 0, 3000, 190}, 450), 0);
}

TEST_F(Archive, ThePrintLayoutSharesTheRowsByName) {
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    auto& print = control<GridControl>("dw_1");
    ASSERT_EQ(print.row_count(), 3);
    EXPECT_EQ(cell_text(print.item(1, "yw_code")), "W3");
    EXPECT_EQ(cell_text(print.item(3, "zje")), "100");
}

TEST_F(Archive, AClickOnAHeadingSortsByItsColumnAndASecondTheOtherWay) {
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    // Row 0 is the heading. By amount the order is 50, 100, 200, which is neither the list's own
    // order nor its reverse, so an unsorted grid could not pass.
    report().click(0, "zje_t");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W1", "W2"}));
    report().click(0, "zje_t");
    EXPECT_EQ(column("yw_code"), (Rows{"W2", "W1", "W3"}));
}

TEST_F(Archive, TheGridMenuOpensTheGridToolsOnTheResult) {
    open("w_repair_search_repai_dangan_list");
    host::add_host_commands(window());
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    // These four dialogs are announced before the right click and closed inside the handler. The
    // three in the next loop are still open once the click has returned, so they are checked with
    // is_open and closed afterwards.
    for (const auto& [entry, dialog] : {std::pair{"综合排序", "w_set_dwsort"},
                                        {"条件过滤", "w_dw_filter"},
                                        {"字段显示", "w_set_dwcolumn"},
                                        {"导出数据", "w_dw_export"}}) {
        expect_menu(entry);
        expect_dialog(dialog, [&] { close_window(); });
        report().right_click(1, "cp");
    }
    for (const auto& [entry, dialog] :
         {std::pair{"字符查找", "w_dw_find"}, {"字符替换", "w_dw_replace"}, {"统计指标", "w_dw_statistic"}}) {
        expect_menu(entry);
        report().right_click(1, "cp");
        EXPECT_TRUE(is_open(dialog)) << dialog;
        close_window();
    }
}

TEST_F(Archive, TypedQuotesAreTextAndAFailedReadIsShown) {
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    type("sle_1", "W' or '1'='1");
    type("sle_2", "%");
    click("查询");
    EXPECT_EQ(report()->row_count(), 0);

    // The first box is emptied before the statement is made to fail. The message is announced
    // ahead of the click that raises it.
    type("sle_1", "");
    fail_statement_containing("KWT_qxqp_wtd_repair_main");
    expect_message_containing(failure_text);
    click("查询");
    EXPECT_EQ(report()->row_count(), 0);
}

/// The shown columns among those, left to right.
Rows shown_from_left(const GridControl& grid, Rows names) {
    std::erase_if(names, [&](const std::string& name) { return grid.describe(name + ".visible") != "1"; });
    // Positions are compared as numbers, because as text "1000" would come before "200". Columns
    // at the same position keep the order in which they were passed.
    std::ranges::stable_sort(names, {},
                             [&](const std::string& name) { return to_long(grid.describe(name + ".x")); });
    return names;
}

TEST_F(Archive, ASavedLayoutKeepsTheListsOrderAndMovesTheColumnThatWasMovedWhenTheWindowOpensAgain) {
    host::gs_userid = "01";
    const Rows first = {"sh",      "llzt", "pgzt",   "djzt", "jsfs", "gjwg_date",
                        "yw_date", "gzk",  "jsd_id", "cp",   "cx"};
    // The host commands are added to the window just opened, so this has to be repeated after each
    // reopening.
    const auto open_the_archive = [&] {
        open("w_repair_search_repai_dangan_list");
        host::add_host_commands(window());
        report().click(1, "cp");
    };
    const auto expect_the_list = [&](const Rows& order) {
        const GridControl& list = *report().operator->();
        // A hidden column drops out of the comparison, so the expected order also states which
        // columns are visible.
        EXPECT_EQ(shown_from_left(list, first), order);
        EXPECT_EQ(list.describe("cp_t.text"), "牌照");
        // The count and the total stand under their columns wherever those went.
        EXPECT_EQ(list.describe("compute_1.x"), list.describe("jsd_id.x"));
        EXPECT_EQ(list.describe("compute_2.x"), list.describe("zje.x"));
    };

    // Read and saved as it stands, in the order of the query's columns, with a heading changed and a column
    // hidden: the list keeps its own order.
    open_the_archive();
    expect_dialog("w_dw_set", [&] {
        click("读取");
        // at() counts from 0 and the grid's rows from 1, so index 3 here is the row 4 that fill
        // changes below.
        ASSERT_EQ(grid("dw_1").column("colname").at(3), "cp");
        grid("dw_1").fill(4, "coltext", "牌照");
        grid("dw_1").tick(5, "colvisible", false);
        expect_message("保存成功！");
        click("保存");
        click("确定");
    });
    choose_command("列显示方案...");
    // Although cp is the fourth row of the saved layout, it stays last here, as in the list's own
    // design. Only cx is gone, the column unticked in row 5.
    const Rows designed = {"sh",        "llzt",    "pgzt", "djzt",   "jsfs",
                           "gjwg_date", "yw_date", "gzk",  "jsd_id", "cp"};
    expect_the_list(designed);
    close_window();
    // The layout is checked again in a new window, since the first check could pass on changes
    // that were applied to the open grid but not stored.
    open_the_archive();
    expect_the_list(designed);

    // 车牌 moved up over 日期 comes in front of it, and the others stay.
    expect_dialog("w_dw_set", [&] {
        grid("dw_1").click(4, "colname");
        click("↑");
        expect_message("保存成功！");
        click("保存");
        click("确定");
    });
    choose_command("列显示方案...");
    // One step up in the dialog carries cp past several columns of the list, from behind jsd_id to
    // just before yw_date, because it is placed by its new neighbour.
    const Rows moved = {"sh", "llzt", "pgzt", "djzt", "jsfs", "gjwg_date", "cp", "yw_date", "gzk", "jsd_id"};
    expect_the_list(moved);
    close_window();
    open_the_archive();
    expect_the_list(moved);
    EXPECT_EQ(column("yw_code"), Rows{"W1"});
}

}  // namespace
}  // namespace ledgerview

namespace ledgerview {
namespace {

/// The archive on a server that stops while the desk is open, and starts again.
class ArchiveOnAStoppedServer : public OwnTestServer, public RepairDesk {
protected:
    // Skipping in SetUp keeps the test body from running, so no server is stopped in a run that
    // does not use the test server.
    void SetUp() override {
        if (!on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }
};

TEST_F(ArchiveOnAStoppedServer,
       AQueryTellsThatTheServerIsDownRatherThanShowNoOrdersAndReadsThemOnceItIsBack) {
    open("w_repair_search_repai_dangan_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    ASSERT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));

    stop_own_test_server();
    // The first finds the connection ended, the second no server at all.
    for (const char* words : {"connection", "No such file"}) {
        // The general text is announced before the click; the words that tell the two failures
        // apart are looked for in the last message afterwards.
        expect_message_containing("数据库操作未能完成");
        click("查询");
        EXPECT_THAT(messages().back().text.str(), testing::HasSubstr(words));
        EXPECT_THAT(report().failed_read(),
                    testing::AllOf(testing::HasSubstr("未能读取数据"), testing::HasSubstr(words)))
            << "the list says why it shows no order";
    }

    start_own_test_server();
    // The window is the same one that failed twice, so the query has to connect anew by itself,
    // and a successful read clears the reason kept by the list.
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W3", "W2", "W1"}));
    EXPECT_EQ(report().failed_read(), "");
}

TEST_F(Archive, AnEndOnTheLastDayThatAPickerGivesReadsThatDayToItsEnd) {
    given(
        "insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, xszt, jcr) "
        "values ('W9', '9999-12-31 23:59:59', 'A1', 1, 'J')");
    open("w_repair_search_repai_dangan_list");
    pick_dates({9999, 12, 31}, {9999, 12, 31});
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W9"});
    // W4 lies after midnight of the 17th and appears now that the range runs on. W1 is missing
    // because it is older than the 16th.
    pick_dates({2024, 1, 16}, {9999, 12, 31});
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W9", "W4", "W3", "W2"}));
}

TEST_F(Archive, EveryRangeOfTheQueriesMayEndOnTheLastDay) {
    for (const char* window :
         {"w_repair_search_repai_dangan_list", "w_repair_search_repai_xiangmu_list",
          "w_repair_search_car_chepai_add_search", "w_repair_search_car_nianshen_search",
          "w_repair_client_lost_serach_report", "w_r_khlstj", "w_repair_car_baoxian_mingxi",
          "w_repair_search_clieck_add_search", "w_repair_search_repair_mouth_report",
          "w_repair_search_repair_jieche_psn_search", "w_repair_search_repair_gongyi_search",
          "w_repair_search_weixiu_fb_search"}) {
        SCOPED_TRACE(window);
        open(window);
        pick_dates({2024, 1, 1}, {9999, 12, 31});
        // The button has a different caption in one of these windows, so it is chosen by the
        // window that is open.
        click(is_open("w_repair_search_car_chepai_add_search") ? "统计车牌个数" : "查询");
        close_window();
    }
}

}  // namespace
}  // namespace ledgerview
