/*
 * Gives the recharge tests one seeded desk and the gestures they share. The constructor fixes the
 * clocks, the operator and the rows, so tests can write out document numbers and amounts in full.
 * The helpers drive whichever window is open through its two grids, while the balance readers
 * query the tables behind it. Expected dialogs, questions and messages are registered before the
 * click or key that brings them up, and the helpers keep to that order.
 */
#pragma once

#include <gmock/gmock.h>

#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"
#include "tests/support/shop_test.h"

namespace cardhall {

using namespace rt;
using namespace support;

inline constexpr const char* recharge_failed = "请检查输入是否正确!";
inline constexpr const char* deduction_failed = "存盘失败，请稍后再存!";
/// The two when the database refused the commit itself, which nothing else tells.
inline const std::string recharge_refused = std::string{recharge_failed} + "\n" + TestDatabase::failure_text;
inline const std::string deduction_refused =
    std::string{deduction_failed} + "\n" + TestDatabase::failure_text;
inline constexpr const char* offer_to_print = "存盘成功!是否立即打印会员次卡充值?";
inline constexpr const char* deduction_question = "确认消费选中美容项目？";

/// Operator 07 on 2024-03-05, with three services and card 8001, which ends today.
class CountDesk : public ShopTest {
protected:
    // The package for the card's class gives 10 x 25 = 250 and 2 x 80 = 160, so an unchanged first
    // sale comes to 410. The third service is in no package, so a line for it has to be added by
    // hand.
    CountDesk() {
        set_clocks({{2024, 3, 5}, {9, 30}});
        host::gs_operid = "07";
        given(R"(
            insert into staff (code, name) values ('09', '刘洋');
            insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz) values ('C1', '京A12345', '张三');
            insert into kwt_mrqp_xiangmu_info (xmbh, xmmc, jsf)
            values ('X01', '洗车', 25), ('X02', '打蜡', 80), ('X03', '吸尘', 12.50);
            insert into hykflb (hykflb_bm, hykflb_mc) values ('01', '金卡');
            insert into kwt_mrqp_mrdy_info (hylx, fwxm, kycs, dj) values ('金卡', '洗车', 10, 25), ('金卡', '打蜡', 2, 80);
            insert into hykb (hykb_kh, hykflb_bm, cz, cp, customer_id, hykb_mm, kykb_zk, hykb_jsrq, klx)
            values ('8001', '金卡', '张三', '京A12345', 'C1', '123456', 0.90, '2024-03-05', 0);
            insert into hykjfb (hykb_kh) values ('8001'))");
    }

    GridDriver head() { return grid("dw_1"); }
    GridDriver lines() { return grid("dw_2"); }

    // Within the dialog step "dw_1" is the finder's grid; outside it the same name is the head of
    // the recharge window.
    void pick_the_card() {
        expect_dialog("w_hygl_find", [&] { grid("dw_1").double_click(1, "hykb_kh"); });
        head().press("b_1");
    }

    // The new line is the last one, so the row count must be read after the click. The count is
    // typed without a row and goes to the line just chosen.
    void add_line(const Text& service, const Text& count) {
        click("新增");
        lines().choose(lines()->row_count(), "xmmc", service);
        lines().type("kycs", count);
    }

    // The position found counts from 0 and grid rows from 1: in a list C, B, A the number B is at
    // 1, so row 2 is clicked. A number not listed gives a row past the last.
    void find_document(const std::string& number) {
        expect_dialog("w_hygl_find_cz", [&] {
            const Rows listed = grid("dw_1").column("yw_code");
            grid("dw_1").double_click(
                static_cast<int>(std::ranges::find(listed, number) - listed.begin()) + 1, "cz");
        });
        press_tool("查询单据");
    }

    void choose_salesman() { head().choose("ywy", "刘洋"); }

    /// What `ue_save` answers.
    int try_to_save() { return trigger("ue_save").value().as<int>(); }

    void save() {
        expect_message("已审核成功");
        expect_question(offer_to_print, Answer::no);
        press_tool("保存");
    }

    /// Leaves the window open on CZ240305070001.
    void sell_the_package() {
        open("w_hygl_cz", "8001");
        choose_salesman();
        save();
    }

    /// Opens the checkout on 8001 with the password typed, and gives its answer.
    host::str_select at_checkout(const Steps& steps) {
        // The steps must bring the checkout to its answer, as `deduct` does; any other kind of
        // answer throws here.
        const Any answer = open_dialog("w_hygl_hyxx", "8001", [&] {
            type("sle_1", " 123456 ");
            steps();
        });
        const auto* selection = answer.get_if<host::str_select>();
        return selection ? *selection : throw std::logic_error("the checkout answered nothing");
    }

    void expect_card_printing() {
        expect_dialog("w_hygl_fk", [&] {
            EXPECT_EQ(window().parameter().text(), "8001");
            close_window();
        });
    }

    void deduct() {
        expect_question(deduction_question, Answer::yes);
        expect_card_printing();
        click("扣减次数");
    }

    // Ordered by id, so tests can compare the rows by position.
    Rows balances() { return rows("select xmbh, kycs, yycs, sycs from hykxmhz order by id"); }
    Rows count_lines() { return rows("select xmbh, kycs, yycs, sycs from hykxmmx order by id"); }
};

}  // namespace cardhall
