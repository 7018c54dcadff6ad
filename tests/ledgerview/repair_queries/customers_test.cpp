/*
 * Checks the customer reports against rows placed right at the borders of their date ranges. Each
 * test sets the clock or picks dates, inserts what it needs beside the orders of RepairDesk, runs
 * the query and compares columns and totals. The clock has to be set before a window opens, since
 * some windows fill their dates or report from it.
 */
#include "tests/ledgerview/repair_queries/repair_desk.h"

namespace ledgerview {
namespace {

using Customers = RepairDesk;

TEST_F(Customers, LostCustomersAreNotHiddenByAnOrderWithoutAPlate) {
    set_clocks({{2024, 3, 1}, {9, 0}});
    open("w_repair_client_lost_serach_report");
    EXPECT_EQ(text_of("st_3"), "以前来过        次，并且       天没来的客户!");
    click("查询");
    EXPECT_EQ(column("cp"), (Rows{"A1", "B2"}));
    EXPECT_EQ(report().shown("compute_total"), "2台车!");

    // W5 brings B2 back on 31 January, 30 days before the clock's 1 March, so B2 is no longer
    // lost; A1 last came on 16 January, 45 days before. W6 has a null plate: in SQL a NOT IN over
    // a set with a null is not true for any row, which would empty the whole list.
    given(R"(
        insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cz, xszt)
        values ('W5', '2024-01-31 00:00:01', 'B2', '甲', 1), ('W6', '2024-02-10', null, '戊', 1))");
    click("查询");
    EXPECT_EQ(column("cp"), Rows{"A1"});
    EXPECT_EQ(report().shown("compute_total"), "1台车!");

    // Five digits are more than a 16-bit count holds; nobody came that often.
    type("em_1", "40000");
    click("查询");
    EXPECT_EQ(report()->row_count(), 0);
}

TEST_F(Customers, TheHostsLostCustomerReportTakesTheSameTwoValues) {
    set_clocks({{2024, 3, 1}, {9, 0}});
    open("w_r_khlstj");
    EXPECT_EQ(text_of("st_3"), "以前来过        次，并且       天未来的客户!");
    // With zero days both plates remain, as their latest orders, of 16 and 17 January, lie before
    // 1 March.
    type("em_2", "0");
    click("查询");
    EXPECT_EQ(column("cp"), (Rows{"A1", "B2"}));
}

TEST_F(Customers, ReissuedOrdersOfTheWeekAndTheOwnersFees) {
    set_clocks({{2024, 3, 15}, {10, 30}});
    given(R"(
        insert into KWT_qxqp_wtd_repair_main_fb (yw_code, yw_date, cp, cz, xszt)
        values ('F0', '2024-03-08 23:59', 'P0', '甲', 1), ('F1', '2024-03-09 00:00', 'P1', '甲', 1),
               ('F2', '2024-03-15 00:00', 'P2', '乙', 1), ('F3', '2024-03-15 08:00', 'P3', '甲', 1);
        insert into KWT_qxqp_wtd_repair_otherfree_fb (yw_code, fymc, je, zk, ssje)
        values ('F1', '拖车费', 200, 1, 200), ('F2', '洗车费', 30, 1, 30), ('F3', '停车费', 10, 1, 10))");
    open("w_repair_search_weixiu_fb_search");
    // No query is clicked: the window loads by itself on opening. The week runs from midnight of 9
    // March to midnight of the 15th, both included, so F0 a minute earlier and F3 at eight on the
    // 15th stay out.
    EXPECT_EQ(sorted_column("yw_code"), (Rows{"F1", "F2"}));

    choose("ddlb_1", "二次打单其他项目列表");
    EXPECT_EQ(report()->row_count(), 0);
    pick_dates({2024, 3, 1}, {2024, 3, 15});
    type("sle_2", "甲");
    // F3 of eight o'clock on the 15th now counts, as the query takes in the whole last day. F2
    // belongs to 乙 and drops out.
    click("查询");
    EXPECT_EQ(sorted_column("fymc"), (Rows{"停车费", "拖车费"}));
}

TEST_F(Customers, NewCustomersAndInspectionsByTheirOwnDates) {
    given(R"(
        insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz, regidate, ns_date)
        values ('K1', '京A1', '甲', '2024-01-16 23:59', '2024-01-12'), ('K2', '京A2', '乙', '2024-01-17 00:00', null),
               ('K3', '京B3', '丙', '2024-01-17 00:00:01', '2024-01-17'), ('K4', null, '丁', '2024-01-10', '2024-01-11'))");
    open("w_repair_search_clieck_add_search");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    // The upper border is midnight after the last day, itself included: K2 is in, K3 a second
    // later is out. The total says 2 for three rows, one of which, K4, has a null mc.
    EXPECT_EQ(column("customer_id"), (Rows{"K1", "K2", "K4"}));
    EXPECT_EQ(report().shown("compute_1"), "新增客户，合计2位");

    open("w_repair_search_car_nianshen_search");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    // K3 at midnight of the 17th is in. K4's date, the 11th, is in range too, but its mc is null,
    // and a null matches no LIKE pattern, not even %%.
    EXPECT_EQ(sorted_column("customer_id"), (Rows{"K1", "K3"}));
    // The plate is matched as typed, blanks and all.
    type("sle_2", "京A ");
    click("查询");
    EXPECT_EQ(report()->row_count(), 0);
}

TEST_F(Customers, TheMonthlyMaintenanceReportIsTitledAsItsWindow) {
    open("w_repair_search_repair_mouth_report");
    EXPECT_EQ(window().title(), "维护月报表");
    // The library's own monthly report, which the window leaves for the host's, titles each category so too.
    DataStore monthly{"dw_repair_search_repair_mouth_report"};
    monthly.set_trans_object(sqlca());
    // An assertion that stops the test, because the next line evaluates an expression on row 1.
    ASSERT_EQ(monthly.retrieve(Date{2024, 1, 1}, Date{2024, 1, 31}), 4);
    EXPECT_EQ(monthly.describe("evaluate('compute_1', 1)"), "营运汽车小修维护月报表");
}

TEST_F(Customers, TheFramesRefreshRunsTheQueryOfEveryWindowThatKeepsIt) {
    for (const char* window :
         {"w_repair_search_car_nianshen_search", "w_repair_client_lost_serach_report", "w_r_khlstj",
          "w_repair_car_baoxian_mingxi", "w_repair_search_clieck_add_search",
          "w_repair_search_repair_mouth_report", "w_repair_search_repai_xiangmu_list"}) {
        SCOPED_TRACE(window);
        open(window);
        press_tool("刷新");
        press_tool("预览");
        press_tool("预览");
        press_tool("退出");
        // The report's content is not compared here; what counts is that the window still obeys
        // the last tool and closes.
        EXPECT_FALSE(is_open(window));
    }
}

}  // namespace
}  // namespace ledgerview
