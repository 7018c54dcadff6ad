// The toolkit's own waits, which the window driver stands in for everywhere else.

#include <gmock/gmock.h>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <map>

#include "host_interface/database/transaction.h"
#include "host_interface/windows/file_dialog.h"
#include "host_interface/windows/message_box.h"
#include "platform/database/embedded_database.h"
#include "platform/files/temporary_folder.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"
#include "platform/widgets/main_window.h"
#include "platform/widgets/message_dialog.h"
#include "platform/widgets/peer.h"
#include "tests/platform/widgets/sample_windows.h"

namespace samples {
namespace {

void press_default(MessageDialog& box) {
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        // Returns right after the click, which may close the box whose buttons are being gone
        // through.
        if (button->isDefault()) return button->click();
    }
    ADD_FAILURE() << "the box has no default button";
}

// Runs on a real `Application` and `MainWindow` with the offscreen display, so boxes and dialogs
// run their own event loops. A test therefore has to arrange its reply before it makes the call
// that waits, since that call does not return until the reply has ended it.
class ToolkitWait : public testing::Test {
protected:
    ToolkitWait() { Dialog::install(); }

    /// Runs `reply` inside the wait that the caller is about to start.
    template <class Widget>
    static void when_shown(std::function<void(Widget&)> reply) {
        // A timer of 0 ms fires at the first turn of the event loop, which is the one that the box
        // or dialog runs. By then the box has to be the active modal widget. If that widget is of
        // another type, the cast throws.
        QTimer::singleShot(0, [reply] { reply(dynamic_cast<Widget&>(*QApplication::activeModalWidget())); });
    }

    /// As the desktop delivers it, so that it can be held back.
    static void click_through_desktop(const Control& control) {
        const QWidget& widget = widget_of(control);
        // Sent to the window's handle and not to the widget, so that it passes the toolkit's check
        // for a modal window in front. The position is therefore given in the window's
        // coordinates.
        QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, {},
                          widget.mapTo(widget.window(), widget.rect().center()));
    }

    // Declared first, since the toolkit needs its application before any widget is made and until
    // the last one is gone.
    Application application{"test", Application::Display::offscreen};
    MainWindow main_window{{.title = "test"}};
    Log log;
};

TEST_F(ToolkitWait, AHiddenDialogKeepsWaitingAndKeepsTheOperatorFromOtherWindows) {
    Ref<Control> sheet_button;
    Dialog::prepare = [&](Dialog& w) {
        // `prepare` runs for the sheet first and for the dialog second. The empty reference tells
        // the two apart, so the sheet has to be opened first.
        if (!sheet_button) {
            sheet_button = w.cb_ok;
            return w.cb_ok.clicked.extend([&] { log.push_back("sheet"); });
        }
        w.cb_ok.clicked.extend([&] { w.close_with_return("done"); });
        // Posted work runs inside the dialog's own wait. The dialog hides, a click on the sheet is
        // tried, and the next step is posted separately, so the wait goes on through its queue
        // while nothing of the dialog shows.
        w.post([&] {
            w.set_visible(false);
            click_through_desktop(*sheet_button);
            w.post([&] {
                w.set_visible(true);
                click_through_desktop(*sheet_button);
                // The dialog's button works again once the dialog shows, and ends the wait with
                // "done".
                click_through_desktop(w.cb_ok);
            });
        });
    };
    open_window("w_sheet");
    settle();
    log.push_back(open_window("w_dialog").text().str());
    click_through_desktop(*sheet_button);
    // Three clicks went to the sheet, but just the last, made after the dialog closed, was let
    // through. Had an earlier one arrived, "sheet" would stand before "done".
    EXPECT_EQ(log, (Log{"done", "sheet"}));
}

TEST_F(ToolkitWait, AQuestionHasChineseButtonsAndEnterOrEscGiveTheSafeAnswer) {
    // Enter follows the preferred answer, so it gives no in the first case and yes in the second.
    // Esc gives no even where yes is preferred.
    for (const auto& [preferred, key, yes] :
         {std::tuple{Answer::no, Qt::Key_Return, false}, std::tuple{Answer::yes, Qt::Key_Return, true},
          std::tuple{Answer::yes, Qt::Key_Escape, false}}) {
        when_shown<MessageDialog>([key = key](MessageDialog& box) {
            EXPECT_EQ(box.findChildren<QPushButton*>().value(0)->text(), "是(&Y)");
            QTest::keyClick(&box, key);
        });
        EXPECT_EQ(confirm("提示", "删除吗？", preferred), yes);
    }
}

TEST_F(ToolkitWait, PostedEventsWaitForTheScriptThatShowsAMessage) {
    // Queued before the box opens, and the box runs an event loop, yet the work has to wait until
    // the script that opened the box has gone on and the queue is processed at the end.
    post_work([&] { log.push_back("posted"); });
    when_shown<MessageDialog>(press_default);
    message_box("提示", "请稍候");
    log.push_back("script");
    QApplication::processEvents();
    EXPECT_EQ(log, (Log{"script", "posted"}));
}

/// Whatever reaches the queue while a box is open, such as a timer's script that lets the desk breathe, runs
/// none of the work posted before it; behind a fault's box, scripts wait as well. So the box of what a save
/// posted comes after the box that tells the save, and a record that the box tells of ends only after it.
TEST_F(ToolkitWait, NothingPostedRunsBehindAnOpenBoxAndAFaultsBoxHoldsScriptsToo) {
    // Does what a timer could do while a box is open: it runs a script and then tries to run the
    // posted work. Whether either gets through depends on the kind of box.
    const auto reached_meanwhile = [&] {
        (void)run_guarded([&] { log.push_back("timer"); });
        (void)run_posted_work();
    };
    // Answers each box as it comes, noting its text, the queue reached while it is open.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<MessageDialog*>(QApplication::activeModalWidget());
        // The timer ticks every 10 ms, so it also fires when no box is open or one is not yet
        // visible.
        if (!box || !box->isVisible()) return;
        log.push_back(box->shown_text().toStdString());
        reached_meanwhile();
        press_default(*box);
    });
    boxes.start(10);
    const auto posted = [&] {
        post_work([&] {
            log.push_back("posted");
            message_box("提示", "是否立即打印?");
        });
    };
    posted();
    message_box("提示", "存盘成功");
    QApplication::processEvents();
    // The first box let the timer's script run but held the posted work. That work ran once the
    // box was closed, and its own box then let a second timer's script through.
    EXPECT_EQ(log, (Log{"存盘成功", "timer", "posted", "是否立即打印?", "timer"}));

    log.clear();
    // The fault's message is itself a box, which the ticking timer answers like the others.
    set_fault_handler([](const std::exception& fault) { message_box("存盘结果", fault.what()); });
    (void)run_guarded([&] {
        posted();
        throw OutcomeLearnt("上一次存盘已经存上了。", true);
    });
    QApplication::processEvents();
    QApplication::processEvents();
    // Taken out again so that it does not answer the faults of later tests.
    set_fault_handler({});
    // No "timer" follows the fault's text, because the script tried behind that box was held. It
    // ran later, so two stand at the end: that one and the one from the question's box.
    EXPECT_EQ(log, (Log{"上一次存盘已经存上了。", "posted", "是否立即打印?", "timer", "timer"}));
}

TEST_F(ToolkitWait, AMessageOrADialogInTheMiddleOfASaveGivesTheSaveUpBeforeItWaits) {
    const TemporaryFolder folder;
    sqlca().connect(open_embedded_database(folder / "shop.db"));
    // Committed on its own beforehand, so that a failing save cannot take the table with it and
    // the later count of rows means something.
    ASSERT_TRUE(sqlca().execute("create table tyres (id int)").ok() && sqlca().commit().ok());
    // Begins a save, waits in the middle of it and then tries to go on. The commit has to fail and
    // the table has to be empty: the first row was given up with the save, and the second must not
    // be stored without it.
    const auto interrupt_with = [](const std::function<void()>& wait) {
        UnitOfWork work{sqlca()};
        work.execute("insert into tyres (id) values (1)");
        wait();
        work.execute("insert into tyres (id) values (2)");
        EXPECT_FALSE(work.commit());
        EXPECT_FALSE(sqlca().select("select id from tyres").found());
    };

    when_shown<MessageDialog>([](MessageDialog& box) {
        // Asked from inside the box: the connection is already closed while the operator reads, so
        // no save stays open for as long as the box does.
        EXPECT_FALSE(sqlca().is_open());
        press_default(box);
    });
    interrupt_with([] { message_box("提示", "请稍候"); });

    // A dialog, unlike a message box, lets posted work run while it waits. This step checks the
    // connection from inside that wait and then ends it.
    post_work([] {
        EXPECT_FALSE(sqlca().is_open());
        close_all_windows();
    });
    interrupt_with([] { open_window("w_dialog"); });
    // `sqlca()` outlives the test, so it has to let go of the database before the temporary folder
    // is removed.
    sqlca().connect(nullptr);
}

TEST_F(ToolkitWait, TheSaveDialogAddsTheEnding) {
    const TemporaryFolder folder;
    when_shown<QDialog>([](QDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(show(SaveFileDialog{"导出", folder / "会员", "工作簿", "xls"}), folder / "会员.xls");
}

TEST_F(ToolkitWait, TheSaveDialogSpeaksChineseAndListsTheFilesOfItsTypeInEitherCase) {
    const TemporaryFolder folder;
    // Two endings that differ in case and one of another type. Each file holds one byte, which the
    // list shows as 1 字节.
    for (const char* name : {"a.xls", "B.XLS", "c.txt"}) std::ofstream{folder / name} << "1";
    QFile dated{QString::fromStdString((folder / "a.xls").string())};
    ASSERT_TRUE(dated.open(QIODevice::ReadWrite));
    // A fixed time, so that the date column can be compared with a constant.
    ASSERT_TRUE(dated.setFileTime({{2026, 12, 20}, {10, 30}}, QFileDevice::FileModificationTime));
    dated.close();

    std::map<QString, QStringList> listed;
    QString types;
    QString save_button;
    QStringList edit_menu;
    when_shown<QFileDialog>([&](QFileDialog& dialog) {
        const auto* view = dialog.findChild<QTreeView*>();
        const QAbstractItemModel& files = *view->model();
        // The dialog's model reads the folder in the background, so the rows may not be there at
        // once. Two are awaited because c.txt is filtered out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.rowCount(view->rootIndex()) == 2; }));
        for (int row = 0; row < files.rowCount(view->rootIndex()); ++row) {
            QStringList cells;
            // Column 0 is the name and serves as the key, so the cells start with column 1:
            // position 0 is the size and position 2 the date of the last change.
            for (int column = 1; column < files.columnCount(view->rootIndex()); ++column)
                cells << files.index(row, column, view->rootIndex()).data().toString();
            listed[files.index(row, 0, view->rootIndex()).data().toString()] = cells;
        }
        types = dialog.selectedNameFilter();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isDefault()) save_button = button->text();
        }
        // The caller owns the menu that this call makes, hence the pointer that deletes it.
        const std::unique_ptr<QMenu> menu{dialog.findChild<QLineEdit*>()->createStandardContextMenu()};
        for (const QAction* entry : menu->actions()) {
            // A tab separates the entry's text from its shortcut. The part before it is kept.
            if (!entry->isSeparator()) edit_menu << entry->text().section(u'\t', 0, 0);
        }
        dialog.reject();
    });
    EXPECT_FALSE(show(SaveFileDialog{"导出", folder / "会员", "Excel file", "xls"}));

    // The pattern is in capitals, yet a.xls was listed too, so the match ignores case.
    EXPECT_EQ(types.toStdString(), "Excel file (*.XLS)");
    EXPECT_EQ(save_button.toStdString(), "保存(&S)");
    EXPECT_EQ(edit_menu.value(0).toStdString(), "撤消(&U)");
    ASSERT_THAT(listed, testing::SizeIs(2));
    EXPECT_TRUE(listed.contains("B.XLS"));
    EXPECT_EQ(listed["a.xls"].value(0).toStdString(), "1 字节");
    EXPECT_EQ(listed["a.xls"].value(2).toStdString(), "2026-12-20 10:30");
}

TEST_F(ToolkitWait, ClosingTheMainWindowClosesTheOthersAndEndsTheLoop) {
    Dialog::prepare = [&](Dialog& w) { w.closing.extend([&] { log.push_back(w.class_name()); }); };
    open_window("w_sheet");
    post_work([] { open_window("w_dialog"); });
    // Runs inside the wait of the dialog that the work before it opened. Closing the main window
    // therefore has to end that inner wait first, then close the sheet, and finally let `run()`
    // return 0, which gives the order in the log.
    post_work([&] { main_window.close(); });
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(log, (Log{"w_dialog", "w_sheet"}));
}

TEST_F(ToolkitWait, ASheetCanKeepTheMainWindowOpen) {
    open_window("w_sheet");
    // Returning true refuses the close. The main window has to ask the sheet first and stay open
    // when it refuses.
    open_windows().front()->closequery.extend([] { return true; });
    main_window.close();
    EXPECT_EQ(open_windows().size(), 1U);
}

TEST(ApplicationDeathTest, WithoutADisplayItSaysSoInOneLine) {
    // In this style the test program is started afresh for the death test, so the child does not
    // inherit the threads and toolkit state of the tests before it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Called within `EXPECT_EXIT`, so the variables are removed in the child process alone and the
    // other tests keep theirs.
    const auto start = [] {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            unsetenv(name);
        const Application application{"desk"};
    };
    // The pattern allows no second line break, so the message has to be a single line that starts
    // with the program's name.
    EXPECT_EXIT(start(), testing::ExitedWithCode(1), "^desk: cannot open a display[^\n]*\n$");
}

}  // namespace
}  // namespace samples
