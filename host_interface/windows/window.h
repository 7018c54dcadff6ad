#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host_interface/windows/control.h"
#include "host_interface/windows/menu.h"

namespace rt {

class UserObject;

enum class WindowKind {
    sheet,     ///< a tab of the main window
    response,  ///< modal: opening it returns when it has closed
    popup,     ///< modeless, above the main window
    frame,     ///< the main window itself, whose tabs are the sheets
};

/// A window. `open_window` constructs it with its controls, raises their `constructor` events and its `open`,
/// and shows it unless it has closed by then. A fault on the way discards it and reaches the opener.
class Window : public Visual, public Container {
public:
    struct Options {
        Text title;
        /// Of the workspace. A window that is larger than the screen scrolls.
        Size size;
        WindowKind kind = WindowKind::response;
        /// Without a close box, Esc does not close it either.
        bool close_box = true;
        bool visible = true;
        /// Whether the operator may give a dialog or popup another size.
        bool resizable = true;
    };

    Text title() const;
    void set_title(const Text& title);
    WindowKind kind() const;
    /// The window that it belongs to: the main frame for a sheet; for a response window or popup, the window
    /// that was in front when it opened. nullptr for none, and once that window has closed.
    Window* parent_window() const { return parent_.get(); }
    Size workspace() const;
    /// Gives the workspace another size; the controls stretch. A sheet keeps the size of its tab.
    void resize(Size workspace);
    /// Over the main window, or else on the screen, which is also where windows open. A sheet stays.
    void center();
    /// A menu of its own: above a dialog's workspace, or in the menu bar while a sheet is in front.
    void set_menu(Menu menu);
    /// While a save of its own waits to learn whether it was stored: the window keeps what it shows and
    /// takes no input but moving the focus and scrolling. The operator's first click or key in it, its menu
    /// included, runs `ask` instead, and its close box closes it without `closequery`, since it holds
    /// nothing that it could save. Its caption says so until `release_hold`. Its grids show the clock as it
    /// stood at `pressed`, when the save was asked for and took its time, rather than as it runs on, until
    /// `let_clock_run`: what follows a save proved stored, such as offering to print it, shows the save as
    /// it was stored.
    void hold_until_outcome(std::function<void()> ask, DateTime pressed);
    void release_hold();
    void let_clock_run();
    bool is_held() const;
    /// Windows here have no tool bars of the frame's kind, so this does nothing; scripts call it all the
    /// same.
    void set_toolbar(int, bool) {}

    /// Creates a user object by class name with its top left corner at x, y, above the other controls, and
    /// raises the `constructor` events. Faults when there is no such class.
    Ref<UserObject> open_user_object(std::string_view class_name, Any parameter = {}, int x = 0, int y = 0);
    /// The same for one that the window's design places among its controls: it takes the name and its place
    /// in the tab order with them. A library's user object is placed so, by class name, from `open` on.
    Ref<UserObject> place_user_object(std::string_view class_name, std::string_view name, int x, int y,
                                      int tab_order, Stretch stretch = Stretch::none);

    /// Puts a control on the live window, above the others, as `open_user_object` does for a user object.
    /// It stays until `close_control` or the window closes.
    template <std::derived_from<Control> C>
    Ref<C> open_control(std::string_view name, const typename C::Options& options) {
        auto control = std::make_shared<C>(*this, name, options);
        keep_control(control);
        return *control;
    }
    /// Takes away a control that `open_control` put there; references to it turn invalid.
    void close_control(Control& control);

    /// What it was opened with; good from the constructor on.
    const Any& parameter() const { return parameter_; }

    /// Raises `closing` and closes. References to the window and its controls turn invalid at once, but the
    /// running script may go on using its members.
    void close();
    /// The same, handing a text or a structure to the opener. May also be called from `closing`.
    void close_with_return(Any result);

    Event<> open{*this, "open"};
    /// The operator is closing it, or the whole application, by the close box. True keeps it open.
    Event<bool()> closequery{*this, "closequery"};
    Event<> closing{*this, "close"};
    /// A key that the control with the focus leaves alone, or any key while no control has the focus, by its
    /// virtual-key code (`rt::key`) and the keys held with it (1 Shift, 2 Ctrl). Raised before Enter presses
    /// the default button and Esc the cancel button, which a fault in it keeps from happening. The run time
    /// does not use its result.
    Event<long(int key, unsigned flags)> key{*this, "key"};
    /// The workspace has another size, and the controls have stretched.
    Event<void(int width, int height)> resized{*this, "resize"};

protected:
    explicit Window(const Options& options);

private:
    friend Any open_window(std::string_view class_name, Any parameter);

    void discard();
    void keep_control(std::shared_ptr<Control> control);

    Any parameter_;
    Ref<Window> parent_;
    Any result_;
    bool is_closing_ = false;
    std::vector<std::shared_ptr<UserObject>> user_objects_;
    std::vector<std::shared_ptr<Control>> opened_controls_;
};

/// Opens a window of any library or of the host by class name; an unknown name faults. For a response window
/// it waits and gives the result, which is empty when the window closed without one.
Any open_window(std::string_view class_name, Any parameter = {});

/// The main window, while there is one: a window of the kind `frame`, which is never opened by name and
/// has no controls. Its title is the application's.
Window* main_frame();
/// The sheets that are open in the main frame, in the order in which they opened.
std::vector<Ref<Window>> sheets();

/// The message object: the parameter of the window or user object that is opening and, once a response window
/// has closed, its result. `text()` reads it as a text and `get_if` as an object or structure.
const Any& message();

}  // namespace rt
