/*
 * Drives the statistics dialog and reads its result boxes after each calculation. The figures
 * depend on the column type: some numeric types fill all seven boxes, others and text fill just
 * the first three. One test works on the fixture's list, one on a purpose-built grid with a column
 * per numeric type, and one on a report that closes under the dialog.
 */
#include "tests/gridkit/grid_tools_desk.h"

namespace gridkit {
namespace {

using Statistics = GridToolsDesk;

// Collects the figures in the order minimum, maximum, count, median, average, mode, sum. The box
// names do not follow that order, as sle_4 is read before sle_3, so expectations must keep to this
// sequence.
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
    // The quantities are 5, 5, 10 and 20: the median is (5 + 10) / 2 = 7.5, the average 40 / 4 =
    // 10, and the mode 5.
    EXPECT_THAT(boxes(*this), ElementsAre("5", "20", "4", "7.5", "10", "5", "40"));
    click("st_9");  // the check box's caption
    EXPECT_TRUE(control<CheckBox>("cbx_1").is_checked());
    click("cb_ok");
    // Counting the second 5 no more leaves 5, 10 and 20, hence a median of 10, a sum of 35 and an
    // average of 35 / 3.
    EXPECT_THAT(boxes(*this), ElementsAre("5", "20", "3", "10", "11.666666666667", "5", "35"));
    click("cbx_1");
    click("st_9");
    EXPECT_TRUE(control<CheckBox>("cbx_1").is_checked());

    // A text column gets no median, average, mode or sum.
    choose("ddlb_column", "名称");
    click("cb_ok");
    EXPECT_THAT(boxes(*this), ElementsAre("Abc abc", "轮胎", "4", "", "", "", ""));
}

TEST_F(Statistics, RealAndUnsignedColumnsGetTheirRangeAndCountOnly) {
    ListWindow& list = open_list();
    ASSERT_EQ(list.dw_1.create(R"(report(style=grid editable=yes)
column(name=visits type=ulong      heading="次数")
column(name=weight type=real       heading="重量")
column(name=qty    type=long       heading="数量")
column(name=rate   type=number     heading="比率")
column(name=count  type=int        heading="件数")
column(name=amount type=decimal(2) heading="金额"))"),
              "");
    // Each column receives the same 2 and 4, so any difference between the figures comes from the
    // column type alone.
    for (const int value : {2, 4}) {
        const GridRow row = list.dw_1.insert_row();
        for (const char* column : {"visits", "weight", "qty", "rate", "count", "amount"})
            row.set(column, value);
    }
    trigger("ue_statistic");
    const struct {
        const char* label;
        const char* coltype;
        bool all_seven;
    } columns[] = {{"次数", "ulong", false}, {"重量", "real", false}, {"数量", "long", true},
                   {"比率", "number", true}, {"件数", "int", true},   {"金额", "decimal(2)", true}};
    for (const auto& [label, coltype, all_seven] : columns) {
        SCOPED_TRACE(label);
        choose("ddlb_column", label);
        click("cb_ok");
        const std::vector<std::string> figures = boxes(*this);
        EXPECT_EQ(std::vector(figures.begin(), figures.begin() + 3),
                  (std::vector<std::string>{"2", "4", "2"}));
        // Median, average, mode and sum stay empty together for a type that does not get them,
        // which makes exactly four empty boxes or none.
        EXPECT_EQ(std::ranges::count(figures, ""), all_seven ? 0 : 4);
    }
    // Each type answers the name that the definition gave it.
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        // Columns are addressed by their number in the definition, counted from 1, so the order of
        // `columns` must match the definition above.
        EXPECT_EQ(list.dw_1.describe("#" + std::to_string(i + 1) + ".coltype"), columns[i].coltype);
    }
}

TEST_F(Statistics, WorksOnAPrintedReportAndLeavesItsBoxesEmptyOnceTheGridHasClosed) {
    open_report();
    trigger("ue_statistic");
    choose("ddlb_column", "金额");
    click("cb_ok");
    // The sum appears with two decimals, 1205.50.
    EXPECT_EQ(text_of("sle_7"), "1205.50");
    switch_to("w_test_report");
    close_window();
    switch_to("w_dw_statistic");
    click("cb_ok");
    EXPECT_THAT(boxes(*this), testing::Each(""));
}

}  // namespace
}  // namespace gridkit
