/*
 * Settles statements in the payment window with a member card and checks the card's balance, its
 * payment records, the ledger and the receipts written. The fixture gives card K1 a balance of
 * 300; owes adds a statement, and the steps inside work_in fill its row and try to save. Refusals
 * are provoked one after another until collect or 保存 goes through, and the stored rows are
 * compared after the window has closed. Failures staged on the card's update show that a refusal
 * comes before any charge. One test instead inspects the drawn pixels of the card layout.
 */
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <map>

#include "cardhall/shared/password.h"
#include "platform/widgets/peer.h"
#include "tests/cardhall/card_settlement/statement_desk.h"

namespace cardhall {
namespace {

constexpr const char* unknown_card = "该会员卡不存在，请输入正确的会员卡号";
constexpr const char* wrong_password = "该会员卡密码不正确，请输入正确的会员卡密码";
constexpr const char* balance_too_low = "该会员卡支付金额不能大于会员卡余额。";

class CardPayment : public StatementDesk {
protected:
    // The amount spent starts as null, so the first charge also has to turn it into a number.
    CardPayment() {
        given("insert into hykb (hykb_kh, cp, kyye, xfje, hykb_mm) values ('K1', '京K1', 300, null, '" +
              stored_password("123").str() + "')");
    }

    // The method comes first, because the card's fields are not shown until it is chosen. The
    // amount comes last, as tests replace it or the card number afterwards.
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
    // 500 owed, 200 already received and 50 discounted leave 250 open.
    owes("500, 200, 50");
    work_in(card_window, [&] {
        EXPECT_FALSE(lines().is_shown("cardno"));
        lines().choose("rzfangshi", "会员卡消费");
        EXPECT_FALSE(lines().can_enter("bcsk"));
        EXPECT_TRUE(lines().is_shown("b_readcard"));
        expect_refusal("会员卡号不能为空，请输入正确的会员卡号");
        // Entering the number looks the card up at once and tells that K9 is unknown. The save
        // still asks for the password and the clerk before it refuses the card itself.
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
        // The balance and plate come from the card just entered, and the amount received is the
        // sum 260 + 50 = 310.
        EXPECT_EQ(lines().held({"cardye", "cp", "bcsk"}), "300|京K1|310");
        // 310 is also more than the 250 still open, but the password is checked first.
        expect_refusal(wrong_password);
        lines().type("cardpsd", "123");
        EXPECT_THAT(lines().shown("cardpsd"), testing::Not(testing::HasSubstr("123")));
        expect_refusal(overpaid);

        // 200 + 50 = 250, exactly what is open.
        lines().fill("cardje", "200");
        // This save fails partway. The card must not keep a charge from it, or the next save would
        // take the 200 twice.
        fail_statement_containing("insert into KWT_qxqp_repair_ysjsd_detail");
        expect_refusal(Text{"数据保存失败"} + failure_text);
        expect_question(print_question, Answer::yes);
        // Answering yes to printing opens the card window, which has to be closed before the save
        // can finish.
        expect_dialog("w_hygl_fk", [&] { close_window(); });
        click("保存");
        EXPECT_TRUE(can_use("打印卡"));
    });
    // 300 - 200 = 100 left, and the null spent amount counted as 0.
    EXPECT_EQ(card(), "100|200");
    EXPECT_EQ(records(), Rows{"200|W1|OP|会员卡消费单"});
    EXPECT_EQ(ledger(), Rows{"500|450|50|0|已付清"});
    EXPECT_EQ(order(), "已入账已付清|完工已结算");
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|250|1|OP"});
}

/// The longest vertical run of pixels of that colour: its column, its first row and its length.
struct PixelRun {
    int x = 0, top = 0, length = 0;
};

PixelRun longest_run(const QImage& image, QRgb colour) {
    PixelRun longest;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0, length = 0; y < image.height(); ++y) {
            length = image.pixel(x, y) == colour ? length + 1 : 0;
            // The run ends at y, so rows 4 to 6 give 6 - 3 + 1 = 4 as the top. Only a longer run
            // replaces the one found, so the leftmost wins a tie; without a match the length stays
            // 0.
            if (length > longest.length) longest = {x, y - length + 1, length};
        }
    }
    return longest;
}

// The card layout's divider parts the payment from the card. The operator sees nothing but the background
// within a few pixels of it on either side: no field's frame, and no caption, which ends on a full-width "："
// and is aligned to the right.
TEST_F(CardPayment, TheDividerOfTheCardLayoutStandsClearOfWhatIsBesideIt) {
    constexpr int clearance = 3;
    owes("500, 200, 50");
    work_in(card_window, [&] {
        lines().choose("rzfangshi", "会员卡消费");
        const QImage shown = widget_of(*lines().operator->()).grab().toImage();
        const PixelRun divider = longest_run(shown, qRgb(200, 204, 210));
        // From 业务员 at the foot of the card's column to 卡车牌 some lines above.
        ASSERT_GT(divider.length, 100);
        std::map<QRgb, int> beside;
        // Counts the colours in the three columns on each side, over the divider's height and not
        // beyond its ends.
        for (int y = divider.top; y < divider.top + divider.length; ++y) {
            for (int d = 1; d <= clearance; ++d) {
                ++beside[shown.pixel(divider.x - d, y)];
                ++beside[shown.pixel(divider.x + d, y)];
            }
        }
        // The commonest colour is taken as the background, so the test needs no fixed value for
        // it. Even a single pixel of another colour then fails.
        const QRgb background =
            std::ranges::max_element(beside, {}, &std::pair<const QRgb, int>::second)->first;
        for (const auto& [colour, count] : beside) {
            EXPECT_EQ(colour, background) << count << " pixels of #" << std::hex << colour << " within "
                                          << clearance << " pixels of the divider";
        }
    });
}

TEST_F(CardPayment, EveryRowIsChargedAndTogetherTheyCannotOverdraw) {
    owes("200, 0, 0");
    owes("200, 0, 0");
    work_in(card_window, [&] {
        pay_by_card(1, "200");
        // Each amount fits the balance of 300 by itself, but 200 + 150 = 350 does not.
        pay_by_card(2, "150");
        expect_refusal(balance_too_low);
        lines().fill(2, "cardje", "100");
        collect();
    });
    // 200 + 100 uses up the 300 exactly, which is allowed.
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
        // Row 2 brings 10 by another method, so the receipt is for 90 while the card is charged
        // just the 80 of row 1.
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
        // Removed after the right password was typed, so the save has to check against what is
        // stored now.
        given("update hykb set hykb_mm = null");
        expect_refusal(wrong_password);
        // A password stored plain still passes, which lets the save reach the balance. A null
        // balance covers nothing: 80 is refused and 0 goes through.
        given("update hykb set hykb_mm = '123', kyye = null");
        expect_refusal(balance_too_low);
        lines().fill("cardje", "0");
        collect();
    });
    // A charge of 0 is recorded like any other.
    EXPECT_EQ(records(), Rows{"0|W1|OP|会员卡消费单"});
}

TEST_F(CardPayment, OnlyAUsableAmountCardPaysAndNeverMoreThanItsRowReceives) {
    owes("500, 200, 50");
    // The first three cases change the card and the last three the amounts. In the last, 200 by
    // card and -50 otherwise come to 150 received, less than the card would be charged.
    const struct {
        const char* card;
        const char* amount;
        const char* other;
        const char* discount;
        const char* refusal;
    } cases[] = {
        {"hykb_zt = 0", "100", "", "", "该会员卡已停用，不能付款"},
        {"hykb_jsrq = '2024-01-15 23:59'", "100", "", "", "会员卡有效期已过"},
        {"klx = 0", "100", "", "", "该会员卡是次卡，不能付款"},
        {"", "-10", "60", "", "扣卡额不能小于零。"},
        {"", "200", "", "100", "扣卡额不能大于本次收款金额。"},
        {"", "200", "-50", "", "扣卡额不能大于本次收款金额。"},
    };
    const std::string card_before = card();
    const Rows ledger_before = ledger();
    work_in(card_window, [&] {
        for (const auto& [card_change, amount, other, discount, refusal] : cases) {
            SCOPED_TRACE(refusal);
            // Puts the card back in order before adding the case's one change, so that no earlier
            // case can cause the refusal.
            given(std::string{"update hykb set hykb_zt = 1, klx = 1, hykb_jsrq = null"} +
                  (*card_change ? std::string{", "} + card_change : ""));
            // Takes back the discount of the case before, which would otherwise lower what this
            // row receives.
            lines().fill("yhje", "");
            pay_by_card(1, amount);
            lines().fill("otherje", other);
            if (*discount) lines().fill("yhje", discount);
            // Were the card charged before the refusal, this failure would be told instead.
            fail_statement_containing("update hykb");
            expect_refusal(refusal);
            // The staged failure is still unused, so the card's update was not attempted.
            EXPECT_FALSE(failure_happened());
        }
        // The server's clock decides, and a card is good through its last day.
        given("update hykb set hykb_zt = 1, klx = 1, hykb_jsrq = '2024-01-17'");
        lines().fill("otherje", "");
        lines().fill("cardje", "250");
        EXPECT_EQ(lines().held({"bcsk"}), "250");
        // The first clock is this desk's and still lies before the last day. The second is the
        // server's, one minute past it, and the payment is refused.
        set_clocks(DateTime{{2024, 1, 16}, {10, 0}}, DateTime{{2024, 1, 18}, {0, 0}});
        expect_refusal("会员卡有效期已过");
        // The other way round: the desk is a day late, but the server is in the last minute of the
        // 17th, so the card pays.
        set_clocks(DateTime{{2024, 1, 18}, {10, 0}}, DateTime{{2024, 1, 17}, {23, 59}});
        collect();
    });
    // The figures from before the refusals, against which the single charge of 250 below can be
    // read: 300 - 250 = 50.
    EXPECT_EQ(card_before, "300|NULL");
    EXPECT_EQ(ledger_before, Rows{"500|200|50|0|挂账"});
    EXPECT_EQ(card(), "50|250");
    EXPECT_EQ(records(), Rows{"250|W1|OP|会员卡消费单"});
    EXPECT_EQ(ledger(), Rows{"500|450|50|0|已付清"});
}

TEST_F(CardPayment, EveryCardIsCheckedBeforeTheFirstIsCharged) {
    given("insert into hykb (hykb_kh, kyye, hykb_mm, hykb_zt) values ('K2', 300, '" +
          stored_password("123").str() + "', 0)");
    owes("200, 0, 0");
    owes("200, 0, 0");
    const Rows cards_before = rows("select hykb_kh, kyye, xfje from hykb order by hykb_kh");
    work_in(card_window, [&] {
        pay_by_card(1, "100");
        pay_by_card(2, "100");
        // Row 1 stays a good payment by K1, while row 2 now names the disabled K2, which has the
        // same password and balance.
        lines().fill(2, "cardno", "K2");
        // Were row 1 charged before row 2 is checked, this failure would strike and be told
        // instead.
        fail_statement_containing("update hykb");
        expect_refusal("该会员卡已停用，不能付款");
        EXPECT_FALSE(failure_happened());
    });
    EXPECT_EQ(rows("select hykb_kh, kyye, xfje from hykb order by hykb_kh"), cards_before);
    EXPECT_EQ(records(), Rows{});
    EXPECT_EQ(ledger(), (Rows{"200|0|0|0|挂账", "200|0|0|0|挂账"}));
    EXPECT_EQ(heads(), Rows{});
}

/// A way of storing the statement, "保存" or an event that the host raises, and what it says when it fails
/// and when it is done.
struct StatementSave {
    const char* event;
    const char* failure;
    const char* done;
};

class AFailedCardLookUp : public CardPayment, public testing::WithParamInterface<StatementSave> {
protected:
    // A piece of the statement that reads a card's balance and plate, by which the tests make just
    // that read fail.
    static constexpr const char* card_look_up = "isnull(kyye, 0), cp from hykb";
};

TEST_P(AFailedCardLookUp, IsReadAgainBySaveAndTheRowStoresTheCardsPlate) {
    const auto [event, failure, done] = GetParam();
    owes("500, 200, 50");
    work_in(card_window, [&] {
        lines().choose("rzfangshi", "会员卡消费");
        // Staged before the number is filled in, because filling it starts the read.
        fail_statement_containing(card_look_up);
        expect_message(failed_read);
        lines().fill("cardno", "K1");
        EXPECT_EQ(lines().held({"cp"}), "");
        lines().fill("cardpsd", "123");
        lines().choose("业务员", "小王");
        lines().fill("cardje", "200");

        // The save reads the card again, since the first read failed, and has to stop when this
        // one fails too instead of storing a row without a plate.
        fail_statement_containing(card_look_up);
        expect_refusal(failure, event);
        EXPECT_EQ(lines().held({"cp"}), "");
        // An empty event stands for the button, whose messages collect() deals with. The two
        // events have their own message on success.
        if (*event) {
            expect_message(done);
            trigger(event);
        } else {
            collect();
        }
        // The plate was not entered again, so it comes from the read that the successful save
        // made.
        EXPECT_EQ(lines().held({"cp"}), "京K1");
    });
    EXPECT_EQ(rows("select cp, bcsk from KWT_qxqp_repair_ysjsd_detail"), Rows{"京K1|200"});
}

// The last argument names the tests by event. A test name cannot be empty, so the button's case is
// called cb_1.
INSTANTIATE_TEST_SUITE_P(, AFailedCardLookUp,
                         testing::Values(StatementSave{"", "数据保存失败the test made this fail", ""},
                                         StatementSave{"ue_save", "请检查输入是否正确!", "存盘成功!"},
                                         StatementSave{"ue_saveall", "数据保存失败the test made this fail",
                                                       "数据保存成功"}),
                         [](const auto& info) { return *info.param.event ? info.param.event : "cb_1"; });

}  // namespace
}  // namespace cardhall
