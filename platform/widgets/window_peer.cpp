#include "platform/widgets/window_peer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "platform/widgets/desktop.h"
#include "platform/widgets/grid/grid_view.h"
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

/// Whether `widget` is the frame or lies on it, in a popup of its own included (a menu, a drop-down's
/// list), but not in a window of its own, such as a message box that the frame opened.
bool lies_on(const QWidget* widget, const QWidget& frame) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget == &frame) return true;
        if (widget->isWindow() && widget->windowType() != Qt::Popup) return false;
    }
    return false;
}

/// The inputs that could change what a held window shows or start something in it: all of them but
/// moving the focus and scrolling. Tab and Shift+Tab move the focus; the hold itself moves it.
bool could_change(const QWidget& receiver, const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: return !qobject_cast<const QScrollBar*>(&receiver);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            // Shift, held for Shift+Tab, or Ctrl alone changes nothing; what it is held with is asked.
            const int key = static_cast<const QKeyEvent&>(event).key();
            return key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
                   key != Qt::Key_Meta && key != Qt::Key_AltGr;
        }
        case QEvent::Wheel:
            // A box that takes a wheel for a choice; a list only scrolls.
            for (const QWidget* widget = &receiver; widget; widget = widget->parentWidget()) {
                if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
                    return true;
            }
            return false;
        case QEvent::InputMethod:
        case QEvent::ContextMenu: return true;
        default: return false;
    }
}

bool is_drag(const QEvent& event) {
    const QEvent::Type type = event.type();
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

/// Whether `widget` lies in a popup, such as a menu or a drop-down's list, rather than on the window.
bool in_popup(const QWidget* widget) {
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    }
    return widget && widget->windowType() == Qt::Popup;
}

/// For Tab or Shift+Tab on the window itself, whether it moves the focus forward.
std::optional<bool> tab_forward(const QWidget& receiver, const QEvent& event) {
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return {};
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool is_tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!is_tab || (key.modifiers() & ~Qt::KeyboardModifiers{Qt::ShiftModifier | Qt::KeypadModifier}) ||
        in_popup(&receiver))
        return {};
    return key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
}

}  // namespace

/// Keeps a window's input from it while it waits for the outcome of its save: the first press or key asks
/// instead.
class WindowPeer::Hold : public QObject {
public:
    Hold(QWidget& frame, Window& window, std::function<void()> ask)
        : frame_(&frame), window_(window), ask_(std::move(ask)) {
        qApp->installEventFilter(this);
    }

    /// Lets the window's input through from now on, and goes once the event that it may be asking in ends.
    void end() {
        qApp->removeEventFilter(this);
        frame_ = nullptr;
        deleteLater();
    }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        if (!widget || !frame_ || !window_.is_valid() || !lies_on(widget, *frame_)) return false;
        if (is_drag(*event)) {
            // Refused, so that the program that it comes from keeps what it would have moved.
            static_cast<QDropEvent*>(event)->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return true;
        }
        if (const auto forward = tab_forward(*widget, *event)) {
            // Between the controls, in the window's order, and never as a control's own step, such as a
            // grid's to its next cell and row, or a tab typed into a text.
            event->accept();
            if (event->type() == QEvent::KeyPress) move_focus(window_, *forward);
            return true;
        }
        if (!could_change(*widget, *event)) return false;
        event->accept();
        // A double click's first press has asked already, as has a held key's first stroke.
        const bool asks =
            event->type() == QEvent::MouseButtonPress ||
            (event->type() == QEvent::KeyPress && !static_cast<const QKeyEvent*>(event)->isAutoRepeat());
        if (asks && !asking_) {
            asking_ = true;
            // The answer may let the window go, and this hold with it.
            const QPointer<Hold> self{this};
            const auto ask = ask_;
            run_event(window_, ask);
            if (self) asking_ = false;
        }
        return true;
    }

    QPointer<QWidget> frame_;
    Window& window_;
    std::function<void()> ask_;
    bool asking_ = false;
};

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
    title_ = options.title;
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
    if (hold_) hold_.release()->end();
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
    title_ = title;
    show_title();
}

void WindowPeer::show_title() {
    widget().setWindowTitle(to_qt(hold_ ? title_ + "（存盘结果待查，暂不能修改）" : title_));
    if (is_tab()) sheet_host()->refresh();
}

void WindowPeer::hold(std::function<void()> ask, DateTime pressed) {
    if (!window_) return;
    if (hold_) hold_.release()->end();
    hold_ = std::make_unique<Hold>(widget(), *window_, std::move(ask));
    hold_grids(pressed);
    show_title();
}

void WindowPeer::release_hold() {
    if (!hold_) return;
    // The release may come from the hold's own asking, which must not find itself gone.
    hold_.release()->end();
    show_title();
}

void WindowPeer::hold_grids(std::optional<DateTime> moment) {
    // What a grid works out from the clock would run on as it repaints, though what the window shows is
    // the save as it was made.
    for (QAbstractScrollArea* area : widget().findChildren<QAbstractScrollArea*>()) {
        // Not by `qobject_cast`, which knows only the classes that declare themselves to Qt.
        if (auto* grid = dynamic_cast<GridView*>(area)) grid->hold(moment);
    }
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
