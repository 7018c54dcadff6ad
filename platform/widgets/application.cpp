#include "platform/widgets/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <iostream>

#include "host_interface/database/transaction.h"
#include "platform/objects/message_presenter.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/server_wait.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// The smallest screen that the application is laid out for, less a task bar.
constexpr QRect offscreen_desktop{0, 0, 1366, 728};

std::string program_name;
std::vector<std::shared_ptr<Object>> retired;

void while_starting(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    std::cerr << program_name << ": cannot open a display; start it from a desktop session or set DISPLAY\n";
    std::_Exit(EXIT_FAILURE);
}

void while_running(QtMsgType, const QMessageLogContext&, const QString& message) {
    // Without a screen there is no stacking order and no keyboard to grab, and nobody misses them.
    if (message.startsWith(u"This plugin does not support")) return;
    std::cerr << program_name << ": " << message.toStdString() << '\n';
}

void wake() {
    QTimer::singleShot(0, qApp, [] { run_posted_work(); });
}

/// What the toolkit does not deliver while a wait on the database server is shown: the operator's input and
/// whatever moves the focus, which would end an edit and run its script, and the closing of a window.
bool held_back_in_server_wait(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::FocusAboutToChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::Close:
        case QEvent::Quit: return true;
        default: return false;
    }
}

/// The toolkit keeps referring to its arguments.
struct CommandLine {
    explicit CommandLine(Application::Display display)
        : count(display == Application::Display::offscreen ? 3 : 1) {}

    int count;
    std::string option = "-platform";
    std::string platform = "offscreen";
    char* words[4] = {program_name.data(), option.data(), platform.data(), nullptr};
};

}  // namespace

class Application::Toolkit : CommandLine, public QApplication {
public:
    explicit Toolkit(Display display) : CommandLine(display), QApplication(count, words) {
        setQuitOnLastWindowClosed(false);
        QLocale::setDefault(QLocale{QLocale::Chinese, QLocale::China});
        if (chinese_.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installTranslator(&chinese_);
        }
        theme::apply();
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (in_server_wait() && held_back_in_server_wait(*event)) {
            // A window that is not closed says so, or the toolkit closes it all the same.
            event->ignore();
            return true;
        }
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        if (--depth_ == 0 && !retired.empty() && !std::exchange(sweep_posted_, true)) {
            postEvent(this, new QEvent{QEvent::User});
        }
        return handled;
    }

private:
    /// Destroys what has closed, unless this event came through a wait inside another one, whose widget may
    /// be among it.
    void customEvent(QEvent*) override {
        sweep_posted_ = false;
        // A window that closed before the wait may still be the one whose save waits.
        if (depth_ == 1 && !in_server_wait()) std::exchange(retired, {});
    }

    QTranslator chinese_;
    int depth_ = 0;
    bool sweep_posted_ = false;
};

Application::Application(std::string_view name, Display display) {
    program_name = name;
    qInstallMessageHandler(while_starting);
    toolkit_ = std::make_unique<Toolkit>(display);
    qInstallMessageHandler(while_running);
    present_messages();
    set_event_loop({wake, [] { QApplication::processEvents(); }});
    wake();
}

Application::~Application() {
    close_all_windows();
    set_event_loop({});
    set_message_presenter({});
    std::exchange(retired, {});
}

int Application::run() {
    return QApplication::exec();
}

void settle() {
    do {
        // One event often posts the next: a layout, then a resize, then a paint.
        for (int round = 0; round < 3; ++round) QApplication::processEvents();
    } while (run_posted_work());
}

void paint_shown_windows() {
    // One event often posts the next: a layout, then a resize, then a paint.
    for (int round = 0; round < 3; ++round) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void retire(std::shared_ptr<Object> closed) {
    retired.push_back(std::move(closed));
    wake();
}

SheetHost*& sheet_host() {
    static SheetHost* host = nullptr;
    return host;
}

QRect usable_screen() {
    if (QApplication::platformName() == u"offscreen") return offscreen_desktop;
    const QWidget* front = front_window();
    return (front ? front->screen() : QApplication::primaryScreen())->availableGeometry();
}

QWidget* front_window() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // A popup gets the keyboard back from its dialogs. It is remembered, since no window is active between
    // two.
    static QPointer<QWidget> in_use;
    if (QWidget* active = QApplication::activeWindow(); active && !active->isModal()) in_use = active;
    if (in_use && in_use->isVisible()) return in_use;
    return sheet_host() ? &sheet_host()->frame() : nullptr;
}

void release_database() {
    sqlca().fail_work("保存被提示或对话框打断，请重新保存。");
}

OpenPrompt::OpenPrompt() {
    release_database();
}

void save_png(QWidget& widget, const std::filesystem::path& file) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!widget.grab().save(to_qt(file.string()), "PNG")) throw Fault("cannot write " + file.string());
}

void save_png(const Window& window, const std::filesystem::path& file) {
    save_png(*widget_of(window).window(), file);
}

}  // namespace rt
