/*
 * Runs the card issuing window against a simulated printer, whose recorded calls, sectors and
 * printed pages are what the tests look at. Steps run inside in_the_window, which opens the window
 * for card 8001, leaves it and checks that the port was closed. Trouble is staged by assigning the
 * printer's failing list or its handle before the call that should meet it. The window's own
 * functions are also called directly, to pin down the result codes that tell a refusal from a
 * success or from a port that did not open.
 */
#include "host/simulated_card_printer.h"
#include "host_interface/host/card_device.h"
#include "tests/cardhall/card_register/card_desk.h"

namespace cardhall {
namespace {

constexpr const char* no_port = "串口打开失败!";

class Issuing : public CardDesk {
protected:
    // Leaves by 退出 after the steps, so the port check covers whatever they did, including steps in
    // which the printer failed.
    void in_the_window(const Steps& steps) {
        open_dialog("w_hygl_fk", "8001", [&] {
            steps();
            click("退出");
        });
        EXPECT_FALSE(printer.port_open);
    }

    // Takes its arguments by value, so what the function writes into them is lost here. Tests that
    // read such a value back call window() directly.
    std::string call(const char* function, Arguments arguments = {}) {
        Text result;
        step(function, [&] { result = window().call(function, arguments).text(); });
        return result.str();
    }

    host::SimulatedCardPrinter& printer = host::card_printer();
};

TEST_F(Issuing, WithoutACardThePreviewStaysEmpty) {
    expect_message("没有卡号信息");
    open_dialog("w_hygl_fk", "", [&] {
        EXPECT_EQ(text_of("mle_1"), "");
        click("退出");
    });
}

TEST_F(Issuing, AnyOperatorWritesAndPrintsButOnlyOneAdjusts) {
    given_a_used_card();
    in_the_window([&] {
        for (const char* control : {"sle_9", "sle_10", "确认修改"}) EXPECT_FALSE(can_use(control)) << control;
        for (const char* button : {"进卡", "写卡（打印）", "出卡", "弹卡", "擦除"}) click(button);
        expect_message("设备号:SIM-000001\r\n本次已打印1次");
        click("已打印次数");
    });
    EXPECT_EQ(printer.sectors[1], "8001");
    ASSERT_EQ(printer.printed.size(), 1U);
    EXPECT_THAT(printer.printed[0].at(0).text.str(), testing::StartsWith("卡号：8001"));

    // Makes the current operator the one who may adjust; the window is then opened anew, and the
    // controls refused above can be used.
    host::settings().print_operator = host::gs_operid;
    in_the_window([&] {
        type("sle_9", "40");
        choose("ddlb_1", "纵向");
        type("mle_1", "贵宾");
        click("确认修改");
        click("写卡（打印）");
    });
    // The typed 40 and the replaced text reach the printer instead of the card's face.
    EXPECT_THAT(printer.printed.back(), testing::ElementsAre(testing::FieldsAre(1, 40, 5, Text{"贵宾"})));
}

TEST_F(Issuing, NothingIsPrintedAfterTroubleWhichIsToldOnce) {
    const std::pair<const char*, const char*> troubles[] = {
        {"commopen", no_port},
        {"rfidcardrequestandwritedata", "写卡失败!"},
        {"printcharacterdatasetting", "打印内容设置失败!"},
        {"eraseprintdischarge", "卡片处理失败!"}};
    in_the_window([&] {
        for (const auto& [function, message] : troubles) {
            // Assigning replaces the previous entry, so one function fails at a time and each
            // message belongs to one cause.
            printer.failing = {function};
            expect_message(message);
            click("写卡（打印）");
        }
    });
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(Issuing, ARefusedReadOrWriteNeverLooksLikeSuccess) {
    in_the_window([&] {
        EXPECT_EQ(call("writecarddata", {"甲"}), "32");
        // Filled beforehand, so that a read which left the argument alone would show up as
        // "stale".
        Arguments data{"stale"};
        EXPECT_EQ(window().call("readcarddata", data).text(), "32");
        EXPECT_EQ(data[0].text(), "甲");

        host::settings().sector_key = "000000000000";
        // A refusal answers with the port's handle, so 7 gives "7". A handle of 32 would look like
        // the 32 of the success above and therefore gives "-1".
        for (const auto& [handle, result] : {std::pair{7, "7"}, {32, "-1"}, {0, "0"}}) {
            printer.handle = handle;
            data = {"stale"};
            EXPECT_EQ(call("writecarddata", {"乙"}), result);
            EXPECT_EQ(window().call("readcarddata", data).text(), result);
            EXPECT_EQ(data[0].text(), "");
        }
    });
}

TEST_F(Issuing, ThePrintFunctionsTellRefusalFromAClosedPort) {
    in_the_window([&] {
        expect_message("纵/横向的值：只能在0-3之间！!");
        EXPECT_EQ(call("printdatasetting", {0, 0, 4, "甲"}), "0");
        // The direction is checked before the printer is touched: 4 is out of range, so not even
        // the port was opened.
        EXPECT_TRUE(printer.calls.empty());

        // A refused text leaves nothing loaded, so the preview is loaded before printing.
        EXPECT_EQ(call("printdatasetting", {0, 0, 3, "甲"}), "1");
        printer.failing = {"printcharacterdatasetting"};
        EXPECT_EQ(call("printdatasetting", {0, 0, 0, "乙"}), "0");
        // The new list also lifts the failure of the text setting. A card that cannot be moved out
        // afterwards does not turn the print into a failure.
        printer.failing = {"cardinover", "requestserialnumber"};
        EXPECT_EQ(call("printcardischarge", {host::erase_and_print}), "1");
        EXPECT_EQ(printer.printed.at(0).at(0).text, text_of("mle_1"));
        expect_message("机器序列号查询失败!");
        EXPECT_EQ(call("getserialnumber"), "");

        // With a handle of 0 the port counts as not open, which is answered with -1, apart from
        // the 0 of a refused setting. The handle is closed all the same.
        printer.handle = 0;
        expect_message(no_port);
        EXPECT_EQ(call("printdatasetting", {0, 0, 0, "丙"}), "-1");
        EXPECT_EQ(printer.calls.back(), "commclose(0)");
    });
}

}  // namespace
}  // namespace cardhall
