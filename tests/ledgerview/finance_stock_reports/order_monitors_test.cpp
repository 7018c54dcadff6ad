#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Purchase order CD1 of the 5th: ten ordered and four arrived, and a line of nothing ordered; CD2 of
/// midnight of the 6th without a supplier. Sales order XD1 of the 5th has the same line twice.
class OrderMonitors : public FinanceDesk {
protected:
    OrderMonitors() {
        given(R"(
            insert into KWT_qxqp_qipei_JH_order_main (yw_code, gys, zd_date, ys_date)
            values ('CD1', '上海', '2024-03-05 09:00:00', '2024-03-12 00:00:00'),
                   ('CD2', null, '2024-03-06 00:00:00', null);
            insert into KWT_qxqp_qipei_JH_order_detail (yw_code, pjbm, sl, sssl, je)
            values ('CD1', 'P1', 10, 4, 100), ('CD1', 'P2', 0, 0, 0), ('CD1', 'P3', null, 1, 10),
                   ('CD2', 'P1', 1, 0, 9);
            insert into KWT_qxqp_qipei_XS_baojia_main (yw_code, khmc, rq)
            values ('XD1', '李娜', '2024-03-05 09:00:00');
            insert into KWT_qxqp_qipei_XS_baojia_detail (yw_code, pjbm, sl, sssl, je)
            values ('XD1', 'P1', 3, 1, 30), ('XD1', 'P1', 3, 1, 30))");
    }
};

TEST_F(OrderMonitors, ThePurchaseStateShowsWhatIsMissingAndNoRateForNothingOrdered) {
    open("w_repair_search_repair_cgdd_search");
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("查询");
    ASSERT_EQ(column("kwt_qxqp_qipei_jh_order_detail_pjbm"), (Rows{"P1", "P2", "P3"}));
    EXPECT_EQ(report().shown(1, "wdhsl"), "6.00");
    EXPECT_EQ(report().shown(1, "dhl"), "40.00%");
    EXPECT_EQ(report().shown(2, "dhl"), "");
    EXPECT_EQ(report().shown(3, "dhl"), "");
    EXPECT_EQ(report().shown(1, "total_je"), "110.00");
    // A supplier that is not there never matches.
    type("sle_2", " ");
    pick_dates({2024, 3, 5}, {2024, 3, 6});
    click("查询");
    EXPECT_EQ(report()->row_count(), 3);
}

TEST_F(OrderMonitors, TheDueViewCountsDaysPastDeliveryAndTheSwitchEmptiesTheGrid) {
    open("w_repair_search_repair_cgdd_search");
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("查询");
    choose("ddlb_1", "到期订单");
    EXPECT_EQ(report()->row_count(), 0);
    click("查询");
    EXPECT_EQ(report().shown(1, "gqts"), "3");
}

TEST_F(OrderMonitors, EqualSalesLinesShowOnce) {
    open("w_repair_search_repair_xxdd_search");
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    type("sle_1", "XD");
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"XD1"});
    EXPECT_EQ(report().shown(1, "wdsl"), "2.00");
}

}  // namespace
}  // namespace ledgerview
