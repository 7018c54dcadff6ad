/*
 * Works the main card window as an operator does: entering, looking up, saving, recharging,
 * voiding, deleting and printing cards. Most tests start from a new card typed into the form or
 * from a used card that has one record in each history. They then change the database behind the
 * window, stage a failure or answer a dialog, and compare both the form and the stored rows.
 * Expected messages, questions and dialogs must be announced before the tool is pressed, because
 * they come up while it is being handled.
 */
#include "cardhall/shared/password.h"
#include "host_interface/host/calendar.h"
#include "host_interface/host/structures.h"
#include "tests/cardhall/card_register/card_desk.h"

namespace cardhall {
namespace {

class Register : public CardDesk {
protected:
    // Announces the message first, since it appears during the press.
    void expect_refusal(const Text& tool, const Text& text) {
        expect_message(text);
        press_tool(tool);
    }
};

// Each step supplies just what the last message asked for, so the next refusal shows which check
// follows. Moving a step would change the messages after it.
TEST_F(Register, RefusesWhatIsMissingInOrder) {
    open("w_hygl_kk");
    expect_refusal("保存", "会员卡号未输入");
    expect_refusal("充金额", "请先选择一个要充值的会员卡号");
    for (const char* tool : {"初始充次数", "发卡", "停用"}) expect_refusal(tool, "请先选择一个会员卡号");
    for (const char* tool : {"积分", "奖品"}) expect_refusal(tool, "请先选择一张卡号！");
    press_tool("换卡");
    // The question comes before the check for a card, so it has to be answered even though there
    // is nothing to delete.
    expect_question("确定删除数据？", Answer::yes);
    expect_refusal("删除", "请先选择一个要入账的客户");

    form().type("hykb_kh", "8001");
    expect_refusal("初始充次数", "请先选择一个卡类型");
    expect_refusal("保存", "会员卡类型未输入");
    form().choose("hykflb_bm", "月卡");
    expect_refusal("初始充次数", "请先在会员卡服务项目中设置好该类会员卡服务项目后再充次数");
    form().choose("hykflb_bm", "金卡");
    expect_refusal("初始充次数", "该会员卡8001数据库不存在，请先保存后在初始化充值！");
    form().tick("klx", false);
    expect_refusal("充金额", "请确认是【金额卡】后，再进行金额充值!");

    // Closing the selection without a choice leaves the owner empty, so the next save stops there.
    expect_dialog("w_bus_sel", [&] { close_window(); });
    form().press("b_1");
    expect_refusal("保存", "车主信息未录入");
    // With mc emptied before the pick, the owner is filled in but the plate is not, which brings
    // the save to its next check.
    given("update BA_qxqp_repair_repaircustomer_info set mc = ''");
    pick_the_customer();
    expect_refusal("保存", "车牌信息未录入");
    EXPECT_EQ(count("hykb"), 0);
}

TEST_F(Register, RefusesANumberThatAnotherDeskTookMeanwhile) {
    open("w_hygl_kk");
    enter_new_card("8001");
    // The number is taken after it was typed, so a check made on entry would miss it; the save has
    // to look again.
    given_a_used_card();
    const Snapshot before = snapshot();
    expect_refusal("保存", "该会员卡8001已存在，请重新输入！");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Register, ATypeCountsFromTodayAndAStartDateFromItself) {
    // The two clocks differ so that each date shows where it comes from. The start date follows
    // the second, 2024-02-20, while the type's period is counted from the first, 2024-03-01.
    set_clocks(Date{2024, 3, 1}, {{2024, 2, 20}, {8, 0}});
    open("w_hygl_kk");
    EXPECT_EQ(form().shown("hykb_ksrq"), "2024-02-20");
    EXPECT_EQ(form().choices("hykflb_bm"), (Rows{"金卡", "月卡"}));
    form().choose("hykflb_bm", "月卡");
    // 30 days from 2024-03-01. Counted from the start date on the form it would be 2024-03-21.
    EXPECT_EQ(form()->item(1, "hykb_jsrq").datetime(), DateTime(Date(2024, 3, 31)));
    EXPECT_EQ(form().shown("kykb_zk"), "100.00%");

    form().drop_down("hykb_ksrq");
    pick_date({2024, 1, 31});
    // Once a start date is entered, the 30 days run from it: 2024 is a leap year, so January 31
    // leads to March 1.
    EXPECT_EQ(form()->item(1, "hykb_jsrq").datetime(), DateTime(Date(2024, 3, 1)));
    form().fill("hykb_ksrq", "2024-05-01");
    EXPECT_EQ(form()->item(1, "hykb_jsrq").datetime(), DateTime(Date(2024, 5, 31)));
}

TEST_F(Register, EnterMovesThroughTheFormLikeTab) {
    open("w_hygl_kk");
    form().type("hykb_kh", "123456789012");
    for (const char* next : {"kykb_fkrq", "hykflb_bm", "birthday", "hykb_mm", "hykb_ksrq", "card_id"}) {
        press(Key::enter);
        EXPECT_EQ(form()->column_name(), next);
    }
    // Twelve digits were typed and the field keeps the first ten.
    EXPECT_EQ(form().shown("hykb_kh"), "1234567890");
}

TEST_F(Register, OneCalendarLiesUnderItsCellAndInsideTheWindow) {
    open("w_hygl_kk");
    const auto measure = [&](const char* property) { return Value{form()->describe(property)}.as<int>(); };
    const auto place = [&](const char* function, Arguments arguments) {
        return window().call(function, arguments).value().as<int>();
    };
    // The expected place is worked out from the form's own layout: the left edge of the birthday
    // cell, and the line just below it, with the header's height added because the cell's y counts
    // from its band.
    const int x = form()->bounds().x + measure("birthday.x");
    const int y = form()->bounds().y + measure("DataWindow.Header.Height") + measure("birthday.y") +
                  measure("birthday.height");
    const Size room = window().workspace();
    // No window is passed, so a width of 9000 is not held against any edge.
    EXPECT_EQ(place("uf_get_x", {"birthday", Alignment::left, 9000}), x);
    // This width reaches exactly to the right edge and still fits.
    EXPECT_EQ(place("uf_get_x", {"birthday", Alignment::left, room.width - x, window()}), x);
    // One unit more no longer fits. The move of five, for an overhang of one, leaves four units
    // free at the edge.
    EXPECT_EQ(place("uf_get_x", {"birthday", Alignment::left, room.width - x + 1, window()}), x - 5);
    EXPECT_EQ(place("uf_get_y", {"birthday", 100, window()}), y);
    // Too tall for the window wherever it starts, so it is put at the top.
    EXPECT_EQ(place("uf_get_y", {"birthday", 9000, window()}), 1);

    form().drop_down("birthday");
    // Held to see the calendar go: the reference turns empty when the calendar is destroyed, which
    // the next drop-down must cause.
    const Ref<UserObject> first = host::open_calendar;
    EXPECT_NEAR(first->bounds().y, y, 4);
    open("w_hygl_kk");
    form().drop_down("xcbyrq");
    EXPECT_FALSE(first);
    press_tool("退出");
    EXPECT_FALSE(host::open_calendar);
}

TEST_F(Register, ASaveWritesOnlyWhatWasChanged) {
    open_register_on_a_used_card();
    select_tab("金额消费记录");
    grid("dw_6").type(1, "czr", "李四");
    // An edit in a history alone does not count as a change to save. It stays in the grid, though,
    // and goes in with the form's save below.
    expect_refusal("保存", "没有修改数据，不能保存！");

    // Another desk changes these columns after the form was read. The save must leave them as they
    // are now, not write back what the form still holds.
    given("update hykb set kyye = 150.50, xfje = 149.50, hykb_mm = 'new'");
    form().choose("hykflb_bm", "月卡");
    // Typing into the balance has no effect on what is stored: it stays at the other desk's 150.5.
    form().type("kyye", "9999");
    save();
    EXPECT_EQ(row("select hykflb_bm, czje, xfje, kyye, hykb_mm from hykb"), "月卡|300|149.5|150.5|new");
    EXPECT_EQ(row("select czr, xfje from hykxfjlb"), "李四|99.5");
}

TEST_F(Register, AFailedSaveKeepsTheTypedPasswordForTheNextTry) {
    open("w_hygl_kk");
    enter_new_card("8001");
    const Snapshot before = snapshot();
    // The first three fail a statement of the save, and the empty entry stands for its commit,
    // which has a message of its own. The same form is saved again each time, so the typed
    // password must survive every failure.
    for (const char* statement : {"from hykb", "from hykjfb", "into hykjfb", ""}) {
        *statement ? fail_statement_containing(statement) : fail_commit();
        expect_refusal("保存", *statement ? Text{save_failed} : Text{commit_failed});
        EXPECT_EQ(snapshot(), before) << statement;
    }
    save();
    EXPECT_EQ(check_password(sqlca(), "8001", "123456"), PasswordCheck::right);
    // Nine stars for a password of six characters, so the mask does not give its length away.
    EXPECT_EQ(form().shown("hykb_mm"), "*********");
}

TEST_F(Register, PasswordsStoredPlainStillVerify) {
    given_a_used_card();
    EXPECT_EQ(check_password(sqlca(), "8001", "old"), PasswordCheck::right);
    EXPECT_EQ(check_password(sqlca(), "8001", "OLD"), PasswordCheck::wrong);
    // A card that does not exist counts as a wrong password, not as one without a password, even
    // when nothing is entered.
    EXPECT_EQ(check_password(sqlca(), "8002", ""), PasswordCheck::wrong);

    open("w_hygl_kk");
    look_up("8001");
    form().type("hykb_mm", "654321");
    save();
    EXPECT_EQ(check_password(sqlca(), "8001", "654321"), PasswordCheck::right);
    // The stored text is no longer the password itself, so entering it as read from the table must
    // not pass.
    EXPECT_EQ(check_password(sqlca(), "8001", row("select hykb_mm from hykb")), PasswordCheck::wrong);

    given("update hykb set hykb_mm = null");
    EXPECT_EQ(check_password(sqlca(), "8001", ""), PasswordCheck::none_stored);
}

TEST_F(Register, ASaveCanGoOnToTheFirstCounts) {
    open("w_hygl_kk");
    enter_new_card("8001");
    expect_question(offer_of_counts, Answer::yes);
    press_tool("保存");
    switch_to("w_hygl_cz");
    EXPECT_EQ(form().shown("hykb_kh"), "8001");
}

TEST_F(Register, AfterARechargeTheFormShowsWhatWasCredited) {
    open_register_on_a_used_card();
    given("insert into staff (code, name) values ('002', '李四')");
    // Left unsaved on purpose: the recharge has to store this remark along with the new amounts.
    form().type("bz", "充值");
    expect_dialog("w_repair_check_jsd_fukuan_hycz", [&] {
        // The names refer into the window's parameter, so they are good only while this dialog is
        // open.
        const auto& [owner, card, amount, plate, state, customer] =
            *window().parameter().get_if<host::st_fk>();
        EXPECT_EQ(owner + card + plate + customer + amount.str(), "张三8001京A12345C10.00");
        form().fill("ysje", "500");
        // 400 is paid for a credit of 500. The card gains the 500: 300 + 500 = 800 in total, and
        // 200.50 + 500 = 700.50 in balance.
        form().fill("bcsk", "400");
        form().choose("业务员", "李四");
        expect_question("存盘成功!是否立即打印?", Answer::no);
        expect_message("保存成功!");
        click("确定");
    });
    press_tool("充金额");
    EXPECT_EQ(form().shown("czje") + " " + form().shown("kyye"), "800.00 700.50");
    EXPECT_EQ(row("select czje, kyye, bz from hykb"), "800|700.5|充值");
}

TEST_F(Register, TheLookUpSetsTheButtons) {
    open_register_on_a_used_card();
    EXPECT_TRUE(can_press_tool("充金额"));
    EXPECT_FALSE(can_press_tool("初始充次数"));
    for (const char* history : {"dw_2", "dw_3", "dw_4", "dw_5", "dw_6", "dw_7"}) {
        EXPECT_EQ(grid(history)->row_count(), 1) << history;
    }

    // A card in state 0 turns the two buttons round: first counts can be entered, a recharge
    // cannot.
    given("insert into hykb (hykb_kh, cp, hykb_zt) values ('8002', '京B', 0)");
    look_up("8002");
    EXPECT_FALSE(can_press_tool("充金额"));
    EXPECT_TRUE(can_press_tool("初始充次数"));

    press_tool("新增");
    EXPECT_FALSE(can_press_tool("充金额"));
    EXPECT_TRUE(form().can_enter("hykb_kh"));
    expect_dialog("w_hygl_find", [&] { click("取消"); });
    press_tool("查询单据");
    // Shown and filtered rows together make up the two stored cards, so the row begun by 新增 is
    // gone although the look-up was cancelled.
    EXPECT_EQ(form()->row_count() + form()->filtered_count(), 2);
    EXPECT_FALSE(form().can_enter("hykb_kh"));
}

TEST_F(Register, AfterACancelledLookUpTheFormStillShowsAndSavesItsCard) {
    open_register_on_a_used_card();
    expect_dialog("w_hygl_find", [&] { click("取消"); });
    press_tool("查询单据");
    // Down, as to the next field: the form has no other card to go to.
    form().click(1, "phone");
    press(Key::down);
    EXPECT_EQ(form().shown("hykb_kh"), "8001");
    // The keys go to whatever has the focus, so a move to another card would put this number
    // there.
    type_keys("13900001111");
    save();
    EXPECT_EQ(rows("select hykb_kh, phone from hykb"), Rows{"8001|13900001111"});
}

TEST_F(Register, TheLookUpListsTheCardsInTheOrderOfTheirIssueAfterOneWasChanged) {
    for (const char* card : {"8001", "8002", "8003", "8004", "8005"}) {
        given("insert into hykb (hykb_kh, hykflb_bm, cz, cp, customer_id, hykb_zt) values ('" +
              std::string{card} + "', '金卡', '张三', '京A12345', 'C1', 1)");
    }
    open("w_hygl_kk");
    look_up("8003");
    // The changed card is the middle one of five, so a shift to either end of the list would show.
    form().choose("hykflb_bm", "月卡");
    save();
    ASSERT_EQ(row("select hykflb_bm from hykb where hykb_kh = '8003'"), "月卡");
    expect_dialog("w_hygl_find", [&] {
        EXPECT_EQ(grid("dw_1").column("hykb_kh"), (Rows{"8001", "8002", "8003", "8004", "8005"}));
        click("取消");
    });
    press_tool("查询单据");
}

TEST_F(Register, AFailedVoidOrDeletionLeavesTheCardOnScreen) {
    open_register_on_a_used_card();
    const Snapshot before = snapshot();

    fail_commit();
    expect_question("确定要作废8001这张卡?", Answer::yes);
    expect_refusal("停用", commit_failed);
    // The state on the form goes back as well, and with it the recharge button, which a voided
    // card does not have.
    EXPECT_EQ(form().shown("hykb_zt"), "可用");
    EXPECT_TRUE(can_press_tool("充金额"));

    fail_commit();
    expect_question("确定删除数据？", Answer::yes);
    expect_refusal("删除", Text{"数据删除失败"} + failure_text);
    // Declining must end without any message, and the card stays as it does after a failure.
    expect_question("确定删除数据？", Answer::no);
    press_tool("删除");
    EXPECT_EQ(form().shown("hykb_kh"), "8001");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Register, PrintsTheSheetAndTheRechargeReceipt) {
    open_register_on_a_used_card();
    expect_dialog("win_report_choose_ckdj", [&] {
        EXPECT_EQ(grid("dw_preview")->item(1, "kyye").decimal(), 200.50_dec);
        EXPECT_EQ(grid("dw_preview")->child("count_lines")->row_count(), 1);
        click("关闭");
    });
    press_tool("打印");

    // Alike in card and amount and different only in date, so the second row proves that both are
    // listed, the later one last.
    given(R"(insert into KWT_qxqp_repair_jiesuan_main (yw_code, ysje, yw_date)
             values ('8001', 50, '2024-01-02'), ('8001', 50, '2024-02-03'))");
    expect_dialog("win_report_choose_ckdj", [&] {
        EXPECT_EQ(grid("dw_preview")->row_count(), 2);
        EXPECT_EQ(grid("dw_preview")->item(2, "compute_0007").date(), Date(2024, 2, 3));
        click("关闭");
    });
    trigger("ue_prior");
}

}  // namespace
}  // namespace cardhall
