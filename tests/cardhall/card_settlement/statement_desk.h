/*
 * Prepares the customers, repair order, clock and operator that the settlement tests start from,
 * and wraps the handling of the windows in short steps. A step registers the questions, messages
 * and dialogs it expects before the click or event that raises them. The readers at the end return
 * table rows as text with the cells joined by "|", in a fixed column order that the expected
 * strings in the tests rely on.
 */
#pragma once

#include <gmock/gmock.h>

#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"
#include "tests/support/shop_test.h"

namespace cardhall {

using namespace rt;
using namespace support;

inline const std::string card_window = "w_car_cw_ysjsd_customer_vip_public";
inline const std::string money_window = "w_car_cw_ysjsd_customer_vip_shoukuan";
inline const std::string count_window = "w_car_cw_ysjsd_customer_vip_fk";

// Made of A, the date 240116, the operator code K7 and the serial 0001, so it holds only with the
// clock and operator set in the fixture below.
inline constexpr const char* first_number = "A240116K70001";
inline constexpr const char* print_question =
    "存盘成功!是否立即打印?\n选择<是>--该单据将会立即打印;\n选择<否>--当前单据仅保存！\n"
    "可以下次在财务管理客户结算中打印！";
inline constexpr const char* delete_question = "真的要删除这条 '客户结算单 '吗?";
inline constexpr const char* nothing_owed = "您和此客户没有账款信息，或你们往来帐已平衡！";
inline constexpr const char* nothing_to_pay = "无账款信息无法保存";
inline constexpr const char* overpaid = "收款金额大于欠款金额，不能保存。";
inline constexpr const char* save_first = "您已经修改或录入新的数据，请先保存单据!";
inline constexpr const char* approved = "审核成功，数据不能再调整";
inline constexpr const char* already_approved = "该结算单已审核，不能重复审核";

/// Operator K7 on 2024-01-16, with two repair customers, a buyer of parts and the repair order W1.
class StatementDesk : public ShopTest {
protected:
    StatementDesk() {
        set_clocks({{2024, 1, 16}, {10, 0}});
        // The code ends up in statement numbers and in czr, the name in shr when a statement is
        // approved.
        host::gs_operid = "K7";
        host::gs_opername = "OP";
        given(R"(
            insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz, address)
            values ('C1', '京A1', '张三', '东街'), ('C2', '京B2', '李四', '西街');
            insert into BA_qxqp_repair_salecustomer_info (customer_id, cz) values ('LSKH1', '商行');
            insert into KWT_qxqp_wtd_repair_main (yw_code) values ('W1');
            insert into staff (code, name) values ('S1', '小王'))");
    }

    /// A ledger row of W1, from "total, received, discount". Its stored balance is 0, as a recharge's is.
    void owes(const std::string& figures, const std::string& kind = "jsd") {
        // The figures go into the SQL as they are, so "100, null, null" works too. With "500, 200,
        // 50" the row owes 500 - 200 - 50 = 250. The kind lands in zt and decides which document
        // is stamped. Two calls with equal figures give rows that differ only in their key.
        given(
            "insert into KWT_qxqp_repair_jiesuan_main "
            "(khcode, kh, cp, yw_code, yw_date, by_1, rzfangshi, zt, ysje, bcsk, by_3) "
            "values ('C1', '张三', '京A1', 'W1', '2024-01-10', '挂账', '现金', '" +
            kind + "', " + figures + ")");
    }

    void work_in(const std::string& window_class, const Steps& steps) {
        open_dialog(window_class, host::st_fk{.yw_code = "W1", .khcode = "C1"}, [&] {
            steps();
            // Steps may close the window themselves. If they don't, it is cancelled here so that
            // the dialog ends.
            if (is_open(window_class)) click("取消");
        });
    }

    GridDriver lines() { return grid("dw_2"); }
    std::string head(const char* column) { return grid("dw_1").held({column}); }

    void collect() {
        // Declining the print keeps the report dialog out of tests that are not about printing.
        expect_question(print_question, Answer::no);
        expect_message("存盘成功!");
        click("保存");
    }
    void store() {
        // Saving alone asks nothing about printing and leaves the ledger untouched until approval.
        expect_message("存盘成功!");
        trigger("ue_save");
    }
    void approve() {
        expect_message(approved);
        trigger("ue_sh");
    }
    /// Raises the event, or presses "保存", and finds that nothing is written.
    void expect_refusal(const Text& text, const std::string& event = "") {
        // Compares the whole database, so a refusal that wrote to any table is caught.
        const Snapshot before = snapshot();
        expect_message(text);
        // The cast gives both branches of the conditional the type void; the result of the event
        // is not needed.
        event.empty() ? click("保存") : void(trigger(event));
        EXPECT_EQ(snapshot(), before);
    }

    void expect_pick(const char* picker, const Text& code) {
        // The code is captured by value because the handler runs later, when the picker opens and
        // this call has long returned.
        expect_dialog(picker, [this, code] {
            type("sle_find", code);
            click("确定");
        });
    }
    void find(const Text& number) {
        expect_pick("w_query_cw_ysjsd_find", number);
        trigger("ue_find");
    }
    void pick_vehicle(const Text& customer) {
        expect_pick("w_bus_sel", customer);
        step("pick a vehicle", [&] { control("dw_1").trigger("buttonclicked"); });
    }
    void pick_customer(const Text& customer, const char* notice = nullptr) {
        expect_pick("w_sale_sel", customer);
        // The notice is expected only where one is named, for instance when the customer owes
        // nothing.
        if (notice) expect_message(notice);
        step("pick a customer", [&] { control("cb_select").trigger("clicked"); });
    }

    Rows ledger() {
        // Order by xh lists the rows as owes created them, which is the reverse of how they load
        // into the grid.
        return rows("select ysje, bcsk, by_3, bcye, by_1 from KWT_qxqp_repair_jiesuan_main order by xh");
    }
    Rows heads() {
        // An unapproved head ends in 0|NULL, an approved one in 1 and the approver's name.
        return rows("select po_no, kh_code, bcje, by_5, shr from KWT_qxqp_cw_ys_jsd order by po_no");
    }
    Rows stored_rows() {
        // Here bcye is what was owed before the payment, so 250|100 means that 100 was paid of
        // 250.
        return rows("select po_no, bcye, bcsk from KWT_qxqp_repair_ysjsd_detail order by xh");
    }
    std::string order() { return row("select jsfs, djzt from KWT_qxqp_wtd_repair_main"); }
};

}  // namespace cardhall
