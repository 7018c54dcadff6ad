/*
 * Covers replacing cell contents, first through the replace dialog on a list and on a printed
 * report, then through the functions beneath it. The dialog tests share the fixture's windows and
 * announce each message before the click that raises it. The function tests pin down how text is
 * split into characters, how each column type judges a replacement and when a cell counts as
 * editable. A refused value must leave the cell as it was.
 */
#include "gridkit/find_replace/cell_replace.h"
#include "tests/gridkit/grid_tools_desk.h"

namespace gridkit {
namespace {

using Replace = GridToolsDesk;

TEST_F(Replace, ReplacesDecimalsAsDecimals) {
    ListWindow& list = open_list();
    trigger("ue_replace");
    choose("ddlb_column", "单价");
    type("sle_value", "12.5");
    type("sle_replace", "7.25");
    expect_message("替换完成，共替换了 2 条记录。");
    click("cb_replaceall");
    EXPECT_EQ(messages().back().title, "替换");
    EXPECT_THAT(column(list.dw_1, "price"), testing::ElementsAre("1.5", "7.25", "7.25", "3"));

    // A second run goes on after the last replacement and finds nothing more.
    expect_message("在“单价”中没有找到符合要求的“12.5”。");
    // The text 12.5 is gone from both cells by now, and the run resumes after the last replaced
    // row, so the outcome is reported as not found instead of as a count of 0.
    click("cb_replaceall");
}

TEST_F(Replace, ReplacesAtTheHitThatTheOperatorFoundAndThenEveryOccurrence) {
    ListWindow& list = open_list();
    trigger("ue_replace");
    type("sle_value", "abc");
    type("sle_replace", "x");
    click("cb_ok");
    click("cb_ok");
    // Two finds move the hit from row 1 to row 3. The replace button then acts on that hit, so row
    // 1 keeps its text although it matches as well.
    EXPECT_EQ(list.dw_1.current_row(), 3);
    click("cb_replace");
    EXPECT_THAT(column(list.dw_1, "name"), testing::ElementsAre("Abc abc", "轮胎", "xx", "O'Neil"));

    click("rb_3");
    click("rb_all");
    // The count is of records, not occurrences: "Abc abc" becomes "x x" with two replacements but
    // counts once.
    expect_message("替换完成，共替换了 1 条记录。");
    click("cb_replaceall");
    EXPECT_THAT(column(list.dw_1, "name"), testing::ElementsAre("x x", "轮胎", "xx", "O'Neil"));
}

TEST_F(Replace, StepsOneMatchAtATimeAndRefusesWhatDoesNotFit) {
    ListWindow& list = open_list();
    trigger("ue_replace");
    EXPECT_FALSE(can_use("cb_replace"));
    type("sle_value", "abc");
    EXPECT_TRUE(can_use("cb_replaceall"));
    type("sle_replace", "Z");
    // With no earlier find, one click both finds the first match and replaces it.
    click("cb_replace");
    EXPECT_EQ(list.dw_1.item(1, "name").text(), "Z abc");
    // The next click moves on to row 3 and not to the second "abc" that is still in row 1.
    click("cb_replace");
    EXPECT_EQ(list.dw_1.item(3, "name").text(), "xZ");
    expect_message("全部记录已经替换完毕！");
    click("cb_replace");
    EXPECT_EQ(messages().back().title, "替换完成");

    choose("ddlb_column", "数量");
    type("sle_value", "20");
    type("sle_replace", "abc");
    expect_message("用来替换的内容不是一个有效的数值。");
    click("cb_replace");
    EXPECT_EQ(list.dw_1.item(2, "qty").text(), "20");
    type("sle_value", "x");
    // An unusable condition is reported first, and the run then ends with the ordinary not-found
    // message, so both have to be announced in this order.
    expect_message("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。");
    expect_message("在“数量”中没有找到符合要求的“x”。");
    click("cb_replaceall");
}

// A replacement is read as the cell reads what is typed into it, and what the cell would refuse is not
// written.
TEST_F(Replace, RefusesInTheCellsWordsWhatTypingWouldNotStore) {
    // The list gets a definition of its own, so that each column has one known limit: decimals by
    // display format for the numbers, and four characters for the code.
    ListWindow& list = open_list();
    ASSERT_EQ(list.dw_1.create(R"def(report(style=grid editable=yes)
column(name=price  type=decimal(2) heading="单价" tab=10 format="0.00")
column(name=amount type=decimal(0) heading="金额" tab=20 format="0.00")
column(name=code   type=char(4)    heading="编码" tab=30 limit=4))def"),
              "");
    const GridRow row = list.dw_1.insert_row();
    row.set("price", 12.5_dec);
    row.set("amount", 100);
    row.set("code", "A1");
    trigger("ue_replace");
    // The amount is declared decimal(0) yet is refused for a third decimal and not for a second,
    // as 1,000.50 below shows. The declared scale is thus not what limits typing here.
    const struct {
        const char* column;
        const char* searched;
        const char* replacement;
        const char* refusal;
    } cases[] = {
        {"单价", "12.5", "0.001", "最多只能输入2位小数！"},
        {"金额", "100", "9e35", "请输入有效的数字！"},
        {"金额", "100", "0.001", "最多只能输入2位小数！"},
        {"金额", "100", "1234567890123456789", "输入的数字位数太多！"},
        {"编码", "A1", "A12345", "最多只能输入4个字符！"},
    };
    for (const auto& [column, searched, replacement, refusal] : cases) {
        SCOPED_TRACE(std::string{column} + " → " + replacement);
        choose("ddlb_column", column);
        type("sle_value", searched);
        type("sle_replace", replacement);
        expect_message(refusal);
        click("cb_replace");
        EXPECT_EQ(messages().back().title, "替换");
        // All three cells are compared after each case. As none is ever written in this loop, the
        // next case can search for the same starting values.
        EXPECT_EQ(row["price"].decimal(), 12.5_dec);
        EXPECT_EQ(row["amount"].decimal(), 100);
        EXPECT_EQ(row["code"].text(), "A1");
    }

    // What the cell takes is written as it would store it.
    choose("ddlb_column", "金额");
    type("sle_value", "100");
    // The thousands separator is accepted on input and does not reach the stored value, 1000.5.
    type("sle_replace", "1,000.50");
    click("cb_replace");
    EXPECT_EQ(row["amount"].decimal(), 1000.5_dec);
}

TEST_F(Replace, PassesOverCellsThatItCannotChangeAndGoesOn) {
    ListWindow& list = open_list();
    list.dw_1.set_data_object("d_t_coded");
    for (const char* kind : {"1", "轮毂", "1", "轮毂"}) list.dw_1.insert_row().set("kind", kind);
    // The text before ~t is the fixed value, and the expression after it decides per row: row 4
    // gets 1 and is protected, the others get 0.
    EXPECT_EQ(list.dw_1.modify("kind.protect='0~tif(getrow() = 4, 1, 0)'"), "");
    trigger("ue_replace");
    type("sle_value", "轮");
    type("sle_replace", "钢");
    // Rows 1 and 3 show 轮胎 but hold 1, and row 4 is protected: only row 2 changes.
    expect_message("替换完成，共替换了 1 条记录。");
    click("cb_replaceall");
    EXPECT_THAT(column(list.dw_1, "kind"), testing::ElementsAre("1", "钢毂", "1", "轮毂"));

    // Nor is a value written that the list does not offer, as it could not be typed.
    type("sle_value", "钢");
    type("sle_replace", "铝");
    // 钢毂 would become 铝毂, which the list lacks. The refusal comes first, and since no record was
    // replaced the run closes with not found, not with a count.
    expect_message("请从列表中选择！");
    expect_message("在“类型”中没有找到符合要求的“钢”。");
    click("cb_replaceall");
    EXPECT_THAT(column(list.dw_1, "kind"), testing::ElementsAre("1", "钢毂", "1", "轮毂"));
}

TEST_F(Replace, WorksOnAPrintedReportWhoseCellsTakeNoCursor) {
    ReportWindow& report = open_report();
    trigger("ue_replace");
    choose("ddlb_column", "项目");
    type("sle_value", "轮");
    type("sle_replace", "x");
    // The match in row 4 is found, but no cursor can be placed in the cell, so the record is named
    // and its text stays 轮胎.
    expect_message("记录号：4 符合条件，但无法编辑!");
    click("cb_replace");
    click("cbx_1");
    expect_message("在“项目”中没有找到符合要求的“轮”。");
    click("cb_replaceall");
    EXPECT_EQ(report.dw_1.item(4, "item").text(), "轮胎");

    // The report closes while the dialog stays open.
    switch_to("w_test_report");
    // From here on the dialog refers to a grid that no longer exists. Both buttons must answer
    // with messages, the same as for an unusable condition.
    close_window();
    switch_to("w_dw_replace");
    expect_message("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。");
    click("cb_replace");
    expect_message("查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。");
    expect_message("在“项目”中没有找到符合要求的“轮”。");
    click("cb_replaceall");
}

TEST(CellReplace, ReplacesWholeCharactersOnly) {
    // The middle bytes of 陈周 in GBK are those of 轮.
    EXPECT_EQ(of_replace_all("陈周", "轮", "x", false), "陈周");
    EXPECT_EQ(of_replace_all("abcabc", "B", "x", false), "axcaxc");
    EXPECT_EQ(of_replace_all("abcabc", "B", "x", true), "abcabc");
    // The scan goes on behind the inserted text. If it read its own output again, replacing "a"
    // with "aa" would never end.
    EXPECT_EQ(of_replace_all("aaa", "a", "aa", true), "aaaaaa");
    // A null case option behaves like ignoring case, and an empty replacement deletes the match.
    EXPECT_EQ(of_replace_all("Abc", "abc", "", null), "");
    EXPECT_TRUE(of_replace_all(null, "a", "b", true).is_null());
    // A null search text matches nothing and leaves the text as it is, whereas a null source text
    // gives null.
    EXPECT_EQ(of_replace_all("ab", null, "b", true), "ab");
    // Positions count bytes as in GBK: 轮胎 takes four, so "abc" starts at 5.
    EXPECT_EQ(replaced_part("轮胎abc", 5, 3, "x"), "轮胎x");
    // The selection is made in the masked text, where 138-0013 shows a dash that the value lacks.
    // Mask characters are left out of the answer, so "-00" covers "00".
    EXPECT_EQ(covered_by_selection("1380013", "138-0013", "-00"), "00");
    EXPECT_EQ(covered_by_selection("轮胎12", "轮胎-12", "胎-1"), "胎1");
    // A selection that the masked text lacks covers what stands before the last character of its length.
    EXPECT_EQ(covered_by_selection("abcd", "abcd", "xyz"), "ab");
}

// Runs one replacement per column type and compares the verdict. A date must exist in the
// calendar, so 2024-02-29 is written and 2024-02-30 refused. An empty cell text is unchanged, and
// a real column is not handled as a value column at all.
TEST(CellReplace, TellsEachColumnTypeApart) {
    const struct {
        const char* coltype;
        const char* selected;
        const char* replacement;
        ValueVerdict verdict;
        const char* written;
    } cases[] = {
        {"number", "12.5", "7.25", ValueVerdict::write, "7.25"},
        {"decimal(2)", "12.5", "7.25", ValueVerdict::write, "7.25"},
        {"long", "5", "7", ValueVerdict::write, "7"},
        {"long", "5", "abc", ValueVerdict::refused, ""},
        {"ulong", "5", "0", ValueVerdict::refused, ""},
        {"long", "", "7", ValueVerdict::unchanged, ""},
        {"date", "2024-01-31", "2024-02-29", ValueVerdict::write, "2024-02-29"},
        {"date", "2024-01-31", "2024-02-30", ValueVerdict::refused, ""},
        {"time", "08:30:00", "9:15", ValueVerdict::write, "09:15:00"},
        {"real", "1", "2", ValueVerdict::not_a_value_column, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.coltype} + " " + c.selected + " → " + c.replacement);
        // The selected text is passed as the searched text too, so that the match itself never
        // decides the verdict here.
        const ValueReplacement result = replace_value(c.coltype, c.selected, c.selected, c.replacement);
        EXPECT_EQ(result.verdict, c.verdict);
        if (c.verdict == ValueVerdict::write) {
            EXPECT_EQ(result.value.text(), c.written);
        }
    }
    // The cell holds 5 but 6 was searched for, so nothing matches and the valid replacement 7 is
    // not written.
    EXPECT_EQ(replace_value("long", "5", "6", "7").verdict, ValueVerdict::unchanged);
}

// What is typed into the find or replace box may be any number at all.
TEST(CellReplace, ANumberBeyondWhatAWholeNumberColumnHoldsIsNeitherFoundNorWritten) {
    // A long takes the signed 64-bit range: -9223372036854775808 is its lowest value and is
    // written, while one less is refused. An oversized searched number is no error, since it
    // merely matches no cell.
    const struct {
        const char* coltype;
        const char* searched;
        const char* replacement;
        ValueVerdict verdict;
    } cases[] = {
        {"long", "5", "99999999999999999999", ValueVerdict::refused},
        {"long", "5", "-9223372036854775809", ValueVerdict::refused},
        {"long", "5", "-9223372036854775808", ValueVerdict::write},
        {"ulong", "5", "1e19", ValueVerdict::refused},
        {"long", "99999999999999999999", "7", ValueVerdict::unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.coltype} + " " + c.searched + " → " + c.replacement);
        // A thrown Fault is turned into a recorded failure, so the remaining cases still run and
        // the trace names the one that threw.
        try {
            EXPECT_EQ(replace_value(c.coltype, "5", c.searched, c.replacement).verdict, c.verdict);
        } catch (const Fault& fault) {
            ADD_FAILURE() << fault.what();
        }
    }
}

TEST(CellReplace, ReadsWhetherACellCanBeEdited) {
    DataStore grid;
    // Each column differs from `open` in one respect. `plain` has no tab order and must count as
    // protected even though nothing protects it expressly.
    ASSERT_EQ(grid.create(R"def(report(style=grid)
column(name=open   type=char(9) tab=10)
column(name=shut   type=char(9) tab=20 protect=1)
column(name=shown  type=char(9) tab=30 edit.displayonly=yes)
column(name=plain  type=char(9))
column(name=by_row type=char(9) tab=40 protect.expression="if(getrow() = 2, 1, 0)"))def"),
              "");
    grid.insert_row();
    grid.insert_row();
    EXPECT_EQ(wf_colstatus(grid, "open", 1), "editable");
    EXPECT_EQ(wf_colstatus(grid, "shut", 1), "protected");
    EXPECT_EQ(wf_colstatus(grid, "shown", 1), "readonly");
    EXPECT_EQ(wf_colstatus(grid, "plain", 1), "protected");
    // The protect expression is evaluated for the row asked about: row 1 yields 0 and row 2 yields
    // 1, which is why two rows were inserted.
    EXPECT_EQ(wf_colstatus(grid, "by_row", 1), "editable");
    EXPECT_EQ(wf_colstatus(grid, "by_row", 2), "protected");
    // A blank column name, row 0 and a null row all answer "!" instead of one of the states.
    EXPECT_EQ(wf_colstatus(grid, "  ", 1), "!");
    EXPECT_EQ(wf_colstatus(grid, "open", 0), "!");
    EXPECT_EQ(wf_colstatus(grid, "open", null), "!");
}

}  // namespace
}  // namespace gridkit
