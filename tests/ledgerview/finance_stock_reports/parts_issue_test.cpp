#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// One part, unit and price issued twice on the 5th: two pieces for 100 to the marked order W1, one for 50 to
/// the unmarked W2, each at a unit cost of 30. W1's piece of an urgent part went out on negative stock.
class PartsIssue : public FinanceDesk {
protected:
    PartsIssue() {
        given(R"(
            insert into KWT_qxqp_wtd_repair_main (yw_code, cp, cz, cx, zt, xszt)
            values ('W1', 'A1', '甲', '帕萨特', '是', 1), ('W2', 'B2', '乙', '卡罗拉', null, 1);
            insert into KWT_qxqp_repair_lingliao_main (yw_code, rq, khmc, llr)
            values ('W1', '2024-03-05 09:00:00', '甲', '刘'), ('W2', '2024-03-05 09:00:00', '乙', '刘');
            insert into KWT_qxqp_repair_lingliao_detail
                (yw_code, pjbm, pjmc, dw, sl, ssj, je, cb, zt, 领料时间, by_5)
            values
                ('W1', 'P1', '刹车片', '件', 2, 50, 100, 30, '正常', '2024-03-05 10:00:00', '2024-03-05 10:00:00'),
                ('W2', 'P1', '刹车片', '件', 1, 50, 50, 30, '正常', '2024-03-05 10:00:00', '2024-03-05 10:00:00'),
                ('W1', 'P9', '大灯', '个', 1, 80, 80, 60, '急件销售', '2024-03-05 11:00:00', null))");
    }

    void show_view(const Text& view) { choose("ddlb_1", view); }
};

TEST_F(PartsIssue, TheDetailTotalsQuantityAmountCostAndProfit) {
    sign_in_as("B01");
    open("w_repair_search_repair_lingliao_search");
    pick_dates({2024, 3, 1}, {2024, 3, 4});
    type("sle_3", " P1 ");
    click("查询");
    EXPECT_EQ(report()->row_count(), 0);

    pick_dates({2024, 3, 1}, {2024, 3, 5});
    click("查询");
    EXPECT_EQ(sorted_column("yw_code"), (Rows{"W1", "W2"}));
    EXPECT_EQ(report().shown(1, "compute_1"), "3.00");
    EXPECT_EQ(report().shown(1, "compute_2"), "150.00");
    EXPECT_EQ(report().shown(1, "compute_3"), "90.00");
    EXPECT_EQ(report().shown(1, "compute_6"), "60.00");
    // The issue head is joined by the order's number.
    EXPECT_EQ(column("kwt_qxqp_repair_lingliao_main_yw_code"), column("yw_code"));
}

TEST_F(PartsIssue, ARestrictedOperatorSeesHisOrdersInEveryViewButTheProductSummary) {
    sign_in_as("a01");
    open("w_repair_search_repair_lingliao_search");
    pick_dates({2024, 3, 1}, {2024, 3, 5});
    type("sle_3", "P1");
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});

    show_view("客户产品汇总报表");
    click("查询");
    EXPECT_EQ(column("kwt_qxqp_wtd_repair_main_cp"), Rows{"A1"});
    EXPECT_EQ(restrictions_in_select(), 1);

    // Lines of one part and price with different amounts stay apart.
    show_view("产品汇总报表");
    click("查询");
    EXPECT_EQ(sorted_column("je"), (Rows{"100", "50"}));
    EXPECT_EQ(restrictions_in_select(), 0);
    trigger("ue_vtq");
    EXPECT_EQ(restrictions_in_select(), 0);

    show_view("明细报表");
    trigger("ue_vtq");
    trigger("ue_vtq");
    EXPECT_EQ(restrictions_in_select(), 1);
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});
}

TEST_F(PartsIssue, ASwitchAndARefreshPassEveryTextTheBoxesApplyOnlyToTheQuery) {
    sign_in_as("B01");
    open("w_repair_search_repair_lingliao_search");
    pick_dates({2024, 3, 1}, {2024, 3, 5});
    type("sle_1", "A1");
    show_view("客户产品汇总报表");
    EXPECT_EQ(report()->row_count(), 3);
    click("查询");
    EXPECT_EQ(report()->row_count(), 2);

    // The refresh does not add the day, and both lines were issued before the end day.
    pick_dates({2024, 3, 1}, {2024, 3, 6});
    show_view("明细报表");
    trigger("ue_retrieve");
    EXPECT_EQ(report()->row_count(), 3);
    show_view("产品汇总报表");
    trigger("ue_retrieve");
    EXPECT_EQ(report()->row_count(), 2);  // the urgent part has no summary day
}

TEST_F(PartsIssue, TheNegativeIssueViewDisablesThePlateButStillReadsIt) {
    open("w_repair_search_repair_lingliao_search");
    pick_dates({2024, 3, 1}, {2024, 3, 5});
    show_view("维修领料负出库报表");
    EXPECT_FALSE(can_use("sle_1"));
    EXPECT_EQ(column("kwt_qxqp_repair_lingliao_detail_pjbm"), Rows{"P9"});

    show_view("明细报表");
    type("sle_1", "B2");
    show_view("维修领料负出库报表");
    click("查询");
    EXPECT_EQ(report()->row_count(), 0);
    show_view("维修退料报表");
    EXPECT_TRUE(can_use("sle_1"));
}

}  // namespace
}  // namespace ledgerview
