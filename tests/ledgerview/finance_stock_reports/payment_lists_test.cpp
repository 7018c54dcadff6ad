/*
 * Checks the purchase and the settlement payment lists with one table of cases: a query for a
 * single day includes the midnight that ends it and nothing later, and a reversed range lists
 * nothing.
 */
#include "tests/ledgerview/finance_stock_reports/finance_desk.h"

namespace ledgerview {
namespace {

/// Approved purchases and settled repairs on the 5th, at midnight after it and a minute later; one of each
/// that the lists leave out.
class PaymentLists : public FinanceDesk {
protected:
    // JH4 and CZ1 lie within the 5th, so their dates cannot be what keeps them out: JH4 has sh 0,
    // and CZ1 is marked hycz instead of jsd.
    PaymentLists() {
        given(R"(
            insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, gys, zd_date, zje, sh)
            values ('JH1', '上海', '2024-03-05 09:00:00', 100, 1), ('JH2', '北京', '2024-03-06 00:00:00', 50, 1),
                   ('JH3', '广州', '2024-03-06 00:01:00', 20, 1), ('JH4', '天津', '2024-03-05 10:00:00', 10, 0);
            insert into KWT_qxqp_repair_jiesuan_main (yw_date, yw_code, kh, cp, ysje, zt)
            values ('2024-03-05 09:00:00', 'WX1', '甲', 'A1', 300, 'jsd'), ('2024-03-06 00:00:00', 'WX2', '乙', 'B2', 80, 'jsd'),
                   ('2024-03-06 00:01:00', 'WX3', '丙', 'C3', 10, 'jsd'), ('2024-03-05 10:00:00', 'CZ1', '丁', 'D4', 5, 'hycz'))");
    }
};

TEST_F(PaymentLists, OneDayListsItAndTheMidnightAfter) {
    const struct {
        const char* window;
        const char* number;
        Rows listed;
    } cases[] = {{"w_repair_car_login_fukuan_report", "yw_code", {"JH1", "JH2"}},
                 {"w_repair_car_login_shoukuan_report", "yw_code", {"WX1", "WX2"}}};
    for (const auto& [window_class, number, listed] : cases) {
        open(window_class);
        pick_dates({2024, 3, 5}, {2024, 3, 5});
        click("查询");
        EXPECT_EQ(sorted_column(number), listed) << window_class;
        // The start is two days past the end because the query reaches midnight of the 6th; a
        // start on the 6th could still meet JH2 and WX2.
        pick_dates({2024, 3, 7}, {2024, 3, 5});
        click("查询");
        EXPECT_EQ(column(number), Rows{}) << window_class << ": a start after the end finds nothing";
        close_window();
    }
}

}  // namespace
}  // namespace ledgerview
