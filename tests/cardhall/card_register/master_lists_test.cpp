/*
 * Edits the lists of services, points items, gifts, card types and packages in their windows and
 * checks what a save stores and what the list shows afterwards. A row is added through the toolbar
 * and filled in the grid, and save_list announces the expected message before it presses 保存. After
 * a save, good or failed, the tests compare the grid with the stored rows, since the window reads
 * its list again. The save whose commit answer is lost is the special case, settled by pressing 保存
 * a second time.
 */
#include "tests/cardhall/card_register/card_desk.h"

namespace cardhall {
namespace {

class MasterLists : public CardDesk {
protected:
    GridDriver list() { return grid("dw_main"); }

    // Names no row when typing, so it relies on 新增 leaving the new row current.
    void add(const char* column, const Text& value) {
        press_tool("新增");
        list().type(column, value);
    }
    void save_list(const Text& message = "数据保存成功！") {
        expect_message(message);
        press_tool("保存");
    }
};

TEST_F(MasterLists, ARepeatedCodeDropsTheEditsAndOtherListsComeBackSorted) {
    const std::pair<const char*, const char*> lists[] = {{"w_basic_car_hy_fwxm_list_wh", "xmbh"},
                                                         {"w_basic_car_hy_jfxm_list_wh", "hykjfxmb_bm"},
                                                         {"w_basic_car_hy_jpxm_list_wh", "hykjpxmb_bm"}};
    // Clears the rows these two lists start with, so that the row counts below hold for each
    // window in the loop.
    given("delete from HYKJFXMB; delete from HYKJPXMB");
    for (const auto& [window, code] : lists) {
        SCOPED_TRACE(window);
        open(window);
        press_tool("保存");
        for (const char* each : {"B", "A", "B"}) add(code, each);
        save_list("有重复数据.");
        // The whole batch is dropped, the valid A included, not just the second B.
        EXPECT_EQ(list()->row_count(), 0);

        for (const char* each : {"B", "A"}) add(code, each);
        save_list();
        EXPECT_EQ(list().column(code), (Rows{"A", "B"}));

        // Row 1 is A after sorting. Its code is given to a new row before the save, so the deleted
        // row must not count as a repeat and has to be gone before the new one goes in.
        list().click(1, code);
        press_tool("删除");
        add(code, "A");
        save_list();
        press_tool("退出");
    }
}

TEST_F(MasterLists, AFailedCommitIsReportedAndTheListReadAgain) {
    open("w_basic_car_hy_jpxm_list_wh");
    list().type(1, "hykjpxmb_dhjf", "60");
    fail_commit();
    save_list(Text{"数据保存失败！\n"} + failure_text);
    // The typed 60 is replaced by the stored 50, so the grid does not go on showing a price that
    // was not saved.
    EXPECT_EQ(list().column("hykjpxmb_dhjf"), Rows{"50"});
}

TEST_F(MasterLists, ASaveToldStoredOnlyLaterReadsTheListAgainAsOneToldAtOnce) {
    open("w_basic_car_hy_fwxm_list_wh");
    add("xmbh", "B");
    // The commit goes through but its answer is lost, so the window cannot know whether B is
    // stored.
    lose_commit_answer(true);
    expect_fault("不知道刚才的存盘是否已经完成");
    press_tool("保存");
    // Another desk adds a service meanwhile, which the list shows once it reads what is stored.
    given("insert into kwt_mrqp_xiangmu_info (xmbh, xmmc) values ('A', '洗车')");
    answer_lost_commit();
    // The second press settles the first save instead of storing again; otherwise B could be there
    // twice.
    expect_fault("上一次存盘「会员卡服务项目：保存」已经存上了。");
    press_tool("保存");
    EXPECT_EQ(list().column("xmbh"), (Rows{"A", "B"}));
    EXPECT_FALSE(list()->has_changes());
    press_tool("退出");
    EXPECT_FALSE(is_open("w_basic_car_hy_fwxm_list_wh"));
}

TEST_F(MasterLists, APackageKeepsALongTypeNameAndItsCents) {
    // The package window below picks its type by this name, so a shortened one would not be found
    // there.
    const char* name = "至尊钻石全年无限洗车卡";
    open("w_basic_car_hy_hyfl_list_wh");
    add("hykflb_bm", "09");
    list().type("hykflb_mc", name);
    save_list();
    // These values were not typed: they are the defaults that a new type is stored with.
    EXPECT_EQ(row("select hyk_zk, hyk_jfbl, tybz, hykflb_yxq, hyk_tcbl from hykflb where hykflb_bm = '09'"),
              "1|1|0|0|1");

    open("w_basic_car_hy_fwxm_list_wh");
    add("xmmc", "吸尘");
    list().type("jsf", "12.50");
    save_list();
    list().tick(1, "typz");
    save_list();
    EXPECT_EQ(row("select jsf, typz from kwt_mrqp_xiangmu_info"), "12.5|1");

    open("w_basic_car_hy_xmdy_list_wh");
    add("dj", "9.90");
    list().choose("hylx", name);
    list().choose("fwxm", "吸尘");
    save_list();
    EXPECT_EQ(row("select fwxm, dj from kwt_mrqp_mrdy_info where hylx = :name", name), "吸尘|9.9");
}

TEST_F(MasterLists, DeletingOneOfAServiceListedTwiceLeavesTheOther) {
    // Repeats a row already there in type and service, so those two columns cannot tell the
    // deletion which row is meant.
    given("insert into kwt_mrqp_mrdy_info (hylx, fwxm, kycs, dj) values ('金卡', '洗车', 2, 0)");
    open("w_basic_car_hy_xmdy_list_wh");
    press_tool("删除");
    save_list();
    EXPECT_EQ(count("kwt_mrqp_mrdy_info"), 1);
}

}  // namespace
}  // namespace cardhall
