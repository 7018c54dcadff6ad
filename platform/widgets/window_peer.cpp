#include "platform/widgets/window_peer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/widgets/desktop.h"
#include "platform/widgets/keyboard.h"

namespace rt {
namespace {

/// What the desktop may put round a window.
constexpr QMargins decoration{4, 32, 4, 4};

QSize to_pixels(Size units) {
    return {units_to_pixels(units.width, Axis::x), units_to_pixels(units.height, Axis::y)};
}

/// Keeps the operator from the windows that were there before it. The toolkit does so only for as long as a
/// modal window is in sight.
class InputBlock : public QObject {
public:
    InputBlock() {
        for (QWindow* window : QApplication::topLevelWindows()) window->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!event->isInputEvent() && event->type() != QEvent::Close) return false;
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }
};

}  // namespace

class WindowPeer::Frame : public QWidget {
public:
    WindowPeer* peer = nullptr;

private:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        peer->close_box_pressed();
    }

    void keyPressEvent(QKeyEvent* event) override { event->setAccepted(peer->key_pressed(*event)); }

    /// The toolkit also asks when the sheet goes behind another, where it is to keep its place.
    bool focusNextPrevChild(bool next) override {
        return isVisible() && peer->window_ && move_focus(*peer->window_, next);
    }
};

class WindowPeer::Workspace : public QWidget {
public:
    explicit Workspace(WindowPeer& peer) : peer_(peer) {}

private:
    void resizeEvent(QResizeEvent*) override { peer_.workspace_resized(); }

    WindowPeer& peer_;
};

WindowPeer::WindowPeer(const Window::Options& options)
    : Peer(new Frame, {.visible = options.visible}),
      kind_(options.kind),
      close_box_(options.close_box),
      resizable_(options.resizable),
      designed_(options.size),
      wanted_(options.size),
      workspace_(new Workspace{*this}) {
    auto& frame = static_cast<Frame&>(widget());
    frame.peer = this;
    frame.setWindowTitle(to_qt(options.title));
    if (kind_ != WindowKind::sheet) {
        frame.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        frame.setWindowFlag(Qt::WindowCloseButtonHint, close_box_);
    }
    if (kind_ == WindowKind::response) frame.setWindowModality(Qt::ApplicationModal);

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(workspace_);
    scroller->setWidgetResizable(true);
    workspace_->resize(to_pixels(designed_));
    auto* layout = new QVBoxLayout{&frame};
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(scroller);
}

WindowPeer::~WindowPeer() = default;

void WindowPeer::present(Window& window) {
    window_ = &window;
    // Becoming a tab moves the focus as the toolkit sees fit.
    const Ref<Control> chosen = focused_control(window);
    set_visible(placement_.visible);
    if (!window_ || !placement_.visible) return;
    chosen ? chosen->set_focus() : focus_first_control(window);
}

void WindowPeer::withdraw() {
    hide();
    window_ = nullptr;
    input_block_.reset();
    if (waiting_) waiting_->quit();
}

void WindowPeer::wait() {
    release_database();
    QEventLoop loop;
    waiting_ = &loop;
    if (window_) loop.exec(QEventLoop::DialogExec);
    waiting_ = nullptr;
}

QWidget& WindowPeer::surface() const {
    return *workspace_;
}

Size WindowPeer::inner_size() const {
    const Size grown = growth();
    return {designed_.width + grown.width, designed_.height + grown.height};
}

Size WindowPeer::growth() const {
    const QSize grown = workspace_->size() - to_pixels(designed_);
    return {pixels_to_units(grown.width(), Axis::x), pixels_to_units(grown.height(), Axis::y)};
}

Rect WindowPeer::bounds() const {
    const Size size = inner_size();
    return {pixels_to_units(widget().x(), Axis::x), pixels_to_units(widget().y(), Axis::y), size.width,
            size.height};
}

void WindowPeer::set_bounds(Rect bounds) {
    if (is_tab()) return;
    resize({bounds.width, bounds.height});
    widget().move(rt::to_pixels(bounds).topLeft());
    placed_ = true;
}

void WindowPeer::set_visible(bool visible) {
    placement_.visible = visible;
    if (!window_) return;
    visible ? show() : hide();
    input_block_.reset(!visible && kind_ == WindowKind::response ? new InputBlock : nullptr);
}

void WindowPeer::bring_to_top() {
    if (window_ && placement_.visible) show();
}

void WindowPeer::set_title(const Text& title) {
    widget().setWindowTitle(to_qt(title));
    if (is_tab()) sheet_host()->refresh();
}

void WindowPeer::resize(Size workspace) {
    if (is_tab()) return;
    wanted_ = workspace;
    if (!widget().isVisible()) {
        // A hidden widget learns of its size only when it is shown, and the script may ask before that.
        workspace_->resize(to_pixels(wanted_));
        arrange_controls();
    }
    fit_frame();
}

void WindowPeer::center() {
    if (is_tab()) return;
    placed_ = false;
    if (!window_) return;
    const QRect screen = usable_screen().marginsRemoved(decoration);
    QRect place = widget().rect();
    place.moveCenter(sheet_host() ? sheet_host()->frame().geometry().center() : screen.center());
    place.moveRight(std::min(place.right(), screen.right()));
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveTo(std::max(place.left(), screen.left()), std::max(place.top(), screen.top()));
    widget().setGeometry(place);
    placed_ = true;
}

void WindowPeer::set_menu(const Menu& menu) {
    if (!menu_) menu_ = new QMenu{&widget()};
    menu_->setTitle(to_qt(menu.title));
    fill_menu(*menu_, menu.items);
    if (is_tab()) return sheet_host()->refresh();
    if (menu_bar_) return;
    menu_bar_ = new QMenuBar;
    menu_bar_->setNativeMenuBar(false);
    menu_bar_->addMenu(menu_);
    widget().layout()->setMenuBar(menu_bar_);
    fit_frame();
}

void WindowPeer::controls_changed() {
    // A dialog that a script has made smaller hides the rest on purpose.
    const Size least = least_size(designed_);
    const Size limit = is_tab() ? designed_ : wanted_;
    workspace_->setMinimumSize(
        to_pixels(Size{std::min(least.width, limit.width), std::min(least.height, limit.height)}));
}

bool WindowPeer::is_tab() const {
    return kind_ == WindowKind::sheet && sheet_host();
}

void WindowPeer::show() {
    QWidget& frame = widget();
    if (is_tab()) return sheet_host()->show_sheet(*window_);
    if (!frame.isVisible()) {
        fit_frame();
        if (!placed_) center();
        // No parent widget: the opener may close first, and would take this one's widgets with it.
        frame.winId();
        if (QWidget* opener = front_window())
            frame.windowHandle()->setTransientParent(opener->windowHandle());
        frame.show();
    }
    frame.raise();
    frame.activateWindow();
    if (window_) restore_focus(*window_);
}

void WindowPeer::hide() {
    if (is_tab() && window_) sheet_host()->remove_sheet(*window_);
    const bool was_in_front = widget().isWindow() && widget().isActiveWindow();
    widget().hide();
    if (QWidget* next = front_window(); next && was_in_front) next->activateWindow();
}

/// Makes the frame as large as the workspace wants, or as the screen allows.
void WindowPeer::fit_frame() {
    controls_changed();
    const QSize menu{0, menu_bar_ ? menu_bar_->sizeHint().height() : 0};
    const QSize room = usable_screen().marginsRemoved(decoration).size();
    const QSize least = workspace_->minimumSize() + menu;
    const int scroll_bar = widget().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize scroll_bars{least.height() > room.height() ? scroll_bar : 0,
                            least.width() > room.width() ? scroll_bar : 0};
    const QSize size = (to_pixels(wanted_) + menu + scroll_bars).boundedTo(room);
    resizable_ || is_tab() ? widget().resize(size) : widget().setFixedSize(size);
}

void WindowPeer::workspace_resized() {
    arrange_controls();
    if (!window_) return;
    const Size size = inner_size();
    run_event(*window_, [&] { window_->resized(size.width, size.height); });
}

void WindowPeer::close_box_pressed() {
    if (window_ && close_box_) close_for_operator(*window_);
}

bool WindowPeer::key_pressed(const QKeyEvent& event) {
    if (!window_) return false;
    const int virtual_key = virtual_key_of(event);
    if (virtual_key != 0) {
        Window& window = *window_;
        if (!run_event(window, [&] { window.key(virtual_key, key_flags_of(event)); })) return true;
        // The script may have closed the window.
        if (!window_) return true;
    }
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        press_enter(*window_);
        return true;
    }
    if (key != Qt::Key_Escape) return false;
    if (!press_cancel_button(*window_) && kind_ == WindowKind::response) close_box_pressed();
    return true;
}

}  // namespace rt
