/*
 * Compares three wage reports over the same finished work: the crew detail, the wage report with
 * its summary and detail views, and the wage list by order. They treat the end of the range, and
 * rows without a wage, differently. The fixture therefore places items just before midnight,
 * exactly at midnight and at a wage of nought.
 */
#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Settled orders finished about the 5th, and what their items earned: crew 一班 1000 (finished at 23:59 on
/// the 5th), 234.5 (at eight) and nothing (at noon); crew 二班 80 (at midnight of the 6th).
class Wages : public FinanceDesk {
protected:
    Wages() {
        given(R"(
            insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cx, cz, djzt, xszt, gjwg_date)
            values
                ('W1', '2024-03-04 09:00:00', 'A1', '帕萨特', '甲', '完工已结算', 1, '2024-03-05 18:00:00'),
                ('W2', '2024-03-05 09:00:00', 'B2', '卡罗拉', '乙', '完工已结算', 1, '2024-03-06 00:00:00'),
                ('W3', '2024-03-06 09:00:00', 'C3', '途观', '丙', '完工已结算', 1, '2024-03-05 12:00:00'),
                ('W4', '2024-03-07 09:00:00', 'D4', '宝马', '丁', '完工已结算', 0, '2024-03-05 12:00:00');
            insert into KWT_qxqp_wtd_repair_xiangmu (yw_code, xlxm, xlz, xlg, xlf, ssje, wg_date)
            values
                ('W1', '换刹车片', '一班', '老李', 2000, 1000, '2024-03-05 23:59:00'),
                ('W1', '补胎', '一班', '小陈', 500, 234.5, '2024-03-05 08:00:00'),
                ('W3', '洗车', '一班', '小陈', 0, 0, '2024-03-05 12:00:00'),
                ('W2', '喷漆', '二班', '大刘', 160, 80, '2024-03-06 00:00:00'))");
    }
};

TEST_F(Wages, TheCrewDetailCountsThePickedEndDayWholeAndNoMore) {
    open("w_repair_psn_gongzi_mingxi_report");
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("查询");
    // The figures are in the nested grid, not in the report's own rows. The nought wage and the 80
    // at midnight of the 6th are left out, which leaves 1000 + 234.5 = 1,234.50 for 一班.
    const Ref<Grid> crews = report()->child("gzmx");
    EXPECT_EQ(crews->row_count(), 2);
    EXPECT_EQ(crews->describe("evaluate('count(xlz for all)', 1)"), "2");
    EXPECT_EQ(crews->describe("evaluate('string(sum(pgje for group 1), \"#,##0.00\")', 1)"), "1,234.50");
    EXPECT_EQ(crews->describe("evaluate('xlz', 2)"), "一班");
}

// The summary totals 1000 + 234.5 + 0 + 80 = 1314.50, while the detail drops the last two and
// gives 1234.50. The expected wages stand in text order, so "1000" comes before "234.5" and "80".
TEST_F(Wages, TheSummaryCountsTheEndMidnightTheDetailDoesNot) {
    open("w_repair_car_gongzi_report");
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("查询");
    // Completion confirmed up to and including midnight of the 6th, nought-wage rows too.
    EXPECT_EQ(sorted_column("pgje"), (Rows{"0", "1000", "234.5", "80"}));
    EXPECT_EQ(report().shown(1, "total_count"), "共4条记录");
    EXPECT_EQ(report().shown(1, "total_pgje"), "1314.50");

    // Changing the view empties the grid, so a query has to follow before there are rows to
    // compare.
    choose("ddlb_1", "工人工资明细表");
    EXPECT_EQ(report()->row_count(), 0);
    click("查询");
    EXPECT_EQ(sorted_column("pgje"), (Rows{"1000", "234.5"}));
    EXPECT_EQ(report().shown(1, "total_pgje"), "1234.50");
}

// The range applies to yw_date, not to the finishing date: W1 was finished on the 5th but opened
// on the 4th, and is missing. W3, opened at nine on the 6th, shows that the end day is read whole.
TEST_F(Wages, TheWageListFiltersCountedOrdersOnWholeDays) {
    open("w_repair_search_car_repair_gongzi_search");
    pick_dates({2024, 3, 5}, {2024, 3, 6});
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"W2", "W3"}));
    for (const char* crew : {"compute_1", "compute_2", "compute_3", "compute_4", "compute_5", "compute_6"}) {
        EXPECT_EQ(report().shown(1, crew), "");
    }
    // The number in a field's name is not the crew's number: compute_3 is headed 四班, the fourth
    // crew.
    EXPECT_EQ(report()->describe("compute_3_t.text"), "四班");
}

}  // namespace
}  // namespace ledgerview
