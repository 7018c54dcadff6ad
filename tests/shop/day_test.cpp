/*
 * Plays a shop's first day through its windows, then compares the tables, the printed receipt and
 * the exported workbook with fixed values. The steps share one database and one desk, and their
 * order matters: later steps pick the list entries and cards that earlier ones stored, and some
 * work in a window that an earlier one left open. A dialog, question or message is announced
 * before the press that brings it up, and a nested one is announced inside the steps of its outer
 * dialog. The test at the end runs the steps once and checks the result only after the last.
 */
#include <gmock/gmock.h>

#include "host/desk/desk.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/shop_test.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;
using testing::Contains;
using testing::HasSubstr;

/// A new shop's first day, worked at the desk that `shop_host` shows. It starts with nothing but what a host
/// keeps.
class ShopDay : public ShopTest {
protected:
    // desk_ is optional so that it can be made here, after the base fixture is ready, the rows are
    // stored and the main window is dropped. Repair W1 starts as a debt of 368 with nothing
    // received, which settle_the_repair_partly_by_card pays off.
    ShopDay() {
        given(R"(
            insert into staff (code, name) values ('09', '刘洋');
            insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz)
            values ('C1', '京A1', '王五'), ('C2', '京B2', '李四');
            insert into KWT_qxqp_wtd_repair_main (yw_code) values ('W1');
            insert into KWT_qxqp_repair_jiesuan_main (khcode, kh, cp, yw_code, yw_date, by_1, rzfangshi, zt, ysje, bcsk, by_3)
            values ('C1', '王五', '京A1', 'W1', '2024-03-14', '挂账', '现金', 'jsd', 368, 0, 0))");
        drop_main_window();
        desk_.emplace("test");
    }
    // leave() runs while the desk still exists, because members are destroyed only after this
    // body.
    ~ShopDay() override { leave(); }

    // The third list chooses 洗车 and 金卡 from the first two, so those must be saved before it. Ten
    // uses at 19.90 make the package price of 199 that is collected later. 保养 and 玻璃水 are the
    // entries that credit_and_redeem_points chooses.
    void set_up_the_lists() {
        add_to_list("会员卡服务项目", {{"xmbh", "X01"}, {"xmmc", "洗车"}, {"jsf", "25"}});
        add_to_list("卡类型设置",
                    {{"hykflb_bm", "01"}, {"hykflb_mc", "金卡"}, {"hykflb_yxq", "365"}, {"hyk_zk", "90%"}});
        add_to_list("卡类型对应项目", {{"kycs", "10"}, {"dj", "19.90"}},
                    {{"hylx", "金卡"}, {"fwxm", "洗车"}});
        add_to_list("会员积分项目",
                    {{"hykjfxmb_bm", "J1"}, {"hykjfxmb_jfxm", "保养"}, {"hykjfxmb_jf", "100"}});
        add_to_list("会员卡奖品项目",
                    {{"hykjpxmb_bm", "P1"}, {"hykjpxmb_jfxm", "玻璃水"}, {"hykjpxmb_dhjf", "30"}});
    }

    // Leaves the card window open with 8001 in it. recharge_money presses its button there, and
    // the next card is started there with 新增. Answering no to the offer keeps this an amount card
    // without a package.
    void open_an_amount_card() {
        choose_from_menu_bar("会员开卡");
        enter_card("8001", "王五");
        expect_question(offer_of_counts, Answer::no);
        press_tool("保存");
    }

    // What remains owed is the amount less the discount and the money received: 1000 - 50 - 950
    // leaves 0, and 200.50 - 0 - 150 leaves 50.50.
    void recharge_money(const Text& amount, const Text& discount, const Text& received) {
        expect_dialog("w_repair_check_jsd_fukuan_hycz", [&] {
            grid("dw_1").fill("ysje", amount);
            grid("dw_1").fill("by_3", discount);
            grid("dw_1").fill("bcsk", received);
            grid("dw_1").choose("业务员", "刘洋");
            expect_question("存盘成功!是否立即打印?", Answer::no);
            expect_message("保存成功!");
            click("确定");
        });
        press_tool("充金额");
    }

    // Unticking klx makes 8002 a count card, stored with klx 0, where 8001 has 1. Answering yes to
    // the offer leads to w_hygl_cz, where the package must be saved before its 199 can be
    // collected.
    void open_a_count_card_and_sell_its_package() {
        press_tool("新增");
        enter_card("8002", "李四");
        grid("dw_1").tick("klx", false);
        expect_question(offer_of_counts, Answer::yes);
        press_tool("保存");

        switch_to("w_hygl_cz");
        grid("dw_1").choose("ywy", "刘洋");
        expect_message("已审核成功");
        expect_question("存盘成功!是否立即打印会员次卡充值?", Answer::no);
        press_tool("保存");
        expect_dialog("w_car_cw_ysjsd_customer_vip_fk", [&] {
            grid("dw_2").fill("bcsk", "199");
            collect();
        });
        press_tool("收款");
        press_tool("退出");
    }

    // The pick, the dialog and the closing message are all announced first, since the one menu
    // choice at the end sets them off. One use of the ten is taken, which leaves 9. The payment
    // window that comes up in between is left without a payment.
    void wash_a_car() {
        expect_card_pick("8002");
        expect_dialog("w_hygl_hyxx", [&] {
            type("sle_1", "123456");
            grid("dw_1").tick(1, "zt");
            expect_question("确认消费选中美容项目？", Answer::yes);
            expect_dialog("w_hygl_fk", [&] { click("退出"); });
            click("扣减次数");
        });
        expect_message("会员卡：8002\n扣减一次：洗车");
        choose_from_menu_bar("刷卡消费...");
    }

    // The two parts must add up to the bill: 300 from the card and 68 by other means make 368. The
    // card part is what later lowers the balance of 8001 from 1200.5 to 900.5.
    void settle_the_repair_partly_by_card() {
        expect_pick("w_unpaid_document_sel", "W1");
        expect_dialog("w_car_cw_ysjsd_customer_vip_public", [&] {
            const GridDriver payment = grid("dw_2");
            payment.choose("rzfangshi", "会员卡消费");
            payment.fill("cardno", "8001");
            payment.fill("cardpsd", "123456");
            payment.choose("业务员", "刘洋");
            payment.fill("cardje", "300");
            payment.fill("otherje", "68");
            collect();
        });
        choose_from_menu_bar("客户结算单...");
    }

    // Card 8002 was the last one handled, so 8001 is looked up again before points are added. The
    // step ends back in w_hygl_kk because replace_the_lost_card presses its button there.
    void credit_and_redeem_points() {
        switch_to("w_hygl_kk");
        expect_card_pick("8001");
        press_tool("查询单据");
        expect_dialog("w_hygl_jf", [&] { add_points_record("hykxfjfjlb_jfxm", "保养"); });
        press_tool("积分");
        press_tool("奖品");
        switch_to("w_hygl_jp");
        add_points_record("hykjpdhjlb_jpxm", "玻璃水");
        switch_to("w_hygl_kk");
    }

    // Comes after all bookings on 8001, so that the test can see them move: recharges, consumption
    // and points are all found under 9001 afterwards, with a balance of 900.5 and 70 points.
    void replace_the_lost_card() {
        expect_dialog("w_hygl_hkh", [&] {
            type("sle_2", "9001");
            expect_message("卡号修改成功！");
            click("确定");
        });
        press_tool("换卡");
    }

    // The chooser stays open after saving the PDF, so the last click closes it.
    void print_the_receipt(const std::filesystem::path& pdf) {
        expect_dialog("win_report_choose_ckdj", [&] {
            expect_file_dialog(pdf);
            expect_message("已存为 " + pdf.string());
            click("存为 PDF...");
            click("关闭");
        });
        choose_command("打印充值小票");
    }

    // The right click comes last because the menu, the file dialog and the message all follow from
    // it.
    void export_the_recharges(const std::filesystem::path& workbook) {
        select_tab("金额充值记录");
        expect_menu("导出...");
        expect_file_dialog(workbook);
        expect_message("已导出到 " + workbook.string());
        grid("dw_7").right_click(1, "czje");
    }

private:
    using Cells = std::vector<std::pair<const char*, const char*>>;

    static constexpr const char* offer_of_counts = "存盘成功!是否立即初始充次数会员开卡?";

    // Chosen cells are entered before typed ones, although they come last in the parameters so
    // that lists without any can omit them.
    void add_to_list(const Text& list, const Cells& typed, const Cells& chosen = {}) {
        choose_from_menu_bar(list);
        press_tool("新增");
        for (const auto& [column, entry] : chosen) grid("dw_main").choose(column, entry);
        for (const auto& [column, text] : typed) grid("dw_main").type(column, text);
        expect_message("数据保存成功！");
        press_tool("保存");
        press_tool("退出");
    }

    // The search text is captured by value because these steps run after this function has
    // returned, when the caller presses the button that opens the picker. A reference would dangle
    // by then.
    void expect_pick(const char* picker, const Text& search) {
        expect_dialog(picker, [this, search] {
            type("sle_find", search);
            click("确定");
        });
    }

    // Captures the card by value for the same reason as expect_pick. The double click on the first
    // row found takes the card, so the number must match the wanted card first.
    void expect_card_pick(const Text& card) {
        expect_dialog("w_hygl_find", [this, card] {
            type("sle_1", card);
            click("查询");
            grid("dw_1").double_click(1, "hykb_kh");
        });
    }

    // The entry for hykb_mm is typed again in wash_a_car and in settle_the_repair_partly_by_card,
    // so the three must change together. The owner is not typed but picked in the dialog that b_1
    // opens.
    void enter_card(const Text& number, const Text& owner) {
        grid("dw_1").fill("hykb_kh", number);
        grid("dw_1").choose("hykflb_bm", "金卡");
        grid("dw_1").fill("hykb_mm", "123456");
        expect_pick("w_bus_sel", owner);
        grid("dw_1").press("b_1");
    }

    // Meant to be called inside the steps of a payment dialog whose amounts are already filled in.
    // The question and the message answer the save; the second click then closes the dialog.
    void collect() {
        expect_question(
            "存盘成功!是否立即打印?\n选择<是>--该单据将会立即打印;\n选择<否>--当前单据仅保存！\n"
            "可以下次在财务管理客户结算中打印！",
            Answer::no);
        expect_message("存盘成功!");
        click("保存");
        click("取消");
    }

    void add_points_record(const char* column, const Text& item) {
        click("新增");
        grid("dw_1").choose(1, column, item);
        expect_message("存盘成功!");
        click("保存");
    }

    std::optional<host::Desk> desk_;
};

TEST_F(ShopDay, EndsWithTheBooksRight) {
    set_up_the_lists();
    open_an_amount_card();
    recharge_money("1000", "50", "950");
    recharge_money("200.50", "0", "150");
    open_a_count_card_and_sell_its_package();
    wash_a_car();
    settle_the_repair_partly_by_card();
    credit_and_redeem_points();
    replace_the_lost_card();
    print_the_receipt(file("receipt.pdf"));
    export_the_recharges(file("recharges.xls"));

    // The expiry 2025-03-15 is 365 days after 2024-03-15, and the card type's 90% is stored as
    // 0.9. For 9001 the recharges give 1000 + 200.5 = 1200.5, and less the 300 spent that is
    // 900.5.
    EXPECT_EQ(
        rows("select hykb_kh, klx, cz, hykb_jsrq, kykb_zk, czje, xfje, kyye from hykb order by hykb_kh"),
        (Rows{"8002|0|李四|2025-03-15|0.9|0|0|0", "9001|1|王五|2025-03-15|0.9|1200.5|300|900.5"}));
    EXPECT_EQ(rows("select hykb_kh, czje, yhje, bcje, bcye from hykczjlb order by czje desc"),
              (Rows{"9001|1000|50|950|0", "9001|200.5|0|150|50.5"}));
    EXPECT_EQ(row("select hykb_kh, xfje, xf_code from hykxfjlb"), "9001|300|W1");
    EXPECT_EQ(row("select hykb_kh, xmbh, kycs, yycs, sycs from hykxmhz"), "8002|X01|10|1|9");
    EXPECT_EQ(rows("select * from hykjfb order by hykb_kh"),
              (Rows{"8002|00001|0|0|0|0", "9001|00001|100|30|70|70"}));
    EXPECT_EQ(row("select oldkh, newkh, oldje, oldjf from hykhkjl"), "8001|9001|900.5|70");

    EXPECT_EQ(
        rows("select yw_code, ysje, by_3, bcsk, bcye, by_1 from KWT_qxqp_repair_jiesuan_main order by xh"),
        (Rows{"W1|368|0|368|0|已付清", "hycz151030000000|1000|50|950|0|付讫", "9001|200.5|0|150|50.5|付讫",
              "CZ2403150010001|199|0|199|0|已付清"}));
    // The discount does not count as turnover: 950 + 200.5 = 1150.5. Of that 950 + 150 = 1100 was
    // received, so 50.5 is still owed, the same as the second recharge's remainder.
    EXPECT_EQ(row("select cp, bcfse, bcsk, bcye, qm from KWT_qxqp_CW_YS_list"), "京A1|1150.5|1100|50.5|50.5");
    EXPECT_EQ(rows("select po_no, kh_code, bcje, by_5 from KWT_qxqp_cw_ys_jsd order by po_no"),
              (Rows{"A2403150010001|C2|199|1", "A2403150010002|C1|368|1"}));
    EXPECT_EQ(row("select jsfs, djzt from KWT_qxqp_wtd_repair_main"), "已入账已付清|完工已结算");

    EXPECT_THAT(text_of_pdf(file("receipt.pdf")),
                AllOf(HasSubstr("9001"), HasSubstr("王五"), HasSubstr("200.50")));
    // Four rows are the heading, the two recharges and a total, which is 1000 + 200.5 = 1200.5 in
    // the last row.
    const ReadSheet sheet = read_with_xlrd(file("recharges.xls")).at(0);
    EXPECT_EQ(sheet.rows, 4);
    EXPECT_THAT(sheet.row(0), Contains(ReadValue{"充值金额"}));
    EXPECT_THAT(sheet.row(3), Contains(ReadValue{1200.5}));
}

}  // namespace
}  // namespace shop
