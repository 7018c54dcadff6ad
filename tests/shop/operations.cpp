/*
 * Keeps a table of what an operator does in the shop's windows, each entry split into steps that
 * prepare and a step that confirms, and runs any of them on a database filled for it. Small
 * factories and functions supply the steps as closures, which touch a window only when `work_on`
 * has opened it and passes the fixture in as the operator. `carry_out` is `work_on` with the
 * entry's own confirming step, while a test may pass other steps in its place. The values that the
 * steps type and pick have to agree with the rows in `shop_rows`. `at_other_desks` runs work in
 * forked processes, each with its own connection to the current database file.
 */
#include "tests/shop/operations.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "host_interface/host/structures.h"

namespace shop {
namespace {

using namespace rt;
using support::Operator;
using Steps = Operation::Steps;

// The steps below rely on these rows, so change both together. The amounts agree with each other:
// the stored purchase of 30 has lines of 1 x 10 and 2 x 10, and card 8001 has 300 paid in, 0 used
// and 300 left. The statements are selected from the repair orders, so the orders must be inserted
// first; each of the two gets one statement of 500.
constexpr const char* shop_rows = R"(
    insert into staff (code, name) values ('09', '刘洋');
    insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz)
    values ('C1', '京A1', '张三'), ('C2', '京B2', '李四');
    insert into hykflb (hykflb_bm, hykflb_mc, hyk_zk, hykflb_yxq, tybz) values ('01', '金卡', 0.90, 365, 0);
    insert into kwt_mrqp_xiangmu_info (xmbh, xmmc, jsf) values ('X01', '洗车', 25), ('X02', '打蜡', 80);
    insert into kwt_mrqp_mrdy_info (hylx, fwxm, kycs, dj) values ('金卡', '洗车', 10, 25), ('金卡', '打蜡', 2, 80);
    insert into HYKJFXMB (HYKJFXMB_BM, HYKJFXMB_JFXM, HYKJFXMB_JF) values ('J1', '保养', 30);
    insert into HYKJPXMB (HYKJPXMB_BM, HYKJPXMB_JFXM, HYKJPXMB_DHJF) values ('P1', '玻璃水', 50);

    insert into hykb (hykb_kh, hykflb_bm, hykb_zt, klx, cz, cp, customer_id, hykb_mm, czje, xfje, kyye)
    values ('8001', '金卡', 1, 1, '张三', '京A1', 'C1', '123456', 300, 0, 300);
    insert into hykjfb values ('8001', '00001', 80, 0, 80, 80);
    insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs) values ('8001', 'X01', '洗车', 10, 0, 10);
    insert into hykxmmx (hykb_kh, xmbh, xmmc, kycs, yycs, sycs) values ('8001', 'X01', '洗车', 10, 0, 10);
    insert into KWT_qxqp_CW_YS_list (cp, bcfse, bcsk, bcye, qm) values ('京A1', 300, 300, 0, 0);
    insert into fb_cz (mc, qc) values ('李四', 30);

    insert into KWT_qxqp_wtd_repair_main (yw_code) values ('W1'), ('W2');
    insert into KWT_qxqp_repair_jiesuan_main (khcode, kh, cp, yw_code, yw_date, by_1, rzfangshi, zt, ysje, bcsk, by_3)
    select 'C1', '张三', '京A1', yw_code, '2024-01-10', '挂账', '现金', 'jsd', 500, 0, 0
    from KWT_qxqp_wtd_repair_main;

    insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, zd_date, gys, zje, ck)
    values ('20240301093015', '2024-03-01 09:30:15', '上海汽配批发', 30, '总库');
    insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, pjmc, sl, dj, je)
    values ('20240301093015', 'A001', '机油', 1, 10, 10), ('20240301093015', 'A002', '滤清器', 2, 10, 20))";

// The two lists are for the tests that change a list of the shop's.
constexpr const char* modeless_windows[] = {"w_hygl_kk",
                                            "w_hygl_jp",
                                            "w_hygl_cz",
                                            "w_hygl_cz_new",
                                            "w_yw_pjjh",
                                            "w_jh_order",
                                            "w_jh_order2",
                                            "w_basic_car_hy_fwxm_list_wh",
                                            "w_basic_car_hy_hyfl_list_wh"};

// The closure keeps the pointer and not the characters, so the caption must outlive it, as a
// string literal does. The same holds for the next two factories.
Steps clicking(const char* button) {
    return [=](Operator& me) { me.click(button); };
}

Steps pressing(const char* tool) {
    return [=](Operator& me) { me.press_tool(tool); };
}

Steps raising(const char* event) {
    return [=](Operator& me) { me.trigger(event); };
}

// Keeps copies of both steps and runs them in order. An exception in the first leaves the second
// undone.
Steps both(Steps first, Steps second) {
    return [=](Operator& me) {
        first(me);
        second(me);
    };
}

// Only announces the picker and how it is answered. The step that opens it must come afterwards,
// as the tool does in `look_up_card` and the button b_1 in `enter_count_sale`.
void expect_card_pick(Operator& me) {
    me.expect_dialog("w_hygl_find", [&] { me.grid("dw_1").double_click(1, "hykb_kh"); });
}

void look_up_card(Operator& me) {
    expect_card_pick(me);
    me.press_tool("查询单据");
}

// 8002 is not among the shop's rows, so the card is new. The answer to w_bus_sel is arranged
// before b_1 is pressed.
void enter_new_card(Operator& me) {
    me.grid("dw_1").fill("hykb_kh", "8002");
    me.grid("dw_1").choose("hykflb_bm", "金卡");
    me.expect_dialog("w_bus_sel", [&] { me.click("确定"); });
    me.grid("dw_1").press("b_1");
}

void edit_card(Operator& me) {
    look_up_card(me);
    me.grid("dw_1").fill("kykb_zk", "80%");
}

// The item has to be one of the seeded ones. 玻璃水 is seeded with 50 and the card with 80 points, so
// the redemption is covered.
Steps adding_points_record(const char* column, const char* item) {
    return [=](Operator& me) {
        me.click("新增");
        me.grid("dw_1").choose(1, column, item);
    };
}

void choose_salesman(Operator& me) {
    me.grid("dw_1").choose("ywy", "刘洋");
}

// The card is picked before the line is added. 8001 holds only 洗车 so far, so the three counts of
// 打蜡 are of an item that the card does not have yet.
void enter_count_sale(Operator& me) {
    expect_card_pick(me);
    me.grid("dw_1").press("b_1");
    me.click("新增");
    me.grid("dw_2").choose(1, "xmmc", "打蜡");
    me.grid("dw_2").type(1, "kycs", "3");
    choose_salesman(me);
}

// The text typed has to equal the card's hykb_mm in `shop_rows`. Row 1 is the card's only item,
// the wash.
void tick_a_wash(Operator& me) {
    me.type("sle_1", "123456");
    me.grid("dw_1").tick(1, "zt");
}

// Takes 60 of 100, so the receipt is entered with 40 still open.
void enter_receipt(Operator& me) {
    me.grid("dw_1").choose("业务员", "刘洋");
    me.grid("dw_1").fill("ysje", "100");
    me.grid("dw_1").type("bcsk", "60");
}

void switch_on_insurance_reminder(Operator& me) {
    me.click("cbx_1");
    me.type("em_1", "15");
}

// 500 is the whole ysje of either statement, so nothing stays due.
void enter_full_payment(Operator& me) {
    me.grid("dw_2").type("bcsk", "500");
}

void enter_business_document(Operator& me) {
    me.grid("dw_1").fill(1, "gys", "上海汽配批发");
    me.grid("dw_3").press(1, "button_new");
    me.grid("dw_2").fill(1, "sp_code", "A001");
    me.grid("dw_2").fill(1, "sl", "2");
    me.grid("dw_3").press(1, "button_new");
    me.grid("dw_2").fill(2, "sp_code", "A002");
    me.grid("dw_2").fill(2, "sl", "1");
}

/// Replaces every A00 of the lines' part codes by B00 through the grid's replace dialog.
void replace_part_codes(Operator& me) {
    enter_business_document(me);
    // The window gets the grid control itself, not the test's wrapper around it, and so works on
    // the lines just entered: A001 becomes B001 and A002 becomes B002.
    me.open("w_dw_replace", rt::Any{*me.grid("dw_2").operator->()});
    me.choose("ddlb_column", "配件编码");
    me.type("sle_value", "A00");
    me.type("sle_replace", "B00");
    me.click("cb_replaceall");
    // The replace window is closed here so that the confirming 保存 goes to the document's window
    // again.
    me.window().close();
}

// The shop has one stored purchase, so row 1 of the list is the one with the lines A001 and A002.
void pick_stored_purchase(Operator& me) {
    me.expect_dialog("w_purchase_order_sel", [&] { me.grid("dw_list").double_click(1, "yw_code"); });
    me.press_tool("选择单据");
}

void click_second_line(Operator& me) {
    me.grid("dw_2").click(2, "pjbm");
}

void change_purchase_line(Operator& me) {
    pick_stored_purchase(me);
    me.grid("dw_2").fill(1, "sl", "3");
}

void start_purchase_document(Operator& me) {
    me.press_tool(" 新增单");
    me.grid("dw_2").fill(1, "pjbm", "A003");
    me.grid("dw_2").fill(1, "dj", "2");
    me.grid("dw_2").fill(1, "sl", "3");
}

/// Reads the grid's columns into the layout and moves the second column first.
void arrange_columns(Operator& me) {
    me.click("读取");
    me.grid("dw_1").click(2, "colname");
    me.click("↑");
}

// Names must stay unique, since `operation_named` gives the first match. The order of the fields
// is name, window, parameter, prepare, confirm and, for the column layout alone, the window opened
// before.
std::vector<Operation> all_operations() {
    // The plate 京A1 has a row in KWT_qxqp_CW_YS_list and 京B2 has none, so each receipt is tried
    // both on an existing account and as the first for its plate.
    const host::st_fk with_account{.khmc = "张三", .yw_code = "8001", .cp = "京A1", .khcode = "C1"};
    const host::st_fk without_account{.khmc = "李四", .yw_code = "8001", .cp = "京B2", .khcode = "C2"};
    const auto new_number = [](Operator& me) { me.type("sle_2", "9001"); };
    const char* money_receipt = "w_repair_check_jsd_fukuan_hycz";
    const char* count_receipt = "w_repair_check_fukuan_hycz";

    // clang-format off
    std::vector<Operation> all{
        {"open_card", "w_hygl_kk", {}, enter_new_card, pressing("保存")},
        {"change_card", "w_hygl_kk", {}, edit_card, pressing("保存")},
        {"void_card", "w_hygl_kk", {}, look_up_card, pressing("停用")},
        {"delete_card", "w_hygl_kk", {}, look_up_card, pressing("删除")},
        {"renumber_card", "w_hygl_hkh", "8001", new_number, clicking("确定")},
        {"credit_points", "w_hygl_jf", "8001", adding_points_record("hykxfjfjlb_jfxm", "保养"), clicking("保存")},
        {"redeem_points", "w_hygl_jp", "8001", adding_points_record("hykjpdhjlb_jpxm", "玻璃水"), clicking("保存")},
        {"sell_package", "w_hygl_cz", "8001", choose_salesman, pressing("保存")},
        {"sell_counts", "w_hygl_cz_new", {}, enter_count_sale, pressing("保存")},
        {"delete_count_sale", "w_hygl_cz", "8001", both(choose_salesman, pressing("保存")), raising("ue_delete")},
        {"use_counts", "w_hygl_hyxx", "8001", tick_a_wash, clicking("扣减次数")},
        {"recharge_money", money_receipt, with_account, enter_receipt, clicking("确定")},
        {"recharge_money_first", money_receipt, without_account, enter_receipt, clicking("确定")},
        {"count_receipt", count_receipt, with_account, enter_receipt, clicking("确定")},
        {"count_receipt_first", count_receipt, without_account, enter_receipt, clicking("确定")},
        {"save_reminder_settings", "w_b_hyk_tx_setup", {}, switch_on_insurance_reminder, clicking("cb_1")},
        card_payment("W1", "200"),
        {"save_business_document", "w_yw_pjjh", {}, enter_business_document, pressing("保存")},
        {"replace_and_save", "w_yw_pjjh", {}, replace_part_codes, pressing("保存")},
        {"start_purchase", "w_jh_order", {}, start_purchase_document, pressing("保存")},
        {"change_purchase", "w_jh_order", {}, change_purchase_line, pressing("保存")},
        {"delete_purchase", "w_jh_order", {}, pick_stored_purchase, pressing("删除单")},
        {"delete_purchase_line", "w_jh_order2", {}, pick_stored_purchase, both(click_second_line, pressing("删除行"))},
        {"delete_purchase_2", "w_jh_order2", {}, pick_stored_purchase, pressing("删除单")},
        {"save_column_layout", "w_dw_set", {}, arrange_columns, clicking("保存"), "w_hygl_kk"}};
    // clang-format on

    const host::st_fk order{.yw_code = "W1", .khcode = "C1"};
    // Approving and deleting need a statement that is already stored, so saving belongs to their
    // preparation. Approval also loads the statement again through `find_statement` before ue_sh
    // is raised.
    const Steps store = both(enter_full_payment, raising("ue_save"));
    // Three windows with five operations each add fifteen entries. The loop variable is a
    // std::string so that the names can be joined with +.
    for (const std::string kind : {"public", "shoukuan", "fk"}) {
        const std::string window = "w_car_cw_ysjsd_customer_vip_" + kind;
        all.push_back({"collect_" + kind, window, order, enter_full_payment, clicking("保存")});
        all.push_back({"store_" + kind, window, order, enter_full_payment, raising("ue_save")});
        all.push_back({"store_all_" + kind, window, order, enter_full_payment, raising("ue_saveall")});
        all.push_back({"approve_" + kind, window, order, both(store, find_statement), raising("ue_sh")});
        all.push_back({"delete_" + kind, window, order, store, raising("ue_delete")});
    }
    return all;
}

}  // namespace

// The answer is arranged before ue_find opens the dialog. The function stands outside the unnamed
// namespace because the header offers it to other tests.
void find_statement(Operator& me) {
    me.expect_dialog("w_query_cw_ysjsd_find", [&] { me.click("确定"); });
    me.trigger("ue_find");
}

// Order and amount are copied into the closure, which runs long after this call has returned. The
// table's own entry pays 200, which is within both the 500 due on W1 and the 300 on the card.
Operation card_payment(const Text& order, const Text& amount) {
    const auto enter = [=](Operator& me) {
        const auto rows = me.grid("dw_2");
        rows.choose("rzfangshi", "会员卡消费");
        rows.fill("cardno", "8001");
        rows.fill("cardpsd", "123456");
        rows.choose("业务员", "刘洋");
        rows.fill("cardje", amount);
    };
    return {"pay_by_card", "w_car_cw_ysjsd_customer_vip_public",
            host::st_fk{.yw_code = order, .khcode = "C1"}, enter, clicking("保存")};
}

// Built once, at the first call, and kept to the end of the program, so references to its entries
// stay valid.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = all_operations();
    return all;
}

// For an unknown name the index equals the size, and `at` throws instead of giving a reference
// past the end.
const Operation& operation_named(const std::string& name) {
    return operations().at(std::ranges::find(operations(), name, &Operation::name) - operations().begin());
}

BusyShop::BusyShop() {
    // `pos` gives 0 when the words are absent. Only a message that contains 是否立即 is answered with
    // no.
    improvise([](const MessageBox& box) { return pos(box.text, "是否立即") > 0 ? Answer::no : Answer::yes; });
    start_afresh();
}

// The counter gives each call its own file, busy1.db, then busy2.db, so nothing stored earlier is
// carried over.
void BusyShop::start_afresh() {
    database_ = file("busy" + std::to_string(++databases_) + ".db");
    support::open_test_shop(database_, host::NewShop::empty);
    connect(database_);
    given(shop_rows);
}

void BusyShop::work_on(const Operation& operation, const support::Steps& steps) {
    const auto work = [&] {
        operation.prepare(*this);
        steps();
        // A confirming step may have closed the window already, and then there is nothing to
        // leave.
        if (is_open(operation.window)) step("leave", [&] { window().close(); });
    };
    // A copy, because the entries of the table are shared and constant. With a window opened
    // before, its grid replaces the entry's own parameter.
    rt::Any parameter = operation.parameter;
    if (!operation.over.empty()) {
        open(operation.over);
        parameter = rt::Any{*grid("dw_1").operator->()};
    }
    // A modal window keeps control until it closes, so its work is handed over to run while it is
    // open. A modeless one returns at once and is worked on afterwards. An operation in a new
    // modeless window needs its name in `modeless_windows`.
    if (std::ranges::count(modeless_windows, operation.window) == 0) {
        open_dialog(operation.window, parameter, work);
    } else {
        open(operation.window, parameter);
        work();
    }
    if (!operation.over.empty() && is_open(operation.over)) step("leave", [&] { window().close(); });
}

void BusyShop::carry_out(const Operation& operation) {
    work_on(operation, [&] { operation.confirm(*this); });
}

std::vector<int> BusyShop::at_other_desks(const std::vector<support::Steps>& work) {
    // The connection is closed before the fork so that no two processes share it. Each child opens
    // its own, and the parent connects again once all have ended.
    disconnect();
    // Output still buffered at the fork would be copied into each child and written more than
    // once.
    std::fflush(nullptr);
    std::vector<pid_t> desks;
    for (const support::Steps& steps : work) {
        desks.push_back(fork());
        // `fork` gives the parent the child's number and the child 0. The parent goes straight on
        // to the next piece, so the desks run side by side.
        if (desks.back() != 0) continue;
        // An exception must not leave this block, or the child would go on running the parent's
        // tests.
        try {
            connect(database_);
            steps();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        std::fflush(nullptr);
        // `_exit` skips destructors and exit handlers, so the child does not clean up what the
        // parent still uses. It does not flush either, hence the line above.
        _exit(HasFailure());
    }
    std::vector<int> endings;
    // Waits in the order of the work, so ending n belongs to piece n. The -1 stays in place if
    // `waitpid` gives no status.
    for (const pid_t desk : desks) waitpid(desk, &endings.emplace_back(-1), 0);
    connect(database_);
    return endings;
}

}  // namespace shop
