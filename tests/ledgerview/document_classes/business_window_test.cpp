/*
 * Drives the business document window as an operator would, through its list, its lines, its
 * buttons and its close question, and then compares the grids with the rows in the tables. The
 * messages, questions, faults and dialogs that an action should bring up are queued before the
 * action, so the order of the `expect_` calls is part of each test. Most tests start from an empty
 * shop, where the first document is PX0000001, and type a header with two lines. The parameterized
 * fixtures repeat one scenario over a lost commit answer, a second open document, refused typing
 * on closing, and the verdict of a descendant's script.
 */
#include "tests/ledgerview/document_classes/document_desk.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/disk_faults.h"
#include "tests/support/file_contents.h"
#include "tests/support/pdf_pages.h"

namespace ledgerview {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class BusinessDocument : public DocumentDesk {
protected:
    /// PX0000001 with one line, PX0000002 with two.
    void given_two_documents() {
        given(R"(
            insert into KWT_qxqp_qipei_PX_main (yw_code, gys) values ('PX0000001', 'a'), ('PX0000002', 'b');
            insert into KWT_qxqp_qipei_PX_detail (yw_code, hh, sp_code) values ('PX0000001', 1, 'A001'),
                ('PX0000002', 1, 'B001'), ('PX0000002', 2, 'B002'))");
    }
};

TEST_F(BusinessDocument, IsNumberedEditedAndSavedWithItsLines) {
    open(business);
    EXPECT_EQ(list().column("yw_code"), Rows{"PX0000001"});
    enter_business_document();
    lines().click(1, "sp_code");
    press_line_button("button_copy");
    EXPECT_EQ(lines().column("hh"), (Rows{"1", "2", "3"}));
    EXPECT_EQ(lines().column("sp_code"), (Rows{"A001", "A002", "A001"}));

    lines().click(2, "sp_code");
    expect_question(line_question, Answer::yes);
    press_line_button("button_delete");
    EXPECT_EQ(lines().column("hh"), (Rows{"1", "2"}));
    EXPECT_EQ(messages().back().preferred, Answer::yes);

    expect_message(saved);
    EXPECT_EQ(raise("ue_save", {0}), 1);
    EXPECT_EQ(stored_business(),
              (Rows{"PX0000001|上海汽配批发", "PX0000001|1|A001|2", "PX0000001|2|A001|2"}));

    // No close question is queued, because the save left nothing pending in either grid.
    close_window();
    EXPECT_FALSE(is_open(business));
}

TEST_F(BusinessDocument, ADocumentLeftBeforeItsLinesIsNotStoredWithTheNext) {
    open(business);
    list().fill(1, "gys", "A");
    // Moves on to a second document, PX0000002, while PX0000001 has a header but no lines. The
    // save below writes the current document and leaves row 1 of the list pending.
    press_tool("新增");
    list().fill(2, "gys", "B");
    press_line_button("button_new");
    lines().fill(1, "sp_code", "A001");
    expect_message(saved);
    press_tool("保存");
    EXPECT_EQ(stored_business(), (Rows{"PX0000002|B", "PX0000002|1|A001|NULL"}));
    EXPECT_EQ(list()->row_status(1), RowStatus::added_modified) << "its change is still to save";
    EXPECT_FALSE(lines()->has_changes());
}

TEST_F(BusinessDocument, ARefusedLineKeepsTheWindowAndEverythingPending) {
    open(business);
    enter_business_document();
    // Refuses the lines and not the header. The header's table must be empty afterwards all the
    // same, since a header and its lines are stored together or not at all.
    fail_statement_containing("insert into KWT_qxqp_qipei_PX_detail");
    expect_question(close_question, Answer::yes);
    expect_message_containing(failure_text);
    close_window();
    // Answering yes closes the window only if the save succeeds. Here it stays open, and the typed
    // rows still count as unsaved.
    ASSERT_TRUE(is_open(business));
    EXPECT_EQ(count("KWT_qxqp_qipei_PX_main"), 0);
    EXPECT_EQ(count("KWT_qxqp_qipei_PX_detail"), 0);
    EXPECT_TRUE(list()->has_changes());
    EXPECT_TRUE(lines()->has_changes());

    // The second attempt carries a changed quantity, 5 for 1, under the same document number. This
    // shows that the retry stores what the grid holds now and that the refused attempt used up no
    // number.
    lines().fill(2, "sl", "5");
    expect_message(saved);
    EXPECT_EQ(raise("ue_save", {0}), 1);
    EXPECT_EQ(stored_business(),
              (Rows{"PX0000001|上海汽配批发", "PX0000001|1|A001|2", "PX0000001|2|A002|5"}));
}

TEST_F(BusinessDocument, AFailedCommitIsToldAndStoresNothing) {
    open(business);
    enter_business_document();
    fail_commit();
    expect_message(commit_failed);
    // Both inserts may have gone through by the time the commit fails, so success may be reported,
    // and the grids' pending marks cleared, only after the commit.
    EXPECT_EQ(raise("ue_save", {0}), -1);
    EXPECT_EQ(messages().back().icon, Icon::stop);
    EXPECT_TRUE(stored_business().empty());
    EXPECT_TRUE(list()->has_changes());
    EXPECT_TRUE(lines()->has_changes());
}

/// A save whose commit loses its answer, stored or not as the parameter says, and whose outcome the desk
/// learns at the operator's next click once the database can be asked.
class BusinessDocumentToldLater : public BusinessDocument, public testing::WithParamInterface<bool> {
protected:
    /// The ids of the stored lines, by line number.
    Rows stored_ids() { return rows("select id from KWT_qxqp_qipei_PX_detail order by hh"); }
    /// The ids that the line grid holds.
    Rows shown_ids() {
        Rows ids;
        // Grid rows count from 1, so the last one is `row_count()` itself.
        for (int row = 1; row <= lines()->row_count(); ++row)
            ids.push_back(cell_text(lines()->item(row, "id")));
        return ids;
    }
};

TEST_P(BusinessDocumentToldLater, IsHeldUntilTheOutcomeAndThenAsAfterThatOutcomeToldAtOnce) {
    const bool stored = GetParam();
    open(business);
    enter_business_document();
    // The client sees the same lost answer in both cases. The parameter decides only whether the
    // database kept the rows, so everything up to `answer_lost_commit` must run alike for both.
    lose_commit_answer(stored);
    expect_fault("不知道刚才的存盘是否已经完成");
    press_tool("保存");
    // Taken after the unanswered save, so it already holds that save's effect, if it had one. The
    // later comparison shows that the click and the second press wrote nothing more.
    const Snapshot unknown = snapshot();
    ASSERT_TRUE(window().is_held());
    // What the operator types or presses now asks instead, and stores nothing.
    expect_fault("还在向数据库服务器查问");
    lines().click(1, "sl");
    expect_fault("还在向数据库服务器查问");
    press_tool("保存");
    EXPECT_EQ(lines().column("sl"), (Rows{"2", "1"}));
    EXPECT_EQ(snapshot(), unknown);

    // From here the database can be asked, but the window is told nothing yet. The outcome arrives
    // with the click on the lines below, so its fault is queued before that click.
    answer_lost_commit();
    expect_fault(stored ? "上一次存盘「配件进货单：保存 单号 PX0000001」已经存上了。"
                        : "上一次存盘「配件进货单：保存 单号 PX0000001」没有存上。");
    lines().click(1, "sl");
    EXPECT_FALSE(window().is_held());
    if (stored) {
        EXPECT_EQ(stored_business(),
                  (Rows{"PX0000001|上海汽配批发", "PX0000001|1|A001|2", "PX0000001|2|A002|1"}));
        EXPECT_FALSE(list()->has_changes());
        EXPECT_FALSE(lines()->has_changes());
        EXPECT_EQ(shown_ids(), stored_ids()) << "the lines hold the identities that they took";
    } else {
        EXPECT_TRUE(stored_business().empty());
        EXPECT_TRUE(list()->has_changes());
        EXPECT_TRUE(lines()->has_changes());
        // The lines have no identity yet, which fits rows that are still to be inserted by the
        // next save.
        EXPECT_EQ(shown_ids(), (Rows{"NULL", "NULL"}));
    }

    // What is typed from now on is a change still to save, which closing asks about and the next press
    // stores once, beside the rows that the database gave.
    press_line_button("button_new");
    lines().fill(3, "sp_code", "A003");
    // Cancel keeps the window open and the new line pending, so the question serves here as proof
    // that there is something to save.
    expect_question(close_question, Answer::cancel);
    close_window();
    expect_message(saved);
    press_tool("保存");
    // Both outcomes end in the same four rows. Had the stored case kept its two lines as new, this
    // save would insert them a second time; had the other case marked them as saved, they would be
    // missing.
    EXPECT_EQ(stored_business(), (Rows{"PX0000001|上海汽配批发", "PX0000001|1|A001|2", "PX0000001|2|A002|1",
                                       "PX0000001|3|A003|NULL"}));
    EXPECT_EQ(shown_ids(), stored_ids());
    close_window();
    EXPECT_FALSE(is_open(business));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BusinessDocumentToldLater, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Stored" : "NotStored";
                         });

TEST_F(BusinessDocument, SavedOnClosingAndToldStoredLaterItClosesAsAfterASaveToldAtOnce) {
    open(business);
    enter_business_document();
    lose_commit_answer(true);
    expect_question(close_question, Answer::yes);
    expect_fault("不知道刚才的存盘是否已经完成");
    close_window();
    // The answer was yes, but the window may not close while nobody knows whether its rows were
    // stored, since they may still be needed for another save.
    ASSERT_TRUE(is_open(business));
    answer_lost_commit();
    expect_fault("已经存上了");
    // This click brings the outcome and also finishes the close that was asked for earlier,
    // without a second question.
    lines().click(2, "sl");
    EXPECT_FALSE(is_open(business));
    EXPECT_EQ(stored_business(),
              (Rows{"PX0000001|上海汽配批发", "PX0000001|1|A001|2", "PX0000001|2|A002|1"}));
}

/// While one document's save is of unknown outcome, another document saved on closing stores nothing:
/// refused while the first is still asked after, or told the first one's outcome.
class SecondDocumentClosed : public BusinessDocument, public testing::WithParamInterface<bool> {
protected:
    static bool outcome_learnt() { return GetParam(); }

    /// Saves a first document, whose outcome is unknown, and enters a second in a window of its own.
    void hold_first_and_enter_second() {
        open(business);
        enter_business_document();
        // The first save is lost without being stored in both cases. The parameter settles only
        // whether that can be found out before the second document is closed.
        lose_commit_answer(false);
        expect_fault("不知道刚才的存盘是否已经完成");
        press_tool("保存");
        // A failed ASSERT leaves only this helper, which has to return void for it, and the
        // calling test goes on.
        ASSERT_TRUE(window().is_held());
        open(business);
        enter_business_document();
        if (outcome_learnt()) answer_lost_commit();
    }
    const char* told() const {
        return outcome_learnt() ? "没有存上。这一次也没有存，请重新存盘。" : "还在向数据库服务器查问";
    }
};

TEST_P(SecondDocumentClosed, KeepsItsWindowWithWhatWasTypedUntilClosedWithoutSaving) {
    hold_first_and_enter_second();
    // Two windows of the same class are open, so asking by class name could not tell them apart.
    // The reference follows the second one and turns false once that window is gone.
    const Ref<Window> second{window()};
    expect_question(close_question, Answer::yes);
    expect_fault(told());
    close_window();
    ASSERT_TRUE(second) << "the second document closed with its lines lost";
    EXPECT_EQ(lines().column("sl"), (Rows{"2", "1"}));
    EXPECT_TRUE(lines()->has_changes());
    EXPECT_TRUE(stored_business().empty());

    // Dropping the changes needs no save, so the unsettled first document does not hold this one
    // back.
    expect_question(close_question, Answer::no);
    close_window();
    EXPECT_FALSE(second);
}

TEST_P(SecondDocumentClosed, StopsTheDesksQuitWithWhatWasTyped) {
    hold_first_and_enter_second();
    const Ref<Window> second{window()};
    expect_question(close_question, Answer::yes);
    expect_fault(told());
    // Quitting asks the same close question as closing the window. A yes whose save stores nothing
    // has to stop the quit, or the typed lines would be lost.
    quit_desk();
    ASSERT_TRUE(second) << "the quit went past a document whose save stored nothing";
    EXPECT_EQ(lines().column("sl"), (Rows{"2", "1"}));
    EXPECT_EQ(count("KWT_qxqp_qipei_PX_detail"), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstSave, SecondDocumentClosed, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OutcomeLearnt" : "StillAsked";
                         });

TEST_F(BusinessDocument, TheCloseQuestionDefaultsToCancelAndNoDropsTheChanges) {
    open(business);
    enter_business_document();
    expect_question(close_question, Answer::cancel);
    close_window();
    ASSERT_TRUE(is_open(business));
    EXPECT_EQ(messages().back().buttons, Buttons::yes_no_cancel);
    EXPECT_EQ(messages().back().preferred, Answer::cancel);

    expect_question(close_question, Answer::no);
    // The exit button goes through the same question as `close_window`. No closes the window and
    // writes nothing.
    press_tool("退出");
    EXPECT_FALSE(is_open(business));
    EXPECT_TRUE(stored_business().empty());
}

// Nothing is typed in the header row, yet it must be stored with the line, or the line would
// belong to no document. It gets its number and a NULL supplier.
TEST_F(BusinessDocument, OnlyLinesTypedStillStoreTheirHeader) {
    open(business);
    press_line_button("button_new");
    lines().fill(1, "sp_code", "A001");
    expect_message(saved);
    EXPECT_EQ(raise("ue_save", {0}), 1);
    EXPECT_EQ(stored_business(), (Rows{"PX0000001|NULL", "PX0000001|1|A001|NULL"}));
}

TEST_F(BusinessDocument, AnUntouchedDocumentOrOneWithoutLinesSavesNothingSilently) {
    open(business);
    // An added line in which nothing was typed does not count as a change. The save gives -1
    // without a message, and the window closes without a question.
    press_line_button("button_new");
    EXPECT_EQ(raise("ue_save", {0}), -1);
    close_window();  // and asks nothing
    EXPECT_FALSE(is_open(business));

    open(business);
    // A typed header is a change, so closing asks about it, but a document without lines is not
    // stored. Yes therefore leaves the window open, and no is the answer that closes it.
    list().fill(1, "gys", "上海汽配批发");
    EXPECT_EQ(raise("ue_save", {0}), -1);
    expect_question(close_question, Answer::yes);
    close_window();  // the save refuses silently, and the input stays
    ASSERT_TRUE(is_open(business));
    EXPECT_EQ(list().shown(1, "gys"), "上海汽配批发");
    expect_question(close_question, Answer::no);
    close_window();
    EXPECT_FALSE(is_open(business));
    EXPECT_TRUE(stored_business().empty());
}

TEST_F(BusinessDocument, APendingTextThatTheGridRefusesStopsNewAndCopiedLines) {
    open(business);
    enter_business_document();
    lines().type(2, "sl", "abc");
    // Both events give 1 although they add nothing, so the result does not tell whether a line was
    // added. The row count does.
    EXPECT_EQ(raise("ue_insert"), 1);
    EXPECT_EQ(raise("ue_copy"), 1);
    EXPECT_EQ(lines()->row_count(), 2);
    EXPECT_NE(lines().refusal(), "");
}

TEST_F(BusinessDocument, LinesThatLackARequiredValueAreNotSaved) {
    open(business);
    enter_business_document();
    // Makes a column required that `enter_business_document` leaves empty; `modify` gives an empty
    // string when it accepts the change. The save is refused until both lines have a value.
    ASSERT_EQ(lines()->modify("spmc.Edit.Required=yes"), "");
    EXPECT_EQ(raise("ue_save", {0}), -1);
    lines().fill(1, "spmc", "机油");
    lines().fill(2, "spmc", "滤清器");
    expect_message(saved);
    EXPECT_EQ(raise("ue_save", {0}), 1);
}

TEST_F(BusinessDocument, NumbersStepOverTheOnesTheListHolds) {
    // Both lists hold three documents, which fits trying number 4 first. With 1, 2 and 4 held, 4
    // is taken and 5 follows; with 1, 2 and 5 held, 4 is free. The gap at 3 is not filled in
    // either case.
    for (const auto& [held, next] : {std::pair{"'PX0000001'), ('PX0000002'), ('PX0000004'", "PX0000005"},
                                     std::pair{"'PX0000001'), ('PX0000002'), ('PX0000005'", "PX0000004"}}) {
        SCOPED_TRACE(next);
        given("delete from KWT_qxqp_qipei_PX_main");
        // `held` closes and reopens the brackets itself, so that one statement inserts three rows.
        given(std::string{"insert into KWT_qxqp_qipei_PX_main (yw_code) values ("} + held + ")");
        open(business);
        press_tool("新增");
        EXPECT_EQ(list().shown(4, "yw_code"), next);
        EXPECT_EQ(list()->current_row(), 4);
        close_window();
    }
}

TEST_F(BusinessDocument, AHiddenDocumentCountsAndIsNotNumberedAgain) {
    given("insert into KWT_qxqp_qipei_PX_main (yw_code, gys) values ('PX0000001', 'a'), ('PX0000002', 'b')");
    open(business);
    // The filter hides PX0000002. Numbering by the visible rows alone would give that number out
    // again, so the new document must become PX0000003.
    EXPECT_TRUE(list()->set_filter("gys = 'a'"));
    list()->filter();
    press_tool("新增");
    EXPECT_EQ(list().column("yw_code"), (Rows{"PX0000001", "PX0000003"}));
}

TEST_F(BusinessDocument, AStoredDocumentShowsItsLinesReadOnly) {
    given_two_documents();
    open(business);
    EXPECT_EQ(lines().column("sp_code"), Rows{"A001"});
    EXPECT_FALSE(lines().can_enter(1, "sp_code"));
    EXPECT_FALSE(list().can_enter(1, "gys"));
    list().click(2, "gys");
    EXPECT_EQ(lines().column("sp_code"), (Rows{"B001", "B002"}));
    EXPECT_EQ(raise("ue_insert"), 1);  // the bar's button is greyed, but the event still works
    // Cancelling drops the line just added and goes back to the first document, although the
    // second was selected.
    press_tool("取消");
    EXPECT_EQ(lines().column("sp_code"), Rows{"A001"});
}

TEST_F(BusinessDocument, TheFilterButtonFiltersTheLinesByTheirColumns) {
    given(R"(
        insert into KWT_qxqp_qipei_PX_main (yw_code, gys) values ('PX0000001', 'a');
        insert into KWT_qxqp_qipei_PX_detail (yw_code, hh, sp_code, sl) values ('PX0000001', 1, 'A001', 2),
            ('PX0000001', 2, 'B001', 5), ('PX0000001', 3, 'A002', 8))");
    open(business);
    // The steps run inside the dialog that the button opens, so they are queued before the press.
    // The conditions are a code containing A and a quantity above 3: A001 fails on its quantity 2,
    // B001 on its code, and A002 with 8 remains.
    expect_dialog("w_dw_filter", [&] {
        grid("dw_1").choose(1, "s_field", "配件编码");
        grid("dw_1").choose(1, "s_compare", "包含");
        grid("dw_1").fill(1, "s_value", "A");
        grid("dw_1").choose(2, "s_relation", "并且");
        grid("dw_1").choose(2, "s_field", "数量");
        grid("dw_1").choose(2, "s_compare", ">");
        grid("dw_1").fill(2, "s_value", "3");
        click("cb_1");
    });
    press_line_button("button_filter");
    EXPECT_EQ(lines().column("sp_code"), Rows{"A002"});
}

TEST_F(BusinessDocument, ThePriceHistoryNamesTheKindOfDocument) {
    given(R"(
        insert into KWT_qxqp_qipei_PX_main (yw_code, gys_code, ck_code) values ('PX0000001', 'G1', 'C1');
        insert into KWT_qxqp_qipei_PX_detail (yw_code, hh, sp_code) values ('PX0000001', 1, 'S1'))");
    open(business);
    press_line_button("button_history");
    switch_to("w_help_history");
    EXPECT_EQ(text_of("st_subject"), "配件编码：S1    供应商：G1    单据类别：配件进货单");
}

TEST_F(BusinessDocument, OthersPrintsOrExportsTheLinesOfAStoredDocumentOnly) {
    given(R"(
        insert into KWT_qxqp_qipei_PX_main (yw_code, gys) values ('PX0000001', '上海汽配批发');
        insert into KWT_qxqp_qipei_PX_detail (yw_code, hh, sp_code) values ('PX0000001', 1, 'A001'),
            ('PX0000001', 2, 'A002'), ('PX0000001', 3, 'A003'))");
    open(business);
    EXPECT_TRUE(can_press_tool("其他"));
    expect_menu("打印明细...");
    expect_dialog("w_printtool", [&] {
        EXPECT_EQ(window().title(), "打印预览 - 配件进货单    单号：PX0000001    供应商：上海汽配批发");
        EXPECT_EQ(grid("dw_preview").column("sp_code"), (Rows{"A001", "A002", "A003"}));
        expect_file_dialog(file("lines.pdf"));
        expect_message("已存为 " + file("lines.pdf").string());
        click("cb_pdf");
        close_window();
    });
    press_tool("其他");
    // The page says whose lines they are, and has none of the screen's marks: the current line's blue and
    // the alternating colour of every second line.
    EXPECT_THAT(text_of_pdf(file("lines.pdf")),
                AllOf(HasSubstr("单号：PX0000001"), HasSubstr("供应商：上海汽配批发"), HasSubstr("A003")));
    EXPECT_EQ(pixels_of_colours(file("lines.pdf"), {0x6693fb, 0xfff3e4}), (std::vector<int>{0, 0}));

    // The new document is not stored yet, so there is nothing to print or export and the button is
    // greyed.
    press_tool("新增");
    EXPECT_FALSE(can_press_tool("其他"));
}

TEST_F(BusinessDocument, TheExportedLinesAreAWorkbookAndAFailedOneLeavesTheEarlierFile) {
    given_two_documents();
    open(business);
    const std::string written = file("lines.xls").string();
    // One press runs the menu, the file dialog and then the messages, in the order in which they
    // are queued here.
    const auto export_lines = [&](const std::vector<std::string>& messages) {
        expect_menu("导出明细...");
        expect_file_dialog(written);
        for (const std::string& message : messages) expect_message(message);
        press_tool("其他");
    };
    export_lines({"已导出到 " + written});
    const std::vector<ReadSheet> book = read_with_xlrd(file("lines.xls"));
    ASSERT_EQ(book.size(), 1U);
    EXPECT_EQ(book[0].rows, 2);  // the headings and the one line
    // Rows and columns count from 0 here, unlike the grids: row 0 is the headings, and column 1 is
    // the goods code.
    EXPECT_EQ(book[0].row(1)[1], ReadValue{"A001"});

    const std::string earlier = content_of(file("lines.xls"));
    // Set up after the first export and after its bytes were read, so that only the second export
    // meets the full disk. The old workbook has to survive that failure byte for byte.
    const FailingDisk full{FailingDisk::Call::write};
    export_lines({"不能写入文件：磁盘空间已满。", "未能导出到 " + written});
    EXPECT_TRUE(full.has_failed());
    EXPECT_EQ(content_of(file("lines.xls")), earlier);
}

TEST_F(BusinessDocument, ADocumentWhoseLinesCouldNotBeReadTakesNoLinesUntilTheyAre) {
    given_two_documents();
    open(business);
    const Snapshot before = snapshot();
    fail_statement_containing("from KWT_qxqp_qipei_PX_detail");
    expect_message(failed_read);
    list().click(2, "gys");
    // An empty grid here means that the lines are unknown, not that there are none. Numbering from
    // it would start at 1 again, which B001 already has, so adding and copying are refused.
    EXPECT_EQ(lines()->row_count(), 0);
    for (const char* event : {"ue_insert", "ue_copy"}) {
        expect_message("此单据的明细未能读出，不能增加明细！请重新选择此单据。");
        EXPECT_EQ(raise(event), -1) << event;
    }
    EXPECT_EQ(lines()->row_count(), 0);
    EXPECT_EQ(raise("ue_save", {0}), -1);
    EXPECT_EQ(snapshot(), before);

    // Leaving the document and coming back reads its lines again. The new line then gets number 3,
    // after the two stored ones.
    list().click(1, "gys");
    list().click(2, "gys");
    EXPECT_EQ(raise("ue_insert"), 1);
    EXPECT_EQ(lines().column("hh"), (Rows{"1", "2", "3"}));
}

TEST_F(BusinessDocument, LookUpsTakeTheirCodesByTheKindOfDocument) {
    LookUpWindows look_ups;
    given(R"(
        insert into KWT_qxqp_qipei_PX_main (yw_code, gys_code, ck_code) values ('PX0000001', 'G1', 'C1');
        insert into KWT_qxqp_qipei_PX_detail (yw_code, hh, sp_code, gys_code, ygys_code)
        values ('PX0000001', 1, 'S1', 'G2', 'G3'))");
    open(business);
    // Kept by reference, because a look-up window becomes the current one after a press and
    // `window()` would then no longer give the document.
    Window& documents = window();
    documents.set_variable("ii_type", Long{4});
    press_line_button("button_kucun");
    switch_to(business);
    documents.set_variable("ii_type", Long{3});
    press_line_button("button_kucun");
    documents.set_variable("ii_history", Long{3});
    press_line_button("button_history");
    // Each entry reads supplier, store, goods code and history kind. The store C1 comes from the
    // header and S1 from the line. The suppliers G3 and G2 are the line's own codes, and the
    // header's G1 is passed in neither.
    EXPECT_EQ(look_ups.asked,
              (std::vector<std::string>{"w_help_kucun:G3,C1,S1,0", "w_help_history:G2,C1,S1,3"}));
}

/// Closing over typing that the line grid refuses, with or without other changes, and the answer to the close
/// question.
class RefusedTypingOnClose : public BusinessDocument,
                             public testing::WithParamInterface<std::tuple<bool, Answer>> {};

TEST_P(RefusedTypingOnClose, IsAskedAboutAndStaysUnlessDropped) {
    const auto [other_changes, answer] = GetParam();
    open(business);
    if (other_changes) {
        enter_business_document();
    } else {
        press_line_button("button_new");
    }
    const int line = lines()->row_count();
    lines().type(line, "sl", "abc");

    expect_question(close_question, answer);
    if (answer == Answer::yes) expect_message("输入不完全，不能存盘!");
    close_window();
    EXPECT_TRUE(stored_business().empty());
    // Only no closes the window. Yes fails in the save and cancel stops the closing, and both
    // leave the refused text on the screen as it was typed.
    ASSERT_EQ(is_open(business), answer != Answer::no);
    if (answer == Answer::no) return;
    EXPECT_EQ(lines()->row_count(), line);
    EXPECT_EQ(lines().shown(line, "sl"), "abc");
    EXPECT_NE(lines().refusal(), "");
}

std::string refused_typing_case(const std::tuple<bool, Answer>& param) {
    // Indexed by the value of `Answer`, with place 0 unused, so yes, no and cancel must stay 1, 2
    // and 3. For example, true with no gives "WithChangesNo".
    constexpr const char* answers[] = {"", "Yes", "No", "Cancel"};
    return std::string{std::get<bool>(param) ? "WithChanges" : "Alone"} +
           answers[static_cast<int>(std::get<Answer>(param))];
}

INSTANTIATE_TEST_SUITE_P(, RefusedTypingOnClose,
                         testing::Combine(testing::Bool(),
                                          testing::Values(Answer::yes, Answer::no, Answer::cancel)),
                         [](const auto& info) { return refused_typing_case(info.param); });

// A descendant that scripts the verdict, as a host window with a stock check does.
class Verdicts : public DocumentDesk, public testing::WithParamInterface<std::optional<int>> {
protected:
    Verdicts() {
        // The descendant has to be registered before a test opens it by name. `GetParam` is
        // static, so the script needs no capture and reads the verdict when the event runs.
        registry().add_descendant("w_yw_verdict", business, [](Object& window) {
            window.extend("ue_aftersave", [](Arguments&) -> Any {
                const auto verdict = GetParam();
                return verdict ? Any{*verdict} : Any{Value{}};
            });
        });
    }
};

TEST_P(Verdicts, DecideWhetherTheDocumentIsWritten) {
    open("w_yw_verdict");
    enter_business_document();
    const std::optional<int> verdict = GetParam();
    // Only a negative verdict refuses the save. Zero warns first and then saves, while 1 and a
    // null result save without a warning. An empty optional is not equal to 0, so the null case
    // expects no warning.
    const bool refused = verdict && *verdict < 0;
    if (verdict == 0) expect_message("库存出现负数，请检查输入数据是否有错!");
    expect_message(refused ? "数据输入不完全!" : saved);
    EXPECT_EQ(raise("ue_save", {0}), refused ? -1 : 1);
    EXPECT_EQ(count("KWT_qxqp_qipei_PX_detail"), refused ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(, Verdicts, testing::Values(std::optional<int>{1}, 0, -1, std::nullopt));

}  // namespace
}  // namespace ledgerview
