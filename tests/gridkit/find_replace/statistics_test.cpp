#include "tests/gridkit/grid_tools_desk.h"

namespace gridkit {
namespace {

using Statistics = GridToolsDesk;

std::vector<std::string> boxes(Operator& desk) {
    std::vector<std::string> texts;
    for (const char* box : {"sle_1", "sle_2", "sle_4", "sle_3", "sle_5", "sle_6", "sle_7"}) {
        texts.push_back(desk.text_of(box));
    }
    return texts;
}

TEST_F(Statistics, CountsAColumnOverAllRowsAndDuplicatesOnceOnRequest) {
    open_list();
    trigger("ue_statistic");
    EXPECT_FALSE(can_use("rb_2"));
    choose("ddlb_column", "数量");
    click("cb_ok");
    using testing::ElementsAre;
    EXPECT_THAT(boxes(*this), ElementsAre("5", "20", "4", "7.5", "10", "5", "40"));
    click("st_9");  // the check box's caption
    EXPECT_TRUE(control<CheckBox>("cbx_1").is_checked());
    click("cb_ok");
    EXPECT_THAT(boxes(*this), ElementsAre("5", "20", "3", "10", "11.666666666667", "5", "35"));
    click("cbx_1");
    click("st_9");
    EXPECT_TRUE(control<CheckBox>("cbx_1").is_checked());

    // A text column gets no median, average, mode or sum.
    choose("ddlb_column", "名称");
    click("cb_ok");
    EXPECT_THAT(boxes(*this), ElementsAre("Abc abc", "轮胎", "4", "", "", "", ""));
}

TEST_F(Statistics, WorksOnAPrintedReportAndLeavesItsBoxesEmptyOnceTheGridHasClosed) {
    open_report();
    trigger("ue_statistic");
    choose("ddlb_column", "金额");
    click("cb_ok");
    EXPECT_EQ(text_of("sle_7"), "1205.50");
    switch_to("w_test_report");
    close_window();
    switch_to("w_dw_statistic");
    click("cb_ok");
    EXPECT_THAT(boxes(*this), testing::Each(""));
}

}  // namespace
}  // namespace gridkit
