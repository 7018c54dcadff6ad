/*
 * Checks which cards each page of the reminder window lists for a stored threshold, and what its
 * buttons hand on. The thresholds are stored before the window opens. A click on cb_3 puts the
 * phones of the page in front into host::is_电话号码 and the number of rows into host::is_shoujicount,
 * then opens w_sms_main_new. Several tests give these globals an earlier value first, to see
 * whether a click wrote them or left them alone.
 */
#include "tests/cardhall/reminders_reports/reminder_desk.h"

#include "host_interface/host/structures.h"

namespace cardhall {
namespace {

using ReminderWindow = ReminderDesk;

TEST_F(ReminderWindow, TheExpiryPageListsCardsEndingByMidnightOfTheThresholdDay) {
    // Thirty days after 2024-03-05 is 2024-04-04: 26 days to the end of March and 4 more. K1 ends
    // at that midnight and is listed, while K2 ends a minute later and is not. K3 ended long
    // before and is listed although its hykb_zt is 0.
    switch_on(112, "30");
    given(R"(insert into hykb (hykb_kh, hykb_zt, cz, phone, hykb_jsrq)
             values ('K1', 1, '甲', '13800000001', '2024-04-04 00:00:00'),
                    ('K2', 1, '乙', '13800000002', '2024-04-04 00:01:00'),
                    ('K3', 0, '丙', '13800000003', '2023-12-31 00:00:00'))");
    open("w_hyxxtx");
    EXPECT_EQ(list("dw_1").column("hykb_kh"), (Rows{"K1", "K3"}));
    EXPECT_EQ(list("dw_1").shown(2, "hykb_zt"), "停用");
    // These pages have no rows. Their cb_3 stays usable all the same and answers with a message
    // instead of opening the text window.
    for (const char* page : {"卡余额提醒", "卡剩余次数提醒", "会员积分提醒"}) {
        select_tab(page);
        EXPECT_TRUE(can_use("cb_3")) << page;
        expect_message(nothing_to_text);
        click("cb_3");
    }
    EXPECT_FALSE(is_open("w_sms_main_new"));
}

TEST_F(ReminderWindow, TheBalancePageHandsOverItsPhonesLastRowFirst) {
    switch_on(108, "50");
    // The threshold itself still counts: 50.00 is listed and 50.01 is not. K4 has a null balance,
    // which is not taken for a low one, so K1 and K2 remain.
    given(
        R"(insert into hykb (hykb_kh, kyye, phone) values ('K1', 0, '13800000001'), ('K2', 50.00, '13800000002'),
                                                             ('K3', 50.01, '13800000003');
             insert into hykb (hykb_kh, phone) values ('K4', '13800000004');
             update hykb set kyye = null where hykb_kh = 'K4')");
    open("w_hyxxtx");
    select_tab("卡余额提醒");
    ASSERT_EQ(list("dw_2")->row_count(), 2);
    // Takes the phones from the rows as shown, so the check does not depend on the order in which
    // the list puts the two cards.
    const std::string first = list("dw_2").shown(1, "phone");
    const std::string second = list("dw_2").shown(2, "phone");
    click("cb_3");
    // Row 2 comes before row 1, and each phone is followed by a semicolon, the last one too.
    EXPECT_EQ(host::is_电话号码, second + ";" + first + ";");
    EXPECT_EQ(host::is_shoujicount, 2);
    EXPECT_TRUE(is_open("w_sms_main_new"));

    switch_to("w_hyxxtx");
    // Leaves one row in the list. The hand-off then has another form: the phone alone, without a
    // semicolon, and it replaces the two phones of the first click.
    step("filter to the first card", [&] {
        EXPECT_TRUE(list("dw_2")->set_filter("hykb_kh = 'K1'"));
        list("dw_2")->filter();
    });
    click("cb_3");
    EXPECT_EQ(host::is_电话号码, "13800000001");
    EXPECT_EQ(host::is_shoujicount, 1);
}

TEST_F(ReminderWindow, ASingleRowGoesAloneAndUntested) {
    switch_on(111, "50");
    // A score of 50 meets the threshold of 50, so the card is listed, with an empty phone.
    given(R"(insert into hykb (hykb_kh, phone) values ('K1', '');
             insert into hykjfb (hykb_kh, hykjfb_syjf) values ('K1', 50))");
    // A leftover value shows that the empty phone is really written. A single row does not go
    // through the test for empty phones that stops a list of several, so the text window opens
    // with a count of 1.
    host::is_电话号码 = "earlier;";
    open("w_hyxxtx");
    select_tab("会员积分提醒");
    click("cb_3");
    EXPECT_EQ(host::is_电话号码, "");
    EXPECT_EQ(host::is_shoujicount, 1);
    EXPECT_TRUE(is_open("w_sms_main_new"));
}

TEST_F(ReminderWindow, TheUniversalQueryNarrowsWhatIsHandedOver) {
    switch_on(108, "50");
    given("insert into hykb (hykb_kh, kyye, phone) values ('K1', 1, 'A'), ('K2', 2, 'B'), ('K3', 3, 'C')");
    open("w_hyxxtx");
    select_tab("卡余额提醒");
    // The steps are set up before cb_1 opens the dialog. The condition "card number is not K2"
    // leaves two of the three cards.
    expect_dialog("w_set_dwfilter", [&] {
        click("增加[&A]");
        grid("dw_set").choose(1, "col", "会员卡号");
        grid("dw_set").choose(1, "oper", "不等于");
        grid("dw_set").fill(1, "text", "K2");
        click("确认[&O]");
    });
    click("cb_1");
    ASSERT_EQ(list("dw_2")->row_count(), 2);
    // Built from row 2 and then row 1, as the hand-off runs from the last row up.
    const std::string handed = list("dw_2").shown(2, "phone") + ";" + list("dw_2").shown(1, "phone") + ";";
    click("cb_3");
    EXPECT_EQ(host::is_电话号码, handed);
    EXPECT_EQ(host::is_shoujicount, 2);
}

TEST_F(ReminderWindow, AnEmptyPhoneAmongSeveralStopsTheHandOff) {
    switch_on(108, "50");
    // One phone is null and one is a single space; neither may reach the text window as a number.
    given(
        R"(insert into hykb (hykb_kh, kyye, phone) values ('K1', 1, 'A'), ('K2', 2, null), ('K3', 3, ' '))");
    host::is_电话号码 = "earlier";
    open("w_hyxxtx");
    select_tab("卡余额提醒");
    expect_message("资料列表中有电话号码为空，请填写电话号码后再发送短信!");
    click("cb_3");
    // The refused hand-off still changes both globals: the count is that of all three rows, and
    // the string holds the one phone that is filled in. Code that reads them cannot take them as
    // proof that the text window was opened.
    EXPECT_EQ(host::is_shoujicount, 3);
    EXPECT_EQ(host::is_电话号码, "A;");
    EXPECT_FALSE(is_open("w_sms_main_new"));
}

TEST_F(ReminderWindow, LargeThresholdsAndTheCountsPage) {
    // 40000 is held to 32767. K1 ends on the last day this reaches, 2113-11-21, and K2 one day
    // later.
    switch_on(112, "40000");
    switch_on(109, "2");
    given(
        R"(insert into hykb (hykb_kh, cz, hykb_jsrq) values ('K1', '甲', '2113-11-21'), ('K2', '乙', '2113-11-22');
             insert into hykxmhz (hykb_kh, xmmc, kycs, yycs, sycs) values ('K1', '洗车', 10, 9, 1), ('K1', '打蜡', 5, 0, 5))");
    host::is_电话号码 = "earlier";
    host::is_shoujicount = 9;
    open("w_hyxxtx");
    // Today + 32767 days, as far as the 16-bit day count reaches.
    EXPECT_EQ(list("dw_1").column("hykb_kh"), Rows{"K1"});

    select_tab("卡剩余次数提醒");
    // One remaining use is within the threshold of 2; five are not.
    EXPECT_EQ(list("dw_3").column("hykxmhz_xmmc"), Rows{"洗车"});
    expect_message_containing("不能发短信");
    click("cb_3");
    // This page has a row and still sends nothing. Unlike the refusal for an empty phone, this one
    // leaves both globals as they were.
    EXPECT_EQ(host::is_电话号码, "earlier");
    EXPECT_EQ(host::is_shoujicount, 9);
    EXPECT_FALSE(is_open("w_sms_main_new"));
}

TEST_F(ReminderWindow, TheButtonsWorkOnTheGridOfThePageInFront) {
    switch_on(111, "50");
    given(R"(insert into hykb (hykb_kh, cz, phone) values ('K1', '甲', '13800000001');
             insert into hykjfb (hykb_kh, hykjfb_zjf, hykjfb_yyjf, hykjfb_kyjf, hykjfb_syjf) values ('K1', 10, 0, 10, 10))");
    open("w_hyxxtx");
    select_tab("会员积分提醒");
    // Clicks a button and notes the name of the grid that its dialog was given. If the parameter
    // is no grid, the name stays empty and the comparison fails with the dialog's name.
    const auto hands_the_points_list = [&](const char* dialog, const char* button) {
        std::string handed;
        expect_dialog(dialog, [&] {
            if (const auto* grid = window().parameter().get_if<GridControl>()) handed = grid->name();
            close_window();
        });
        click(button);
        EXPECT_EQ(handed, "dw_5") << dialog;
    };
    hands_the_points_list("w_set_dwfilter", "cb_1");
    hands_the_points_list("w_dw_export", "cb_4");

    // The preview gets a str_print structure instead of the grid, so the test compares addresses:
    // it must point to this very list and not to a copy.
    const Grid* points = grid("dw_5").operator->();
    expect_dialog("win_report_bz", [&] {
        const auto* print = window().parameter().get_if<host::str_print>();
        EXPECT_TRUE(print && &*print->dw == points) << "the preview shows the points list";
        close_window();
    });
    click("cb_2");

    click("cb_5");
    EXPECT_FALSE(is_open("w_hyxxtx"));
}

}  // namespace
}  // namespace cardhall
