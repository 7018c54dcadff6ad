/*
 * Tests the checkout window, where lines of a count card are ticked and uses deducted, or the
 * card's discount is handed back to the caller. The fixture gives card 8001 two lines with
 * matching balances. Tests work inside at_checkout, which returns the chosen codes and the
 * discount once the window closes, and then compare the line, balance and use tables. A deduction
 * has to change all of these together or none.
 */
#include "host_interface/windows/date_picker.h"
#include "tests/cardhall/count_recharge/count_desk.h"

namespace cardhall {
namespace {

constexpr const char* discount_question = "确认对选中美容项目进行折扣？";
constexpr const char* offer_after_discount = "扣减次数成功!是否立即打印?";

class Checkout : public CountDesk {
protected:
    /// The checkout lists X02 first.
    Checkout() {
        // The balances are copied from the lines, so both tables start equal and can be compared
        // after a deduction. X02 has null for its used count, which a deduction treats as 0.
        given(R"(insert into hykxmmx (hykb_kh, xmbh, xmmc, kycs, yycs, sycs)
                 values ('8001', 'X01', '洗车', 2, 1, 1), ('8001', 'X02', '打蜡', 3, null, 3);
                 insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs)
                 select hykb_kh, xmbh, xmmc, kycs, yycs, sycs from hykxmmx order by id)");
    }

    void tick_both() {
        grid("dw_1").tick(1, "zt");
        grid("dw_1").tick(2, "zt");
    }
};

TEST_F(Checkout, ARefusalOrANoChangesNothing) {
    const Snapshot before = snapshot();
    const host::str_select answer = at_checkout([&] {
        tick_both();
        // Both questions are answered with no before the refusals are tried, so a declined action
        // must leave the ticks and the tables alone.
        expect_question(deduction_question, Answer::no);
        click("扣减次数");
        expect_question(discount_question, Answer::no);
        click("会员打折");

        // Tries the same password with both buttons, since deducting and discounting have to apply
        // the same checks.
        const auto refused = [&](const Text& password, const Text& refusal) {
            type("sle_1", password);
            for (const char* button : {"扣减次数", "会员打折"}) {
                expect_message(refusal);
                click(button);
            }
        };
        // A password of blanks counts as none.
        refused("  ", "请输入会员卡密码！");
        refused("111111", "密码错误，请重新输入");
        set_clocks(Date{2024, 3, 6});
        refused("123456", "会员卡有效期已过");
        // March 5 is still within the card's validity and March 6 is not. The clock goes back so
        // that the next refusal can only come from the stopped card.
        set_clocks(Date{2024, 3, 5});
        given("update hykb set hykb_zt = 0 where hykb_kh = '8001'");
        refused("123456", "该会员卡已停用，不能消费");
        given("update hykb set hykb_zt = 1 where hykb_kh = '8001'");
        close_window();
    });
    // Closing without a deduction or discount returns no codes and a discount of 0.
    EXPECT_TRUE(answer.s_code.empty());
    EXPECT_EQ(answer.ld_zk, 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Checkout, APasswordStoredInClearIsReplacedByItsDigestWhenFirstUsed) {
    // Puts the password into the table as plain text; the first deduction must accept it and store
    // a digest in its place.
    given("update hykb set hykb_mm = '123456' where hykb_kh = '8001'");
    at_checkout([&] {
        grid("dw_1").tick(1, "zt");
        deduct();
    });
    const Text stored = row("select hykb_mm from hykb where hykb_kh = '8001'");
    EXPECT_TRUE(stored.str().starts_with("$argon2")) << stored;
    EXPECT_EQ(count_lines(), (Rows{"X01|2|1|1", "X02|3|1|2"})) << "the checkout lists X02 first";

    at_checkout([&] {
        grid("dw_1").tick(1, "zt");
        deduct();
    });
    // A digest made anew would have a different salt, so equal text also shows that the second use
    // only compared the password and did not write it again.
    EXPECT_EQ(row("select hykb_mm from hykb where hykb_kh = '8001'"), stored)
        << "the same password still works";
}

TEST_F(Checkout, DeductsFromWhatIsStoredNowEvenBelowZero) {
    at_checkout([&] {
        tick_both();
        // Changes the tables after the window has read them. The screen still shows X01 with 1
        // used and 1 left, but the deduction starts from 2 and 0 and ends at 3 and -1.
        given(R"(update hykxmmx set yycs = 2, sycs = 0 where xmbh = 'X01';
                 update hykxmhz set yycs = 2, sycs = 0 where xmbh = 'X01')");
        deduct();
    });
    EXPECT_EQ(count_lines(), (Rows{"X01|2|3|-1", "X02|3|1|2"}));
    EXPECT_EQ(balances(), count_lines());
}

TEST_F(Checkout, AMissingBalanceIsNoFailureButAFailedWriteOrALostLineIs) {
    // Only the total for X01 is missing. Its update then finds no row, which a deduction
    // tolerates.
    given("delete from hykxmhz where xmbh = 'X01'");
    const auto expect_failure = [&](const Text& told = deduction_failed) {
        const Snapshot before = snapshot();
        expect_question(deduction_question, Answer::yes);
        expect_message(told);
        click("扣减次数");
        EXPECT_EQ(snapshot(), before);
        // The counts on the screen must also return to their old values, or a second attempt would
        // start from wrong figures.
        EXPECT_EQ(grid("dw_1").column("sycs"), (Rows{"3", "1"}));
    };
    const host::str_select answer = at_checkout([&] {
        tick_both();
        // Per line its counts, its balance and its use; then the password's digest and the commit.
        for (int write = 1; write <= 8; ++write) {
            SCOPED_TRACE(write);
            fail_write(write);
            // Two lines with three writes each make six, the digest is the seventh and the commit
            // the eighth. Only a failed commit is reported with the other text.
            expect_failure(write < 8 ? Text{deduction_failed} : Text{deduction_refused});
            EXPECT_TRUE(failure_happened());
        }
        // The line now belongs to another card, so its update finds no row. Unlike a missing
        // balance, this must undo the whole deduction.
        given("update hykxmmx set hykb_kh = '9001' where xmbh = 'X01'");
        expect_failure();
        given("update hykxmmx set hykb_kh = '8001'");
        // The ticks have survived all the failures, so the same window can now complete the
        // deduction.
        deduct();
    });
    EXPECT_EQ(answer.s_code, (std::vector<Text>{"X02", "X01"}));
    EXPECT_EQ(count_lines(), (Rows{"X01|2|2|0", "X02|3|1|2"}));
    EXPECT_EQ(rows("select xmbh from hykxfmx order by id"), (Rows{"X02", "X01"}));
}

TEST_F(Checkout, EachUseIsRecordedWhereTheCardsUsesAreListedAndCounted) {
    host::gs_opername = "王芳";
    // A use by another operator already holds serial 0007 of that day, so the next checkout has to
    // continue with 0008.
    given(
        "insert into hykxfmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, czy) "
        "values ('8001', 'XF2403050007', '2024-03-05 08:00', 'X01', '洗车', '刘洋')");
    // The clocks lie on different days; numbers and times below follow the second one, March 5.
    set_clocks(DateTime{{2024, 3, 4}, {9, 0}}, DateTime{{2024, 3, 5}, {9, 30}});
    at_checkout([&] {
        tick_both();
        deduct();
    });
    at_checkout([&] {
        // The earlier use and the two just recorded. The next deduction takes one more X01.
        EXPECT_EQ(grid("dw_3")->row_count(), 3);
        grid("dw_1").tick(2, "zt");
        deduct();
    });
    EXPECT_EQ(
        rows("select hykb_kh, cz_id, cz_date, xmbh, xmmc, czy from hykxfmx where czy = '王芳' order by id"),
        (Rows{"8001|XF2403050008|2024-03-05 09:30:00|X02|打蜡|王芳",
              "8001|XF2403050008|2024-03-05 09:30:00|X01|洗车|王芳",
              "8001|XF2403050009|2024-03-05 09:30:00|X01|洗车|王芳"}));

    open("w_hygl_kk");
    expect_dialog("w_hygl_find", [&] {
        type("sle_1", "8001");
        click("查询");
        grid("dw_1").double_click(1, "hykb_kh");
    });
    // The card's page lists the uses by item: X01 with 0007, 0008 and 0009, then X02 with 0008.
    press_tool("查询单据");
    EXPECT_EQ(grid("dw_4").column("cz_id"),
              (Rows{"XF2403050007", "XF2403050008", "XF2403050009", "XF2403050008"}));
    EXPECT_EQ(grid("dw_4")->describe("evaluate('sum(compute_0007 for all)', 1)"), "4");
    close_window();

    open("w_hygl_report");
    step("pick the days", [&] {
        // Both ends of the range are the same day, so uses at 08:00 and at 09:30 must fall inside
        // it.
        control<DatePicker>("uo_1").set_date({2024, 3, 5});
        control<DatePicker>("uo_2").set_date({2024, 3, 5});
    });
    choose("ddlb_1", "会员卡消费项目统计报表");
    GridDriver report = grid("dw_report");
    EXPECT_EQ(report->row_count(), 4);
    // The fourth row is the use that the other operator recorded.
    EXPECT_THAT(report.column("czy"), testing::Contains("王芳").Times(3));
}

TEST_F(Checkout, TheDiscountIsHandedBackAlsoForACardWithoutPoints) {
    const host::str_select with_deduction = at_checkout([&] {
        // Changed while the window is open, so the answer still carries the 0.90 it opened with.
        // The next checkout returns 0.80.
        given("update hykb set kykb_zk = 0.80");
        expect_question(discount_question, Answer::yes);
        expect_question(offer_after_discount, Answer::no);
        expect_message("保存成功!");
        click("会员打折");
        grid("dw_1").tick(1, "zt");
        // A deduction after the discount in the same window returns both results to the caller.
        deduct();
    });
    EXPECT_EQ(with_deduction.ld_zk, 0.90_dec);
    EXPECT_EQ(with_deduction.s_code, std::vector<Text>{"X02"});

    // Removes the card's points and its lines, neither of which the discount may depend on.
    given("delete from hykjfb; delete from hykxmmx");
    const host::str_select alone = at_checkout([&] {
        // With no line to tick, the button raises neither a question nor a message.
        click("扣减次数");
        expect_question(discount_question, Answer::yes);
        expect_question(offer_after_discount, Answer::yes);
        expect_card_printing();
        click("会员打折");
    });
    EXPECT_EQ(alone.ld_zk, 0.80_dec);
}

TEST_F(Checkout, ReadsTheCardAndDrawsItsNumberThroughIndexesAsInAShopOfAnySize) {
    // Counting from here keeps the fixture's own statements out of the check for reads without an
    // index.
    const std::size_t earlier = statements().size();
    at_checkout([&] {
        tick_both();
        deduct();
    });
    // A shop has a few card types, which the card's page (as t) and its drop-down read whole.
    EXPECT_THAT(unindexed_reads(earlier), testing::Each(testing::AnyOf(testing::StartsWith("SCAN hykflb |"),
                                                                       testing::StartsWith("SCAN t |"))));
}

}  // namespace
}  // namespace cardhall
