/*
 * Follows a single card through the register window in one long test, checking tables, form and
 * dialogs as it goes. The stages share the open window and the database, so their order is fixed:
 * the points moved for 8001 reappear in the number change, and the balance set there and the new
 * number 9001 are what issuing, voiding and deleting work with.
 */
#include "cardhall/shared/password.h"
#include "host/simulated_card_printer.h"
#include "tests/cardhall/card_register/card_desk.h"

namespace cardhall {
namespace {

/// One card from its opening to its deletion.
class CardLife : public CardDesk {
protected:
    void open_the_card() {
        enter_new_card("8001");
        expect_message("该会员卡8001数据库不存在，请先保存后在初始化充值！");
        press_tool("充金额");

        save();
        EXPECT_EQ(row("select hykb_ksrq, kykb_fkrq, hykb_jsrq, kykb_zk, hykb_zt, klx, kyye, czje from hykb"),
                  "2024-03-01 09:30:00|2024-03-01 09:30:00|2025-03-01|0.9|1|1|0|0");
        // The customer's `mobile` goes to the card's `phone`, and the customer's `phone` to
        // `telphone`.
        EXPECT_EQ(row("select cz, cp, phone, telphone, customer_id, hykb_czyxm from hykb"),
                  "张三|京A12345|1380000|010-5550|C1|张三");
        EXPECT_THAT(row("select hykb_mm from hykb"), testing::Not(testing::HasSubstr("123456")));
        EXPECT_EQ(row("select * from hykjfb"), "8001|00001|0|0|0|0");

        EXPECT_FALSE(form().can_enter("hykb_kh"));
        form().type("bz", "常客");
        save();
        EXPECT_EQ(row("select bz from hykb"), "常客");
        // Saving again with only the remark changed must leave the stored password as it was, or
        // the one first entered would no longer match.
        EXPECT_EQ(check_password(sqlca(), "8001", "123456"), PasswordCheck::right);

        press_tool("新增");
        // The message comes while the number is being filled in, before any save, and the field is
        // emptied.
        expect_message("该会员卡8001已存在，请重新输入！");
        form().fill("hykb_kh", "8001");
        EXPECT_EQ(form().shown("hykb_kh"), "");
    }

    void move_points() {
        // The refused number left a blank form, so the card has to be loaded again.
        look_up("8001");
        expect_dialog("w_hygl_jf", [&] {
            click("新增");
            grid("dw_1").choose(1, "hykxfjfjlb_jfxm", "开卡");
            expect_message("存盘成功!");
            click("保存");
        });
        press_tool("积分");
        expect_dialog("w_hygl_jf", [&] {
            click("新增");
            // Row 1 is the entry from the first visit, so the new one is row 2. Making row 1
            // current again before saving must not change what is stored: 100 + 30 = 130, each
            // entry once.
            grid("dw_1").choose(2, "hykxfjfjlb_jfxm", "保养");
            grid("dw_1").click(1, "hykxfjfjlb_bz");
            expect_message("存盘成功!");
            click("保存");
        });
        press_tool("积分");
        EXPECT_EQ(grid("dw_8").shown("hykjfb_zjf"), "130.00");

        press_tool("奖品");
        // The prize window is not run as a dialog, so the test goes to it and back by name. Its 50
        // points leave 130 - 50 = 80.
        switch_to("w_hygl_jp");
        click("新增");
        grid("dw_1").choose(1, "hykjpdhjlb_jpxm", "玻璃水");
        expect_message("存盘成功!");
        click("保存");
        switch_to("w_hygl_kk");

        EXPECT_EQ(row("select * from hykjfb"), "8001|00001|130|50|80|80");
        EXPECT_EQ(rows("select HYKXFJFJLB_DATE, HYKXFJFJLB_BM, HYKXFJFJLB_JF from HYKXFJFJLB order by id"),
                  (Rows{"2024-03-01|J1|100", "2024-03-01|J2|30"}));
        EXPECT_EQ(count("HYKJPDHJLB"), 1);
    }

    void change_the_number() {
        // The inserted rows give the number change something to move in both tables, one of which
        // is made to fail below. The balance is changed behind the open form, which can show
        // 200.50 only after reading the card again.
        given(R"(update hykb set kyye = 200.50;
                 insert into hykxmhz (hykb_kh, xmmc, sycs) values ('8001', '洗车', 7);
                 insert into hykxmmx (hykb_kh, xmmc, sycs) values ('8001', '洗车', 7))");
        const Snapshot before = snapshot();
        expect_dialog("w_hygl_hkh", [&] {
            type("sle_2", "9001");
            fail_statement_containing("update hykxmmx");
            expect_message(save_failed);
            click("确定");
            // Whatever the failed try had already renamed must be back under 8001 before the
            // second one.
            EXPECT_EQ(snapshot(), before);

            expect_message("卡号修改成功！");
            click("确定");
        });
        press_tool("换卡");
        EXPECT_EQ(row("select hk_date, newkh, oldkh, oldjf, oldje, czr, bz from hykhkjl"),
                  "2024-03-01 09:30:00|9001|8001|80|200.5|张三| 会员换卡");
        EXPECT_EQ(tables_naming("8001"), Rows{"hykhkjl"});
        EXPECT_EQ(form().shown("kyye"), "200.50");
    }

    void issue_the_card() {
        expect_dialog("w_hygl_fk", [&] {
            EXPECT_EQ(text_of("mle_1"),
                      "卡号：9001      车牌：京A12345\r\n"
                      "姓名：张三      卡类别：金卡\r\n"
                      "开卡日期：2024-03-01\r\n"
                      "卡有效期：2025-03-01\r\n"
                      "消费消费：0.00       卡内余额：200.50\r\n"
                      "已用积分：50       剩余积分：80\r\n"
                      "-----------------------------------------\r\n"
                      "2024年可享受服务：\r\n"
                      "洗车          7次\r\n"
                      "          0次\r\n"
                      "          0次");
            // The printer's whole log is compared, so there must be one opening, one print and one
            // closing in this order and no further call.
            EXPECT_EQ(window().call("printdatasetting", {25, 5, 1, "卡A"}).text(), "1");
            EXPECT_EQ(host::card_printer().calls,
                      (Rows{"commopen(100, 0)", "printbufferclear(7, 15)",
                            R"(printcharacterdatasetting(7, 1, 25, 5, "卡A", 3, 15))", "commclose(7)"}));
            click("退出");
        });
        press_tool("发卡");
    }

    void void_and_delete() {
        expect_question("确定要作废9001这张卡?", Answer::yes);
        press_tool("停用");
        EXPECT_EQ(row("select hykb_zt from hykb"), "0");
        EXPECT_EQ(form().shown("hykb_zt"), "作废");
        const Text color = form()->describe("hykb_zt.color");
        // `describe` gives a quoted text made of a default, a tab and the expression. Dropping the
        // closing quote and everything up to the tab leaves the expression, which is then
        // evaluated for row 1 and must give red for a void card.
        const Text rule = mid(left(color, len(color) - 1), pos(color, "\t") + 1);
        EXPECT_EQ(form()->evaluate(form()->compile(rule.str()).value(), 1).whole(), rgb(255, 0, 0));
        for (const char* tool : {"初始充次数", "充金额", "积分", "奖品", "换卡"}) {
            EXPECT_FALSE(can_press_tool(tool)) << tool;
        }

        expect_question("确定删除数据？", Answer::yes);
        expect_message("数据删除成功");
        press_tool("删除");
        // Deletion removes the card itself but keeps three histories under its number: number
        // changes, prizes and points.
        EXPECT_EQ(tables_naming("9001"), (Rows{"hykhkjl", "hykjpdhjlb", "hykxfjfjlb"}));
        EXPECT_EQ(count("HYKXFJFJLB"), 2);
        EXPECT_EQ(form().shown("hykb_kh"), "");
    }
};

TEST_F(CardLife, FromOpeningToDeletion) {
    open("w_hygl_kk");
    open_the_card();
    move_points();
    change_the_number();
    issue_the_card();
    void_and_delete();
}

}  // namespace
}  // namespace cardhall
