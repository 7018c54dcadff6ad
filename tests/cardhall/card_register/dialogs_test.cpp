/*
 * Drives four dialogs of the card register through their controls and checks what each answers on
 * closing and what the database holds afterwards. The work done while a dialog is open goes to
 * open_dialog as a lambda, and the answer can be read once that call returns. A message has to be
 * announced with expect_message before the click that raises it. Where a dialog is refused,
 * cancelled or fails, a snapshot taken beforehand shows that nothing was stored.
 */
#include "tests/cardhall/card_register/card_desk.h"

namespace cardhall {
namespace {

using Dialogs = CardDesk;

TEST_F(Dialogs, TheLookUpMatchesFragmentsAndAnswersTheDoubleClickedCard) {
    given(R"(insert into hykb (hykb_kh, cp, hykb_zt)
             values ('8001', '京A1', 1), ('1802', '京B2', 0), ('7003', '京B3', 1), ('8004', null, 1))");
    const Any answer = open_dialog("w_hygl_find", "s", [&] {
        const auto search = [&](const Text& card, const Text& plate) {
            type("sle_1", card);
            type("sle_2", plate);
            click("查询");
            return grid("dw_1").column("hykb_kh");
        };
        EXPECT_EQ(grid("dw_1")->row_count(), 3);
        // Blanks around the fragment do not count, and 80 is found inside 1802 as well as at the
        // start of 8001. 8004 holds it too but has a null plate, so even an empty plate fragment
        // leaves it out.
        EXPECT_THAT(search(" 80 ", ""), testing::UnorderedElementsAre("8001", "1802"));
        // The quote is searched for as plain text; were it to end the literal, the condition would
        // list the cards.
        EXPECT_EQ(search("' or 1=1 --", ""), Rows{});
        step("a double click on nothing", [&] { grid("dw_1")->doubleclicked(0, ""); });
        // The underscore stands for one character, as in LIKE, so 8_2 finds the 802 in 1802.
        EXPECT_EQ(search("8_2", "B"), Rows{"1802"});
        grid("dw_1").double_click(1, "cp");
    });
    EXPECT_EQ(answer.text(), "1802");
}

TEST_F(Dialogs, ANewNumberMustBeGivenAndFree) {
    given_a_used_card();
    const Snapshot before = snapshot();
    const Any answer = open_dialog("w_hygl_hkh", "8001", [&] {
        expect_message("请输入新卡号！");
        click("确定");
        EXPECT_EQ(focus(), "sle_2");
        type("sle_2", "8001");
        expect_message("新会员卡号8001已存在，请重新输入！");
        click("确定");
        click("取消");
    });
    EXPECT_EQ(answer.text(), "8001");
    // Closing the window answers with an empty text, whereas 取消 above hands back the old number.
    EXPECT_EQ(open_dialog("w_hygl_hkh", "8001", [&] { close_window(); }).text(), "");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Dialogs, AFailedCreditClosesWithZeroAndStoresNothing) {
    const Snapshot before = snapshot();
    const Any answer = open_dialog("w_hygl_jf", "8001", [&] {
        expect_message("没有数据不用保存");
        click("保存");
        click("新增");
        grid("dw_1").type(1, "hykxfjfjlb_jf", "10");
        fail_statement_containing("update hykjfb");
        expect_message(save_failed);
        click("保存");
    });
    EXPECT_EQ(answer.text(), "0");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Dialogs, ARedemptionTakesTheTypedPointsEvenBelowZero) {
    given_a_used_card();
    open("w_hygl_jp", "8001");
    click("新增");
    // The used card already has a redemption in row 1, so the new one is row 2.
    grid("dw_1").choose(2, "hykjpdhjlb_jpxm", "玻璃水");
    EXPECT_EQ(grid("dw_1").shown(2, "hykjpdhjlb_dhjf"), "50");
    grid("dw_1").type(2, "hykjpdhjlb_dhjf", "90");
    expect_message("存盘成功!");
    click("保存");
    EXPECT_FALSE(is_open("w_hygl_jp"));
    // The third figure is the first less the second: 130 - 140 = -10.
    EXPECT_EQ(row("select * from hykjfb"), "8001|00001|130|140|-10|-10");
}

}  // namespace
}  // namespace cardhall
