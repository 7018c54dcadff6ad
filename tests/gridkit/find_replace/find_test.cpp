#include "tests/gridkit/grid_tools_desk.h"

namespace gridkit {
namespace {

using Find = GridToolsDesk;

/// Where the grid's cell editor has its selection, as "row:start+length".
std::string selection_of(const Grid& grid) {
    return std::to_string(grid.current_row()) + ":" + std::to_string(grid.selected_start()) + "+" +
           std::to_string(grid.selected_length());
}

TEST_F(Find, StepsFromHitToHitAndCountsTheHits) {
    ListWindow& list = open_list();
    trigger("ue_find");
    EXPECT_EQ(window().class_name(), "w_dw_find");
    EXPECT_EQ(text_of("ddlb_column"), "名称");
    EXPECT_FALSE(can_use("cb_ok"));
    type("sle_value", "ABC");
    click("cb_ok");
    EXPECT_EQ(selection_of(list.dw_1), "1:1+3");
    click("cb_ok");
    EXPECT_EQ(selection_of(list.dw_1), "3:2+3");
    EXPECT_EQ(list.dw_1.selected_text(), "abc");
    expect_message("全部记录已经搜索完毕！");
    click("cb_ok");
    expect_message("全部记录已经搜索完毕！");  // nothing wraps round
    click("cb_ok");

    expect_message("查找完成，共找到了 2 条记录。");
    click("cb_1");
    EXPECT_EQ(messages().back().title, "查找");

    type("sle_value", "o'neil");
    click("cb_ok");
    EXPECT_EQ(list.dw_1.current_row(), 4);

    // A tilde is searched for as itself, not as the start of an escape.
    type("sle_value", "~");
    expect_message("在“名称”中没有找到符合要求的“~”。");
    click("cb_ok");
    EXPECT_EQ(messages().back().title, "查找完成");

    choose("ddlb_column", "数量");
    type("sle_value", "x");
    expect_message("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。");
    click("cb_ok");
    EXPECT_EQ(messages().back().title, "查找");
    EXPECT_EQ(messages().back().icon, Icon::exclamation);
    EXPECT_EQ(focus(), "sle_value");
}

TEST_F(Find, UpAndDownStartAtTheCurrentRowAndStopAtTheEnd) {
    ListWindow& list = open_list();
    list.dw_1.set_row(3);
    trigger("ue_find");
    type("sle_value", "abc");
    click("rb_up");
    click("cb_ok");
    EXPECT_EQ(list.dw_1.current_row(), 3);
    click("cb_ok");
    EXPECT_EQ(list.dw_1.current_row(), 1);
    expect_message("全部记录已经搜索完毕！");
    click("cb_ok");

    // The operator moves away: the search starts afresh from there, downwards.
    list.dw_1.set_row(2);
    click("rb_down");
    click("cb_ok");
    EXPECT_EQ(list.dw_1.current_row(), 3);
}

TEST_F(Find, SearchesNumbersAsValuesAndTheWholeCellOnRequest) {
    ListWindow& list = open_list();
    // In GBK the middle bytes of 陈周 are those of 轮; only whole characters match.
    list.dw_1.set_item(4, "note", "陈周");
    trigger("ue_find");
    choose("ddlb_column", "N");
    type("sle_value", "轮");
    expect_message("在“N”中没有找到符合要求的“轮”。");
    click("cb_1");
    choose("ddlb_column", "单价");
    type("sle_value", "12.5");
    expect_message("查找完成，共找到了 2 条记录。");
    click("cb_1");
    choose("ddlb_column", "名称");
    type("sle_value", "abc");
    click("cbx_wholeword");
    expect_message("在“名称”中没有找到符合要求的“abc”。");
    click("cb_1");
    click("cbx_matchcase");
    click("cbx_wholeword");
    expect_message("查找完成，共找到了 2 条记录。");
    click("cb_1");
    EXPECT_EQ(list.dw_1.current_row(), 3);
}

TEST_F(Find, WorksOnAPrintedReportAndOnAGridThatHasClosed) {
    ReportWindow& report = open_report();
    trigger("ue_find");
    EXPECT_EQ(text_of("ddlb_column"), "类别");
    choose("ddlb_column", "项目");
    type("sle_value", "轮");
    // The report's cells take no cursor: each hit is named, counted and highlighted.
    expect_message("第4条记录符合条件，但无法编辑!");
    click("cb_ok");
    EXPECT_TRUE(report.dw_1.is_selected(4));

    click("cbx_1");
    type("sle_value", "油");
    expect_message("全部记录已经搜索完毕！");
    click("cb_ok");
    EXPECT_TRUE(report.dw_1.is_selected(1));

    // The operator closes the report while the dialog stays open.
    switch_to("w_test_report");
    close_window();
    switch_to("w_dw_find");
    expect_message("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。");
    expect_message("在“项目”中没有找到符合要求的“油”。");
    click("cb_1");
    expect_message("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。");
    click("cb_ok");
}

}  // namespace
}  // namespace gridkit
