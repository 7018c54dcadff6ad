/*
 * Fills the tables behind the reports of w_hygl_report and checks their sums, filters and range of
 * days. Choosing a report in ddlb_1 runs it at once for the days in uo_1 and uo_2, without the
 * typed texts; cb_1 runs it again with them. The days must therefore be picked before a report is
 * chosen.
 */
#include "tests/cardhall/reminders_reports/reminder_desk.h"

namespace cardhall {
namespace {

using Statistics = ReminderDesk;

TEST_F(Statistics, CommissionIsSummedPerRowAndTheRechargeReportFiltersBySalesperson) {
    // Two sales make up the commission report. K2's, at 2024-03-06 00:00, still counts, because
    // the range includes the midnight that ends 5 March. K3's lies within the days but is left
    // out, as the card has no cp.
    given(
        R"(insert into hykflb (hykflb_bm, hykflb_mc, hyk_tcbl, tybz) values ('01', '金卡', 0.10, 0), ('02', '银卡', 0.05, 0);
             insert into hykb (hykb_kh, hykflb_bm, cz, cp) values ('K1', '金卡', '甲', '京A1'), ('K2', '银卡', '乙', '京A2');
             insert into hykb (hykb_kh, hykflb_bm, cz) values ('K3', '金卡', '丙');
             insert into hykckczmx (hykb_kh, cz_id, cz_date, zje, ssje, ywy)
             values ('K1', 'C1', '2024-03-01 10:00', 200.00, 200, '刘'), ('K2', 'C2', '2024-03-06 00:00', 100.00, 100, '刘'),
                    ('K3', 'C3', '2024-03-02 10:00', 300.00, 300, '刘');
             insert into hykczjlb (hykb_kh, cz_id, cz_date, czje, ywy)
             values ('K1', 'M1', '2024-03-01', 100.50, '陈'), ('K2', 'M2', '2024-03-03', 200.25, '陈'),
                    ('K3', 'M3', '2024-03-03', 50, null);
             insert into HYKXFJFJLB (HYKB_KH, HYKXFJFJLB_DATE, HYKXFJFJLB_JE, HYKXFJFJLB_JF)
             values ('K1', '2024-03-02', 10, 1), ('K2', '2024-03-02', 20, 2), ('K9', '2024-03-02', 40, 4))");
    open("w_hygl_report");
    step("pick the days", [&] {
        control<DatePicker>("uo_1").set_date({2024, 3, 1});
        control<DatePicker>("uo_2").set_date({2024, 3, 5});
    });
    choose("ddlb_1", "会员卡销售(业务员)提成统计报表");
    GridDriver report = grid("dw_report");
    ASSERT_EQ(report->row_count(), 2);
    EXPECT_EQ(report.shown(1, "hykflb_hyk_tcbl"), "10.00%");
    // 200.00 at 10% gives 20.00 and 100.00 at 5% gives 5.00. Each row uses the rate of its own
    // card type, and the total of 25.00 is the sum of the rows.
    EXPECT_EQ(report.shown(1, "compute_1"), "20.00");
    EXPECT_EQ(report.shown(2, "hykflb_hyk_tcbl"), "5.00%");
    EXPECT_EQ(report.shown(2, "compute_1"), "5.00");
    // "[general]" shows a decimal with its places.
    EXPECT_EQ(report.shown(1, "zje_total"), "300.00");
    EXPECT_EQ(report.shown(1, "commission_total"), "25.00");

    choose("ddlb_1", "会员卡充值金额统计报表");
    EXPECT_EQ(text_of("st_3"), "业务员");
    EXPECT_EQ(grid("dw_report")->row_count(), 2);  // not the recharge without a salesperson
    EXPECT_EQ(grid("dw_report").shown(1, "recharge_count"), "共2条数据");
    // 100.50 and 200.25; the 50 recharged without a salesperson is not in the sum.
    EXPECT_EQ(grid("dw_report").shown(1, "czje_total"), "300.75");
    // Both texts apply together. The name, with its spaces dropped, fits M1 and M2, and the card
    // number then leaves M2.
    type("sle_1", " 陈 ");
    type("sle_2", "K2");
    click("cb_1");
    EXPECT_EQ(grid("dw_report").column("cz_id"), Rows{"M2"});

    // Choosing leaves the typed texts for the query button; the points report takes only the card's.
    choose("ddlb_1", "会员积分报表");
    // The label stays as the recharge report set it, although this report does not use the text
    // beside it. It changes with the next choice.
    EXPECT_EQ(text_of("st_3"), "业务员");
    // K9 has points but no row in hykb, and is listed all the same. The K2 still typed in sle_2
    // does not narrow the rows until the button is clicked.
    EXPECT_EQ(grid("dw_report")->row_count(), 3);
    // sle_1 still holds the salesperson's name. Applied here it would leave no row, as the points
    // carry no salesperson.
    click("cb_1");
    EXPECT_EQ(grid("dw_report").column("hykb_kh"), Rows{"K2"});
    choose("ddlb_1", "会员卡消费金额统计");
    EXPECT_EQ(text_of("st_3"), "车牌");
}

TEST_F(Statistics, EveryReportReadsTheLastDayThatAPickerGivesToItsEnd) {
    // Each dated row carries the last second of the last day. An end reckoned as the following
    // midnight would fall in the year 10000, so a report that worked that way could fail or lose
    // its row.
    given(R"(insert into hykflb (hykflb_bm, hykflb_mc, hyk_tcbl, tybz) values ('01', '金卡', 0.10, 0);
             insert into hykb (hykb_kh, hykflb_bm, cz, cp) values ('K1', '金卡', '甲', '京A1');
             insert into hykxfmx (hykb_kh, cz_id, cz_date, xmbh, xmmc) values ('K1', 'X1', '9999-12-31 23:59:59', 'S1', '洗车');
             insert into hykxfjlb (hykb_kh, xf_date, xfje, xf_code) values ('K1', '9999-12-31 23:59:59', 10, 'F1');
             insert into hykckczmx (hykb_kh, cz_id, cz_date, zje, ssje, ywy) values ('K1', 'C1', '9999-12-31 23:59:59', 100, 100, '刘');
             insert into hykhkjl (hk_date, newkh, oldkh) values ('9999-12-31 23:59:59', 'K1', 'K0');
             insert into HYKXFJFJLB (HYKB_KH, HYKXFJFJLB_DATE, HYKXFJFJLB_JE, HYKXFJFJLB_JF) values ('K1', '9999-12-31 23:59:59', 10, 1);
             insert into hykczjlb (hykb_kh, cz_id, cz_date, czje, ywy) values ('K1', 'M1', '9999-12-31 23:59:59', 100, '陈'))");
    open("w_hygl_report");
    step("pick the last day", [&] {
        control<DatePicker>("uo_1").set_date({9999, 12, 31});
        control<DatePicker>("uo_2").set_date({9999, 12, 31});
    });
    for (const char* report :
         {"会员卡消费项目统计报表", "会员卡消费金额统计", "会员卡销售(业务员)提成统计报表", "会员换卡记录表",
          "会员积分报表", "会员卡充值金额统计报表"}) {
        SCOPED_TRACE(report);
        // Choosing and clicking cb_1 are two ways to run a report, so the row must turn up after
        // each of them.
        choose("ddlb_1", report);
        EXPECT_EQ(grid("dw_report")->row_count(), 1);
        click("cb_1");
        EXPECT_EQ(grid("dw_report")->row_count(), 1);
    }
}

}  // namespace
}  // namespace cardhall
