/*
 * Drives the receipt dialog `w_repair_check_fukuan_hycz` from its opening to its return value and
 * checks the outcome in the database. Tests hand their steps to `collect`, which returns the
 * window's text: 1 when the receipt is settled exactly, 0 when a balance stays, empty when
 * cancelled. Expected messages are announced before the click that raises them. Confirming stores
 * a receipt and opens an account for a plate without one, but leaves an existing account as it is.
 */
#include "tests/cardhall/card_receipts/receipt_desk.h"

namespace cardhall {
namespace {

class CountReceipt : public ReceiptDesk {
protected:
    Text collect(Decimal amount, const Steps& steps) {
        hand_over_.yw_code = "GM1";
        hand_over_.zje = amount;
        return open_dialog("w_repair_check_fukuan_hycz", hand_over_, steps).text();
    }

    void confirm(const Text& outcome = "存盘成功!") {
        expect_message(outcome);
        click("确定");
    }

    /// The operator cannot reach the card panel.
    void enter_in_panel(const char* name, const Text& text) {
        // This goes past the keyboard: the text is set and `modified` raised directly on the
        // control.
        step(name, [&] {
            control<LineEdit>(name).set_text(text);
            control<LineEdit>(name).modified();
        });
    }
};

TEST_F(CountReceipt, StoresTheReceiptAndLeavesTheAccountAlone) {
    // The plate has two accounts here and the later one counts: 150.4 is its 50 plus 100.40, and
    // the 999 plays no part.
    given(R"(insert into KWT_qxqp_CW_YS_list (cp, qm) values ('京A1', 999))");
    given_an_account();
    const Rows before = accounts();
    const Text result = collect(100.40_dec, [&] {
        EXPECT_EQ(form().held({"by_3", "bcfse", "qc", "qm"}), "0.4|100|150.4|150");
        type_keys("60");
        // The typed 60 has not reached the totals yet. Confirming takes it in: 100 - 60 leaves 40,
        // and 50 + 40 closes at 90.
        EXPECT_EQ(amounts(), "100|0|100|150");
        confirm();
    });
    EXPECT_EQ(result, "0");
    EXPECT_EQ(ledger("bcsk, bcye, qc, qm, by_1, zt, yw_code, khcode, bz"),
              "60|40|150.4|90|挂帐|jsd|GM1|NULL|NULL");
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(card(), "200|50");
}

TEST_F(CountReceipt, AfterAFailureASecondConfirmationStoresEverythingOnce) {
    const Snapshot before = snapshot();
    // The stored plate does not come from here, as the ledger below has 京A1.
    hand_over_.cp = "not the customer's";
    const Text result = collect(80, [&] {
        form().type("bcsk", "80");
        fail_statement(1);
        confirm(save_failed);
        // Receipt, account and the commit.
        for (int write = 1; write <= 3; ++write) {
            // A failed try leaves the dialog open with its entries, so the loop can confirm again;
            // the snapshot shows that no earlier write of the same try survived.
            fail_write(write);
            confirm(write < 3 ? save_failed : commit_failed);
            EXPECT_EQ(snapshot(), before);
        }
        confirm();
    });
    EXPECT_EQ(result, "1");
    EXPECT_EQ(ledger("by_1, bz, khcode, cp"), "付讫|会员卡购买次数|C1|京A1");
    EXPECT_EQ(accounts(), Rows{"80|80|0|0|80|80"});
}

TEST_F(CountReceipt, APlateNeverGetsASecondAccount) {
    given_an_account();
    // The new account would be that of the customer's plate, whatever the hand-over says.
    hand_over_.cp = "";
    collect(80, [&] { confirm(); });
    hand_over_.cp = "京A1";
    // An account that cannot be read is not taken for none: the receipt is not offered.
    fail_statement_containing("from KWT_qxqp_CW_YS_list");
    expect_message(failed_read);
    open("w_repair_check_fukuan_hycz", hand_over_);
    EXPECT_FALSE(is_open("w_repair_check_fukuan_hycz"));
    collect(80, [&] { confirm(); });

    EXPECT_EQ(count("KWT_qxqp_repair_jiesuan_main"), 2);
    EXPECT_EQ(accounts(), Rows{"300|250|50|50|7|9"});
}

TEST_F(CountReceipt, OnlyDiscountAndAmountReceivedRecalculate) {
    given_an_account();
    const Text result = collect(100, [&] {
        // A new discount sets the received amount to the whole payable one, 100 - 20 = 80.
        // Entering 30 then leaves 50 open, and the closing balance is 50 + 50 = 100.
        form().fill("by_3", "20");
        EXPECT_EQ(amounts(), "80|80|0|50");
        form().fill("bcsk", "30");
        form().fill("ysje", "500");
        EXPECT_EQ(amounts(), "80|30|50|100");
        // Paying too much does not settle the receipt either: 80 - 80.01 gives -0.01, which still
        // counts as 挂帐.
        form().fill("bcsk", "80.01");
        confirm();
    });
    EXPECT_EQ(result, "0");
    EXPECT_EQ(ledger("bcye, by_1"), "-0.01|挂帐");
}

TEST_F(CountReceipt, RefusesWithoutAPaymentMethodOrARow) {
    const Snapshot before = snapshot();
    const Text result = collect(80, [&] {
        form()->set_item(1, "rzfangshi", null);
        confirm("未选择入帐方式,请重新选择!");
        form()->reset();
        click("确定");
        EXPECT_EQ(beeps(), 1);
        click("取消");
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CountReceipt, TheHostCanPostToTheAccountByName) {
    given_an_account();
    collect(80, [&] {
        form().type("bcsk", "30");
        fail_write(1);
        expect_message("存盘失败,请稍候再试!");
        trigger("ue_update");
        EXPECT_EQ(accounts(), Rows{"300|250|50|50|7|9"});
        trigger("ue_update");
        click("取消");
    });
    // The receipt is added to each sum: 300 + 80, 250 + 30 and 50 + 50. `qc` becomes the old
    // closing balance of 50 plus 80.
    EXPECT_EQ(accounts(), Rows{"380|280|100|100|130|9"});
}

TEST_F(CountReceipt, TheHostCanAddAnAccountByName) {
    given_an_account();
    collect(60, [&] {
        form().fill("by_3", "5");
        form().fill("bcsk", "20");
        trigger("ue_insert");
        // The new account is not in the table until the receipt is confirmed; it then closes at 50
        // + 35 = 85.
        EXPECT_EQ(count("KWT_qxqp_CW_YS_list"), 1);
        confirm();
    });
    EXPECT_EQ(accounts(), (Rows{"300|250|50|50|7|9", "55|20|35|85|90|60"}));
}

TEST_F(CountReceipt, TheHiddenCardPanelDebitsNoCard) {
    collect(80, [&] {
        for (const char* name : {"sle_1", "sle_2", "sle_3", "dw_2", "dw_3"}) EXPECT_FALSE(can_use(name));
        enter_in_panel("sle_1", "K9");
        EXPECT_EQ(text_of("st_3") + "|" + text_of("st_9"), "|0");
        enter_in_panel("sle_1", "K1");
        EXPECT_EQ(text_of("st_3") + "|" + text_of("st_9"), "京A1|50.00");

        // A refused amount counts as 0, so the whole 80 stays due. The full balance of 50 is
        // accepted and leaves 80 - 50 = 30.
        expect_message("扣卡金额不能大于可用余额！");
        enter_in_panel("sle_2", "50.01");
        EXPECT_EQ(amounts(), "0|0|80|80");
        enter_in_panel("sle_2", "50");
        EXPECT_EQ(amounts(), "50|0|30|80");

        const auto kept = [&](const Text& password) {
            enter_in_panel("sle_3", password);
            // A rejected password is cleared from the field, so text that is still there was
            // accepted.
            return control<LineEdit>("sle_3").text() == password;
        };
        EXPECT_TRUE(kept("secret"));
        EXPECT_FALSE(kept("guess"));
        given("update hykb set hykb_mm = null");
        EXPECT_TRUE(kept("guess"));
        confirm();
    });
    EXPECT_EQ(card(), "200|50");
    EXPECT_EQ(count("hykxfjlb"), 0);
}

}  // namespace
}  // namespace cardhall
