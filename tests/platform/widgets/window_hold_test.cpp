// A window whose save's outcome is unknown, on a database that the test answers for.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <optional>

#include "host_interface/database/transaction.h"
#include "host_interface/windows/date_picker.h"
#include "host_interface/windows/grid_control.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/cell_line_edit.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/window_peer.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/answering_database.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using support::AnsweringDatabase;

/// The dialog's 确定 saves: it shows a number that the save took, which its work puts back should the
/// save not be stored; the log tells what followed.
class WindowHold : public support::WindowTest {
protected:
    WindowHold() {
        Dialog::install();
        auto owned = std::make_unique<AnsweringDatabase>();
        // Ownership goes to `desk` on the next line. This plain pointer stays usable while `desk`
        // keeps the connection, and lets a test set the answer and read what was asked.
        database = owned.get();
        desk.connect(std::move(owned));
        Dialog::prepare = [&](Dialog& w) {
            w.cb_ok.clicked.extend([&] {
                ++saves;
                // Ties the save to the window, so its steps wait for the outcome. The first
                // function follows a save that is stored, the second one whose outcome can never
                // be learnt. A save known not to be stored runs neither and just undoes its work.
                const SavedByWindow saving{
                    desk, w, "示例：单号",
                    [&] {
                        log.push_back("after stored");
                        if (late_step_fails) throw DatabaseError("the document could not be read again");
                    },
                    [&] { log.push_back("read again"); }};
                UnitOfWork work{desk};
                work.execute("update documents set number = number + 1");
                // Copied before the edit is overwritten. With A001 typed, the edit shows A002 as
                // soon as the save has taken its number, and the rollback step puts A001 back.
                const Text typed = w.sle_name.text();
                w.sle_name.set_text("A002");
                work.on_commit([&] { log.push_back("stored"); });
                // Keeps a reference to the window, so it must not run once the window is gone. One
                // test below closes the window before the outcome is known.
                work.on_rollback([&w, typed] { w.sle_name.set_text(typed); });
                (void)work.commit();
            });
            // Returning false lets the window close. The entry in the log shows whether the window
            // was asked at all.
            w.closequery.extend([&] {
                log.push_back("closequery");
                return false;
            });
        };
    }

    /// Opens the dialog, types a number and saves, whose outcome is then unknown; then `steps`.
    void save_of_unknown_outcome(const support::Steps& steps) {
        open_dialog("w_dialog", {}, [&] {
            type("sle_name", "A001");
            // Arranged before the click, because the commit inside the click ends with this
            // message. Afterwards the window is held and `steps` run with it still open.
            expect_fault("不知道刚才的存盘是否已经完成");
            click("cb_ok");
            steps();
        });
    }

    Transaction desk;
    AnsweringDatabase* database = nullptr;
    Log log;
    int saves = 0;
    bool late_step_fails = false;
};

TEST_F(WindowHold, WhileTheOutcomeIsUnknownTheWindowShowsTheSaveTakesNoInputAndEachPressAsks) {
    save_of_unknown_outcome([&] {
        EXPECT_TRUE(window().is_held());
        EXPECT_EQ(text_of("sle_name"), "A002") << "what the save wrote, with the number that it took";
        EXPECT_EQ(window().title(), "示例");
        // The note that the outcome is pending is put into the toolkit's title alone. The title
        // that scripts read, checked just above, stays as it was.
        EXPECT_NE(widget_of(window()).windowTitle().toStdString().find("存盘结果待查"), std::string::npos);
        // A key, a click on the edit and a click on the button each ask, and none of them reaches the window.
        for (const support::Steps& input : std::initializer_list<support::Steps>{
                 [&] { type_keys("9"); }, [&] { click("sle_name"); }, [&] { click("cb_ok"); }}) {
            expect_fault("还在向数据库服务器查问。查明之前这个窗口不能修改");
            input();
        }
        EXPECT_EQ(text_of("sle_name"), "A002");
        EXPECT_EQ(saves, 1) << "no script of the window ran";
        // One entry for each press: the server really was asked three times, and no answer was
        // taken from an earlier asking.
        EXPECT_EQ(database->asked_after, "7:42 7:42 7:42 ");
        EXPECT_TRUE(log.empty());
        close_window();
    });
    EXPECT_TRUE(log.empty()) << "a held window has nothing to save, so closing it asks nothing";
    // Closing the window does not end the matter, since the desk keeps the unsettled save and asks
    // later without the window.
    EXPECT_TRUE(desk.has_unsettled_save()) << "the save is still to be told";
}

TEST_F(WindowHold, AWindowThatTheHeldOneOpensTakesInputAsUsual) {
    save_of_unknown_outcome([&] {
        // Such as the message that tells the outcome, which the operator must be able to close.
        QDialog message{&widget_of(window())};
        auto* answer = new QLineEdit{&message};
        message.show();
        QTest::keyClicks(answer, "ok");
        EXPECT_EQ(answer->text().toStdString(), "ok");
        message.close();
        close_window();
    });
}

// One way for the asking to end: the answer the database gives, a part of the message, the number
// left in the edit, and the steps that have run by then.
struct Outcome {
    const char* name;
    AnsweringDatabase::Answer answer;
    const char* told;
    const char* shown;
    Log followed;
};

// Lets the test framework print the case by its name instead of as raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

class WindowHoldEnds : public WindowHold, public testing::WithParamInterface<Outcome> {};

TEST_P(WindowHoldEnds, OnceTheOutcomeIsKnownTheWorkFollowsItAndTheWindowTakesInputAgain) {
    save_of_unknown_outcome([&] {
        // Set after the save, so the commit itself still ended with an unknown outcome. The click
        // below asks again and gets this answer.
        database->answer = GetParam().answer;
        expect_fault(GetParam().told);
        // This click brings the answer and lifts the hold. The message, the steps and the number
        // in the edit are all in place when it returns.
        click("sle_name");
        EXPECT_FALSE(window().is_held());
        EXPECT_EQ(widget_of(window()).windowTitle().toStdString(), "示例");
        EXPECT_EQ(text_of("sle_name"), GetParam().shown);
        EXPECT_EQ(log, GetParam().followed);
        EXPECT_FALSE(desk.has_unsettled_save());
        type("sle_name", "B7");
        EXPECT_EQ(text_of("sle_name"), "B7") << "the window takes input again";
        close_window();
    });
    // No longer held, the window is asked again before it closes, unlike the held window in the
    // test above, where the log stayed empty.
    EXPECT_EQ(log.back(), "closequery");
}

// A stored save keeps A002 and runs its steps in order. One not stored returns to A001 and logs
// nothing. One never known returns to A001 too, but the window also reads its data again. The text
// expected for the last stops after "20", so the rest of that message is not compared.
INSTANTIATE_TEST_SUITE_P(Ways, WindowHoldEnds,
                         testing::Values(Outcome{"Stored",
                                                 AnsweringDatabase::Answer::stored,
                                                 "上一次存盘「示例：单号」已经存上了。",
                                                 "A002",
                                                 {"stored", "after stored"}},
                                         Outcome{"NotStored",
                                                 AnsweringDatabase::Answer::not_stored,
                                                 "上一次存盘「示例：单号」没有存上。请重新存盘。",
                                                 "A001",
                                                 {}},
                                         Outcome{"NeverKnown",
                                                 AnsweringDatabase::Answer::never_known,
                                                 "上一次存盘「示例：单号」（20",
                                                 "A001",
                                                 {"read again"}}),
                         [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

TEST_F(WindowHold, NeverKnownItsNextSaveAsksFirstWithNoTheDefaultAndNoStoresNothing) {
    save_of_unknown_outcome([&] {
        database->answer = AnsweringDatabase::Answer::never_known;
        expect_fault("无法向数据库服务器查明");
        click("sle_name");
        // The number of statements so far. It has to stay the same after 否 and grow by one after
        // 是, as the script sends a single update.
        const int statements = database->statements;
        const std::string question = "存盘「示例：单号」（";
        // The lost save may have been stored after all, so saving again could store it twice. That
        // is why the operator is asked first and Enter means 否.
        expect_question_containing(question, Answer::no);
        click("cb_ok");
        EXPECT_EQ(messages().back().preferred, Answer::no) << "Enter answers 否";
        EXPECT_EQ(database->statements, statements) << "否 stores nothing";
        EXPECT_EQ(text_of("sle_name"), "A001");
        EXPECT_FALSE(window().is_held());
        // 是 saves, and the save is an ordinary one from then on.
        expect_question_containing(question, Answer::yes);
        // The second save is sent, and its answer is lost as the first one's was. That it ends
        // with this message again shows that nothing special is left of the earlier one.
        expect_fault("不知道刚才的存盘是否已经完成");
        click("cb_ok");
        EXPECT_EQ(database->statements, statements + 1);
        close_window();
    });
}

/// The asking right after the lost answer learns that it can never tell: the save is given up at once, as
/// when a later asking learns it, never told as a save that failed and offered again as one.
TEST_F(WindowHold, NeverKnownAtItsCommitTheWindowReadsAgainAndItsNextSaveAsksFirst) {
    // Here the commit itself learns that the outcome cannot be found out, so there is no held
    // state in between: one click tells it, undoes the number and reads the data again.
    database->commit_never_known = true;
    open_dialog("w_dialog", {}, [&] {
        type("sle_name", "A001");
        expect_fault("上一次存盘「示例：单号」（20");
        click("cb_ok");
        EXPECT_FALSE(window().is_held());
        EXPECT_FALSE(desk.has_unsettled_save());
        EXPECT_EQ(text_of("sle_name"), "A001");
        EXPECT_EQ(log, Log{"read again"});
        EXPECT_EQ(database->asked_after, "") << "nothing more to ask";
        const int statements = database->statements;
        expect_question_containing("存盘「示例：单号」（", Answer::no);
        click("cb_ok");
        EXPECT_EQ(database->statements, statements) << "否 stores nothing";
        close_window();
    });
}

TEST_F(WindowHold, ASaveThatLearnsTheOutcomeStoresNothingAndTellsIt) {
    save_of_unknown_outcome([&] {
        database->answer = AnsweringDatabase::Answer::stored;
        try {
            // Beginning a work asks about the unsettled save first and throws once the outcome is
            // learnt, so nothing of the new work can be sent.
            UnitOfWork work{desk};
            ADD_FAILURE() << "a save began before the earlier one's outcome was told";
        } catch (const OutcomeLearnt& learnt) {
            // The last sentence is added for a script that was about to save, to say that its own
            // save did not take place.
            EXPECT_STREQ(learnt.what(), "上一次存盘「示例：单号」已经存上了。这一次没有再存，以免存两次。");
        }
        EXPECT_FALSE(window().is_held());
        EXPECT_EQ(log, Log{"stored"}) << "what follows a stored save waits until the outcome has been told";
        // An empty step is enough: when it ends, what was put off until after the telling runs.
        // That is why "after stored" appears in the final log but not in the check above.
        step("the script that learnt it ends", [] {});
        close_window();
    });
    EXPECT_EQ(log, (Log{"stored", "after stored", "closequery"}));
}

TEST_F(WindowHold, ALateStepThatFailsIsToldAfterTheOutcomeNotInItsPlace) {
    late_step_fails = true;
    save_of_unknown_outcome([&] {
        database->answer = AnsweringDatabase::Answer::stored;
        // The outcome first, then, once the operator has read it, what the window could not do after it.
        expect_fault("已经存上了。");
        expect_fault("窗口没能随之更新，请关闭后重新打开它：\nthe document could not be read again");
        click("cb_ok");
        EXPECT_FALSE(window().is_held());
        close_window();
    });
    EXPECT_FALSE(desk.has_unsettled_save());
}

TEST_F(WindowHold, AWindowClosedMeanwhileIsLeftAloneWhenTheOutcomeComes) {
    // Closes the window while the outcome is open, so the step that would put the typed number
    // back has no window to write to.
    save_of_unknown_outcome([&] { close_window(); });
    database->answer = AnsweringDatabase::Answer::not_stored;
    try {
        // Asked directly, as there is no window left whose input could start the asking.
        desk.ask_after_unsettled_save();
        ADD_FAILURE() << "the outcome was not told";
    } catch (const OutcomeLearnt& learnt) {
        EXPECT_FALSE(learnt.stored);
    }
    EXPECT_TRUE(log.empty()) << "nothing of the closed window's ran";
}

// No `SavedByWindow` exists here, so no window can be held until the answer comes. Steps without a
// mark are undone as soon as the outcome is unknown, and those marked `Follows::desk` wait for it.
TEST_F(WindowHold, ASaveThatNamesNoWindowPutsTheWindowsStepsBackAtOnceAndTheDesksOwnFollowTheOutcome) {
    for (const auto& [answer, followed] :
         {std::pair{AnsweringDatabase::Answer::stored, Log{"window put back", "desk stored"}},
          std::pair{AnsweringDatabase::Answer::not_stored, Log{"window put back", "desk put back"}}}) {
        log.clear();
        database->answer = AnsweringDatabase::Answer::cannot_be_asked;
        {
            UnitOfWork work{desk};
            work.execute("update documents set number = number + 1");
            work.on_commit([&] { log.push_back("window stored"); });
            work.on_rollback([&] { log.push_back("window put back"); });
            work.on_commit([&] { log.push_back("desk stored"); }, Follows::desk);
            work.on_rollback([&] { log.push_back("desk put back"); }, Follows::desk);
            EXPECT_THROW((void)work.commit(), UnknownOutcome);
        }
        EXPECT_EQ(log, Log{"window put back"}) << "the desk's own wait for the outcome";
        database->answer = answer;
        EXPECT_THROW(desk.ask_after_unsettled_save(), OutcomeLearnt);
        // "window stored" appears in neither case. Once the window's step was undone, a later
        // answer of stored does not bring it back, while the desk's step follows the answer either
        // way.
        EXPECT_EQ(log, followed);
    }
}

TEST_F(WindowHold, ADropFromAnotherProgramIsRefusedSoThatThatProgramKeepsWhatItMoved) {
    save_of_unknown_outcome([&] {
        auto& edit = widget_of<QLineEdit>(control("sle_name"));
        QMimeData moved;
        moved.setText("X9");
        const QPoint at = edit.rect().center();
        // With a move, the source deletes its own copy once the target accepts. Accepting here and
        // then dropping the text would lose it in both programs.
        constexpr Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter{at, offered, &moved, Qt::LeftButton, Qt::NoModifier};
        QDragMoveEvent move{at, offered, &moved, Qt::LeftButton, Qt::NoModifier};
        QDropEvent drop{QPointF{at}, offered, &moved, Qt::LeftButton, Qt::NoModifier};
        // The three events are of different classes, so two are cast to the base that they share
        // with the third to form one list.
        for (QDropEvent* event : {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &drop}) {
            QApplication::sendEvent(&edit, event);
            EXPECT_FALSE(event->isAccepted()) << event->type();
        }
        // The first event already has to answer that nothing will be done, so the source knows
        // this before the button is let go.
        EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
        EXPECT_EQ(text_of("sle_name"), "A002");
        close_window();
    });
}

/// A window closed by the operator whose `closequery` saves, and throws as that save does.
struct CloseFault {
    const char* name;
    std::function<void()> save;
    const char* told;
    /// What the operator typed stays while the save stored nothing; a script's own bug closes it all the
    /// same.
    bool stays;
};

void PrintTo(const CloseFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The sheet's `closequery` runs the case's `save`, which throws before the script can answer. The
// kind of exception then decides whether the window stays open.
class WindowClosedAfterAFault : public support::WindowTest, public testing::WithParamInterface<CloseFault> {
protected:
    WindowClosedAfterAFault() {
        Dialog::install();
        Dialog::prepare = [](Dialog& w) {
            w.closequery.extend([] {
                GetParam().save();
                return false;
            });
        };
    }
};

TEST_P(WindowClosedAfterAFault, StaysOpenWhenASaveOnTheWayOutStoredNothing) {
    // Closing one window and quitting the whole desk have to treat the fault alike, so both are
    // tried with a newly opened sheet.
    for (const bool by_quitting : {false, true}) {
        SCOPED_TRACE(by_quitting ? "the desk's quit" : "the close box");
        open("w_sheet");
        type("sle_name", "A7");
        expect_fault(GetParam().told);
        by_quitting ? quit_desk() : close_window();
        ASSERT_EQ(is_open("w_sheet"), GetParam().stays);
        // The window is gone, so there is no text to compare and nothing to close.
        if (!GetParam().stays) continue;
        EXPECT_EQ(text_of("sle_name"), "A7");
        // Closed without `closequery`, which would throw again and keep the window open for the
        // next round.
        step("close it without asking", rt::close_all_windows);
    }
}

// The three faults of a save leave the window open: outcome still unknown, an earlier save learnt
// not to be stored, and a refusal by the database. A plain `Fault` says nothing of a save, and the
// window closes.
INSTANTIATE_TEST_SUITE_P(
    Faults, WindowClosedAfterAFault,
    testing::Values(CloseFault{"StillAsked",
                               [] { throw UnknownOutcome("上一次存盘的结果还在向数据库服务器查问。"); },
                               "还在向数据库服务器查问", true},
                    CloseFault{"EarlierOutcomeLearnt",
                               [] { throw OutcomeLearnt("上一次存盘没有存上。请重新存盘。", false); },
                               "请重新存盘", true},
                    CloseFault{"RefusedByTheDatabase",
                               [] { throw DatabaseError("the server has gone away"); },
                               "the server has gone away", true},
                    CloseFault{"ScriptsOwnBug", [] { throw Fault("null object reference"); },
                               "null object reference", false}),
    [](const testing::TestParamInfo<CloseFault>& info) { return info.param.name; });

// The computed column takes its value from the clock and shows it to the second, so the text of a
// cell tells whether the grid's clock stands still or runs.
constexpr EmbeddedText held_definitions[] = {
    {"d_held_lines", R"x(report(style=grid)
        column(name=plate type=char(12) heading="车牌" tab=10)
        column(name=price type=decimal(2) heading="单价" tab=20)
        compute(name=settled heading="结算日期" expression="today()" format="yyyy-mm-dd hh:mm:ss"))x"},
};

/// Lines in a grid with the moment of settling worked out from the clock, boxes that take the wheel for a
/// choice and a menu; 保存 saves with the test's `save`. Each script that the operator could start notes
/// itself in `log`.
class LinesWindow : public Window {
public:
    // The registry creates the window by name, so a test cannot hand it a function directly. It is
    // static for that reason and has to be set before 保存 is pressed.
    static inline std::function<void(LinesWindow&)> save;

    LinesWindow() : Window({.title = "明细", .size = {2400, 1300}, .kind = WindowKind::popup}) {
        // Makes a script that adds a fixed word to the log. The word is copied into it, as the
        // script outlives this call.
        const auto note = [this](std::string what) { return [this, what] { log.push_back(what); }; };
        dw.getfocus.extend(note("getfocus"));
        dw.losefocus.extend(note("losefocus"));
        dw.rowfocuschanged.extend([this](int row) { log.push_back("row " + std::to_string(row)); });
        dw.itemfocuschanged.extend([this](int row, const Text& column) {
            log.push_back("item " + std::to_string(row) + ' ' + column.str());
        });
        dw.clicked.extend([this](int, const Text&) { log.emplace_back("clicked"); });
        dw.doubleclicked.extend([this](int, const Text&) { log.emplace_back("doubleclicked"); });
        ddlb_pay.selectionchanged.extend([this](int) { log.emplace_back("pay chosen"); });
        dp_day.valuechanged.extend(note("day changed"));
        set_menu({.title = "单据", .items = {{.text = "作废", .action = note("voided")}}});
    }

    GridControl dw{*this, "dw", {.data_object = "d_held_lines", .at = {40, 40, 2300, 860}}};
    // Has the lowest `tab_order`, and `dp_day` the highest. Going back from the grid leads round
    // to `dp_day`, which the test of the Tab key relies on.
    Button cb_save{*this, "cb_save", {.text = "保存", .at = {2000, 940, 340, 100}, .tab_order = 20}, [this] {
                       save(*this);
                   }};
    DropDownList ddlb_pay{
        *this, "ddlb_pay", {.items = {"现金", "刷卡", "转账"}, .at = {40, 940, 600, 400}, .tab_order = 30}};
    EditMask em_count{*this,
                      "em_count",
                      {.text = "3", .at = {700, 940, 300, 88}, .mask = "##", .spin = true, .tab_order = 40}};
    DatePicker dp_day{*this, "dp_day", {.at = {1100, 940, 600, 88}, .tab_order = 50}};
    std::vector<std::string> log;
};

/// The lines window, with two lines and the second's price current, held by a save of unknown outcome
/// made at 09:30; the clock then runs on to 09:47.
class HeldLines : public WindowHold {
protected:
    // Runs once before the first test of the suite, since the definitions and the class name have
    // to be registered before a window can be opened by them.
    static void SetUpTestSuite() {
        registry().add_definitions(held_definitions);
        registry().add_class<LinesWindow>("w_held_lines");
    }

    // The order matters. The second line becomes current before the save, the clock is set and the
    // grid's moment read, then the save is made and left unknown. After that the clock is moved on
    // by 17 minutes, and the log is emptied so that a test sees just what happens in the held
    // window.
    HeldLines() {
        LinesWindow::save = [this](LinesWindow& w) {
            // `after_stored` is looked up when the step runs, so a test can set it after this save
            // was made. It may be empty, hence the check.
            const SavedByWindow saving{desk, w, "明细：保存", [this] {
                                           if (after_stored) after_stored();
                                       }};
            UnitOfWork work{desk};
            work.execute("update lines set price = 1");
            (void)work.commit();
        };
        open("w_held_lines");
        step("enter two lines", [&] {
            for (const char* plate : {"京A1001", "京A1002"})
                lines().dw.insert_row().set("plate", Text{plate});
            lines().dw.set_focus();
        });
        grid("dw").click(2, "price");
        support::set_clocks({{2024, 3, 5}, {9, 30}});
        settled_at_press = settled();
        expect_fault("不知道刚才的存盘是否已经完成");
        click("cb_save");
        support::set_clocks({{2024, 3, 5}, {9, 47}});
        lines().log.clear();
    }

    LinesWindow& lines() { return dynamic_cast<LinesWindow&>(window()); }
    /// What the grid shows of the moment of settling, on the first line.
    std::string settled() {
        const GridModel& model = lines().dw.model();
        const ReportObject& object = model.definition().objects[model.definition().object_index("settled")];
        return model.values().shown(object, Place{1}).text.str();
    }
    /// Sends the event to the widget as the toolkit would deliver it, in one step.
    void deliver(QWidget& widget, QEvent& event) {
        step("deliver", [&] { QApplication::sendEvent(&widget, &event); });
    }

    std::string settled_at_press;
    /// What the window does once its save is told stored.
    std::function<void()> after_stored;
};

TEST_F(HeldLines, TabMovesTheFocusBetweenTheControlsAndNeverStepsThroughTheGrid) {
    ASSERT_EQ(focus(), "cb_save");
    step("hold Shift down for Shift+Tab", [&] {
        // Asks nothing: it changes nothing by itself.
        QTest::keyPress(widget_of(lines()).focusWidget(), Qt::Key_Shift);
    });
    // Moving the focus changes nothing, so these keys are let through without asking, while other
    // keys would ask the server.
    press(support::Key::back_tab);
    EXPECT_EQ(focus(), "dw");
    const CellLineEdit* editor = widget_of<GridView>(lines().dw).line_edit();
    ASSERT_NE(editor, nullptr);
    // In a grid that is not held, the focus would open a cell for typing.
    EXPECT_TRUE(editor->isHidden()) << "the held grid offers a cell to type into";
    press(support::Key::tab);
    EXPECT_EQ(focus(), "cb_save") << "the grid's step would have gone on to its next row";
    press(support::Key::back_tab);
    press(support::Key::back_tab);
    EXPECT_EQ(focus(), "dp_day") << "the grid's step would have gone back to the line's first cell";
    EXPECT_EQ(lines().dw.current_row(), 2);
    // The focus goes from the button to the grid, back to the button, into the grid again and on
    // to `dp_day`. That makes two entries and two exits, and a step between rows or cells would
    // have added a "row" or "item" line.
    EXPECT_EQ(lines().log, (Log{"getfocus", "losefocus", "getfocus", "losefocus"}))
        << "no row or cell of the grid took the focus";
}

TEST_F(HeldLines, TheGridsClockStandsAtTheMomentOfTheSaveUntilTheOutcomeIsKnown) {
    EXPECT_EQ(settled_at_press, "2024-03-05 09:30:00");
    // The clock already says 09:47 here, but the held grid still shows 09:30, the moment that was
    // on the screen when the save was made.
    EXPECT_EQ(settled(), settled_at_press);
    database->answer = AnsweringDatabase::Answer::not_stored;
    expect_fault("没有存上");
    // This press asks, learns that nothing was stored and ends the hold, so the grid follows the
    // clock again.
    click("cb_save");
    EXPECT_EQ(settled(), "2024-03-05 09:47:00") << "the window is no longer held";
}

// As what follows a save offers to print it, it shows the moment that the save stored.
TEST_F(HeldLines, WhatFollowsASaveToldStoredLaterSeesTheMomentOfTheSaveAndTheClockRunsAfterIt) {
    std::string settled_then;
    // Starts as true so that the test also fails if `after_stored` never runs.
    bool held_then = true;
    after_stored = [&] {
        settled_then = settled();
        held_then = lines().is_held();
    };
    database->answer = AnsweringDatabase::Answer::stored;
    expect_fault("已经存上了");
    click("cb_save");
    // Shows the order of the steps: the hold is lifted first, then `after_stored` runs with the
    // grid still at 09:30, and the clock is let go after it returns.
    EXPECT_EQ(settled_then, settled_at_press);
    EXPECT_FALSE(held_then) << "the window still said that its outcome is unknown";
    EXPECT_EQ(settled(), "2024-03-05 09:47:00") << "the window reads the clock again once it is done";
}

TEST_F(HeldLines, ADoubleClickAsksOnceAndItsSecondPressReachesNothing) {
    // The focus is moved beforehand and its log entry cleared, so that the double click is the one
    // thing that could add to the log.
    press(support::Key::back_tab);  // into the grid
    lines().log.clear();
    auto& view = widget_of<GridView>(lines().dw);
    // A cell of the first line, while the second is current. A click that got through would change
    // the current row.
    const QPoint cell =
        view.screen().area_of({1, lines().dw.model().definition().object_index("plate")})->center();
    // Expected once for two presses: the first one asks, and the second belongs to the same double
    // click and must neither ask again nor reach the grid.
    expect_fault("还在向数据库服务器查问");
    step("double-click a cell", [&] {
        // As the toolkit delivers a double click: its second press comes as the double click.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, cell);
    });
    EXPECT_EQ(lines().log, Log{});
    EXPECT_EQ(lines().dw.current_row(), 2);
    EXPECT_EQ(database->asked_after, "7:42 ");
}

TEST_F(HeldLines, TheWheelChoosesNothingInADropDownOrASpinBox) {
    const auto wheel = [&](QWidget& box) {
        const QPointF at = box.rect().center();
        // One notch downwards, which would normally pick another item or change the value by one
        // step.
        QWheelEvent turn{
            at, box.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false};
        deliver(box, turn);
    };
    const std::string day = text_of("dp_day");
    wheel(widget_of(lines().ddlb_pay));
    wheel(widget_of(lines().em_count));
    wheel(widget_of(lines().dp_day));
    // The list has no item chosen and the count stands at 3, so a single step of either would show
    // in these texts.
    EXPECT_EQ(text_of("ddlb_pay"), "");
    EXPECT_EQ(text_of("em_count"), "3");
    EXPECT_EQ(text_of("dp_day"), day);
    EXPECT_TRUE(lines().log.empty());
}

TEST_F(HeldLines, ItsOwnMenuAndDropDownListAreHeldWithIt) {
    // An open menu and an open list are windows of their own, and keys go to them and not to the
    // window below. The hold therefore has to reach them separately, or an entry could still be
    // chosen.
    QMenu& menu = *WindowPeer::of(lines()).menu();
    step("open the menu", [&] {
        menu.popup(widget_of(lines()).mapToGlobal(QPoint{40, 40}));
        // Makes the entry the current one, so that Enter would choose it and log "voided" if the
        // key were let through.
        menu.setActiveAction(menu.actions().front());
    });
    expect_fault("还在向数据库服务器查问");
    step("choose its entry", [&] { QTest::keyClick(&menu, Qt::Key_Return); });
    // Closed here by hand, so that it does not stay open over the list tried next.
    step("close the menu", [&] { menu.hide(); });

    auto& list = widget_of<QComboBox>(lines().ddlb_pay);
    step("drop the list down", [&] {
        list.showPopup();
        // Points at the third item, 转账, which Enter would otherwise choose.
        list.view()->setCurrentIndex(list.model()->index(2, 0));
    });
    expect_fault("还在向数据库服务器查问");
    step("choose an item", [&] { QTest::keyClick(list.view(), Qt::Key_Return); });
    step("close the list", [&] { list.hidePopup(); });

    EXPECT_EQ(text_of("ddlb_pay"), "");
    EXPECT_TRUE(lines().log.empty());
}

}  // namespace
}  // namespace samples
