// The desk while a request to the database server waits long for its answer.

#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <span>
#include <thread>

#include "host_interface/database/transaction.h"
#include "platform/database/long_waits.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/server_wait.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using std::chrono::steady_clock;

/// Answers a commit as a server does whose answer takes `answer_takes`, and waits for it as the desk waits
/// for a server's.
class SlowServer : public ConnectionKnowingOutcomes {
public:
    Changes run(std::string_view, std::span<const SqlArgument>, RowSink*) override { return {.rows = 1}; }
    void begin() override {}
    // The loop stands in for a driver that blocks until the server answers: it sleeps 10 ms, calls
    // `tell()`, and repeats until `answer_takes` has passed. With the default of 1500 ms that is
    // up to about 150 calls. No event loop of its own turns here, so what the desk does meanwhile
    // has to happen from within `tell()`.
    void commit() override {
        // The 35 seconds are just the limit that the wait announces, which the panel counts down
        // from. The loop below ends by `answer_takes`, far sooner. `save_in_wait()` adds the name
        // that the script's `SavedByWindow` gave the save.
        const ServerWait waiting{"提交存盘" + save_in_wait(), steady_clock::now() + std::chrono::seconds{35}};
        for (const auto answer_at = steady_clock::now() + answer_takes; steady_clock::now() < answer_at;) {
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
            ServerWait::tell();
        }
    }
    void rollback() override {}

    // Long enough for the wait to count as long and be told several times. The test of a short
    // wait sets it to half of `long_wait_after` instead.
    std::chrono::milliseconds answer_takes{1500};
};

/// The panel's lines while it shows; none where no panel shows.
std::vector<std::string> panel_lines() {
    std::vector<std::string> lines;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The missing frame tells the panel from the dialog and the other windows, which are
        // passed over.
        if (!top->isVisible() || top->windowFlags().testFlag(Qt::FramelessWindowHint) == false) continue;
        for (const QLabel* line : top->findChildren<QLabel*>()) {
            if (!line->isVisible()) continue;
            // A zero-width space is invisible but would make the text differ from the plain
            // strings that the tests compare with.
            lines.push_back(line->text().remove(QChar{0x200B}).toStdString());
            // A line cut short hides what the operator is to read.
            if (line->height() < line->heightForWidth(line->width()))
                ADD_FAILURE() << "cut: " << lines.back();
        }
    }
    return lines;
}

/// Sees the waits before the panel does, and does to the desk meanwhile what an operator and the desk's own
/// work would: a key, a click on 确定, the close box, a posted event, a timer, the window made larger.
class MeanwhileAtTheDesk : public LongWaitWatcher {
public:
    // `watch_long_waits` returns the watcher that was there before, here the panel, and the calls
    // are passed on to it. `panel_` is the last member declared, so the lists and counters that
    // `waiting()` uses are already built when this object registers itself.
    explicit MeanwhileAtTheDesk(Window& window) : window_(window), panel_(watch_long_waits(this)) {}
    MeanwhileAtTheDesk(const MeanwhileAtTheDesk&) = delete;
    MeanwhileAtTheDesk& operator=(const MeanwhileAtTheDesk&) = delete;
    // Puts the panel back as the watcher, so that no later wait is told to an object that is gone.
    ~MeanwhileAtTheDesk() override { watch_long_waits(panel_); }

    // The first call queues the operator's input and the desk's work, the second resizes the
    // window, and each call passes the word on to the panel and then records what the desk shows.
    // What was queued can therefore be checked both during the wait and after it.
    void waiting(const std::string& what, steady_clock::time_point until) override {
        QWidget& frame = *widget_of(window_).window();
        if (told.empty()) {
            // Taken at the first word of the wait, so it is 35 seconds less the time that passed
            // before the wait counted as long. The test accepts 34 to 35.
            first_seconds_left = std::chrono::duration<double>(until - steady_clock::now()).count();
            // `in_server_wait()` is asked when the work runs, not when it is posted, so the log
            // line itself shows whether the work ran too early.
            post_work([this] {
                log.push_back(std::string{"posted work"} + (in_server_wait() ? " in the wait" : ""));
            });
            // Due well before the 1.5 seconds are over, so it would fire inside the wait if timers
            // were let through.
            QTimer::singleShot(100, [this] {
                log.push_back(std::string{"timer"} + (in_server_wait() ? " in the wait" : ""));
            });
            // Were this key delivered, now or later, the edit would no longer read "A01".
            QLineEdit& edit = widget_of<QLineEdit>(dynamic_cast<Dialog&>(window_).sle_name);
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QApplication::postEvent(&edit, new QKeyEvent{type, Qt::Key_7, Qt::NoModifier, "7"});
            // A press and a release on 确定 make a whole click, which would raise `saves` to 2 if it
            // were kept for later.
            QWidget& ok = widget_of(dynamic_cast<Dialog&>(window_).cb_ok);
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QApplication::postEvent(&ok, new QMouseEvent{type, QPointF{ok.rect().center()},
                                                             ok.mapToGlobal(QPointF{ok.rect().center()}),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier});
            QApplication::postEvent(&frame, new QCloseEvent);
        }
        // Added before the panel is told, so the size is 1 during the first call and 2 during the
        // second, which the resize below and the dialog's `resized` script both go by.
        told.push_back(what);
        panel_->waiting(what, until);
        // Once the panel shows, as the window manager would resize a window then.
        if (told.size() == 2) {
            // The filter is installed just below, so nothing has been counted yet, and a later
            // count above this one comes from painting after the resize.
            paints_before_resize = paints;
            paint_counter_.frame = &frame;
            qApp->installEventFilter(&paint_counter_);
            frame.resize(frame.size() + QSize{60, 40});
        }
        // Overwritten at each call, so the test finds the state of the last one, when most of the
        // 1.5 seconds had gone by.
        lines = panel_lines();
        edit_text = widget_of<QLineEdit>(dynamic_cast<Dialog&>(window_).sle_name).text().toStdString();
    }
    void ended() override {
        panel_->ended();
        log.push_back("wait over");
    }

    std::vector<std::string> told;
    double first_seconds_left = 0;
    std::vector<std::string> log;
    /// As they were at the last word of the wait.
    std::vector<std::string> lines;
    std::string edit_text;
    int paints = 0, paints_before_resize = 0;

private:
    struct PaintCounter : QObject {
        explicit PaintCounter(int& count) : count(count) {}
        // Installed on the application, it sees the events of all widgets and counts the paints of
        // the frame and of anything inside it. It returns false so that the event still reaches
        // its receiver.
        bool eventFilter(QObject* receiver, QEvent* event) override {
            const auto* widget = qobject_cast<QWidget*>(receiver);
            if (event->type() == QEvent::Paint && widget && widget->window() == frame) ++count;
            return false;
        }
        int& count;
        QWidget* frame = nullptr;
    } paint_counter_{paints};

    Window& window_;
    LongWaitWatcher* panel_;
};

class ServerWaitShown : public support::WindowTest {
protected:
    ServerWaitShown() {
        Dialog::install();
        desk.connect(std::make_unique<SlowServer>());
        Dialog::prepare = [&](Dialog& w) {
            // A script that the toolkit's own events raise, which the wait lets through for painting.
            w.resized.extend([&](int, int) {
                if (meanwhile && meanwhile->told.size() >= 2)
                    meanwhile->log.push_back(std::string{"resize script"} +
                                             (in_server_wait() ? " in the wait" : ""));
            });
            w.cb_ok.clicked.extend([&] {
                ++saves;
                // Has to live until the commit is over, since it gives the save the name shown in
                // the wait. With "A01" typed, the panel reads 提交存盘「示例：单号 A01」.
                const SavedByWindow saving{desk, w, "示例：单号 " + w.sle_name.text(), {}};
                UnitOfWork work{desk};
                work.execute("update documents set number = number + 1");
                const auto start = steady_clock::now();
                EXPECT_TRUE(work.commit());
                waited = std::chrono::duration<double>(steady_clock::now() - start).count();
                if (meanwhile) meanwhile->log.push_back("save over");
            });
        };
    }

    // Declared before `meanwhile` and so destroyed after it: the watcher hands back to a panel
    // that still exists.
    const std::shared_ptr<void> panel = show_server_waits();
    Transaction desk;
    std::optional<MeanwhileAtTheDesk> meanwhile;
    int saves = 0;
    double waited = 0;
};

TEST_F(ServerWaitShown, ThePanelTellsWhatAndHowLongWindowsPaintAndNothingElseRunsUntilTheWaitIsOver) {
    open_dialog("w_dialog", {}, [&] {
        type("sle_name", "A01");
        meanwhile.emplace(window());
        click("cb_ok");
        EXPECT_GT(waited, 1.4) << "seconds";
        EXPECT_THAT(meanwhile->told, testing::Contains("提交存盘「示例：单号 A01」"));
        // `Each` also holds for an empty list, so the `Contains` above it is what proves that the
        // wait was told at all.
        EXPECT_THAT(meanwhile->told, testing::Each("提交存盘「示例：单号 A01」"));
        EXPECT_NEAR(meanwhile->first_seconds_left, 34.5, 0.5);
        // At the last word about 33.5 of the 35 seconds are left, hence 33 to 35. The fourth line
        // may say anything.
        EXPECT_THAT(meanwhile->lines,
                    testing::ElementsAre("正在等待数据库服务器", "提交存盘「示例：单号 A01」",
                                         testing::MatchesRegex("最多还要等 3[345] 秒"), testing::_));
        EXPECT_GT(meanwhile->paints, meanwhile->paints_before_resize) << "the window painted in the wait";
        // Once the wait is over, what waited runs, in its order; the operator's input is gone.
        ASSERT_EQ(meanwhile->log.size(), 5u) << testing::PrintToString(meanwhile->log);
        // The first two entries are in a fixed order, as the wait ends inside the commit and the
        // script's last line follows it. The three that were held back may come in any order after
        // them.
        EXPECT_THAT(std::span{meanwhile->log}.first(2), testing::ElementsAre("wait over", "save over"))
            << testing::PrintToString(meanwhile->log);
        EXPECT_THAT(std::span{meanwhile->log}.last(3),
                    testing::UnorderedElementsAre("posted work", "timer", "resize script"));
        EXPECT_EQ(meanwhile->edit_text, "A01");
        // The text is checked during the wait above and again here, which shows that the key was
        // dropped and not just delayed.
        EXPECT_EQ(text_of("sle_name"), "A01");
        EXPECT_EQ(saves, 1) << "the click on 确定 in the wait saved again";
        EXPECT_TRUE(panel_lines().empty());
        // Done while the window is open, as the watcher keeps a reference to it.
        meanwhile.reset();
        close_window();
    });
}

TEST_F(ServerWaitShown, AShortWaitShowsNothing) {
    auto slow = std::make_unique<SlowServer>();
    // Half the time after which a wait counts as long, so the watcher is never called. As its
    // `waiting()` is what queues the work and the input, the log holds nothing but the script's
    // own line.
    slow->answer_takes = long_wait_after / 2;
    desk.connect(std::move(slow));
    open_dialog("w_dialog", {}, [&] {
        meanwhile.emplace(window());
        click("cb_ok");
        EXPECT_TRUE(meanwhile->told.empty());
        EXPECT_THAT(meanwhile->log, testing::ElementsAre("save over"));
        meanwhile.reset();
        close_window();
    });
}

}  // namespace
}  // namespace samples
