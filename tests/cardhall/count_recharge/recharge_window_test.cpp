/*
 * Drives the two recharge windows, the card finder and the document look-up through their less
 * usual paths. The tests cover how the windows open, how amounts follow typing and rounding, and
 * what a save refuses. Others make statements or the commit fail, or bring back stored documents,
 * and then compare snapshots or rows to show that a document is posted once or not at all. Each
 * test sets up its own extra rows on top of the desk's.
 */
#include "tests/cardhall/count_recharge/count_desk.h"

namespace cardhall {
namespace {

using Recharge = CountDesk;

// A second card is needed here: with one row, Enter alone would give the same answer as Down and
// Enter.
TEST_F(Recharge, TheCardFinderIsWorkedByKeyboardAlone) {
    given(R"(insert into hykb (hykb_kh, cz, cp, hykb_zt, hykflb_bm)
             select '8009', '赵六', '京A9', 1, hykflb_bm from hykb where hykb_kh = '8001')");
    Text second;
    const Text picked = open_dialog("w_hygl_find", {}, [&] {
                            second = grid("dw_1")->item(2, "hykb_kh").text();
                            // Four tabs carry the focus from where the dialog opens to its grid.
                            for (int control = 0; control < 4; ++control) press(Key::tab);
                            press(Key::down);
                            press(Key::enter);
                        }).text();
    // Without this, two empty texts would compare equal and the test would prove nothing.
    EXPECT_FALSE(second.is_empty());
    EXPECT_EQ(picked, second);
}

TEST_F(Recharge, TheTwoWindowsOpenDifferently) {
    // The package lines are still drawn with this flag set, as the two lines below show.
    given("update kwt_mrqp_mrdy_info set tybz = 1");
    sell_the_package();
    EXPECT_EQ(tools(), (Rows{"保存", "打印", "|", "查询单据", "|", "收款", "|", "退出", "|"}));
    EXPECT_EQ(lines().column("bz"), Rows(2, "会员卡初始充次"));
    EXPECT_FALSE(can_use("cb_1") || can_use("cb_2"));
    EXPECT_EQ(window().find_control("dw_3"), nullptr);

    expect_dialog("w_hygl_find", [&] { grid("dw_1").double_click(1, "hykb_kh"); });
    step("a host's card button", [&] { head()->trigger("buttonclicked"); });
    // Picking the card again after the sale draws the package afresh, without the remark of a
    // first recharge. The total is again 410.
    EXPECT_EQ(lines().column("bz"), Rows(2, ""));
    EXPECT_EQ(head().shown("zje"), "410.00");

    open("w_hygl_cz_new", "8001");
    EXPECT_EQ(grid("dw_3")->row_count(), 2);
    click("新增");
    // Neither count can be negative, so a sum of 0 means that both grids are empty. The card
    // passed to this window fills its list of earlier counts but starts no document.
    EXPECT_EQ(head()->row_count() + lines()->row_count(), 0);
    EXPECT_EQ(try_to_save(), -1);
    expect_message("没有数据不能打印");
    press_tool("打印");
    expect_message("请先选择一个要入账的客户");
    press_tool("收款");
    // No question is registered for this, so deleting with no document open must pass in silence.
    trigger("ue_delete");

    trigger("ue_insert");
    EXPECT_EQ(head().column("cz_date"), Rows{""});
    expect_message("请先选择一个会员卡号");
    trigger("ue_printcard");
}

// Amounts are worked out at each key, before the field is left, while the total in the head stays
// at 410 throughout.
TEST_F(Recharge, TheAmountFollowsTheKeysButTheHeadWaitsForTheSave) {
    open("w_hygl_cz", "8001");
    lines().fill(1, "dj", "25.5");
    lines().type(1, "kycs", "3");
    EXPECT_EQ(lines().shown("ssje"), "76.50");
    // The 3 becomes 30, so the line is 30 x 25.5 = 765 and the sum with the other line's 160 is
    // 925. Escape then returns to the count of 10 and its amount of 255.
    type_keys("0");
    EXPECT_EQ(lines().shown("sum"), "925.00");
    press(Key::escape);
    EXPECT_EQ(lines().shown("kycs") + " " + lines().shown("ssje"), "10 255.00");
    EXPECT_EQ(head().shown("zje"), "410.00");

    given(
        "delete from kwt_mrqp_xiangmu_info where xmbh = 'X03'; update kwt_mrqp_xiangmu_info set jsf = null");
    // A service that is gone from the table leaves the line without a number and with an amount of
    // 0.00. A service whose price is null keeps its number but has no amount.
    lines().choose(1, "xmmc", "吸尘");
    lines().choose(2, "xmmc", "洗车");
    EXPECT_EQ(lines().column("xmbh"), (Rows{"", "X01"}));
    EXPECT_EQ(lines().column("ssje"), (Rows{"0.00", ""}));
}

TEST_F(Recharge, ACountTypedToMorePlacesThanTheCountShowsIsRefusedInWordsAndNoFault) {
    open("w_hygl_cz", "8001");
    lines().fill(1, "dj", "0.33");
    lines().fill(1, "kycs", "1.333333333");
    EXPECT_EQ(lines().refusal(), "最多只能输入2位小数！");
    // Escape drops the refused text and brings back 10, so the amount is 10 x 0.33 = 3.30. The
    // count of 1.33 is accepted: 1.33 x 0.33 = 0.4389, shown as 0.44.
    press(Key::escape);
    EXPECT_EQ(lines().shown("kycs"), "10");
    EXPECT_EQ(lines().shown("ssje"), "3.30");
    lines().type(1, "kycs", "1.33");
    EXPECT_EQ(lines().shown("ssje"), "0.44");
}

// The line shows its amount in two places, and stores and posts it so.
TEST_F(Recharge, ACountAndAPriceWhoseProductNeedsMorePlacesThanAnAmountKeepsAreRoundedIntoIt) {
    // As a desk that took any places stored them.
    given(
        "update kwt_mrqp_xiangmu_info set jsf = 25.000000000000000001 where xmbh = 'X01';"
        "update kwt_mrqp_mrdy_info set kycs = 10.00001, dj = 1.00000000000001 where fwxm = '洗车'");
    const auto lines_of = [&](const std::string& document) {
        return rows("select kycs, dj, ssje from kwt_mrqp_hykcz_detail where yw_code = '" + document +
                    "' order by id");
    };
    // The package is drawn on its lines as the window opens.
    sell_the_package();
    // Count and price are stored with all their places and only the amount is rounded:
    // 10.0000100000001 becomes 10.
    EXPECT_EQ(lines_of("CZ240305070001"), (Rows{"10.00001|1.00000000000001|10", "2|80|160"}));

    // The count first, then the service with its price.
    open("w_hygl_cz_new");
    pick_the_card();
    click("新增");
    lines().type(1, "kycs", "1.5");
    lines().choose(1, "xmmc", "洗车");
    EXPECT_EQ(lines().shown("ssje"), "37.50");
    choose_salesman();
    save();
    // 1.5 times the stored price is a hair over 37.5 and is rounded to it. The price here comes
    // from the service itself, not from the package.
    EXPECT_EQ(lines_of("CZ240305070002"), Rows{"1.5|25.000000000000000001|37.5"});
}

TEST_F(Recharge, ACountThatIsNoNumberIsNotSaved) {
    open("w_hygl_cz", "8001");
    choose_salesman();
    // The grid lets this text stand, so it is the save that has to refuse it.
    lines().type(1, "kycs", "1-");
    expect_message(recharge_failed);
    press_tool("保存");
    EXPECT_EQ(count("kwt_mrqp_hykcz_main"), 0);
}

TEST_F(Recharge, NeedsACardAndALineAndBillsOnlyTheLinesThatAreLeft) {
    open("w_hygl_cz_new");
    expect_message("会员卡号未输入无法保存");
    press_tool("保存");
    pick_the_card();
    // The number follows the date in the head, 29 February. It is shown even though this save is
    // refused for having no lines.
    head().fill("cz_date", "2024-02-29");
    choose_salesman();
    EXPECT_EQ(try_to_save(), -1);
    EXPECT_EQ(head().shown("yw_code"), "CZ240229070001");

    // The count of 0 is deliberate: deleting takes the last line added, the wax, and leaves a
    // document that can be saved but has nothing to collect.
    add_line("洗车", "0");
    add_line("打蜡", "1");
    click("删除");
    expect_message("已审核成功");
    expect_question(offer_to_print, Answer::yes);
    expect_card_printing();
    EXPECT_EQ(try_to_save(), 1);
    // The line carries the day of the save, while its number keeps the head's date.
    EXPECT_EQ(row("select yw_code, cz_date, xmbh from kwt_mrqp_hykcz_detail"),
              "CZ240229070001|2024-03-05|X01");
    expect_message("应收总金额为0，不能收款");
    press_tool("收款");
}

TEST_F(Recharge, WhicheverStatementFailsNothingIsStoredAndTheNextTryPostsOnce) {
    // A balance for X01 already exists, so the posting has to update one row and insert another
    // for X02. Without it the update in the list below would have nothing to act on.
    given(
        "insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs) "
        "values ('8001', 'X01', '洗车', 5, 2, 3)");
    open("w_hygl_cz", "8001");
    choose_salesman();
    const Snapshot before = snapshot();
    // The empty text at the end stands for the commit, which is made to fail after the statements
    // have gone through.
    for (const std::string statement :
         {"from kwt_mrqp_hykcz_main", "from KWT_qxqp_repair_jiesuan_main", "into kwt_mrqp_hykcz_main",
          "into kwt_mrqp_hykcz_detail", "from kwt_mrqp_hykcz_detail", "from hykxmhz", "update hykxmhz",
          "into hykxmhz", "into hykxmmx", "into hykckczmx", ""}) {
        statement.empty() ? fail_commit() : fail_statement_containing(statement);
        // A failed insert into the document's own tables first shows the database's text, and then
        // the general message follows.
        if (statement.starts_with("into kwt")) expect_message_containing(failure_text);
        expect_message(statement.empty() ? Text{recharge_refused} : Text{recharge_failed});
        press_tool("保存");
        EXPECT_EQ(snapshot(), before) << statement;
    }
    // Ten failed statements and a failed commit leave no trace: the existing 5 grows once to 15,
    // with 2 used and 13 left, and the number is still the first.
    save();
    EXPECT_EQ(balances(), (Rows{"X01|15|2|13", "X02|2|0|2"}));
    EXPECT_EQ(row("select yw_code, ysje from KWT_qxqp_repair_jiesuan_main"), "CZ240305070001|410");
}

TEST_F(Recharge, ANumberLeftByAFailedSaveGivesNoHoldOnTheDocumentThatTookIt) {
    // The commit fails after the head has been given its number. The rows inserted next take that
    // number, as another desk might, so the window now shows a number that is not its own.
    const auto fail_and_lose_the_number = [&] {
        choose_salesman();
        fail_commit();
        expect_message(recharge_refused);
        press_tool("保存");
        const std::string number = head().shown("yw_code");
        given("insert into kwt_mrqp_hykcz_main (yw_code) values ('" + number + "');" +
              "insert into KWT_qxqp_repair_jiesuan_main (yw_code) values ('" + number + "')");
    };
    open("w_hygl_cz", "8001");
    fail_and_lose_the_number();
    // The question is answered with yes, but the other document must survive; the last check still
    // finds it under 0001.
    expect_question("是否删除CZ240305070001充值单？", Answer::yes);
    trigger("ue_delete");
    press_tool("退出");

    open("w_hygl_cz", "8001");
    fail_and_lose_the_number();
    // The save has to take a fresh number, 0003, as 0001 and 0002 belong to others by now. Their
    // null totals show that they were not overwritten.
    save();
    EXPECT_EQ(rows("select yw_code, zje from kwt_mrqp_hykcz_main order by yw_code"),
              (Rows{"CZ240305070001|NULL", "CZ240305070002|NULL", "CZ240305070003|410"}));
}

TEST_F(Recharge, APostedDocumentIsNotPostedAgainByAnyDetour) {
    sell_the_package();
    const Snapshot posted = snapshot();
    open("w_hygl_cz_new");
    find_document("CZ240305070001");
    lines().type(1, "bz", "改");
    // Whether a document is posted is read from the receivables. If that read fails the save has
    // to stop, or the same counts could be posted twice.
    fail_statement_containing("from KWT_qxqp_repair_jiesuan_main");
    expect_message(failed_read);
    trigger("ue_save");
    EXPECT_EQ(snapshot(), posted) << "a ledger that could not be read is not taken as unposted";

    // A cancelled pick followed by a typed card number must not turn the posted document into a
    // new one.
    expect_dialog("w_hygl_find", [&] { click("取消"); });
    head().press("b_1");
    head().fill("hykb_kh", "8001");
    choose_salesman();
    EXPECT_EQ(try_to_save(), -1);
    EXPECT_EQ(snapshot(), posted);
}

// The document has lines but no receivable, so saving it posts it. The new number still uses the
// document's own date, 1 March, and not the desk's.
TEST_F(Recharge, ADocumentThatWasNeverPostedIsPostedUnderANewNumber) {
    given(
        R"(insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh, cp, cz_date) values ('CZ240301070001', '8001', '京A', '2024-03-01');
             insert into kwt_mrqp_hykcz_detail (yw_code, hykb_kh, xmbh, kycs, ssje)
             values ('CZ240301070001', '8001', 'X01', 4, 100), ('CZ240301070001', '8001', 'X01', 1, 25))");
    open("w_hygl_cz");
    find_document("CZ240301070001");
    choose_salesman();
    save();
    // A single distinct number in each table shows that the old rows were replaced, not left
    // beside the new ones.
    for (const std::string table :
         {"kwt_mrqp_hykcz_main", "kwt_mrqp_hykcz_detail", "KWT_qxqp_repair_jiesuan_main"}) {
        EXPECT_EQ(row("select distinct yw_code from " + table), "CZ240301070002");
    }
    // The stored lines of 4 and 1 for the same service add up to one balance of 5.
    EXPECT_EQ(balances(), Rows{"X01|5|0|5"});
}

TEST_F(Recharge, AfterACancelledCardPickTheHeadStillShowsAndSavesItsOwnDocument) {
    given(R"(insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh, cp, cz_date, bz)
             values ('CZ240301070001', '8001', '京A', '2024-03-01', '旧');
             insert into kwt_mrqp_hykcz_detail (yw_code, hykb_kh, xmbh, kycs, ssje)
             values ('CZ240301070001', '8001', 'X01', 4, 100))");
    open("w_hygl_cz_new");
    find_document("CZ240301070001");
    expect_dialog("w_hygl_find", [&] { click("取消"); });
    head().press("b_1");
    // Down from the remark, as to the next field: the head has no other row to go to.
    head().click(1, "bz");
    press(Key::down);
    EXPECT_EQ(head().shown("yw_code") + " " + head().shown("hykb_kh"), "CZ240301070001 8001");
    // These keys must still reach the remark, replacing the old one, which shows that Down moved
    // neither the row nor the field.
    type_keys("两次");
    head().fill("hykb_kh", "8001");
    choose_salesman();
    save();
    EXPECT_EQ(rows("select yw_code, hykb_kh, bz, ywy from kwt_mrqp_hykcz_main"),
              Rows{"CZ240301070002|8001|两次|刘洋"});
    EXPECT_EQ(rows("select yw_code, kycs from kwt_mrqp_hykcz_detail"), Rows{"CZ240301070002|4"});
}

TEST_F(Recharge, TheTillSettlesTheReceivableThatThePostingOpened) {
    sell_the_package();
    // The till opens on the receivable of this document. Once it is ticked and paid in cash, the
    // dialog saves, then is closed with its cancel button.
    expect_dialog("w_car_cw_ysjsd_customer_vip_fk", [&] {
        grid("dw_2").tick("xz");
        grid("dw_2").choose("rzfangshi", "现金");
        expect_question(
            "存盘成功!是否立即打印?\n选择<是>--该单据将会立即打印;\n选择<否>--当前单据仅保存！\n"
            "可以下次在财务管理客户结算中打印！",
            Answer::no);
        expect_message("存盘成功!");
        click("保存");
        click("取消");
    });
    press_tool("收款");
    EXPECT_EQ(row("select bcsk, by_1 from KWT_qxqp_repair_jiesuan_main"), "410|已付清");
    EXPECT_EQ(head().shown("yw_code"), "CZ240305070001");

    // With the 410 settled nothing is outstanding, so a second attempt gets a message and no till.
    expect_message("您和此客户没有账款信息，或你们往来帐已平衡！");
    press_tool("收款");
}

TEST_F(Recharge, AFailedDeletionKeepsTheDocument) {
    sell_the_package();
    const Snapshot before = snapshot();
    // Makes the first, second and third write of the deletion fail in turn, so a stop at any of
    // them must undo the ones before it.
    for (int write = 1; write <= 3; ++write) {
        fail_write(write);
        expect_question("是否删除CZ240305070001充值单？", Answer::yes);
        expect_message(Text{"数据删除失败"} + failure_text);
        trigger("ue_delete");
    }
    EXPECT_EQ(lines()->row_count(), 2);
    // After a new head is started the question names no number, and a yes to it must not touch the
    // document shown before.
    trigger("ue_insert");
    expect_question("是否删除充值单？", Answer::yes);
    trigger("ue_delete");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Recharge, TheLookUpListsTheNewestFirstAndNarrowsByCardAndPlate) {
    given(R"(insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh, cp, cz_date)
             values ('A', '8001', '京A1', '2024-01-01'), ('B', '8002', '京B2', '2024-02-01'), ('C', '9001', '京B3', '2024-03-01'))");
    const Any answer = open_dialog("w_hygl_find_cz", "s", [&] {
        EXPECT_EQ(focus(), "cb_1");
        EXPECT_EQ(grid("dw_1").column("yw_code"), (Rows{"C", "B", "A"}));
        // The card filter takes part of a number and ignores blanks around it, so 800 matches A
        // and B. The plate filter matches B and C, which leaves B alone.
        type("sle_1", " 800 ");
        type("sle_2", "B");
        click("检索");
        grid("dw_1").double_click(1, "cp");
    });
    EXPECT_EQ(answer.text(), "B");
}

}  // namespace
}  // namespace cardhall
