#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Two purchase order lines: one counted on the 5th in both views, one ordered on the 6th at midnight whose
/// own day is the 7th.
class ViewButtons : public FinanceDesk {
protected:
    ViewButtons() {
        given(R"(
            insert into KWT_qxqp_qipei_JH_order_main (yw_code, gys, zd_date)
            values ('CD1', '上海', '2024-03-05 09:00:00'), ('CD2', '北京', '2024-03-06 00:00:00');
            insert into KWT_qxqp_qipei_JH_order_detail (yw_code, pjbm, pjmc, dw, sl, je, by_5)
            values ('CD1', 'P1', '刹车片', '件', 2, 100, '2024-03-05 10:00:00'),
                   ('CD2', 'P2', '机滤', '个', 1, 30, '2024-03-07 00:00:00');
            insert into KWT_qxqp_qipei_KC_pandian_detail (yw_code, pd_date, pjbm, pjmc, dw, zmsl, spsl, dj)
            values ('PD1', '2024-03-05 10:00:00', 'P1', '刹车片', '件', 5, 4, 50),
                   ('PD2', '2024-03-06 00:00:00', 'P2', '机滤', '个', 5, 7, 20))");
    }
};

TEST_F(ViewButtons, OnlyNamesOfHeadingsTakeTheOperatorsCaptionsAsTheyStand) {
    given(R"(
        insert into sys_column (column_c, newname)
        values ('pjbm_t', '零件''号'), ('pjmc_t.text=''x'' dw_t', 'y'), ('no_such_t', 'z'), (null, 'n'),
               ('dw_t', null), ('sl', '数'))");
    open("w_car_part_sanjian_caigou_order_report");
    EXPECT_EQ(report()->describe("pjbm_t.text"), "配件编码");  // painted until a view button is pressed
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("rb_1");
    EXPECT_EQ(window().title(), "采购订单汇总表");
    EXPECT_EQ(report()->describe("pjbm_t.text"), "零件'号");
    EXPECT_EQ(report()->describe("pjmc_t.text"), "配件名称");
    EXPECT_EQ(report()->describe("dw_t.text"), "单位");
    EXPECT_EQ(report()->describe("sl_t.text"), "数量");
    EXPECT_EQ(column("pjbm"), (Rows{"P1"}));

    // The detail's part-code heading has another name.
    click("rb_2");
    EXPECT_EQ(report()->describe("kwt_qxqp_qipei_jh_order_detail_pjbm_t.text"), "配件编码");
    EXPECT_EQ(column("yw_code"), (Rows{"CD1", "CD2"}));  // the day after the end counts from its midnight
}

TEST_F(ViewButtons, StockViewsTakeTheEndDayAsPickedItsQueryTheDayAfter) {
    open("w_repair_car_kucun_sunyi");
    pick_dates({2024, 3, 5}, {2024, 3, 5});
    click("rb_2");
    EXPECT_EQ(column("yw_code"), Rows{});
    click("查询");
    EXPECT_EQ(column("yw_code"), (Rows{"PD1", "PD2"}));

    pick_dates({2024, 3, 5}, {2024, 3, 6});
    click("rb_1");
    EXPECT_EQ(column("pjbm"), (Rows{"P1", "P2"}));
    EXPECT_EQ(report().shown(1, "total_syje"), "-10.00");
}

}  // namespace
}  // namespace ledgerview
