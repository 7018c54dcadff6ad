/*
 * Works the three settlement windows as an operator would and checks both what the screen shows
 * and what reaches the tables. The first tests cover what is particular to one window. The
 * EachWindow tests run the same story in all three, with row numbers shifted for the window whose
 * grid starts with a blank row. Saving with the button also posts to the ledger, while ue_save and
 * ue_saveall only store a statement that ue_sh approves later.
 */
#include "host_interface/host/card_device.h"
#include "tests/cardhall/card_settlement/statement_desk.h"

namespace cardhall {
namespace {

constexpr const char* unapproved_exists = "该客户还有没有审核的结算单，请审核后再做结算操作！";
constexpr const char* row_without_money = "单据金额为零，不允许审核！";

using Statements = StatementDesk;

TEST_F(Statements, APartPaymentWithADiscountIsPostedAndApproved) {
    owes("500, 200, 50");
    work_in(card_window, [&] {
        EXPECT_EQ(head("po_no"), first_number);
        // The balance of 250 is the total of 500 less 200 received and 50 discount.
        EXPECT_EQ(lines().held({"zje", "ysje", "bcye", "yhje", "cp", "cardno"}), "500|200|250|NULL||NULL");
        lines().fill("yhje", "10");
        // A further discount lowers the proposed payment at once: 250 - 10 = 240. The operator may
        // still pay less.
        EXPECT_EQ(lines().shown("bcsk"), "240.00");
        lines().fill("bz", "月底结清");
        lines().type("bcsk", "100");
        collect();
        // The statement is posted by now, so it cannot be saved a second time from the same
        // screen.
        EXPECT_FALSE(can_use("保存"));
        EXPECT_FALSE(can_use("打印卡"));
        EXPECT_EQ(window().call("readcarddata", {""}).value().whole(), host::device_ok);
    });
    // Received is 200 + 100 = 300, the discount 50 + 10 = 60, and 500 - 300 - 60 = 140 stays owed.
    EXPECT_EQ(ledger(), Rows{"500|300|60|140|挂账"});
    EXPECT_EQ(order(), "已付部分款|完工已结算");
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|100|1|OP"});
    // The remark was entered on the row but is stored with the head as well, and the address comes
    // from the customer's record.
    EXPECT_EQ(row("select bz, fkfs, czr, kh_dz from KWT_qxqp_cw_ys_jsd"), "月底结清|现金|K7|东街");
    // The stored balance of 250 is the one before this payment and before the new discount of 10.
    EXPECT_EQ(stored_rows(), Rows{"A240116K70001|250|100"});
}

TEST_F(Statements, TheBlankRowOfAMoneyRechargeTakesNoMoneyAndIsNeverStored) {
    owes("500, 200, 50");
    work_in(money_window, [&] {
        // Row 1 is the blank row and the debt is in row 2, which is current when the window opens.
        EXPECT_EQ(lines()->current_row(), 2);
        EXPECT_EQ(lines().held({"bcye", "yhje", "cp", "bz"}), "250|0|京A1|会员卡充金额收款");
        lines().fill(1, "bcsk", "100");
        // Money on the blank row alone counts as no payment in all three ways of saving.
        for (const char* event : {"", "ue_save", "ue_saveall"}) expect_refusal(nothing_to_pay, event);
        expect_refusal(row_without_money, "ue_other");
        lines().fill(1, "bcsk", "");
        lines().fill(2, "bcsk", "100");
        // Entering an amount does not refresh the total in the head; it appears once ue_sum has
        // run.
        EXPECT_EQ(head("bcje"), "NULL");
        step("sum", [&] { control("dw_2").trigger("ue_sum"); });
        EXPECT_EQ(head("bcje"), "100");
        expect_question(print_question, Answer::yes);
        expect_dialog("win_report_choose_ckdj", [&] {
            const auto* request = window().parameter().get_if<host::str_print>();
            // The report gets the statement number and the report's key in separate fields, joined
            // here to check both at once.
            EXPECT_EQ(request->retrieve1 + request->retrieve5, "A240116K70001khjsd");
            EXPECT_EQ(grid("dw_preview")->row_count(), 1);
            click("关闭");
        });
        click("保存");
    });
    EXPECT_EQ(host::gi_rowcount, 5);
    EXPECT_EQ(ledger(), Rows{"500|300|50|150|挂账"});
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|100|1|OP"});
    // One row only: the blank row leaves no trace in the tables.
    EXPECT_EQ(stored_rows(), Rows{"A240116K70001|250|100"});
}

TEST_F(Statements, ACountRechargeIsTickedOrDiscountedAndThenOwesNothing) {
    owes("300, 0, 0");
    work_in(count_window, [&] {
        // A tick fills in the full balance of 300, and removing it sets the payment back to 0.
        lines().tick("xz");
        step("sum", [&] { control("dw_2").trigger("ue_sum"); });
        EXPECT_EQ(head("bcje"), "300");
        lines().tick("xz", false);
        EXPECT_EQ(lines().held({"bcsk", "bz"}), "0|会员次卡收款");
        lines().fill("bcsk", "300.01");
        // The message is expected only after 300.01 has been entered, so it belongs to the next
        // entry, the one in bcje.
        expect_message("本次收款大于未付金额");
        lines().fill("bcje", "1");
        lines().fill("yhje", "20");
        // The discount of 20 replaces the excessive amount with 300 - 20 = 280, which then settles
        // the debt completely.
        EXPECT_EQ(lines().shown("bcsk"), "280.00");
        collect();
    });
    EXPECT_EQ(ledger(), Rows{"300|280|20|0|已付清"});
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|280|1|OP"});

    expect_message(nothing_owed);
    // With nothing owed this window just shows the notice, so it is opened without steps to carry
    // out.
    open(count_window, host::st_fk{.yw_code = "W1", .khcode = "C1"});
    // The money window opens all the same and holds its blank row.
    work_in(money_window, [&] { EXPECT_EQ(lines()->row_count(), 1); });
}

TEST_F(Statements, AnUnapprovedStatementHoldsUpTheCustomersNextOne) {
    owes("300, 0, 0");
    given("insert into KWT_qxqp_cw_ys_jsd (po_no, kh_code, kh_name) values ('X', 'C1', '张三')");
    // Opening the window raises this, so it has to be expected beforehand.
    expect_message(unapproved_exists);
    work_in(card_window, [&] {
        EXPECT_EQ(lines()->row_count(), 0);
        // The window stays open without a customer or rows, and each way of saving stops at a
        // different empty field.
        expect_refusal("'付款方式' 字段不能为空!");
        expect_refusal("'客户' 字段不能为空!", "ue_save");
        expect_refusal("'客户名称' 字段不能为空!", "ue_saveall");
        expect_refusal("没有客户信息，不能审核", "ue_sh");
    });
    work_in(money_window, [&] {
        // This window says nothing on opening but stops the pick, and the rows already loaded
        // remain: the blank one and the debt.
        pick_customer("C1", unapproved_exists);
        EXPECT_EQ(lines()->row_count(), 2);
        pick_customer("LSKH1", nothing_owed);
        EXPECT_EQ(head("kh_name"), "商行");
        // The pick of a customer without debts does change the head, yet leaves no rows to
        // approve.
        expect_refusal("没有明细数据，不能审核", "ue_sh");
    });
}

TEST_F(Statements, ANewStatementAsksBeforeItDropsChanges) {
    owes("300, 0, 0");
    // The clocks are a day apart. The number drawn on opening carries the date of the second,
    // 240116, and the one drawn by ue_add the date of the first, 240117, while the serial runs on
    // to 0002.
    set_clocks(Date{2024, 1, 17}, Date{2024, 1, 16});
    work_in(card_window, [&] {
        // Loaded debts count as unsaved changes before anything is typed. Answering yes keeps the
        // statement, so its number is still the first one.
        expect_question(save_first, Answer::yes);
        trigger("ue_add");
        EXPECT_EQ(head("po_no"), first_number);
        lines().fill("bcsk", "1");
        store();
        trigger("ue_save");  // nothing has changed
        trigger("ue_add");
        EXPECT_EQ(head("po_no"), "A240117K70002");
        EXPECT_EQ(lines().held({"yw_code"}), "NULL");

        // Leaving the finder without a choice still clears the statement, so there is no number
        // left to delete.
        expect_dialog("w_query_cw_ysjsd_find", [&] { click("取消"); });
        trigger("ue_find");
        expect_refusal("单号为空不能删除", "ue_delete");
    });
}

TEST_F(Statements, AFoundNumberIsOnlyEverText) {
    owes("300, 0, 0");
    // Both numbers contain quotes and one a percent sign. Taken as part of a condition or a
    // pattern, either could match more than its own head, but one head is found and the other
    // survives the delete.
    given(R"(insert into KWT_qxqp_cw_ys_jsd (po_no) values ('%" or "1"="1'), ('A" or "1"="1'))");
    work_in(count_window, [&] {
        expect_dialog("w_query_cw_ysjsd_find", [&] { grid("dw_list").double_click(2, "po_no"); });
        trigger("ue_find");
        EXPECT_EQ(grid("dw_1")->row_count(), 1);
        expect_question(delete_question, Answer::yes);
        expect_message("数据删除成功");
        trigger("ue_delete");
    });
    EXPECT_EQ(rows("select po_no from KWT_qxqp_cw_ys_jsd"), Rows{R"(A" or "1"="1)"});
}

// An empty statement would tell the operator that the customer owes nothing.
TEST_F(Statements, AStatementWhoseRowsCannotBeReadIsNotShown) {
    owes("300, 0, 0");
    work_in(card_window, [&] {
        lines().fill("bcsk", "100");
        store();
        const std::string number = head("po_no");
        const auto expect_no_statement = [&] {
            // Confirms that the planned failure really struck; otherwise the checks below would
            // say nothing about a failed read.
            EXPECT_TRUE(failure_happened());
            EXPECT_EQ(lines().held({"yw_code"}), "NULL") << "only the blank row";
            EXPECT_EQ(head("kh_code"), "NULL") << "no customer's statement";
        };
        // The head can be read and only its rows fail, yet the head must not stay on the screen
        // either.
        fail_statement_containing("from KWT_qxqp_repair_ysjsd_detail");
        expect_pick("w_query_cw_ysjsd_find", number);
        expect_message(failed_read);
        trigger("ue_find");
        expect_no_statement();

        // The heads that the finder chooses among
        fail_statement_containing("from KWT_qxqp_cw_ys_jsd where po_no like");
        expect_message(failed_read);
        trigger("ue_find");
        expect_no_statement();

        // With no failure set, the same number loads in full, so the failed reads did no lasting
        // harm to the window.
        find(number);
        EXPECT_EQ(lines().held({"yw_code", "bcsk"}), "W1|100");
    });
}

// The parameter is the window class, and the tests branch on it where the windows differ.
class EachWindow : public StatementDesk, public testing::WithParamInterface<std::string> {
protected:
    /// The grid row of the nth loaded row.
    int loaded(int n) const { return GetParam() == money_window ? n + 1 : n; }

    /// For the first and the second ledger row, which load in reverse.
    void enter(const Text& first, const Text& second) {
        // The ledger row created last comes first in the grid. In the money window the first debt
        // is thus in row 3 and the second in row 2.
        lines().fill(loaded(2), "bcsk", first);
        lines().type(loaded(1), "bcsk", second);
    }
};

TEST_P(EachWindow, CollectsSeveralRowsAllOrNone) {
    owes("100, 0, 0");
    owes("50, 0, 0");
    work_in(GetParam(), [&] {
        enter("100", "60");
        // Only the second row is too high, 60 against a debt of 50, but the first must not be
        // posted either.
        expect_refusal(overpaid);
        enter("100", "20");
        for (const std::string table : {"KWT_qxqp_cw_ys_jsd", "KWT_qxqp_repair_ysjsd_detail"}) {
            // The failure hits the head and then the rows, so the second round checks that a head
            // already written is taken back.
            fail_statement_containing("insert into " + table);
            expect_refusal(Text{"数据保存失败"} + failure_text);
        }
        // The screen must not show an approval that was rolled back.
        EXPECT_EQ(head("by_5"), "0");
        EXPECT_FALSE(control("st_sh").is_visible());
        collect();
    });
    EXPECT_EQ(ledger(), (Rows{"100|100|0|0|已付清", "50|20|0|30|挂账"}));
}

TEST_P(EachWindow, PostsTheSameAfterSavingFindingAndApproving) {
    owes("100, 0, 0");
    owes("50, 0, 0");
    work_in(GetParam(), [&] {
        // The text 2x is no number, so the save stops at the grid's own refusal and no success
        // message is expected.
        enter("100", "2x");
        trigger("ue_saveall");
        EXPECT_NE(lines().refusal(), "");
        lines().type(loaded(1), "bcsk", "20");
        expect_message("数据保存成功");
        trigger("ue_saveall");
        // Reading the statement again makes approval work from the stored rows instead of those
        // loaded as debts.
        find(first_number);
        approve();
    });
    EXPECT_EQ(ledger(), (Rows{"100|100|0|0|已付清", "50|20|0|30|挂账"}));
    // Only the card window leaves a remark on the ledger row.
    EXPECT_EQ(row("select bz from KWT_qxqp_repair_jiesuan_main where ysje = 100"),
              GetParam() == card_window ? "会员卡支付" : "NULL");
}

TEST_P(EachWindow, ApprovesOnlyWhatIsStoredAndOnlyOnce) {
    owes("100, 50, 10");
    work_in(GetParam(), [&] {
        lines().fill(loaded(1), "bcsk", "30");
        // Approval posts what is in the tables, so changes on the screen have to be saved first.
        expect_refusal(save_first, "ue_sh");
        store();
        if (GetParam() == money_window) {
            // The blank row has no amount and blocks approval. It is not stored, so finding the
            // statement again brings up the rows without it.
            expect_refusal(row_without_money, "ue_sh");
            find(first_number);
        }
        approve();
        // Approval goes straight on to the customer's next statement, here with the 100 - 80 - 10
        // = 10 that is left.
        EXPECT_EQ(head("po_no"), "A240116K70002");
        EXPECT_EQ(lines()->row_count(), loaded(1));
        EXPECT_EQ(lines().held({"bcye"}), "10");
        EXPECT_EQ(heads(), Rows{"A240116K70001|C1|30|1|OP"});

        find(first_number);
        EXPECT_TRUE(control("st_sh").is_visible());
        // A found statement shows stored rows only, so there is one row in the money window as
        // well.
        EXPECT_EQ(lines()->row_count(), 1);
        expect_refusal(already_approved, "ue_sh");
        expect_refusal(already_approved);
    });
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|30|1|OP"});
    EXPECT_EQ(ledger(), Rows{"100|80|10|10|挂账"});
}

TEST_P(EachWindow, ApprovesNoRowThatTakesMoreThanIsOwed) {
    owes("100, 0, 0");
    work_in(GetParam(), [&] {
        lines().fill(loaded(1), "bcsk", "150");
        // Storing accepts more than is owed; the comparison with the debt comes at approval.
        store();
        if (GetParam() == money_window) find(first_number);  // without the blank row
        expect_refusal(overpaid, "ue_sh");
        EXPECT_EQ(head("by_5"), "0");
        EXPECT_FALSE(control("st_sh").is_visible());

        lines().fill(1, "bcsk", "60");
        store();
        given("update KWT_qxqp_repair_jiesuan_main set bcsk = 50");  // taken meanwhile at another desk
        // The stored 60 was fine when entered, but 50 + 60 = 110 now exceeds the total. The ledger
        // and the unapproved statement both stay as they are.
        expect_refusal(overpaid, "ue_sh");
        EXPECT_EQ(ledger(), Rows{"100|50|0|0|挂账"});
        EXPECT_EQ(heads(), Rows{"A240116K70001|C1|60|0|NULL"});
        EXPECT_EQ(stored_rows(), Rows{"A240116K70001|100|60"});

        given("update KWT_qxqp_repair_jiesuan_main set bcsk = 40");
        expect_message(approved);
        // The approval settles the debt, 40 + 60 = 100, and the next statement finds nothing owed.
        // The money window accepts that without a notice.
        if (GetParam() != money_window) expect_message(nothing_owed);
        trigger("ue_sh");
    });
    EXPECT_EQ(ledger(), Rows{"100|100|0|0|已付清"});
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|60|1|OP"});
}

TEST_P(EachWindow, DeletesAStatementOnlyUntilItIsApproved) {
    owes("100, 0, 0");
    work_in(GetParam(), [&] {
        lines().fill(loaded(1), "bcsk", "30");
        store();
        if (GetParam() == money_window) find(first_number);
        approve();
        // After the approval the window already holds the next statement with the remaining 70, so
        // this 20 goes to K70002.
        lines().fill(loaded(1), "bcsk", "20");
        store();
        EXPECT_EQ(heads(), (Rows{"A240116K70001|C1|30|1|OP", "A240116K70002|C1|20|0|NULL"}));

        find(first_number);
        expect_refusal("该结算单已审核入账，不能删除！", "ue_delete");
        find("A240116K70002");
        expect_question(delete_question, Answer::yes);
        expect_message("数据删除成功");
        trigger("ue_delete");
    });
    EXPECT_EQ(heads(), Rows{"A240116K70001|C1|30|1|OP"});
    EXPECT_EQ(stored_rows(), Rows{"A240116K70001|100|30"});
    // The 20 was stored but not approved, so it didn't reach the ledger and deleting it has
    // nothing to undo there.
    EXPECT_EQ(ledger(), Rows{"100|30|0|70|挂账"});
}

TEST_P(EachWindow, CarriesRowsForwardWithTheEarlierDiscount) {
    owes("1000, 200, 50");
    work_in(GetParam(), [&] {
        pick_customer("C1");
        // Set directly in the grid and not typed in. The pick has removed the blank row, so row 1
        // is the debt in every window.
        lines()->set_item(1, "yhje", 100);
        if (GetParam() != count_window) expect_refusal(row_without_money, "ue_other");
        lines().fill("bcsk", "300");
        trigger("ue_other");
        // The row carried forward includes this payment: discount 50 + 100 = 150, received 200 +
        // 300 = 500, balance 1000 - 500 - 150 = 350.
        EXPECT_EQ(lines().held({"by_3", "ysje", "bcye"}), "150|500|350");
    });
}

TEST_P(EachWindow, APickAfterASaveBeginsAnotherStatement) {
    owes("100, 0, 0");
    // The first row belongs to C9 but has the plate of C2's car. The second is C2's own, but its
    // by_1 is null.
    given(R"(insert into KWT_qxqp_repair_jiesuan_main (khcode, cp, yw_code, by_1, zt, ysje, by_3)
             values ('C9', '京B2', 'W2', '付讫', 'hykcz', 80, 5), ('C2', '京B2', 'W3', null, 'jsd', 1, 0))");
    work_in(GetParam(), [&] {
        lines().fill(loaded(1), "bcsk", "40");
        collect();
        pick_vehicle("C2");
        // Picking the vehicle finds the debt by its plate, 80 - 5 = 75, and puts it on C2's
        // statement. The row without by_1 is left out.
        EXPECT_EQ(lines()->row_count(), 1);
        EXPECT_EQ(lines().held({"kh_code", "by_3", "bcye", "cp"}), "C2|5|75|京B2");
        lines().fill("bcsk", "75");
        store();
        EXPECT_EQ(heads(), (Rows{"A240116K70001|C1|40|1|OP", "A240116K70002|C2|75|0|NULL"}));
        // Collecting a statement that is already stored posts it under its own number and adds no
        // second head.
        collect();
        pick_customer("C1");
        EXPECT_FALSE(control("st_sh").is_visible());
        // The remaining debt is 100 - 40 = 60, so a third statement settles the first row.
        lines().fill("bcsk", "60");
        collect();
    });
    EXPECT_EQ(ledger(), (Rows{"100|100|0|0|已付清", "80|75|5|0|已付清", "1|0|0|0|NULL"}));
    EXPECT_EQ(stored_rows(), (Rows{"A240116K70001|100|40", "A240116K70002|75|75", "A240116K70003|60|60"}));
}

TEST_P(EachWindow, DeletingAnUnstoredStatementSparesAnotherWithItsNumber) {
    owes("100, 0, 0");
    work_in(GetParam(), [&] {
        given("insert into KWT_qxqp_cw_ys_jsd (po_no) values ('A240116K70001')");
        expect_question(delete_question, Answer::yes);
        // The windows report the outcome differently, but in all of them the head that another
        // desk stored under this number must remain, which the snapshot comparison checks.
        expect_refusal(GetParam() == count_window ? "数据删除失败" : "数据删除成功", "ue_delete");
    });
}

// Each test is named after the last part of the window class: public, shoukuan or fk.
INSTANTIATE_TEST_SUITE_P(Statements, EachWindow, testing::Values(card_window, money_window, count_window),
                         [](const auto& info) { return info.param.substr(info.param.rfind('_') + 1); });

}  // namespace
}  // namespace cardhall
