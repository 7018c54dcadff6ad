#include "cardhall/shared/password.h"
#include "tests/cardhall/card_settlement/statement_desk.h"

namespace cardhall {
namespace {

constexpr const char* unknown_card = "该会员卡不存在，请输入正确的会员卡号";
constexpr const char* wrong_password = "该会员卡密码不正确，请输入正确的会员卡密码";
constexpr const char* balance_too_low = "该会员卡支付金额不能大于会员卡余额。";

class CardPayment : public StatementDesk {
protected:
    CardPayment() {
        given("insert into hykb (hykb_kh, cp, kyye, xfje, hykb_mm) values ('K1', '京K1', 300, null, '" +
              stored_password("123").str() + "')");
    }

    void pay_by_card(int row, const Text& amount) {
        lines().choose(row, "rzfangshi", "会员卡消费");
        lines().fill(row, "cardno", "K1");
        lines().fill(row, "cardpsd", "123");
        lines().choose(row, "业务员", "小王");
        lines().fill(row, "cardje", amount);
    }

    std::string card() { return row("select kyye, xfje from hykb"); }
    Rows records() { return rows("select xfje, xf_code, czr, djlb from hykxfjlb order by id"); }
};

TEST_F(CardPayment, IsCheckedFieldByFieldAndChargedOnce) {
    owes("500, 200, 50");
    work_in(card_window, [&] {
        EXPECT_FALSE(lines().is_shown("cardno"));
        lines().choose("rzfangshi", "会员卡消费");
        EXPECT_FALSE(lines().can_enter("bcsk"));
        EXPECT_TRUE(lines().is_shown("b_readcard"));
        expect_refusal("会员卡号不能为空，请输入正确的会员卡号");
        expect_message(unknown_card);
        lines().fill("cardno", "K9");
        expect_refusal("该会员卡密码不能为空，请输入正确的会员密码");
        lines().fill("cardpsd", "321");
        EXPECT_EQ(lines().shown("cardpsd"), "*********");
        expect_refusal("业务员不能为空，请输入正确的业务员");
        lines().choose("业务员", "小王");
        expect_refusal(unknown_card);

        lines().fill("cardno", "K1");
        lines().fill("cardje", "260");
        lines().fill("otherje", "50");
        EXPECT_EQ(lines().held({"cardye", "cp", "bcsk"}), "300|京K1|310");
        expect_refusal(wrong_password);
        lines().type("cardpsd", "123");
        EXPECT_THAT(lines().shown("cardpsd"), testing::Not(testing::HasSubstr("123")));
        expect_refusal(overpaid);

        lines().fill("cardje", "200");
        fail_statement_containing("insert into KWT_qxqp_repair_ysjsd_detail");
        expect_refusal(Text{"数据保存失败"} + failure_text);
        expect_question(print_question, Answer::yes);
        expect_dialog("w_hygl_fk", [&] { close_window(); });
        click("保存");
        EXPECT_TRUE(can_use("打印卡"));
    });
    EXPECT_EQ(card(), "100|200");
    EXPECT_EQ(records(), Rows{"200|W1|OP|会员卡消费单"});
    EXPECT_EQ(ledger(), Rows{"500|450|50|0|已付清"});
    EXPECT_EQ(order(), "已入账已付清|完工已结算");
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|250|1|OP"});
}

TEST_F(CardPayment, EveryRowIsChargedAndTogetherTheyCannotOverdraw) {
    owes("200, 0, 0");
    owes("200, 0, 0");
    work_in(card_window, [&] {
        pay_by_card(1, "200");
        pay_by_card(2, "150");
        expect_refusal(balance_too_low);
        lines().fill(2, "cardje", "100");
        collect();
    });
    EXPECT_EQ(card(), "0|300");
    EXPECT_EQ(records(), (Rows{"200|W1|OP|会员卡消费单", "100|W1|OP|会员卡消费单"}));
}

TEST_F(CardPayment, ACardRowIsChargedEvenWhenTheLastMethodChosenIsAnother) {
    owes("200, 0, 0");
    owes("200, 0, 0");
    work_in(card_window, [&] {
        pay_by_card(1, "80");
        lines().choose(2, "rzfangshi", "微信");
        EXPECT_FALSE(lines().is_shown(2, "cardno"));
        lines().fill(2, "bcsk", "10");
        collect();
    });
    EXPECT_EQ(card(), "220|80");
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|90|1|OP"});
}

TEST_F(CardPayment, GoesByTheCardAsItIsWhenSaving) {
    owes("200, 0, 0");
    work_in(card_window, [&] {
        pay_by_card(1, "80");
        given("update hykb set hykb_mm = null");
        expect_refusal(wrong_password);
        given("update hykb set hykb_mm = '123', kyye = null");
        expect_refusal(balance_too_low);
        lines().fill("cardje", "0");
        collect();
    });
    EXPECT_EQ(records(), Rows{"0|W1|OP|会员卡消费单"});
}

}  // namespace
}  // namespace cardhall
