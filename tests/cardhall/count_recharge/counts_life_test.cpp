/*
 * Follows one card through selling, printing, using, finding and deleting counts, in a single
 * test. The stages share the database and run in a fixed order: each expects the document numbers,
 * balances and row orders that the earlier ones left. Snapshots of the tables are compared around
 * refused or failed actions to show that nothing was stored, and after the deletion to show
 * exactly what went.
 */
#include "tests/cardhall/count_recharge/count_desk.h"

namespace cardhall {
namespace {

/// One card's counts from the first sale on. Each stage builds on those before it.
class CountsLife : public CountDesk {
protected:
    // The package fills the lines on opening: 10 x 25 = 250 and 2 x 80 = 160. The first attempt to
    // save is turned away for want of a salesman, and the second one posts.
    void sell_the_first_counts() {
        open("w_hygl_cz", "8001");
        EXPECT_EQ(lines().column("ssje"), (Rows{"250.00", "160.00"}));
        EXPECT_EQ(head().shown("zje"), "410.00");
        expect_message("业务员未输入无法保存");
        press_tool("保存");
        choose_salesman();
        save();

        // Work left uncommitted by the save would vanish here, so the rows read below are known to
        // be committed.
        step("a rollback", [] { sqlca().rollback(); });
        EXPECT_EQ(balances(), (Rows{"X01|10|0|10", "X02|2|0|2"}));
        EXPECT_EQ(rows("select hykb_kh, cz_id, cz_date, xmmc, kycs, yycs, sycs, czy from hykxmmx"),
                  (Rows{"8001|CZ240305070001|2024-03-05|洗车|10|0|10|07",
                        "8001|CZ240305070001|2024-03-05|打蜡|2|0|2|07"}));
        EXPECT_EQ(row("select hykb_kh, cz_id, zje, ywy from hykckczmx"), "8001|CZ240305070001|410|07");
        EXPECT_EQ(row("select yw_date, kh, khcode, cp, yw_code, qc, bcfse, ysje, bcsk, bcye, qm, by_3, by_1, "
                      "rzfangshi, zt, bz "
                      "from KWT_qxqp_repair_jiesuan_main"),
                  "2024-03-05 09:30:00|张三|C1|京A12345|CZ240305070001|"
                  "410|410|410|0|0|0|0|挂账|现金|会员卡次卡充值 |NULL");

        // A posted document answers 0 and beeps while unchanged, and -1 once a line has been
        // edited. The snapshot shows that neither attempt posts the counts again.
        const Snapshot posted = snapshot();
        EXPECT_FALSE(can_press_tool("保存"));
        EXPECT_EQ(try_to_save(), 0);
        EXPECT_GT(beeps(), 0);
        lines().type(1, "kycs", "11");
        EXPECT_EQ(try_to_save(), -1);
        EXPECT_EQ(snapshot(), posted);
        press_tool("退出");
    }

    void sell_more() {
        open("w_hygl_cz_new");
        pick_the_card();
        EXPECT_EQ(head()->row_count(), 1);
        EXPECT_EQ(lines()->row_count(), 0);
        select_tab("会员卡已充值明细");
        // The card's earlier counts are listed with the latest line first, the reverse of the
        // order in which they were sold.
        EXPECT_EQ(grid("dw_3").column("xmbh"), (Rows{"X02", "X01"}));
        for (const auto& [total, shown] :
             {std::pair{"total_kycs", "12"}, {"total_yycs", "0"}, {"total_sycs", "12"}}) {
            EXPECT_EQ(grid("dw_3").shown(total), shown);
        }

        select_tab("会员项目明细");
        add_line("打蜡", "5");
        EXPECT_EQ(lines().shown("ssje"), "400.00");
        // Changing the service of the current line prices it anew: 5 x 80 = 400 becomes 5 x 25 =
        // 125. With 3 x 12.50 and 5 x 12.50 the document comes to 225.
        lines().choose("xmmc", "洗车");
        add_line("吸尘", "3");
        add_line("吸尘", "5");
        EXPECT_EQ(lines().column("ssje"), (Rows{"125.00", "37.50", "62.50"}));
        choose_salesman();

        const Snapshot before = snapshot();
        // The failing insert belongs to the receivable, yet the document and the counts must be
        // undone with it. The save that follows works from the same window without anything being
        // entered again.
        fail_statement_containing("insert into KWT_qxqp_repair_jiesuan_main");
        expect_message(recharge_failed);
        EXPECT_EQ(try_to_save(), -1);
        EXPECT_EQ(snapshot(), before);

        save();
        EXPECT_EQ(row("select zje from kwt_mrqp_hykcz_main where yw_code = 'CZ240305070002'"), "225");
        // The 5 new washes join the first 10 in one balance, and the two lines of X03 become a
        // single balance of 3 + 5 = 8.
        EXPECT_EQ(balances(), (Rows{"X01|15|0|15", "X02|2|0|2", "X03|8|0|8"}));
        // The list of earlier counts still has its two rows, as the save does not read it again.
        EXPECT_EQ(grid("dw_3")->row_count(), 2);
    }

    void print_it() {
        expect_dialog("win_report_choose_ckdj", [&] {
            const auto printed = [&](const char* field) { return grid("dw_preview")->item(3, field); };
            EXPECT_EQ(printed("kwt_mrqp_hykcz_detail_ssje_1").decimal(), 225);
            EXPECT_THAT(printed("compute_4").text().str(), testing::StartsWith("贰佰贰拾伍元"));
            // Changing the layout swaps the data object, and the total must be there again in the
            // new one.
            choose("ddlb_layout", "会员卡充值-小票");
            EXPECT_EQ(grid("dw_preview")->data_object(), "dw_hy_hyczpz_xp");
            EXPECT_EQ(printed("kwt_mrqp_hykcz_detail_ssje_1").decimal(), 225);
            click("关闭");
        });
        press_tool("打印");
        press_tool("退出");
    }

    void use_two() {
        const host::str_select used = at_checkout([&] {
            EXPECT_EQ(grid("dw_1").column("xmbh"), (Rows{"X03", "X03", "X02", "X01", "X01"}));
            grid("dw_1").tick(3, "zt");
            // Two lines are for X01, one of 10 and one of 5, so the row is searched by its count
            // instead of being assumed.
            grid("dw_1").tick(grid("dw_1")->find("kycs = 10", 1, 5), "zt");

            const Snapshot before = snapshot();
            const Rows remaining = grid("dw_1").column("sycs");
            // A failed deduction must leave both the tables and the remaining counts on screen as
            // they were. The ticks are kept too, since `deduct` then succeeds without setting them
            // again.
            fail_statement_containing("update hykxmmx");
            expect_question(deduction_question, Answer::yes);
            expect_message(deduction_failed);
            click("扣减次数");
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(grid("dw_1").column("sycs"), remaining);
            deduct();
        });
        EXPECT_EQ(used.s_code, (std::vector<Text>{"X02", "X01"}));
        EXPECT_EQ(used.ld_zk, 0);
        // One use is taken from each ticked line, not from the other X01 line. The balance agrees
        // with its lines: 9 + 5 = 14.
        EXPECT_EQ(count_lines(), (Rows{"X01|10|1|9", "X02|2|1|1", "X01|5|0|5", "X03|3|0|3", "X03|5|0|5"}));
        EXPECT_EQ(balances(), (Rows{"X01|15|1|14", "X02|2|1|1", "X03|8|0|8"}));
    }

    void find_and_delete() {
        // Taken before anything is opened, so it also shows that finding a document and asking for
        // payment write nothing.
        Snapshot expected = snapshot();
        open("w_hygl_cz_new");
        find_document("CZ240305070002");
        EXPECT_FALSE(can_press_tool("保存"));
        EXPECT_EQ(grid("dw_3")->row_count(), 5);
        // Picking a card leaves the posted document behind, which makes saving possible again.
        pick_the_card();
        EXPECT_TRUE(can_press_tool("保存"));

        find_document("CZ240305070002");
        expect_dialog("w_car_cw_ysjsd_customer_vip_fk", [&] {
            const host::st_fk bill = *window().parameter().get_if<host::st_fk>();
            EXPECT_EQ(bill.khmc + " " + bill.khcode + " " + bill.yw_code + " " + bill.cp,
                      "8001 C1 CZ240305070002 京A12345");
            EXPECT_EQ(bill.zje, 225);
            close_window();
        });
        press_tool("收款");
        lines().type(1, "bz", "改");
        expect_message("请先保存再入账");
        press_tool("收款");
        EXPECT_EQ(snapshot(), expected);

        expect_question("是否删除CZ240305070002充值单？", Answer::yes);
        trigger("ue_delete");
        // Only the second document's head and its three lines go. The first document keeps its
        // head and two lines, and the other tables, with the counts and the receivable, must match
        // the old snapshot.
        expected.at("kwt_mrqp_hykcz_main").resize(1);
        expected.at("kwt_mrqp_hykcz_detail").resize(2);
        EXPECT_EQ(snapshot(), expected);
        EXPECT_TRUE(can_press_tool("保存"));
        press_tool("退出");
    }

    void sell_to_a_typed_number() {
        open("w_hygl_cz_new");
        add_line("打蜡", "2");
        // The card number is filled in after the line was added and without the finder, so the
        // owner's name stays null, yet the save still puts the card on the line.
        head().fill("hykb_kh", "8001");
        choose_salesman();
        save();
        // The number is 0003 although document 0002 was deleted, because its receivable still
        // holds that number.
        EXPECT_EQ(row("select h.zje, h.cz, l.hykb_kh from kwt_mrqp_hykcz_main h, kwt_mrqp_hykcz_detail l "
                      "where l.yw_code = h.yw_code and h.yw_code = 'CZ240305070003'"),
                  "160|NULL|8001");
        // 2 + 2 = 4 counts with the one use kept, so 3 are left.
        EXPECT_EQ(balances().at(1), "X02|4|1|3");
    }
};

TEST_F(CountsLife, FromTheFirstSaleToADeletedDocument) {
    sell_the_first_counts();
    sell_more();
    print_it();
    use_two();
    find_and_delete();
    sell_to_a_typed_number();
}

}  // namespace
}  // namespace cardhall
