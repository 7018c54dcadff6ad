// What scripts ask of the desktop: its screen, the pointer and synthetic key strokes.

#include "host_interface/windows/environment.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <array>

#include "host_interface/windows/keyboard.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/server_wait.h"

namespace rt {
namespace {

/// The run time's version as scripts see it; the libraries were written for 9.
constexpr int major_revision = 9;
constexpr int minor_revision = 0;

/// Shift, as the strokes that `keybd_event` made have left it.
bool synthetic_shift = false;

void deliver_tab() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    const bool back = synthetic_shift;
    QKeyEvent press{QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier};
    QApplication::sendEvent(focus, &press);
}

void deliver_key(int virtual_key, bool release) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    Qt::Key key = Qt::Key_unknown;
    if (virtual_key == key::enter) key = Qt::Key_Return;
    if (virtual_key == key::escape) key = Qt::Key_Escape;
    if (virtual_key == key::space) key = Qt::Key_Space;
    if (virtual_key >= key::left && virtual_key <= key::down)
        key = std::array{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}[virtual_key - key::left];
    if (virtual_key >= '0' && virtual_key <= 'Z' && (virtual_key <= '9' || virtual_key >= 'A'))
        key = static_cast<Qt::Key>(virtual_key);
    if (key == Qt::Key_unknown) return;
    QKeyEvent stroke{release ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier};
    QApplication::sendEvent(focus, &stroke);
}

}  // namespace

std::optional<Environment> environment() {
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return std::nullopt;
    return Environment{.major_revision = major_revision,
                       .minor_revision = minor_revision,
                       .screen_width = screen->geometry().width(),
                       .screen_height = screen->geometry().height()};
}

BusyPointer::BusyPointer() : shown_(qApp != nullptr) {
    if (shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    if (shown_) QApplication::restoreOverrideCursor();
}

void keybd_event(int virtual_key, int, unsigned flags, unsigned) {
    if (!qApp) return;
    const bool release = flags & key::key_up_flag;
    // Strokes join the queue behind the input that is being handled, as the operator's own would.
    QTimer::singleShot(0, qApp, [virtual_key, release] {
        // The script's strokes, unlike the operator's, are not dropped while a wait on the server is shown.
        if (in_server_wait())
            return post_work(
                [virtual_key, release] { keybd_event(virtual_key, 0, release ? key::key_up_flag : 0, 0); });
        if (virtual_key == key::shift) {
            synthetic_shift = !release;
        } else if (virtual_key == key::tab) {
            if (!release) deliver_tab();
        } else {
            deliver_key(virtual_key, release);
        }
    });
}

bool is_key_down(int virtual_key) {
    if (!qApp) return false;
    switch (virtual_key) {
        case key::left_button: return QGuiApplication::mouseButtons() & Qt::LeftButton;
        case key::right_button: return QGuiApplication::mouseButtons() & Qt::RightButton;
        case key::shift:
            return synthetic_shift || QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
        case key::control: return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
        default: return false;
    }
}

}  // namespace rt
