/*
 * Drives the shop's windows with input that could break a statement, a file or a sum, then queries
 * the database to see that only the intended rows moved. Some tests take a hostile text as
 * parameter and use it as card number, password, remark or operator id; the others enter overlong
 * texts, extreme numbers and a late date. What is stored is compared with a row or snapshot taken
 * beforehand, or with fixed opening values.
 */
#include <gmock/gmock.h>

#include "host_interface/host/globals.h"
#include "host_interface/objects/registry.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/shop/operations.h"
#include "tests/support/test_server.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;

/// Each would change a statement, a pattern or a grid expression if it were pasted into one.
const std::string hostile_texts[] = {"'or'1'='1", "\"or\"\"=\"", "a';--", "%",
                                     "[8]_",      "~'~t~",       ":card", "😀ก€"};

class HostileText : public BusyShop, public testing::WithParamInterface<std::string> {};

TEST_P(HostileText, IsOnlyEverACardNumberAPasswordOrARemark) {
    const std::string& text = GetParam();
    // Card 8001 as it stands before the hostile card exists; the final delete must leave this row
    // unchanged in every column.
    const std::string bystander = row("select * from hykb");
    work_on(operation_named("open_card"), [&] {
        for (const char* column : {"hykb_kh", "hykb_mm", "bz"}) grid("dw_1").fill(column, text);
        press_tool("保存");
        // Set before the tool is pressed, because the dialog opens during the press and these
        // steps run inside it.
        expect_dialog("w_repair_check_jsd_fukuan_hycz", [&] {
            operation_named("recharge_money").prepare(*this);
            grid("dw_1").fill("bz", text);
            click("确定");
        });
        press_tool("充金额");

        press_tool("初始充次数");
        switch_to("w_hygl_cz");
        operation_named("sell_package").prepare(*this);
        press_tool("保存");
        press_tool("打印");
        press_tool("退出");

        switch_to("w_hygl_kk");
        expect_dialog("w_hygl_hkh", [&] {
            // The new number is the text twice, so it differs from the old one: "%" becomes "%%".
            // Every later check looks for the doubled form.
            type("sle_2", text + text);
            click("确定");
        });
        press_tool("换卡");
        press_tool("发卡");
        press_tool("打印");
    });
    const std::string number = text + text;
    EXPECT_EQ(row("select hykb_kh, bz, kyye from hykb where hykb_kh <> '8001'"),
              number + '|' + text + "|100");
    // The number goes in as a bound argument, so the check doesn't paste the hostile text into its
    // own SQL.
    EXPECT_EQ(row("select sum(sycs) from hykxmhz where hykb_kh = :card", number), "12");

    // Offers the text as the password of the other card, 8001. The refusal must deduct nothing,
    // which the last line of the test confirms with 8001 still at 10.
    open_dialog("w_hygl_hyxx", "8001", [&] {
        type("sle_1", text);
        expect_message("密码错误，请重新输入");
        click("扣减次数");
        close_window();
    });

    DataStore sheet{"dw_hy_hykzlye"};
    sheet.set_trans_object(sqlca());
    ASSERT_EQ(sheet.retrieve(number), 1);
    step("export", [&] { call_function("uf_save_ds_as_excel", {sheet, file("card.xls").string()}); });
    EXPECT_THAT(
        read_with_xlrd(file("card.xls")).at(0).cells,
        testing::Contains(testing::Pair(testing::_, testing::Field(&ReadCell::value, ReadValue{number}))));

    open("w_hygl_kk");
    expect_dialog("w_hygl_find", [&] {
        type("sle_2", text);  // wildcards work here, and nothing else does
        click("查询");
        // Two cards exist by now, so "%" matches both.
        EXPECT_EQ(grid("dw_1")->row_count(), text == "%" ? 2 : 0);
        type("sle_2", "");
        click("查询");
        // The empty search has listed both cards, so the new one is found by not being 8001,
        // without putting its number into a grid expression.
        grid("dw_1").double_click(grid("dw_1")->find("hykb_kh <> '8001'", 1, 2), "hykb_kh");
    });
    press_tool("查询单据");
    press_tool("删除");
    EXPECT_EQ(row("select * from hykb"), bystander);
    EXPECT_EQ(row("select hykb_kh, sycs from hykxmhz"), "8001|10");
}

TEST_P(HostileText, InAStatementsNumberFindsAndDeletesThatStatementAlone) {
    carry_out(card_payment("W2", "1"));
    const Snapshot before = snapshot();
    // Set after W2's payment and the snapshot, so only a statement stored from here on can carry
    // the text.
    host::gs_operid = GetParam();
    work_on(operation_named("approve_fk"), [&] {
        EXPECT_EQ(count("KWT_qxqp_cw_ys_jsd"), 2);
        expect_dialog("w_query_cw_ysjsd_find", [&] {
            grid("dw_list").double_click(grid("dw_list")->find("bcje = 500", 1, 2), "po_no");
        });
        trigger("ue_find");
        EXPECT_EQ(grid("dw_2").column("yw_code"), Rows{"W1"});
        trigger("ue_delete");
    });
    // Equality proves both halves: the statement for W1 is gone, and nothing stored for W2 went
    // with it.
    EXPECT_EQ(snapshot(), before);
}

// Eight texts through two tests give sixteen runs.
INSTANTIATE_TEST_SUITE_P(, HostileText, testing::ValuesIn(hostile_texts));

using HostileEntries = BusyShop;

// No key gives these, but a paste or another program can.
TEST_F(HostileEntries, LongTextsAndControlCharactersAreStoredWholeAndPrinted) {
    // A server's texts cannot hold the character 0: there a save of one is refused whole.
    const std::string controls =
        support::on_test_server() ? "a\tb\r\nc\x01d" : std::string{"a\tb\r\nc\0d", 8};
    // Off the server this makes 40,008 characters: the explicit length 8 keeps the character 0 and
    // the "d" after it, where a plain literal would end at the 0.
    const std::string text = controls + std::string(40'000, 'x');
    work_on(operation_named("change_card"), [&] {
        step("paste", [&] {
            for (const char* column : {"card_id", "bz", "cz"}) grid("dw_1")->current().set(column, text);
        });
        press_tool("保存");
        press_tool("打印");
        press_tool("发卡");
        step("export", [&] {
            const Any written =
                call_function("uf_save_dw_as_excel", {control("dw_1"), file("card.xls").string()});
            EXPECT_EQ(written.value().whole(), 1);
        });
    });
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both long texts on a failure.
    EXPECT_TRUE(row("select bz from hykb") == text);
}

TEST_F(HostileEntries, AnExtremeNumberIsPostedExactlyOrNotAtAll) {
    struct Entry {
        const char* operation;
        const char* grid;
        const char* column;
        /// Gives how far the books have moved.
        const char* moved;
    };
    // Each query subtracts the opening value, so it gives 0 or null until something is posted.
    // Paying by card lowers the balance, hence the reversed order: 300 down to 250 gives 50.
    const Entry entries[] = {
        {"recharge_money", "dw_1", "ysje", "select kyye - 300 from hykb"},
        {"sell_counts", "dw_2", "kycs", "select sum(sycs) - 10 from hykxmhz"},
        {"collect_fk", "dw_2", "bcsk", "select sum(bcsk) from KWT_qxqp_repair_jiesuan_main"},
        {"pay_by_card", "dw_2", "cardje", "select 300 - kyye from hykb"},
        {"credit_points", "dw_1", "hykxfjfjlb_jf", "select hykjfb_syjf - 80 from hykjfb"},
    };
    for (const Entry& entry : entries) {
        for (const std::string& number : {std::string{"-7"}, std::string(60, '9'), std::string{"1e400"}}) {
            SCOPED_TRACE(entry.operation + (' ' + number));
            // The queries count from fixed opening values, so an earlier entry's posting must not
            // carry over.
            start_afresh();
            const Snapshot before = snapshot();
            const Operation& operation = operation_named(entry.operation);
            std::string shown;  // a cell takes only so many keys
            work_on(operation, [&] {
                grid(entry.grid).type(entry.column, number);
                shown = grid(entry.grid).shown(entry.column);
                operation.confirm(*this);
            });
            // The movement is compared with what the cell showed, not with the number typed, which
            // the cell may have cut short. Either nothing at all changed or the books moved by
            // exactly that text.
            EXPECT_TRUE(snapshot() == before || row(entry.moved) == shown) << "moved by " << row(entry.moved);
        }
    }
}

TEST_F(HostileEntries, AStartDateAtTheCalendarsEndLeavesTheRegisterUsable) {
    work_on(operation_named("change_card"), [&] {
        grid("dw_1").fill("hykb_ksrq", "9999-12-30");
        // The end date follows from the start date: 2024-01-01 gives 2024-12-31. The same span
        // from 9999-12-30 would pass 9999-12-31, so the end stops there.
        EXPECT_EQ(grid("dw_1")->current()["hykb_jsrq"].date().str(), "9999-12-31");
        grid("dw_1").fill("hykb_ksrq", "2024-01-01");
        press_tool("保存");
    });
    EXPECT_EQ(row("select hykb_ksrq, hykb_jsrq from hykb"), "2024-01-01|2024-12-31");
}

}  // namespace
}  // namespace shop
