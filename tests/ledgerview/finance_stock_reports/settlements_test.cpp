/*
 * Exercises the two settlement lists, the ledger (total) and the detail, which share their data
 * but differ in when a filter is dropped. The dates of W0 to W3 sit on the edges of the ranges, so
 * each way of reading, at open, by query or by refresh, lists a different set of orders. The last
 * tests cover the double click and the restricted operator.
 */
#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Settled orders opened on the 8th (W0, a day too early for the week at open), the 9th (W1, marked), the
/// 15th (W2) and at midnight of the 16th (W3).
class Settlements : public FinanceDesk {
protected:
    Settlements() {
        given(R"(
            insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cz, zt, xszt, zje, jsd_id, djzt)
            values ('W0', '2024-03-08 09:00:00', 'A0', '甲', '是', 1, 50, 'JS0', '完工已结算'),
                   ('W1', '2024-03-09 09:00:00', 'A1', '甲', '是', 1, 100, 'JS1', '完工已结算'),
                   ('W2', '2024-03-15 00:00:00', 'B2', '乙', null, 1, 200, 'JS2', '完工已结算'),
                   ('W3', '2024-03-16 00:00:00', 'C3', '丙', null, 1, 300, 'JS3', '完工已结算'))");
    }
};

TEST_F(Settlements, TheLastWeekAtOpenTheQueryAndTheRefresh) {
    for (const char* window : {"w_jsd_repair_shoukuan_total_list", "w_jsd_repair_shoukuan_detail_list"}) {
        sign_in_as("B01");
        open(window);
        EXPECT_EQ(sorted_column("yw_code"), (Rows{"W1", "W2"})) << window;
        // The hidden print layout follows the rows.
        EXPECT_EQ(grid("dw_1")->row_count(), 2);

        // With the 15th as both start and end, the query runs to midnight of the 16th and finds W2
        // and W3. The refresh stops at midnight of the 15th, the very moment of W2, so W2 alone
        // remains.
        pick_dates({2024, 3, 15}, {2024, 3, 15});
        click("查询");
        EXPECT_EQ(sorted_column("yw_code"), (Rows{"W2", "W3"})) << window;
        trigger("ue_retrieve");
        EXPECT_EQ(sorted_column("yw_code"), (Rows{"W2"})) << window;
        close_window();
    }
}

TEST_F(Settlements, FiltersGoAtEachQueryOfTheDetailAndAtTheLedgersRefresh) {
    open("w_jsd_repair_shoukuan_detail_list");
    pick_dates({2024, 3, 9}, {2024, 3, 15});
    // The condition hides W1, whose zje is 100. Three rows after the query therefore prove that
    // the detail dropped the filter.
    EXPECT_TRUE(report()->set_filter("zje > 150"));
    report()->filter();
    click("查询");
    EXPECT_EQ(report()->row_count(), 3);
    close_window();

    open("w_jsd_repair_shoukuan_total_list");
    pick_dates({2024, 3, 9}, {2024, 3, 15});
    EXPECT_TRUE(report()->set_filter("zje > 150"));
    report()->filter();
    click("查询");
    EXPECT_EQ(report()->row_count(), 2);
    trigger("ue_retrieve");
    // The count is 2 before and after the refresh, but for different rows: first W2 and W3 passed
    // the filter, now W1 and W2 lie in the range. The count alone proves nothing, so the filter
    // itself is read below.
    EXPECT_EQ(report()->row_count(), 2);  // the end day as picked leaves W3 out
    EXPECT_EQ(report()->describe("DataWindow.Table.Filter"), "?");
}

TEST_F(Settlements, ADoubleClickOnARowHandsItsSettlementToTheMainWindow) {
    open("w_jsd_repair_shoukuan_total_list");
    report().double_click(0, "yw_date_t");  // the heading reaches nobody
    expect_dialog("w_repair_check_jsd", [&] {
        EXPECT_EQ(text_of("st_number"), "结算单号：JS1");
        close_window();
    });
    report().double_click(1, "cp");
}

TEST_F(Settlements, ARestrictedOperatorSeesMarkedOrdersInEveryQuery) {
    sign_in_as("a01");
    open("w_jsd_repair_shoukuan_detail_list");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});
    // The range holds all four orders, so W2 and W3 are missing because they are unmarked.
    pick_dates({2024, 3, 8}, {2024, 3, 16});
    trigger("ue_vtq");
    trigger("ue_vtq");
    click("查询");
    EXPECT_EQ(sorted_column("yw_code"), (Rows{"W0", "W1"}));
    EXPECT_EQ(restrictions_in_select(), 1);
}

}  // namespace
}  // namespace ledgerview
