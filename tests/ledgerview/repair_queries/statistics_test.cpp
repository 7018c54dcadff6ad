/*
 * Runs the statistics windows on the four orders of RepairDesk plus three item lines, and compares
 * rows, totals and bars. Orders on the edge of the date range and orders hidden from restricted
 * operators are what tell the expected figures apart. The operator's code is set before the window
 * opens or the view is switched. Changing the view of a report empties it until the next query.
 */
#include "platform/grid/graph_data.h"
#include "tests/ledgerview/repair_queries/repair_desk.h"

namespace ledgerview {
namespace {

// The base constructor has inserted the orders by the time this one adds lines: two for W1, one
// for W2, none for W3 and W4. The amounts in xlf and ssje differ for W2 (100 and 90), so a report
// that mixed up the columns would show it.
class Statistics : public RepairDesk {
protected:
    Statistics() {
        given(R"(
            insert into KWT_qxqp_wtd_repair_xiangmu (yw_code, xlxm, xlf, ssje, wxgz, wxnature)
            values ('W1', '换油', 80, 80, '机修', '普通'), ('W1', '补胎', 20, 20, '机修', '普通'),
                   ('W2', '换油', 100, 90, '机修', '普通'))");
    }

    // Joins the shown texts of a row into one string, such as "补胎|1|20.00|20", and sorts them, so
    // that the order of the rows does not matter.
    Rows item_totals() {
        Rows totals;
        for (int row = 1; row <= report()->row_count(); ++row) {
            totals.push_back(report().shown(row, "xlxm") + "|" + report().shown(row, "cs") + "|" +
                             report().shown(row, "xlf") + "|" + report().shown(row, "ssje"));
        }
        std::ranges::sort(totals);
        return totals;
    }
};

TEST_F(Statistics, ItemLinesTheirStateFilterAndTheComparisonView) {
    open("w_repair_search_repai_xiangmu_list");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    EXPECT_EQ(report()->row_count(), 3);
    // The sum of xlf: 80 + 20 + 100. W2 belongs to nine o'clock on the last day and is counted.
    EXPECT_EQ(report().shown("compute_1"), "200.00");

    // The state filter works on choosing, without a query. W2 alone has sh = 0, which leaves its
    // one line of 100.
    choose("ddlb_5", "未审核");
    EXPECT_EQ(report()->row_count(), 1);
    EXPECT_EQ(report().shown("compute_1"), "100.00");

    choose("ddlb_4", "项目对比列表");
    EXPECT_EQ(report()->row_count(), 0);
    for (const char* state : {"ddlb_5", "ddlb_6", "ddlb_7", "ddlb_8", "ddlb_9"}) EXPECT_FALSE(can_use(state));
    click("查询");
    // One row per item: 换油 joins W1 and W2 to 80 + 100 = 180 and 80 + 90 = 170. In this view
    // compute_1 counts rows and no longer sums money.
    EXPECT_EQ(item_totals(), (Rows{"换油|2|180.00|170", "补胎|1|20.00|20"}));
    EXPECT_EQ(report().shown("compute_1"), "共2条记录");

    choose("ddlb_4", "项目对比分析");
    EXPECT_EQ(report()->row_count(), 0);
    click("查询");
    Rows bars;
    for (const GraphBar& bar : graph_bars(report()->model())) {
        bars.push_back(bar.category.str() + " " + bar.value.str());
    }
    std::ranges::sort(bars);
    EXPECT_EQ(bars, (Rows{"换油 2", "补胎 1"}));
    EXPECT_EQ(report()->describe("DataWindow.Graph.Title"), "项目台次统计对比分析表");

    choose("ddlb_4", "项目明细");
    EXPECT_TRUE(can_use("ddlb_5"));
    click("查询");
    EXPECT_EQ(report()->row_count(), 3);  // the earlier state filter went with the view
}

TEST_F(Statistics, AnEmptyListOfCategoriesOffersAllAloneAndAllIsNoCondition) {
    open("w_repair_search_repai_xiangmu_list");
    const auto& categories = control<DropDownList>("ddlb_1");
    EXPECT_EQ(widget_items(categories), Rows{"全部"});
    // With one order moved to another category, a query for a single category would lose lines.
    // Three lines show that 全部 sets no condition, in the list as in the text box.
    given("update KWT_qxqp_wtd_repair_main set xllb = '大修' where yw_code = 'W2'");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    choose("ddlb_1", "全部");
    type("sle_1", "全部");
    click("查询");
    EXPECT_EQ(report()->row_count(), 3);
}

TEST_F(Statistics, ReceptionistsThroughTheRestrictedViewAndBack) {
    sign_in_as("a01");
    open("w_repair_search_repair_jieche_psn_search");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    // The query reaches up to midnight after the last day, so W3 is in and W4 a second later is
    // out. The restricted view hides W2, settled with a null zt; W1 is settled too but has zt =
    // '是'. That leaves 100 + 50 = 150.
    EXPECT_EQ(sorted_column("yw_code"), (Rows{"W1", "W3"}));
    EXPECT_EQ(report().shown("compute_4"), "共2台车次");
    EXPECT_EQ(report().shown("compute_8"), "150.00");

    // Two triggers bring the view back to where it was, so the count stays 2.
    trigger("ue_vtq");
    trigger("ue_vtq");
    click("查询");
    EXPECT_EQ(report().shown("compute_4"), "共2台车次");

    sign_in_as("B01");
    // One trigger under a code that does not begin with A ends the restriction, and W2 adds its
    // 200 to the 150.
    trigger("ue_vtq");
    click("查询");
    EXPECT_EQ(report().shown("compute_4"), "共3台车次");
    EXPECT_EQ(report().shown("compute_8"), "350.00");

    // A refresh takes the dates as picked, so W2 later on the last day is left out, and every receptionist.
    type("sle_1", "nobody");
    trigger("ue_retrieve");
    EXPECT_EQ(sorted_column("yw_code"), Rows{"W1"});
}

TEST_F(Statistics, PlatesWithTheGreatestOfEachDetailAndAFilterThatTakesTextAsText) {
    given("update KWT_qxqp_wtd_repair_main set lxr = '乙', lxdh = '123' where yw_code = 'W1'");
    open("w_repair_search_car_chepai_add_search");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("统计车牌个数");
    EXPECT_EQ(column("cp"), (Rows{"A1", "B2"}));
    // Each detail is the greatest of its column by itself, so a row can mix orders: A1 shows the
    // code W2 next to the phone number that was set on W1.
    EXPECT_EQ(column("compute_0011"), (Rows{"W2", "W3"}));
    EXPECT_EQ(report().shown(1, "compute_0010"), "123");
    EXPECT_EQ(report().shown("compute_1"), "合计：共2辆次");

    // Pasted unescaped, this text would close the literal and add a condition that is true for
    // every row.
    step("filter by a hostile plate", [&] {
        control<LineEdit>("sle_cp").set_text("x') or ('1'='1");
        control<Button>("cb_1").clicked();
    });
    EXPECT_EQ(report()->row_count(), 0);
    step("filter by an owner", [&] {
        control<LineEdit>("sle_cp").set_text("");
        control<LineEdit>("sle_cz").set_text("甲");
        // Blanks count as no text and add no condition. Both plates belong to 甲, and both return,
        // so the new filter replaces the earlier one.
        control<LineEdit>("sle_cx").set_text("  ");
        control<Button>("cb_1").clicked();
    });
    EXPECT_EQ(report()->row_count(), 2);
}

TEST_F(Statistics, ARestrictedOperatorCountsPlatesWithoutTheSettledOrdersHeMayNotSee) {
    sign_in_as("a1");
    open("w_repair_search_car_chepai_add_search");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("统计车牌个数");
    // W2 is settled with a null zt and hidden from this operator, so the greatest code left for A1
    // is W1.
    EXPECT_EQ(column("compute_0011"), (Rows{"W1", "W3"}));
}

TEST_F(Statistics, ThePlatesOwnListTakesTheLastSettledOrderThatTheOperatorMaySee) {
    given(R"(
        insert into KWT_qxqp_wtd_repair_main (yw_code, yw_date, js_date, cp, cz, cx, djzt, zt, xszt)
        values ('WX202401050001', '2024-01-05', '2024-01-05', 'C3', '丙', '旧款', '未完工未结算', null, 1),
               ('WX202401080002', '2024-01-08', '2024-01-08', 'C3', '丙', '新款', '完工已结算', null, 1),
               ('WX2024010900', '2024-01-09', '2024-01-09', 'D4', '丁', '短号', '未完工未结算', null, 1))");
    open("w_repair_search_car_chepai_add_search");
    trigger("ue_vtq");
    // Orders with short codes are passed over, which drops D4, whose code has twelve characters,
    // and the fixture's W1 to W4. Of the two orders of C3 the one settled last wins.
    EXPECT_EQ(column("compute_0011"), Rows{"WX202401080002"});
    EXPECT_EQ(column("compute_0003"), Rows{"新款"});
    EXPECT_EQ(cell_text(control<GridControl>("dw_1").item(1, "cp")), "C3");

    sign_in_as("A7");
    trigger("ue_vtq");
    // The order of 8 January is settled with a null zt, so this operator gets the earlier,
    // unsettled one.
    EXPECT_EQ(column("compute_0011"), Rows{"WX202401050001"});
}

TEST_F(Statistics, CraftsByEntryDateForARestrictedAndAnotherOperator) {
    set_clocks({{2024, 3, 10}, {9, 0}});
    given(R"(
        insert into KWT_qxqp_wtd_repair_main (yw_code, jc_date, cp, djzt, zt, xszt, xllb)
        values ('G1', '2024-03-02 10:00', 'P1', '完工已结算', null, 1, '小修'),
               ('G2', '2024-03-02 11:00', 'P2', '完工已结算', '是', 1, '小修'),
               ('G3', '2024-03-06 00:00', 'P3', '未完工未结算', null, 1, '小修'),
               ('G4', '2024-03-06 00:01', 'P4', '未完工未结算', null, 1, '小修');
        insert into KWT_qxqp_wtd_repair_xiangmu (yw_code, xlxm, xlf, wxgz, wxnature)
        values ('G1', '喷漆', 100, '喷漆', '普通'), ('G2', '喷漆', 50, '喷漆', '普通'),
               ('G3', '喷漆', 30, '喷漆', '普通'), ('G4', '喷漆', 20, '喷漆', '普通'))");
    // Signs in before opening, so that the window comes up under the given code, and leaves it
    // open for the checks that follow.
    const auto query = [&](const Text& code) {
        sign_in_as(code);
        open("w_repair_search_repair_gongyi_search");
        pick_dates({2024, 3, 1}, {2024, 3, 5});
        choose("ddlb_1", "全部");
        choose("ddlb_2", "全部");
        click("查询");
    };
    query("A1");
    // Without natures and crafts, each list has its empty item and "全部".
    EXPECT_EQ(widget_items(control<DropDownList>("ddlb_1")), (Rows{"", "全部"}));
    // G1 is settled with a null zt and hidden; G2 has zt = '是' and stays. G3 at midnight after the
    // last day is in, G4 a minute later is out: 50 + 30 = 80.
    EXPECT_EQ(column("kwt_qxqp_wtd_repair_xiangmu_xlf"), (Rows{"50", "30"}));
    EXPECT_EQ(report().shown("compute_1"), "80.00");
    close_window();

    query("B1");
    // Without the restriction G1 joins in: 100 + 50 + 30.
    EXPECT_EQ(report().shown("compute_1"), "180.00");
    trigger("ue_retrieve");
    // The refresh ends at the picked day itself, without the extra day of the query, so G3 of the
    // 6th falls out.
    EXPECT_EQ(column("kwt_qxqp_wtd_repair_xiangmu_xlf"), (Rows{"100", "50"}));
}

TEST_F(Statistics, ClaimsListTheLinesOfTheirNatureInFourViews) {
    given(R"(
        insert into KWT_qxqp_wtd_repair_main_bx (yw_code, lp_code, yw_date, cp, cz, zje)
        values ('W1', 'LP1', '2024-01-12', 'A1', '甲', 100);
        insert into KWT_qxqp_wtd_repair_main_sp (yw_code, sp_code, yw_date, cp, cz, zje)
        values ('W2', 'SP2', '2024-01-13', 'A1', '甲', 200);
        update KWT_qxqp_wtd_repair_xiangmu set wxnature = '保险' where yw_code = 'W1' and xlxm = '换油';
        update KWT_qxqp_wtd_repair_xiangmu set wxnature = '索赔' where yw_code = 'W2';
        insert into KWT_qxqp_repair_lingliao_detail (yw_code, pjbm, je, cb, by_1)
        values ('W2', 'P1', 40, 25, '三包'), ('W2', 'P2', 60, 35, '索赔'), ('W2', 'P3', 5, 1, '普通'))");
    open("w_repair_car_baoxian_mingxi");
    pick_dates({2024, 1, 10}, {2024, 1, 16});
    click("查询");
    // The other line of W1, 补胎, kept the nature 普通 and is left out.
    EXPECT_EQ(column("kwt_qxqp_wtd_repair_xiangmu_xlxm"), Rows{"换油"});

    choose("ddlb_1", "三包索赔配件统计");
    EXPECT_EQ(report()->row_count(), 0);
    // The blanks around the name are trimmed, or no owner would match.
    type("sle_2", " 甲 ");
    click("查询");
    // P3 has by_1 = '普通' and is left out, so the totals are 40 + 60 of je and 25 + 35 of cb.
    EXPECT_EQ(column("kwt_qxqp_repair_lingliao_detail_pjbm"), (Rows{"P1", "P2"}));
    EXPECT_EQ(report().shown("compute_2"), "100.00");
    EXPECT_EQ(report().shown("compute_3"), "60.00");

    choose("ddlb_1", "三包索赔项目统计");
    click("查询");
    EXPECT_EQ(column("kwt_qxqp_wtd_repair_xiangmu_xlxm"), Rows{"换油"});
}

}  // namespace
}  // namespace ledgerview
