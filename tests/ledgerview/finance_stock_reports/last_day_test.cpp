/*
 * Checks that report windows accept 9999-12-31 as the end of a range. The fixture's constructor
 * stores its rows before a test opens a window, most of them timed in the last second of that day.
 * One test asserts that these rows are listed; the other only runs a query in each window and
 * asserts nothing about rows.
 */
#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// An appointment, an approved purchase and a crew's finished work late on the last day that a date holds.
class LastDay : public FinanceDesk {
protected:
    // The wage report is expected to show ssje, here 100, as pgje. With xlf at 200, a mix-up of
    // the two amounts would fail the test.
    LastDay() {
        given(R"(
            insert into KWT_qxqp_bjd_repair_main (yw_code, cp, zje, ysje, jc_date)
            values ('YY9', '京A9', 100, 100, '9999-12-31 23:59:59');
            insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, gys, zd_date, zje, sh)
            values ('JH9', '上海', '9999-12-31 23:59:59', 100, 1);
            insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, cp, cx, cz, djzt, xszt, gjwg_date)
            values ('W9', '9999-12-31 09:00:00', 'A9', '帕萨特', '甲', '完工已结算', 1, '9999-12-31 23:59:59');
            insert into KWT_qxqp_wtd_repair_xiangmu (yw_code, xlxm, xlz, xlg, xlf, ssje, wg_date)
            values ('W9', '换刹车片', '一班', '老李', 200, 100, '9999-12-31 23:59:59'))");
    }
};

TEST_F(LastDay, AnEndOnItReadsThatDayToItsEnd) {
    const struct {
        const char* window;
        const char* button;
        // The grid is part of each case because appointments are listed in dw_1 and the two
        // reports in dw_report.
        const char* list;
        const char* number;
        Rows listed;
    } cases[] = {
        {"w_repair_car_yuyue", "检索", "dw_1", "yw_code", {"YY9"}},
        {"w_repair_car_login_fukuan_report", "查询", "dw_report", "yw_code", {"JH9"}},
        {"w_repair_car_gongzi_report", "查询", "dw_report", "pgje", {"100"}},
    };
    // Elsewhere a query on the 5th also takes midnight of the 6th. Here that following midnight
    // would fall in the year 10000, so an end made by adding a day has to stop within the last day
    // and still reach 23:59:59.
    for (const auto& [window_class, button, list, number, listed] : cases) {
        SCOPED_TRACE(window_class);
        open(window_class);
        pick_dates({9999, 12, 31}, {9999, 12, 31});
        click(button);
        EXPECT_EQ(column(number, list), listed);
        close_window();
    }

    // The crews' detail reads the picked end day, and its nested grid runs to the end of it.
    open("w_repair_psn_gongzi_mingxi_report");
    pick_dates({9999, 12, 31}, {9999, 12, 31});
    click("查询");
    EXPECT_EQ(report()->child("gzmx")->row_count(), 1);
}

// The start lies years before the end, so this covers long ranges, where the test above covers a
// single day.
TEST_F(LastDay, EveryRangeOfTheReportsMayEndOnIt) {
    for (const char* window :
         {"w_jsd_repair_shoukuan_total_list", "w_jsd_repair_shoukuan_detail_list",
          "w_repair_search_repair_shouruliru_search", "w_repair_search_repair_xxdd_search",
          "w_repair_search_repair_cgdd_search", "w_repair_search_repair_lingliao_search",
          "w_repair_car_login_fukuan_report", "w_repair_car_login_shoukuan_report",
          "w_repair_car_kucun_sunyi", "w_car_part_sanjian_caigou_order_report", "w_repair_car_gongzi_report",
          "w_repair_psn_gongzi_mingxi_report", "w_repair_search_car_repair_gongzi_search"}) {
        SCOPED_TRACE(window);
        open(window);
        pick_dates({2024, 1, 1}, {9999, 12, 31});
        click("查询");
        close_window();
    }
}

}  // namespace
}  // namespace ledgerview
