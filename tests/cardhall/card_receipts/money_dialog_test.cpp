/*
 * Drives the dialog that recharges a card with money and checks what one confirmation stores
 * together: account, card, recharge record and receipt, all or none. Tests give `recharge` their
 * steps and get back the window's text, which is the amount received, or empty when nothing was
 * stored. The seeded account closes at 50 and the card holds 50, and the expected totals build on
 * these; for a plate without an account the customer's old debt of 30 is the opening balance.
 */
#include "tests/cardhall/card_receipts/receipt_desk.h"

namespace cardhall {
namespace {

constexpr const char* offer_to_print = "存盘成功!是否立即打印?";

class MoneyReceipt : public ReceiptDesk {
protected:
    Text recharge(const Steps& steps) {
        return open_dialog("w_repair_check_jsd_fukuan_hycz", hand_over_, steps).text();
    }

    void enter(const Text& amount, const Text& discount, const Text& received) {
        form().choose("业务员", "李四");
        // The received amount goes last, since a change to `ysje` sets it to 0 and a change to
        // `by_3` sets it to the whole payable amount.
        form().fill("ysje", amount);
        form().fill("by_3", discount);
        form().type("bcsk", received);
    }

    void confirm() {
        expect_question(offer_to_print, Answer::no);
        expect_message("保存成功!");
        click("确定");
    }

    void confirm_in_vain(const Text& told = save_failed) {
        expect_message(told);
        click("确定");
    }
};

TEST_F(MoneyReceipt, PostsToCardRecordLedgerAndAccount) {
    given_an_account();
    const Snapshot before = snapshot();
    const Text result = recharge([&] {
        EXPECT_EQ(form().shown("t_11"), "K1");
        type_keys("500");
        form().fill("by_3", "20");
        form().type("bcsk", "400");
        expect_message("请填写业务员!");
        click("确定");

        form().choose("业务员", "李四");
        form()->set_item(1, "rzfangshi", null);
        expect_message("未选择入帐方式,请重新选择!");
        click("确定");
        EXPECT_EQ(snapshot(), before);

        form().choose("rzfangshi", "微信");
        confirm();
    });
    EXPECT_EQ(to_decimal(result), 400);
    // The discount lowers what is owed and not what is loaded: 500 - 20 = 480 is payable, but both
    // sums of the card grow by the full 500.
    EXPECT_EQ(card(), "700|550");
    EXPECT_EQ(row("select hykb_kh, cz_id, czje, yhje, ysje, bcje, bcye, rzfs, czy, ywy, bz from hykczjlb"),
              "K1|K1|500|20|480|400|80|微信|张三|李四|会员卡充值");
    EXPECT_THAT(row("select cz_date from hykczjlb"), testing::StartsWith("2018-01-17 14:05:07"));
    EXPECT_EQ(ledger("yw_code, zt, by_1, by_2, kh, cp, khcode, bz"),
              "K1|hykcz|付讫|会员卡充值|王五|京A1|NULL|NULL");
    EXPECT_EQ(ledger("ysje, by_3, bcfse, bcsk, bcye, qc, qm"), "500|20|480|400|80|50|130");
    // The sums grow by 480, 400 and 80, and the old closing balance of 50 replaces the 7 in `qc`.
    EXPECT_EQ(accounts(), Rows{"780|650|130|130|50|9"});
}

TEST_F(MoneyReceipt, APlatesFirstRechargeOpensItsAccountWithWhatWasTyped) {
    recharge([&] {
        form().type("ysje", "100");
        EXPECT_EQ(amounts(), "100|0|100|130");
        form().fill("bcsk", "60");
        form().choose("业务员", "李四");
        confirm();
    });
    // Without an account the receipt gets a number of its own, which carries the clock's day 17
    // and time 14:05:07.123. It opens at the old debt of 30, so the new account closes at 30 + 100
    // - 60 = 70.
    EXPECT_EQ(ledger("yw_code, bz, zt, by_2, khcode, qc"),
              "hycz171405071230|会员卡:K1充金额|会员卡充金额|会员卡充金额|C1|30");
    EXPECT_EQ(accounts(), Rows{"100|60|40|70|30|100"});
    EXPECT_EQ(row("select cp, cz, czr from KWT_qxqp_CW_YS_list"), "京A1|王五|张三");
}

TEST_F(MoneyReceipt, AnOwnerWithoutANameGetsNoAccount) {
    hand_over_.khmc = "";
    recharge([&] {
        enter("100", "0", "100");
        confirm();
    });
    // Only the account is left out; the card still gains its 100.
    EXPECT_EQ(card(), "300|150");
    EXPECT_EQ(accounts(), Rows{});
}

TEST_F(MoneyReceipt, TheFractionIsWaivedByRoundingDown) {
    given_an_account();
    // Down means towards minus infinity: -12.30 becomes -13 with 0.7 waived, and the closing
    // balance is 50 - 13 = 37. A null amount makes all five columns null.
    const std::pair<Decimal, const char*> cases[] = {{100.50_dec, "0.5|100|100|150.5|150"},
                                                     {40000.25_dec, "0.25|40000|40000|40050.25|40050"},
                                                     {-12.30_dec, "0.7|-13|-13|37.7|37"},
                                                     {null, "NULL|NULL|NULL|NULL|NULL"}};
    for (const auto& each : cases) {
        hand_over_.zje = each.first;
        const Text result = recharge([&] {
            EXPECT_EQ(form().held({"by_3", "bcfse", "bcye", "qc", "qm"}), each.second);
            press(Key::escape);
        });
        EXPECT_EQ(result, "");
    }
    EXPECT_EQ(count("KWT_qxqp_repair_jiesuan_main"), 0);
}

TEST_F(MoneyReceipt, TheAmountsFollowEachKeystroke) {
    given_an_account();
    hand_over_.zje = 100;
    recharge([&] {
        // Each row goes on from the state the previous one left, so their order matters. A new
        // `ysje` keeps the discount and drops the received amount: 120 - 10 = 110, all of it open.
        // A new discount counts the rest as received: once it is emptied, 120 of 120.
        const std::array<const char*, 3> steps[] = {
            {"by_3", "10", "90|90|0|50"},  {"bcsk", "50", "90|50|40|90"},    {"bcsk", "", "90|NULL|90|140"},
            {"bcsk", "95", "90|95|-5|45"}, {"ysje", "120", "110|0|110|160"}, {"bz", "7", "110|0|110|160"},
            {"by_3", "", "120|120|0|50"},  {"ysje", "80", "80|0|80|130"},    {"ysje", "", "0|0|0|50"},
            {"by_3", "5", "-5|-5|0|50"}};
        for (const auto& [column, text, expected] : steps) {
            form().type(column, text);
            const std::string while_typing = form().held({"bcfse", "bcye", "qm"});
            press(Key::tab);
            // The totals are final while typing, and leaving the field must not move them again.
            EXPECT_EQ(form().held({"bcfse", "bcye", "qm"}), while_typing);
            EXPECT_EQ(amounts(), expected) << column << " " << text;
        }
        click("取消");
    });
}

TEST_F(MoneyReceipt, TextThatIsRefusedOrTakenBackIsNeverPosted) {
    given_an_account();
    recharge([&] {
        enter("500", "0", "500");
        form().type("ysje", "5oo");
        click("确定");
        EXPECT_NE(form().refusal(), "");
        EXPECT_EQ(card(), "200|50");

        form().type("ysje", "5");
        // Escape during an edit takes the text back and leaves the window open. `ysje` is 500
        // again, but the received amount that the edit had dropped stays 0, hence the 500 in
        // `bcye`.
        press(Key::escape);
        confirm();
    });
    EXPECT_EQ(row("select czje, ysje, bcye from hykczjlb"), "500|500|500");
}

TEST_F(MoneyReceipt, NullsCountAsNothingInTheTotals) {
    given_an_account();
    given(
        "update hykb set czje = null, kyye = null; "
        "update KWT_qxqp_CW_YS_list set bcfse = null, bcsk = null, bcye = null");
    const Text result = recharge([&] {
        enter("100", "", "");
        confirm();
    });
    EXPECT_TRUE(result.is_null());
    // Null sums start from 0 and the empty received amount adds 0, while the closing balance goes
    // from 50 to 150.
    EXPECT_EQ(accounts(), Rows{"100|0|100|150|50|9"});

    hand_over_.zje = null;
    recharge([&] {
        form().choose("业务员", "李四");
        confirm();
    });
    EXPECT_EQ(card(), "100|100");
    // A recharge with null amounts leaves the sums and the closing balance alone but sets `qc` to
    // null.
    EXPECT_EQ(accounts(), Rows{"100|0|100|150|NULL|9"});
}

TEST_F(MoneyReceipt, ANullClosingBalanceStaysNull) {
    given_an_account();
    given("update KWT_qxqp_CW_YS_list set qm = null");
    recharge([&] {
        enter("100", "0", "60");
        confirm();
    });
    EXPECT_EQ(ledger("qc, qm"), "NULL|NULL");
    // The unknown balance passes on to both ends of the receipt, while the plain sums still add
    // up: 250 + 60 = 310.
    EXPECT_EQ(accounts(), Rows{"400|310|90|NULL|NULL|9"});
}

TEST_F(MoneyReceipt, WhatAnotherDeskPostedMeanwhileIsKept) {
    given_an_account();
    recharge([&] {
        enter("500", "20", "400");
        // This lands between the dialog's opening and its confirmation, and the changed values
        // must be the base: 40 + 500 = 540 on the card and 75 + 80 = 155 on the account.
        given(
            "update hykb set kyye = kyye - 10; "
            "update KWT_qxqp_CW_YS_list set bcfse = bcfse + 25, bcye = bcye + 25, qm = qm + 25");
        confirm();
    });
    EXPECT_EQ(card(), "700|540");
    EXPECT_EQ(ledger("qc, qm"), "75|155");
    EXPECT_EQ(accounts(), Rows{"805|650|155|155|75|9"});
}

TEST_F(MoneyReceipt, AFailureAtAnyStatementStoresNothing) {
    const auto fails = [&](const Steps& arrange, const Text& told = save_failed) {
        const Snapshot before = snapshot();
        const Text result = recharge([&] {
            enter("500", "20", "400");
            arrange();
            confirm_in_vain(told);
        });
        EXPECT_EQ(result, "");
        EXPECT_EQ(snapshot(), before);
    };
    // Both passes count the same five writes, whether or not the plate has an account. Nothing is
    // stored in the first, so the account added for the second is the only one.
    for (const bool has_account : {false, true}) {
        if (has_account) given_an_account();
        fails([&] { fail_statement(1); });
        // Account, card, record, receipt and the commit.
        for (int write = 1; write <= 5; ++write)
            fails([&] { fail_write(write); }, write < 5 ? save_failed : commit_failed);
    }
    given("delete from hykb");
    // No failure is arranged here: the missing card alone must stop the recharge.
    fails([] {});
}

TEST_F(MoneyReceipt, AnAccountThatCouldNotBeReadIsNotOpenedAgain) {
    given_an_account();
    const Snapshot before = snapshot();
    fail_statement_containing("from KWT_qxqp_CW_YS_list");
    expect_message(failed_read);
    open("w_repair_check_jsd_fukuan_hycz", hand_over_);
    EXPECT_FALSE(is_open("w_repair_check_jsd_fukuan_hycz"))
        << "the receipt is not offered without its account";
    EXPECT_EQ(snapshot(), before);
}

// No account is given on purpose of the check: the receipt then has a number other than K1, so a
// mix-up of the two would show. With an account both would be K1.
TEST_F(MoneyReceipt, PrintsTheCardAndNotTheReceiptsNumber) {
    const auto expect_issuing_window = [&] {
        expect_dialog("w_hygl_fk", [&] {
            EXPECT_EQ(window().parameter().text(), "K1");
            close_window();
        });
    };
    const Text result = recharge([&] {
        expect_issuing_window();
        trigger("ue_printcard");

        enter("100", "0", "100");
        expect_question(offer_to_print, Answer::yes);
        expect_issuing_window();
        click("确定");
    });
    EXPECT_EQ(to_decimal(result), 100);

    hand_over_.yw_code = "";
    recharge([&] {
        expect_message("请先选择一个会员卡号");
        trigger("ue_printcard");
        click("取消");
    });
}

}  // namespace
}  // namespace cardhall
