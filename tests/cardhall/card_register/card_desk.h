/*
 * Sets up the shop that the card register tests start from and wraps the recurring actions of the
 * register window. The constructor fixes the clock and seeds the tables; the form and tool helpers
 * then expect `w_hygl_kk` to be open. A helper that leads to a dialog or a question announces it
 * before the press that brings it up.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/grid_driver.h"
#include "tests/support/shop_test.h"

namespace cardhall {

using namespace rt;
using namespace support;

inline constexpr const char* save_failed = "存盘失败，请稍后再存!";
/// The same when the database refused the commit itself, which nothing else tells.
inline const std::string commit_failed = std::string{save_failed} + "\n" + TestDatabase::failure_text;
inline constexpr const char* offer_of_counts = "存盘成功!是否立即初始充次数会员开卡?";

/// A shop with one customer, two card types and a few items, at 2024-03-01 09:30.
class CardDesk : public ShopTest {
protected:
    CardDesk() {
        set_clocks({{2024, 3, 1}, {9, 30}});
        // A 金卡 opened at this time ends 365 days later, on 2025-03-01, so a change of clock or
        // term also changes the dates that tests expect.
        given(R"(
            insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz, phone, mobile)
            values ('C1', '京A12345', '张三', '010-5550', '1380000');
            insert into hykflb (hykflb_bm, hykflb_mc, hyk_zk, hykflb_yxq, tybz)
            values ('01', '金卡', 0.90, 365, 0), ('02', '月卡', 1, 30, 0), ('03', '旧卡', 1, 30, 1);
            insert into kwt_mrqp_mrdy_info (hylx, fwxm, kycs, dj) values ('金卡', '洗车', 10, 25);
            insert into HYKJFXMB (HYKJFXMB_BM, HYKJFXMB_JFXM, HYKJFXMB_JF) values ('J1', '开卡', 100), ('J2', '保养', 30);
            insert into HYKJPXMB (HYKJPXMB_BM, HYKJPXMB_JFXM, HYKJPXMB_DHJF) values ('P1', '玻璃水', 50))");
    }

    /// Card 8001, with a row in every table that names a card.
    void given_a_used_card() {
        // The figures agree with each other: 300 - 99.50 = 200.50 left, and 130 - 50 = 80 points.
        // The receipt CZ1 does not hold 8001 itself; the `kwt_mrqp_hykcz` rows tie the two
        // together.
        given(R"(
            insert into hykb (hykb_kh, hykflb_bm, cz, cp, customer_id, hykb_mm, czje, xfje, kyye)
            values ('8001', '金卡', '张三', '京A12345', 'C1', 'old', 300, 99.50, 200.50);
            insert into hykjfb values ('8001', '00001', 130, 50, 80, 80);
            insert into HYKXFJFJLB (HYKB_KH, HYKXFJFJLB_JF) values ('8001', 130);
            insert into HYKJPDHJLB (HYKB_KH, HYKJPDHJLB_DHJF) values ('8001', 50);
            insert into hykczjlb (hykb_kh, cz_id, czje) values ('8001', '8001', 300);
            insert into hykxfjlb (hykb_kh, xfje) values ('8001', 99.50);
            insert into KWT_qxqp_repair_jiesuan_main (yw_code, ysje) values ('8001', 300), ('CZ1', 200);
            insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh) values ('CZ1', '8001');
            insert into kwt_mrqp_hykcz_detail (yw_code, hykb_kh) values ('CZ1', '8001');
            insert into hykckczmx (hykb_kh, cz_id) values ('8001', 'CZ1');
            insert into hykxmhz (hykb_kh, xmmc, sycs) values ('8001', '洗车', 7);
            insert into hykxmmx (hykb_kh, xmmc, sycs) values ('8001', '洗车', 7);
            insert into hykxfmx (hykb_kh, xmmc) values ('8001', '洗车'))");
    }

    GridDriver form() { return grid("dw_1"); }

    void look_up(const Text& card) {
        // These steps run inside the search window, so `dw_1` is its result list here and not the
        // register's form.
        expect_dialog("w_hygl_find", [&] {
            type("sle_1", card);
            click("查询");
            grid("dw_1").double_click(1, "hykb_kh");
        });
        press_tool("查询单据");
    }

    void open_register_on_a_used_card() {
        // The card has to be in the tables before the search can find it.
        given_a_used_card();
        open("w_hygl_kk");
        look_up("8001");
    }

    void pick_the_customer() {
        // Nothing is picked in the list before 确定, which relies on the single seeded customer.
        expect_dialog("w_bus_sel", [&] { click("确定"); });
        form().press("b_1");
    }

    void enter_new_card(const Text& card) {
        form().fill("hykb_kh", card);
        form().choose("hykflb_bm", "金卡");
        form().fill("hykb_mm", "123456");
        pick_the_customer();
    }

    void save() {
        // The offer is expected on every save, for a new card and a changed one alike.
        expect_question(offer_of_counts, Answer::no);
        press_tool("保存");
    }

    /// The tables in which some row has that card number.
    Rows tables_naming(const std::string& card) {
        Rows tables;
        for (const auto& [table, its_rows] : snapshot()) {
            const auto names_it = [&](const std::string& row) {
                // The bars on both sides let only whole cells match: 8001 is found in "8001|80"
                // but not in "18001|80".
                return ("|" + row + "|").find("|" + card + "|") != std::string::npos;
            };
            if (std::ranges::any_of(its_rows, names_it)) tables.push_back(folded(table));
        }
        // Sorting comes after folding, so callers can list the folded names in plain order.
        std::ranges::sort(tables);
        return tables;
    }
};

}  // namespace cardhall
