// The life of windows and user objects.

#include "host_interface/windows/window.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "host_interface/database/transaction.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/user_object.h"
#include "platform/widgets/application.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/prompts.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/window_peer.h"

namespace rt {
namespace {

using Observer = std::function<void(Window&)>;

std::vector<std::shared_ptr<Window>> windows;
std::vector<std::weak_ptr<Observer>> observers;
Any message_object;

/// Classes are created by name without arguments, so what their base class needs waits for it here.
struct Opening {
    Any parameter;
    Ref<Window> parent;
    /// For a user object.
    Window* window = nullptr;
    std::string_view name;
    int x = 0;
    int y = 0;
    int tab_order = 0;
    Stretch stretch = Stretch::none;
};
Opening opening;

template <class T>
std::shared_ptr<T> create_with(std::string_view class_name, Opening what) {
    message_object = what.parameter;
    opening = std::move(what);
    try {
        return create<T>(class_name);
    } catch (...) {
        opening = {};
        throw;
    }
}

Window& window_to_open_on() {
    return opening.window ? *opening.window : throw Fault("a user object must be opened on a window");
}

std::unique_ptr<Peer> make_window_peer(const Window::Options& options) {
    if (!qApp) throw Fault("no window can open before the application has started");
    return std::make_unique<WindowPeer>(options);
}

/// A container's own event comes after those of the controls on it.
void raise_constructors(const Container& container) {
    // A script may open or close a user object, or close the window.
    std::vector<Ref<Control>> controls;
    for (Control* control : container.controls()) controls.emplace_back(*control);
    for (const auto& control : controls) {
        if (const auto* inner = dynamic_cast<Container*>(control.get())) raise_constructors(*inner);
        if (control) control->constructor();
    }
}

void tell_observers(Window& window) {
    std::erase_if(observers, [](const auto& observer) { return observer.expired(); });
    for (const auto& watching : std::vector{observers}) {
        if (const auto observer = watching.lock(); observer && window.is_valid()) (*observer)(window);
    }
}

void wait_for_close(Window& window) {
    prompts().wait_for_close ? prompts().wait_for_close(window) : WindowPeer::of(window).wait();
    window.close();  // it is still open when the application is ending
}

class PanelWidget : public QWidget {
public:
    PanelWidget() { setAttribute(Qt::WA_NoMousePropagation); }

    QColor background = theme::field;
    bool border = true;

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter{this};
        draw_panel(painter, rect(), background, border ? theme::border : Qt::transparent, 0);
    }
};

std::unique_ptr<Peer> make_panel(const UserObject::Options& options) {
    auto* panel = new PanelWidget;
    panel->border = options.border;
    panel->background = options.background ? theme::color(*options.background) : Qt::transparent;
    return std::make_unique<Peer>(panel, placement_of(options));
}

/// The one that the operator is working in.
Window* window_in_front() {
    const auto all = open_windows();
    const QWidget* active = QApplication::activeWindow();
    const QWidget* frame = sheet_host() ? &sheet_host()->frame() : nullptr;
    Window* newest_shown = nullptr;
    for (auto window = all.rbegin(); window != all.rend(); ++window) {
        Window* candidate = window->get();
        if (!candidate) continue;
        const QWidget& widget = widget_of(*candidate);
        const bool is_sheet = candidate->kind() == WindowKind::sheet;
        if (!widget.isVisible()) continue;
        if (active && (&widget == active || (is_sheet && active == frame))) return candidate;
        if (!newest_shown) newest_shown = candidate;
    }
    return newest_shown;
}

}  // namespace

Window::Window(const Options& options)
    : Visual(make_window_peer(options)), parameter_(opening.parameter), parent_(opening.parent) {
    opening = {};
}

Text Window::title() const {
    return WindowPeer::of(*this).title();
}

void Window::set_title(const Text& title) {
    WindowPeer::of(*this).set_title(title);
}

WindowKind Window::kind() const {
    return WindowPeer::of(*this).kind();
}

Size Window::workspace() const {
    return peer().inner_size();
}

void Window::resize(Size workspace) {
    WindowPeer::of(*this).resize(workspace);
}

void Window::center() {
    WindowPeer::of(*this).center();
}

void Window::hold_until_outcome(std::function<void()> ask, DateTime pressed) {
    WindowPeer::of(*this).hold(std::move(ask), pressed);
}

void Window::release_hold() {
    WindowPeer::of(*this).release_hold();
}

void Window::let_clock_run() {
    WindowPeer::of(*this).hold_grids({});
}

bool Window::is_held() const {
    return WindowPeer::of(*this).is_held();
}

// Here rather than with the transaction, which knows no windows: it is given the window's hold as calls.
SavedByWindow::SavedByWindow(Transaction& transaction, Window& window, Text what,
                             std::function<void()> after_stored, std::function<void()> read_again)
    : transaction_(transaction),
      outer_(std::exchange(transaction.saving_window_, this)),
      window_life_(window.life()),
      window_class_(window.class_name()),
      // Made as the save begins: its window is held, should it be, at the moment that the save took.
      hold_([&window, pressed = now()](std::function<void()> ask) {
          window.hold_until_outcome(std::move(ask), pressed);
      }),
      release_([&window] { window.release_hold(); }),
      let_clock_run_([&window] { window.let_clock_run(); }),
      post_([&window](std::function<void()> work) { window.post(std::move(work)); }),
      confirm_([](const Text& question) {
          return show({"存盘结果不明", question, Icon::question, Buttons::yes_no, Answer::no}) == Answer::yes;
      }),
      what_(std::move(what)),
      after_stored_(std::move(after_stored)),
      read_again_(std::move(read_again)) {}

void Window::set_menu(Menu menu) {
    WindowPeer::of(*this).set_menu(menu);
}

void Window::close() {
    if (!is_valid() || std::exchange(is_closing_, true)) return;
    const auto alive = keep_alive();
    try {
        closing();
    } catch (...) {
        discard();  // or the operator could never be rid of it
        throw;
    }
    discard();
}

void Window::close_with_return(Any result) {
    if (!is_valid()) return;
    result_ = std::move(result);
    close();
}

void Window::discard() {
    if (!is_valid()) return;
    invalidate();
    WindowPeer::of(*this).withdraw();
    message_object = result_;
    retire(keep_alive());
    std::erase_if(windows, [this](const auto& window) { return window.get() == this; });
}

Ref<UserObject> Window::open_user_object(std::string_view class_name, Any parameter, int x, int y) {
    if (!is_valid()) return {};
    const auto object =
        create_with<UserObject>(class_name, {std::move(parameter), {}, this, class_name, x, y});
    std::erase_if(user_objects_,
                  [](const auto& earlier) { return !earlier->is_valid() && earlier.use_count() == 1; });
    user_objects_.push_back(object);
    raise_constructors(*object);
    if (object->is_valid()) object->constructor();
    return *object;
}

Ref<UserObject> Window::place_user_object(std::string_view class_name, std::string_view name, int x, int y,
                                          int tab_order, Stretch stretch) {
    if (!is_valid()) return {};
    const auto object = create_with<UserObject>(class_name, {{}, {}, this, name, x, y, tab_order, stretch});
    user_objects_.push_back(object);
    raise_constructors(*object);
    if (object->is_valid()) object->constructor();
    return *object;
}

UserObject::UserObject(Size size)
    : Control(window_to_open_on(), opening.name,
              std::make_unique<Peer>(new PanelWidget,
                                     Placement{.at = {opening.x, opening.y, size.width, size.height},
                                               .tab_order = opening.tab_order,
                                               .stretch = opening.stretch})),
      parameter_(std::exchange(opening, {}).parameter),
      earlier_focus_(focused_control(window())) {}

UserObject::UserObject(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_panel(options)) {}

void Window::keep_control(std::shared_ptr<Control> control) {
    control->bring_to_top();
    std::erase_if(opened_controls_,
                  [](const auto& earlier) { return !earlier->is_valid() && earlier.use_count() == 1; });
    opened_controls_.push_back(std::move(control));
}

void Window::close_control(Control& control) {
    const auto opened = std::ranges::find(opened_controls_, &control, &std::shared_ptr<Control>::get);
    if (opened != opened_controls_.end() && control.is_valid()) control.withdraw();
}

void UserObject::close() {
    if (!is_valid()) return;
    invalidate();
    if (earlier_focus_ && widget_of(*this).isAncestorOf(QApplication::focusWidget()))
        earlier_focus_->set_focus();
    peer().set_visible(false);
    leave_parent();
    retire(keep_alive());
}

Any open_window(std::string_view class_name, Any parameter) {
    Window* front = window_in_front();
    const auto window =
        create_with<Window>(class_name, {std::move(parameter), front ? Ref{*front} : Ref<Window>{}});
    if (window->kind() == WindowKind::sheet)
        window->parent_ = main_frame() ? Ref{*main_frame()} : Ref<Window>{};
    if (window->is_valid()) windows.push_back(window);
    try {
        raise_constructors(*window);
        message_object = window->parameter();  // a constructor may have opened a dialog
        if (window->is_valid()) window->open();
        tell_observers(*window);
    } catch (...) {
        window->discard();
        throw;
    }
    if (window->is_valid()) WindowPeer::of(*window).present(*window);
    if (window->kind() != WindowKind::response) return {};
    if (window->is_valid()) wait_for_close(*window);
    return message_object = window->result_;
}

const Any& message() {
    return message_object;
}

std::vector<Ref<Window>> sheets() {
    std::vector<Ref<Window>> open_sheets;
    for (const auto& window : windows) {
        if (window->is_valid() && window->kind() == WindowKind::sheet) open_sheets.emplace_back(*window);
    }
    return main_frame() ? open_sheets : std::vector<Ref<Window>>{};
}

std::vector<Ref<Window>> open_windows() {
    std::vector<Ref<Window>> all;
    for (const auto& window : windows) all.emplace_back(*window);
    return all;
}

bool close_for_operator(Window& window) {
    const auto alive = window.keep_alive();
    bool stays = false;
    // A held window has nothing that it could save, so it asks nothing.
    if (!window.is_held()) {
        // A save that it made on the way out and that stored nothing, refused while an earlier save's
        // outcome is asked after, not made again at the operator's word or failed by the database, keeps it
        // open with what was typed: the operator, told why, may close again and choose not to save. After any
        // other fault it closes all the same, or the operator could never be rid of a window whose script is
        // at fault.
        bool save_failed = false;
        run_event(window, [&] {
            try {
                stays = window.closequery();
            } catch (const UnknownOutcome&) {
                save_failed = true;
                throw;
            } catch (const OutcomeLearnt&) {
                save_failed = true;
                throw;
            } catch (const SaveNotRepeated&) {
                save_failed = true;
                throw;
            } catch (const DatabaseError&) {
                save_failed = true;
                throw;
            }
        });
        // A save on the way out whose outcome proved unknown holds it: it stays to show that outcome, and
        // what it held should the save prove not stored.
        stays = stays || save_failed || (window.is_valid() && window.is_held());
    }
    if (!stays) run_event(window, [&] { window.close(); });
    return !window.is_valid();
}

void close_all_windows() {
    const auto all = open_windows();
    std::for_each(all.rbegin(), all.rend(), [](const Ref<Window>& window) {
        if (window) run_event(*window, [&] { window->close(); });
    });
}

std::shared_ptr<void> observe_windows(std::function<void(Window&)> observer) {
    auto held = std::make_shared<Observer>(std::move(observer));
    observers.push_back(held);
    return held;
}

}  // namespace rt
