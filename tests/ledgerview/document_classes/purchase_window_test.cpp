/*
 * Drives the two purchase windows, and in one test a third document window, as an operator would,
 * then compares the grids with the rows stored in the database. PurchaseDocument seeds stock, a
 * currency rate and a supplier; PurchaseToldLater adds a commit whose answer is lost and runs its
 * tests once for each outcome. list() is the grid of document headers and lines() the grid of the
 * lines. Expected dialogs, questions and messages are registered before the press that raises
 * them, because they come up while the press is still running. Database failures are likewise
 * armed ahead of the statement they are to hit.
 */
#include "ledgerview/document_classes/documents.h"
#include "tests/ledgerview/document_classes/document_desk.h"

namespace ledgerview {
namespace {

class PurchaseDocument : public DocumentDesk {
protected:
    PurchaseDocument() {
        // A001 stands in stock twice, differing in cx and cd, so a test can tell which row filled
        // a line. The pycode of two parts begins with JY and that of the third does not, which
        // gives the pinyin search something to leave out.
        given(R"(
            insert into KWT_qxqp_qipei_KC_kucun_main (pjbm, pjmc, cx, dw, cd, pycode)
            values ('A001', '机油', '通用', '桶', '上海', 'JY'), ('A001', '机油', '进口', '桶', '天津', 'JY'),
                   ('B001', '刹车片', '捷达', '套', '长春', 'SCP'), ('B002', '机油滤清器', '通用', '个', '广州', 'JYLQQ');
            insert into fb_bzbm (namez, rmbhl) values ('美元', 7.12);
            insert into BA_qxqp_repair_gonghuoshang_info (gys_name) values ('上海汽配批发'))");
    }

    // Flattens both purchase tables into one list: headers as number|total first, then lines as
    // number|part by id. An empty result therefore means that neither a header nor a stray line is
    // left.
    Rows stored_purchase() {
        Rows all = rows("select yw_code, zje from KWT_qxqp_qipei_JH_Stock_main");
        for (const std::string& line :
             rows("select yw_code, pjbm from KWT_qxqp_qipei_JH_Stock_detail order by id")) {
            all.push_back(line);
        }
        return all;
    }
};

TEST(PurchaseLine, AQuantityBeingTypedToMorePlacesThanTheAmountHoldsIsNoFault) {
    rt::DataStore lines;
    ASSERT_EQ(
        lines.create("report(style=grid)\ncolumn(name=sl type=decimal(2))\ncolumn(name=dj type=decimal(2))"),
        "");
    lines.insert_row();
    // 1235 units at two places make a price of 12.35. The quantity cell stays unset, since
    // line_amount takes the typed text in place of what the cell holds.
    lines.set_item(1, "dj", rt::Decimal::from_units(1235, 2));
    // Each keystroke in the quantity is followed before the cell editor has read it.
    EXPECT_EQ(line_amount(lines, 1, "sl", "0.00000000000000001").value().str(), "0.00");
    // 2.5 times 12.35 is 30.875, rounded to 30.88.
    EXPECT_EQ(line_amount(lines, 1, "sl", "2.5").value().str(), "30.88");
}

TEST_F(PurchaseDocument, TheSecondVersionNumbersByTheClockAndFillsLinesFromStock) {
    // The number is the clock run together: 2024-03-05 at 09:07:02 gives 20240305090702.
    set_clocks({{2024, 3, 5}, {9, 7, 2}});
    open(second_purchase);
    press_tool(" 新单");
    EXPECT_EQ(list().column("yw_code"), Rows{"20240305090702"});
    EXPECT_EQ(lines()->row_count(), 1);

    // Giving the last line a part also adds an empty line after it, so the row count goes from 1
    // to 2; the price and quantity that follow add none.
    lines().fill(1, "pjbm", "A001");
    EXPECT_EQ(lines()->row(1)["pjmc"].text(), "机油");
    EXPECT_EQ(lines()->row(1)["cd"].text(), "上海");  // the first of the stock rows, by place of origin
    EXPECT_EQ(lines()->row(1)["by_1"].text(), "通用");
    EXPECT_EQ(lines()->row(1)["dw"].text(), "桶");
    EXPECT_EQ(lines()->row(1)["by_2"].text(), "JY");
    EXPECT_EQ(lines()->row_count(), 2);

    lines().fill(1, "dj", "2.5");
    lines().fill(1, "sl", "4");
    // 4 at 2.5 make 10, and the header's total follows at once, before any save.
    EXPECT_EQ(lines()->row(1)["je"].decimal(), Decimal{10});
    EXPECT_EQ(list()->row(1)["zje"].decimal(), Decimal{10});
    EXPECT_EQ(lines()->row_count(), 2);

    // With this document in entry the event refuses to start another: it returns -1 and beeps five
    // times, where the tool would ask a question.
    EXPECT_EQ(raise("ue_insertdw1"), -1);
    EXPECT_EQ(beep_sounds(), 5);
}

TEST_F(PurchaseDocument, TheSecondVersionPrintsTheDocumentWithoutItsEmptyLine) {
    set_clocks({{2024, 3, 5}, {9, 7, 2}});
    open(second_purchase);
    press_tool(" 新单");
    EXPECT_EQ(list().shown(1, "zd_date"), "2024-03-05");
    list().fill(1, "gys", "上海汽配批发");
    lines().fill(1, "pjbm", "A001");
    lines().fill(1, "sl", "4");
    lines().fill(1, "dj", "2.5");
    // The second row is the empty line waiting for the next part; the print after the save must
    // leave it out.
    ASSERT_EQ(lines()->row_count(), 2);

    // Nothing is stored yet, so there is nothing to print.
    expect_dialog("win_report_retrieve", [&] {
        EXPECT_EQ(text_of("st_empty"), "没有可打印的数据");
        close_window();
    });
    press_tool("打印");

    expect_message("保存成功！");
    press_tool("保存");
    expect_dialog("win_report_retrieve", [&] {
        const GridDriver printed = grid("dw_preview");
        EXPECT_EQ(printed.column("pjmc"), Rows{"机油"});
        EXPECT_EQ(printed.shown(1, "gys"), "上海汽配批发");
        EXPECT_EQ(printed.shown(1, "yw_code"), "20240305090702");
        EXPECT_EQ(printed.shown(1, "zd_date"), "2024-03-05");
        EXPECT_EQ(printed.shown(1, "je"), "10.00");
        close_window();
    });
    press_tool("打印");

    // A document chosen again prints as itself. The list of documents shows the newest first.
    given(R"(
        insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, zd_date, gys) values ('20240301093015', '2024-03-01', 'b');
        insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, pjmc) values ('20240301093015', 'A002', '滤清器'),
            ('20240301093015', 'A003', '刹车片'))");
    // Row 2 is the older document: 2024-03-01 comes after the one just saved for 2024-03-05.
    expect_dialog("w_purchase_order_sel", [&] { grid("dw_list").double_click(2, "yw_code"); });
    press_tool("选择单据");
    expect_dialog("win_report_retrieve", [&] {
        EXPECT_EQ(grid("dw_preview").column("pjmc"), (Rows{"滤清器", "刹车片"}));
        EXPECT_EQ(grid("dw_preview").shown(1, "yw_code"), "20240301093015");
        close_window();
    });
    press_tool("打印");
}

TEST_F(PurchaseDocument, AnUnknownPartChangesNothingAndACurrencyBringsItsRate) {
    open(second_purchase);
    press_tool(" 新单");
    lines().fill(1, "pjbm", "Z999");
    EXPECT_TRUE(lines()->row(1)["pjmc"].is_null());
    lines().fill(1, "bz", "美元");
    EXPECT_EQ(lines()->row(1)["hl"].decimal(), Decimal::parse("7.12").value());
    // This currency has no row in fb_bzbm. The rate drops to 0 instead of keeping 7.12, which
    // belongs to the currency typed before.
    lines().fill(1, "bz", "英镑");
    EXPECT_EQ(lines()->row(1)["hl"].decimal(), Decimal{0});
}

TEST_F(PurchaseDocument, ANewDocumentAfterChangesIsOnlyStartedWhenTheOperatorSaysNo) {
    set_clocks({{2024, 3, 5}, {9, 7, 2}});
    open(second_purchase);
    press_tool(" 新单");
    lines().fill(1, "sl", "4");
    expect_question("您已经修改或录入新的数据，请先保存单据!", Answer::yes);
    press_tool(" 新单");
    EXPECT_EQ(list()->row_count(), 1);
    EXPECT_EQ(messages().back().preferred, Answer::no);

    expect_question("您已经修改或录入新的数据，请先保存单据!", Answer::no);
    // The clock moves on 58 seconds, so the new number differs from that of the document given up.
    set_clocks({{2024, 3, 5}, {9, 8, 0}});
    press_tool(" 新单");
    // A number once given is not given again. The header shows the new document alone; the one given up
    // stays in the grid, out of sight, and its changes are no longer to save.
    EXPECT_EQ(list().column("yw_code"), Rows{"20240305090800"});
    EXPECT_EQ(list()->filtered_count(), 1);
    EXPECT_EQ(lines()->row_count(), 1);
    EXPECT_FALSE(list()->has_changes());

    // A number already set in is_yw_code is used in place of one from the clock. The document just
    // started is unchanged, so this press asks nothing; that document joins the first among the
    // hidden headers, which makes two.
    window().set_variable("is_yw_code", Text{"20240101000000"});  // as a descendant may
    press_tool(" 新单");
    EXPECT_EQ(list().column("yw_code"), Rows{"20240101000000"});
    EXPECT_EQ(list()->filtered_count(), 2);
}

TEST_F(PurchaseDocument, ADeletionThatTheDatabaseRefusesLeavesTheDocumentWhole) {
    open(second_purchase);
    show_stored_purchase();
    // Comparing this with a later snapshot shows that the refused deletion left no trace in the
    // database, in the lines as well as the header.
    const Snapshot before = snapshot();
    fail_statement_containing("delete from KWT_qxqp_qipei_JH_Stock_main");
    expect_question(document_question, Answer::yes);
    expect_message_containing(failure_text);
    press_tool("删除单");
    // The failure message came last, so the question stands one before it.
    EXPECT_EQ(messages()[messages().size() - 2].preferred, Answer::yes);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(list().column("yw_code"), Rows{"20240301093015"});
    EXPECT_EQ(lines().column("pjbm"), (Rows{"A001", "A002", "A003"}));
    EXPECT_FALSE(list()->has_changes());
    EXPECT_FALSE(lines()->has_changes());

    // The armed failure was spent on one statement, so the same press now goes through.
    expect_question(document_question, Answer::yes);
    press_tool("删除单");
    EXPECT_TRUE(stored_purchase().empty());
    // What remains is a fresh header row whose number is still null; a document whose lines could
    // not be read, by contrast, leaves no header row.
    ASSERT_EQ(list()->row_count(), 1);
    EXPECT_TRUE(list()->row(1)["yw_code"].is_null());
    EXPECT_EQ(lines()->row_count(), 0);
}

/// A press of the second version whose commit loses its answer, stored or not as the parameter says.
class PurchaseToldLater : public PurchaseDocument, public testing::WithParamInterface<bool> {
protected:
    bool stored() const { return GetParam(); }

    /// Presses the tool, whose commit loses its answer; the window is then held, takes nothing and stores
    /// nothing until the database tells the outcome, which the operator's next press learns.
    void press_told_later(const Text& tool, const char* question = nullptr) {
        // Set up first, as the commit happens inside the press below. stored() decides whether the
        // database really kept the transaction, which the window cannot tell yet.
        lose_commit_answer(stored());
        // The question is expected for the first press alone; the two later presses end in a fault
        // before any question is put.
        if (question) expect_question(question, Answer::yes);
        expect_fault("不知道刚才的存盘是否已经完成");
        press_tool(tool);
        ASSERT_TRUE(window().is_held());
        // Taken after the lost commit, so it already contains the change when stored() is true.
        // The next press must leave either state as it is.
        const Snapshot unknown = snapshot();
        const Rows header = list().column("yw_code");
        const Rows shown = lines().column("pjbm");
        expect_fault("还在向数据库服务器查问");
        press_tool(tool);
        EXPECT_EQ(snapshot(), unknown);
        EXPECT_EQ(list().column("yw_code"), header);
        EXPECT_EQ(lines().column("pjbm"), shown);

        answer_lost_commit();
        // The third press brings the outcome and does no work of its own: if nothing was stored,
        // the tool has to be pressed once more to do the work.
        expect_fault(stored() ? "已经存上了" : "没有存上");
        press_tool(tool);
        EXPECT_FALSE(window().is_held());
    }

    bool has_changes() { return list()->has_changes() || lines()->has_changes(); }
    // A line has a null id until it has been stored, so this tells stored lines from new ones.
    // Null comes out as the text NULL.
    Rows shown_ids() {
        Rows ids;
        for (int row = 1; row <= lines()->row_count(); ++row)
            ids.push_back(cell_text(lines()->item(row, "id")));
        return ids;
    }
};

TEST_P(PurchaseToldLater, ASaveHoldsWhatItWroteAndFollowsItsOutcome) {
    set_clocks({{2024, 3, 5}, {9, 7, 2}});
    open(second_purchase);
    press_tool(" 新单");
    lines().fill(1, "pjbm", "A001");
    lines().fill(1, "dj", "2.5");
    lines().fill(1, "sl", "4");
    press_told_later("保存");
    if (stored()) {
        EXPECT_EQ(stored_purchase(), (Rows{"20240305090702|10", "20240305090702|A001"}));
        EXPECT_FALSE(has_changes());
        EXPECT_EQ(shown_ids(), (Rows{row("select id from KWT_qxqp_qipei_JH_Stock_detail"), "NULL"}));
    } else {
        EXPECT_TRUE(stored_purchase().empty());
        EXPECT_TRUE(has_changes());
        EXPECT_EQ(shown_ids(), (Rows{"NULL", "NULL"}));
    }
    // Typed from now on, a change is still to save, and the next press stores it once.
    lines().fill(1, "sl", "5");
    expect_message("保存成功！");
    press_tool("保存");
    EXPECT_EQ(rows("select yw_code, zje from KWT_qxqp_qipei_JH_Stock_main"), Rows{"20240305090702|12.5"});
    // One row whatever the outcome was: a line already stored gets no second copy, and one that
    // was not stored is written now. 5 at 2.5 make the 12.5 above.
    EXPECT_EQ(rows("select pjbm, sl from KWT_qxqp_qipei_JH_Stock_detail"), Rows{"A001|5"});
    EXPECT_FALSE(has_changes());
}

TEST_P(PurchaseToldLater, ADeletedDocumentIsGoneOnceStoredAndWholeAgainOtherwise) {
    open(second_purchase);
    show_stored_purchase();
    const Snapshot before = snapshot();
    press_told_later("删除单", document_question);
    if (stored()) {
        EXPECT_TRUE(stored_purchase().empty());
        ASSERT_EQ(list()->row_count(), 1);
        EXPECT_TRUE(list()->row(1)["yw_code"].is_null())
            << "a new document, as after a deletion told at once";
        EXPECT_EQ(lines()->row_count(), 0);
        EXPECT_FALSE(has_changes());
        return;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(list().column("yw_code"), Rows{"20240301093015"});
    EXPECT_EQ(lines().column("pjbm"), (Rows{"A001", "A002", "A003"}));
    EXPECT_FALSE(has_changes());
    expect_question(document_question, Answer::yes);
    press_tool("删除单");
    EXPECT_TRUE(stored_purchase().empty());
}

TEST_P(PurchaseToldLater, ADeletedLineIsReadAgainOnceStoredAndBackOtherwise) {
    open(second_purchase);
    show_stored_purchase();
    lines().click(2, "pjbm");
    const char* question = "真的要删除，配件编码为A002这一行吗?";
    press_told_later("删除行", question);
    const Rows left{"A001", "A003"};
    if (stored()) {
        EXPECT_EQ(lines().column("pjbm"), left);
        // The document totals 60 and A002 accounts for 20 of it, which leaves 40; if the commit
        // failed, the header must show 60 again.
        EXPECT_EQ(list()->row(1)["zje"].decimal(), Decimal{40});
    } else {
        EXPECT_EQ(lines().column("pjbm"), (Rows{"A001", "A002", "A003"}));
        EXPECT_EQ(list()->row(1)["zje"].decimal(), Decimal{60});
        EXPECT_EQ(rows("select pjbm from KWT_qxqp_qipei_JH_Stock_detail order by id"),
                  (Rows{"A001", "A002", "A003"}));
        lines().click(2, "pjbm");
        expect_question(question, Answer::yes);
        press_tool("删除行");
        EXPECT_EQ(lines().column("pjbm"), left);
    }
    EXPECT_FALSE(lines()->has_changes());
    EXPECT_EQ(rows("select pjbm from KWT_qxqp_qipei_JH_Stock_detail order by id"), left);
}

// testing::Bool() runs the suite's tests with false and with true; the lambda turns the value into
// the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Outcomes, PurchaseToldLater, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Stored" : "NotStored";
                         });

TEST_F(PurchaseDocument, ADocumentWhoseLinesCouldNotBeReadIsNotShownOrDeletedAsIfWhole) {
    for (const char* window_name : {first_purchase, second_purchase}) {
        SCOPED_TRACE(window_name);
        open(window_name);
        show_stored_purchase();
        const Snapshot before = snapshot();
        expect_dialog("w_purchase_order_sel", [&] {
            // Armed once the list is open, so that the failure strikes the reading of the lines
            // set off by the double click.
            fail_statement_containing("from KWT_qxqp_qipei_JH_Stock_detail");
            grid("dw_list").double_click(1, "yw_code");
        });
        expect_message(failed_read);
        press_tool("选择单据");
        // The header goes as well, since shown alone it would pass for a document without lines.
        EXPECT_EQ(list()->row_count(), 0);
        EXPECT_EQ(lines()->row_count(), 0);
        // The tool still asks, but with no document in the window a yes deletes nothing.
        expect_question(document_question, Answer::yes);
        press_tool("删除单");
        EXPECT_EQ(snapshot(), before);

        // Read whole, it goes whole.
        expect_dialog("w_purchase_order_sel", [&] { grid("dw_list").double_click(1, "yw_code"); });
        press_tool("选择单据");
        ASSERT_EQ(lines()->row_count(), 3);
        expect_question(document_question, Answer::yes);
        press_tool("删除单");
        EXPECT_TRUE(stored_purchase().empty());
        close_window();
    }
}

TEST_F(PurchaseDocument, ADeletionTakesEveryStoredLineOfTheDocumentAndNoOther) {
    // Each step runs between showing the document and deleting it, and leaves the grid with fewer
    // visible lines than the database has. A deletion built from the visible rows would miss A004
    // in the first case and A002 in the second.
    const struct {
        const char* name;
        std::function<void()> step;
    } cases[] = {
        {"a line that another desk added since",
         [this] {
             given(
                 "insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, sl) values "
                 "('20240301093015', 'A004', 4)");
         }},
        {"a line that a filter hides",
         [this] {
             ASSERT_TRUE(lines()->set_filter("pjbm <> 'A002'"));
             lines()->filter();
         }},
    };
    for (const char* window_name : {first_purchase, second_purchase}) {
        for (const auto& [name, step] : cases) {
            SCOPED_TRACE(std::string{window_name} + ": " + name);
            // A second document has to outlive the deletion, which shows that the delete is bound
            // to one number.
            given(
                R"(insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, gys, zje) values ('20240302000000', '别家', 5);
                     insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, sl) values ('20240302000000', 'B001', 1))");
            open(window_name);
            show_stored_purchase();
            step();
            expect_question(document_question, Answer::yes);
            press_tool("删除单");
            EXPECT_EQ(stored_purchase(), (Rows{"20240302000000|5", "20240302000000|B001"}));
            close_window();
            // The loops make four rounds, two windows by two cases, and insert the same rows in
            // each, so what survived has to be cleared.
            given("delete from KWT_qxqp_qipei_JH_Stock_main; delete from KWT_qxqp_qipei_JH_Stock_detail");
        }
    }
}

TEST_F(PurchaseDocument, TheSecondVersionCommitsALineDeletionAtOnce) {
    open(second_purchase);
    show_stored_purchase();
    lines().click(2, "pjbm");
    expect_question("真的要删除，配件编码为A002这一行吗?", Answer::yes);
    press_tool("删除行");
    EXPECT_EQ(lines().column("pjbm"), (Rows{"A001", "A003"}));
    EXPECT_EQ(rows("select pjbm from KWT_qxqp_qipei_JH_Stock_detail order by id"), (Rows{"A001", "A003"}));
    EXPECT_EQ(list()->row(1)["zje"].decimal(), Decimal{40});
    // A003 has moved up from row 3 into the place of the deleted line and is now the current row.
    EXPECT_EQ(lines()->current_row(), 2);
}

TEST_F(PurchaseDocument, LinesThatCannotBeReadAgainAfterALineDeletionStayAsTheyWereStored) {
    open(second_purchase);
    show_stored_purchase();
    lines().click(2, "pjbm");
    expect_question("真的要删除，配件编码为A002这一行吗?", Answer::yes);
    // The deletion itself succeeds; what fails is the read that refreshes the lines afterwards.
    fail_statement_containing("select pjbm, pjmc");
    expect_message(failed_read);
    press_tool("删除行");
    EXPECT_EQ(lines().column("pjbm"), (Rows{"A001", "A003"}));
    EXPECT_EQ(rows("select pjbm from KWT_qxqp_qipei_JH_Stock_detail order by id"), (Rows{"A001", "A003"}));
    // Left marked as changed, the lines would count as unsaved although the table already agrees
    // with them.
    EXPECT_FALSE(lines()->has_changes());
    EXPECT_EQ(list()->row_count(), 1);
}

TEST_F(PurchaseDocument, TheFirstVersionKeepsALineDeletionForItsSave) {
    open(first_purchase);
    EXPECT_FALSE(can_press_tool("审核"));
    EXPECT_FALSE(can_press_tool("反审核"));
    EXPECT_EQ(tools(),
              (std::vector<std::string>{" 新增单", "|", "删除单", "|", "增明细", "删明细", "|", "保存",
                                        "打印", "|", "选择单据", "|", "审核", "反审核", "|", "关闭", "|"}));
    show_stored_purchase();
    lines()->row(3).set("pjbm", Value{});
    lines().click(3, "pjmc");
    press_tool("删明细");  // a line without a part goes without a question
    // The line waits among the deleted rows until the save, so the table still has three. The
    // second version would have deleted it at once.
    EXPECT_EQ(lines()->deleted_count(), 1);
    EXPECT_EQ(count("KWT_qxqp_qipei_JH_Stock_detail"), 3);

    lines().type(1, "sl", "15");  // the amount follows each key
    // 15 at the line's price of 10 make 150; the quantity of 3 typed next gives the 30 that is
    // stored.
    EXPECT_EQ(lines()->row(1)["je"].decimal(), Decimal{150});
    lines().fill(1, "sl", "3");
    expect_message("保存成功！");
    press_tool("保存");
    EXPECT_EQ(rows("select pjbm, je from KWT_qxqp_qipei_JH_Stock_detail order by id"),
              (Rows{"A001|30", "A002|20"}));
}

TEST_F(PurchaseDocument, TheFirstVersionStartsADocumentThroughItsDescendant) {
    open(first_purchase);
    press_tool(" 新增单");
    ASSERT_EQ(list()->row_count(), 1);
    lines().fill(1, "pjbm", "A001");
    lines().fill(1, "dj", "2");
    lines().fill(1, "sl", "3");
    EXPECT_EQ(list()->row(1)["zje"].decimal(), Decimal{6});
    expect_message("保存成功！");
    press_tool("保存");
    // No clock is set in this test, so the number comes from the time the fixture starts with,
    // 10:30 on 15 March 2024. 3 at 2 make the total of 6.
    EXPECT_EQ(stored_purchase(), (Rows{"20240315103000|6", "20240315103000|A001"}));
}

TEST_F(PurchaseDocument, ASavedDocumentStaysAsSavedWhileTheNextIsEntered) {
    // Holds the captions, queries and column names that differ between the windows, so that the
    // loop can put all three through the same steps.
    const struct {
        const char* window;
        const char* new_tool;
        // True where opening the window already starts a document; pressing the tool as well would
        // ask for another.
        bool opens_on_a_new_document;
        const char* saved;
        /// The header's number, supplier, a column typed in the second document, and its total.
        const char* headers;
        /// Each line's number, part, quantity, price and amount.
        const char* lines;
        const char* part;
        const char* note;
        // Set where a line has to be added with button_new; the purchase windows bring their empty
        // line themselves.
        bool lines_added_by_hand;
        Rows stored;
    } windows[] = {
        {second_purchase,
         " 新单",
         false,
         "保存成功！",
         "select yw_code, gys, fphm, zje from KWT_qxqp_qipei_JH_Stock_main order by yw_code",
         "select yw_code, pjbm, sl, dj, je from KWT_qxqp_qipei_JH_Stock_detail order by id",
         "pjbm",
         "fphm",
         false,
         {"20240305090000|T1|NULL|270", "20240305090500|NULL|F1|20", "20240305090000|A001|6|45|270",
          "20240305090500|A001|2|10|20"}},
        {first_purchase,
         " 新增单",
         false,
         "保存成功！",
         "select yw_code, gys, fphm, zje from KWT_qxqp_qipei_JH_Stock_main order by yw_code",
         "select yw_code, pjbm, sl, dj, je from KWT_qxqp_qipei_JH_Stock_detail order by id",
         "pjbm",
         "fphm",
         false,
         {"20240305090000|T1|NULL|270", "20240305090500|NULL|F1|20", "20240305090000|A001|6|45|270",
          "20240305090500|A001|2|10|20"}},
        // The list shows every document; the stored ones take no edits. Its lines give no total.
        {business,
         "新增",
         true,
         saved,
         "select yw_code, gys, bz, zje from KWT_qxqp_qipei_PX_main order by yw_code",
         "select yw_code, sp_code, sl, dj, je from KWT_qxqp_qipei_PX_detail order by id",
         "sp_code",
         "bz",
         true,
         {"PX0000001|T1|NULL|NULL", "PX0000002|NULL|F1|NULL", "PX0000001|A001|6|45|NULL",
          "PX0000002|A001|2|10|NULL"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        const auto enter_line = [&](const char* quantity, const char* price) {
            if (w.lines_added_by_hand) press_line_button("button_new");
            lines().fill(1, w.part, "A001");
            lines().fill(1, "sl", quantity);
            lines().fill(1, "dj", price);
        };
        set_clocks({{2024, 3, 5}, {9, 0, 0}});
        open(w.window);
        if (!w.opens_on_a_new_document) press_tool(w.new_tool);
        list().fill("gys", "T1");
        enter_line("6", "45");
        expect_message(w.saved);
        press_tool("保存");

        // Five minutes on, the clock gives the purchase windows a second number; the business
        // window counts from PX0000001 to PX0000002 instead.
        set_clocks({{2024, 3, 5}, {9, 5, 0}});
        press_tool(w.new_tool);
        // The operator types into the first header cell that takes it: the new document's, as no other
        // takes one.
        int typed_in = 0;
        for (int row = 1; row <= list()->row_count(); ++row) {
            if (!list().can_enter(row, w.note)) continue;
            if (typed_in == 0) typed_in = row;
            EXPECT_EQ(row, list()->current_row()) << "an earlier document's header takes edits";
        }
        ASSERT_GT(typed_in, 0);
        // Typing into the first header that accepts it, and not simply into the newest, would put
        // F1 into the saved document if that were still open; the comparison below would then
        // fail.
        list().fill(typed_in, w.note, "F1");
        enter_line("2", "10");
        expect_message(w.saved);
        press_tool("保存");

        Rows stored = rows(w.headers);
        for (std::string& line : rows(w.lines)) stored.push_back(std::move(line));
        EXPECT_EQ(stored, w.stored);
        close_window();
        // The two purchase windows share their tables and expect the same numbers, so a round must
        // leave nothing behind.
        given(R"(delete from KWT_qxqp_qipei_JH_Stock_main; delete from KWT_qxqp_qipei_JH_Stock_detail;
                 delete from KWT_qxqp_qipei_PX_main; delete from KWT_qxqp_qipei_PX_detail)");
    }
}

TEST_F(PurchaseDocument, TheSupplierWindowOpensOnlyForARecordedSupplier) {
    std::vector<std::string> opened;
    open(second_purchase);
    press_tool(" 新单");
    list().fill(1, "gys", "无名供应商");
    // This supplier is not on record, so the event opens nothing. No dialog is expected for it,
    // and opened ends up with one name.
    raise("ue_gys");
    list().fill(1, "gys", "上海汽配批发");
    expect_dialog("w_basic_gongyingshang_info_list_add", [&] {
        opened.push_back(window().parameter().text().str());
        close_window();
    });
    raise("ue_gys");
    EXPECT_EQ(opened, std::vector<std::string>{"上海汽配批发"});
}

TEST_F(PurchaseDocument, PartNamesAreSearchedByTheirPinyin) {
    open(second_purchase);
    press_tool(" 新单");
    const Ref<Grid> names = lines()->child("pjmc");
    const auto shown = [&] {
        Rows codes;
        for (int row = 1; row <= names->row_count(); ++row)
            codes.push_back(names->item(row, "code").text().str());
        return codes;
    };
    lines().type(1, "pjmc", "jy");
    EXPECT_EQ(shown(), (Rows{"JY", "JYLQQ"}));
    // A quote mark would end a string inside a filter expression; here it is searched for as plain
    // text and matches no code.
    lines().type(1, "pjmc", "'");
    EXPECT_TRUE(shown().empty());
    lines().type(1, "pjmc", "");
    // Four stock rows give three names, since A001 stands there twice. The names are 2, 3 and 5
    // characters long.
    EXPECT_EQ(shown(), (Rows{"JY", "SCP", "JYLQQ"}));  // the shorter names first

    lines().choose(1, "pjmc", "刹车片");
    EXPECT_EQ(lines()->row(1)["by_2"].text(), "SCP");
}

TEST_F(PurchaseDocument, WithoutABoundListTheNamesAreNotSearched) {
    registry().add_descendant("w_jh_unbound", "w_jh_class2", [](Object& window) {
        dynamic_cast<GridControl&>(*dynamic_cast<Window&>(window).find_control("dw_1"))
            .set_data_object("d_jh_order_head");
        dynamic_cast<GridControl&>(*dynamic_cast<Window&>(window).find_control("dw_2"))
            .set_data_object("d_jh_order_lines");
    });
    open("w_jh_unbound");
    raise("ue_insertdw1");
    lines().type(1, "pjmc", "jy");
    // In the test above the same keys leave two names; here the list keeps its three.
    EXPECT_EQ(lines()->child("pjmc")->row_count(), 3);
}

TEST_F(PurchaseDocument, TheHiddenSplitterKnowsTheLinesAboveAndTheSpareGridBelow) {
    open(first_purchase);
    const auto& bar = control<host::u_st_splitbar>("st_1111");
    EXPECT_FALSE(bar.is_visible());
    EXPECT_EQ(bar.bar_color(), 15726847);
    EXPECT_EQ(bar.registered_position(control("dw_2")), host::u_st_splitbar::above);
    EXPECT_EQ(bar.registered_position(control("dw_3")), host::u_st_splitbar::below);
}

TEST_F(PurchaseDocument, TheHeaderDatesOpenTheCalendar) {
    open(second_purchase);
    press_tool(" 新单");
    list().drop_down(1, "zd_date");
    pick_date({2024, 3, 20});
    EXPECT_EQ(list()->row(1)["zd_date"].datetime(), DateTime(Date{2024, 3, 20}));
}

TEST_F(PurchaseDocument, TheHostsInsertAndDeleteGoToTheGridThatHadTheFocus) {
    set_clocks({{2024, 3, 5}, {9, 7, 2}});
    open(second_purchase);
    raise("ue_insert");  // before the lines ever had the focus: a new document
    EXPECT_EQ(list().column("yw_code"), Rows{"20240305090702"});
    // ii_win tells the insert and delete events which grid they are for: still 0 here, and 2 once
    // the lines have been clicked.
    EXPECT_EQ(window().variable("ii_win").whole(), 0);
    lines().click(1, "pjbm");
    EXPECT_EQ(window().variable("ii_win").whole(), 2) << "the line grid had the focus";
    raise("ue_insert");
    EXPECT_EQ(lines()->row_count(), 2);
    // With 3 set by hand the delete removes nothing: it beeps five times and the header stays.
    window().set_variable("ii_win", Long{3});
    raise("ue_delete");
    EXPECT_EQ(beep_sounds(), 5);
    EXPECT_EQ(list()->row_count(), 1);
}

}  // namespace
}  // namespace ledgerview
