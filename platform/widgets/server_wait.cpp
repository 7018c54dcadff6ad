#include "platform/widgets/server_wait.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "host_interface/database/long_wait.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/text_lines.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

using Clock = std::chrono::steady_clock;

/// Wide enough for the longest line of its own, and for a save's name on two lines.
constexpr int panel_width = 440;
constexpr int panel_margin = 20;

bool waiting_now = false;

class Panel : public QFrame {
public:
    Panel()
        : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus) {
        // It takes the focus from no window: one that lost it would end an edit, and run its script.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        auto* lines = new QVBoxLayout{this};
        lines->setContentsMargins(panel_margin, 16, panel_margin, 16);
        lines->setSpacing(8);
        for (QLabel* line : {&heading_, &what_, &left_, &advice_}) {
            line->setParent(this);
            line->setWordWrap(true);
            line->setFont(theme::font());
            lines->addWidget(line);
        }
        heading_.setFont(theme::font(0, true));
        heading_.setText(u"正在等待数据库服务器"_qs);
        advice_.setText(u"请不要关闭程序。等完之后，本机会告诉您结果。"_qs);
        setFixedWidth(panel_width);
    }

    void show_wait(const std::string& what, Clock::time_point until) {
        // Broken here rather than by the label, which would break inside a word or a number.
        what_.setText(wrapped_lines(to_qt(what), QFontMetrics{what_.font()},
                                    panel_width - 2 * (panel_margin + frameWidth()) - 2));
        what_.setVisible(!what.empty());
        if (until == Clock::time_point::max()) {
            left_.hide();
        } else {
            const auto seconds =
                std::max<long long>(0, std::chrono::ceil<std::chrono::seconds>(until - Clock::now()).count());
            left_.setText(u"最多还要等 %1 秒"_qs.arg(seconds));
            left_.show();
        }
        if (isVisible()) return;
        adjustSize();
        // Over the window that the operator works in, where the eyes are.
        const QWidget* front = front_window();
        const QRect over = front ? front->frameGeometry() : usable_screen();
        QRect placed{QPoint{}, size()};
        placed.moveCenter(over.center());
        move(placed.topLeft());
        show();
        raise();
    }

private:
    QLabel heading_, what_, left_, advice_;
};

class Watcher : public LongWaitWatcher {
public:
    Watcher() : before_(watch_long_waits(this)) {}
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher() override { watch_long_waits(before_); }

    void waiting(const std::string& what, Clock::time_point until) override {
        if (!waiting_now) {
            waiting_now = true;
            held_.emplace();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            panel_ = new Panel;
        }
        panel_->show_wait(what, until);
        // Painting, and what leads to it: windows uncovered, moved and resized. Timers and the program's
        // own sockets wait; the toolkit drops input, and posted work waits for the scripts.
        QApplication::processEvents(QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeSocketNotifiers);
    }

    void ended() override {
        if (!waiting_now) return;
        delete panel_.data();
        QApplication::restoreOverrideCursor();
        waiting_now = false;
        held_.reset();
    }

private:
    LongWaitWatcher* before_;
    QPointer<Panel> panel_;
    std::optional<ScriptsHeld> held_;
};

}  // namespace

std::shared_ptr<void> show_server_waits() {
    return std::make_shared<Watcher>();
}

bool in_server_wait() {
    return waiting_now;
}

}  // namespace rt
