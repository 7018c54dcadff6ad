#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Two settled orders: W1 marked, with costs and a settlement that granted 30 off; W2 unmarked, without
/// category, costs or settlement. A quotation and an unsettled order never count.
class Income : public FinanceDesk {
protected:
    Income() {
        given(R"(
            insert into KWT_qxqp_wtd_repair_main
                (yw_code, xszt, djzt, js_date, zt, xllb, cp, cz, wxfzj, wxzk, wxcb, clfzj, clzk, clcb, fjfcb, yj,
                 zje, jsd_id, gjwg_date)
            values
                ('W1', 1, '完工已结算', '2024-03-10 10:00:00', '是', '小修', 'A1', '甲', 300, 0.9, 100, 500, 0.8,
                 250, null, 20, 1200, 'JS1', '2024-03-09 16:00:00'),
                ('W2', 1, '完工已结算', '2024-03-15 00:00:00', null, null, 'B2', '乙', null, null, null, null,
                 null, null, null, null, 100, 'JS2', '2024-03-14 16:00:00'),
                ('W3', 1, '完工已结算', '2024-03-11 10:00:00', '是', '报价', 'C3', '丙', 10, 1, 0, 0, 1, 0, 0, 0,
                 10, 'JS3', null),
                ('W4', 1, '未结算', '2024-03-11 10:00:00', '是', '小修', 'D4', '丁', 10, 1, 0, 0, 1, 0, 0, 0,
                 10, 'JS4', null);
            insert into KWT_qxqp_repair_jiesuan_main (yw_code, by_3) values ('JS1', 30))");
    }
};

TEST_F(Income, ProfitComesFromTheSettledTotalLessCostsCommissionAndDiscount) {
    sign_in_as("B01");
    open("w_repair_search_repair_shouruliru_search");
    EXPECT_EQ(report()->row_count(), 0);  // nothing is read at open
    pick_dates({2024, 3, 1}, {2024, 3, 14});
    click("查询");
    ASSERT_EQ(column("yw_code"), (Rows{"W1", "W2"}));
    EXPECT_EQ(report().shown(1, "wxfzj"), "300.00");  // the labour factor is not applied
    EXPECT_EQ(report().shown(1, "compute_cl"), "400.00");
    EXPECT_EQ(report().shown(1, "zje"), "1,200.00");
    EXPECT_EQ(report().shown(1, "compute_ml"), "800.00");
    EXPECT_EQ(report().shown(2, "compute_ml"), "100.00");
    EXPECT_EQ(report().shown(1, "total_ml"), "900.00");
    EXPECT_EQ(report().shown(1, "total_zje"), "1,300.00");

    // A refresh takes the end day as picked: W2, settled at its midnight, still counts; the day before not.
    pick_dates({2024, 3, 1}, {2024, 3, 14});
    trigger("ue_retrieve");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});
}

TEST_F(Income, ARestrictedOperatorSeesOnlyMarkedOrdersWithTheConditionOnce) {
    sign_in_as("a01");
    open("w_repair_search_repair_shouruliru_search");
    pick_dates({2024, 3, 1}, {2024, 3, 14});
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});

    trigger("ue_vtq");
    trigger("ue_vtq");
    EXPECT_EQ(restrictions_in_select(), 1);
    click("查询");
    EXPECT_EQ(column("yw_code"), Rows{"W1"});

    sign_in_as("B01");
    trigger("ue_vtq");
    EXPECT_EQ(restrictions_in_select(), 0);
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W1", "W2"}));
}

TEST_F(Income, OnlyAFirstLetterAOfEitherCaseRestricts) {
    for (const char* code : {"A7", "a01"}) {
        sign_in_as(code);
        open("w_repair_search_repair_shouruliru_search");
        EXPECT_EQ(restrictions_in_select(), 1) << code;
        close_window();
    }
    for (const char* code : {"BA", " A1", ""}) {
        sign_in_as(code);
        open("w_repair_search_repair_shouruliru_search");
        EXPECT_EQ(restrictions_in_select(), 0) << code;
        close_window();
    }
}

}  // namespace
}  // namespace ledgerview
