/*
 * Finds the controls of a window that the operator can reach, and moves the focus or presses
 * buttons among them. The window functions work from the flat list that `usable_controls` gathers
 * anew on each call, so a control that was hidden or disabled in between drops out by itself. Its
 * order is the tab order, with a container ahead of its contents, and both focus search and button
 * search rely on that. The last two functions translate Qt's key events into the numbers that
 * scripts know.
 */
#include "platform/widgets/keyboard.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/keyboard.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

/// Appends the controls that the operator can see and use, in tab order, each followed by those on it.
void gather(const Container& container, std::vector<Control*>& all) {
    std::vector<Control*> controls = container.controls();
    // Equal tab orders are settled by position, top to bottom and then left to right; controls
    // that tie even there keep the container's order.
    std::ranges::stable_sort(controls, {}, [](const Control* control) {
        return std::tuple{control->peer().placement().tab_order, control->bounds().y, control->bounds().x};
    });
    for (Control* control : controls) {
        const QWidget& widget = widget_of(*control);
        // Only a control wholly outside its parent is left out; one that is partly cut off stays.
        // The widget must have a parent here.
        const bool outside = !widget.parentWidget()->rect().intersects(widget.geometry());
        // Skipping a container skips what is on it too. `isHidden` asks about the control itself,
        // so a window that is not on the screen can still have usable controls.
        if (widget.isHidden() || !widget.isEnabled() || outside) continue;
        all.push_back(control);
        if (const auto* inner = dynamic_cast<const Container*>(control)) gather(*inner, all);
    }
}

std::vector<Control*> usable_controls(const Window& window) {
    std::vector<Control*> all;
    gather(window, all);
    return all;
}

bool is_tab_stop(const Control& control) {
    // A compound widget passes its focus on to a proxy, and it is the last proxy's policy that
    // counts. A tab order of 0 takes a control out of the Tab sequence but not out of the list.
    const QWidget* widget = &widget_of(control);
    while (widget->focusProxy()) widget = widget->focusProxy();
    return control.peer().placement().tab_order > 0 && widget->focusPolicy() & Qt::TabFocus;
}

/// The innermost one that holds the window's focus; nullptr for none.
Control* focused(const Window& window, const std::vector<Control*>& controls) {
    // Qt remembers this widget even while the window is inactive. It may be null, and then no
    // control matches.
    const QWidget* focus = widget_of(window).focusWidget();
    // Searched from the back because contents follow their container: with the focus in an edit on
    // a panel, both hold it, and the edit is met first.
    const auto found = std::find_if(controls.rbegin(), controls.rend(), [&](const Control* control) {
        return widget_of(*control).isAncestorOf(focus);
    });
    return found == controls.rend() ? nullptr : *found;
}

bool focus_first(const std::vector<Control*>& controls, Qt::FocusReason reason) {
    const auto first =
        std::ranges::find_if(controls, [](const Control* control) { return is_tab_stop(*control); });
    if (first != controls.end()) widget_of(**first).setFocus(reason);
    return first != controls.end();
}

// Returns straight after the click, since its handler may close the window and leave the pointers
// in the list dangling.
bool press_first(const std::vector<Control*>& controls, bool (Button::*has_role)() const) {
    for (Control* control : controls) {
        const auto* button = dynamic_cast<Button*>(control);
        if (!button || !(button->*has_role)()) continue;
        widget_of<QPushButton>(*button).click();
        return true;
    }
    return false;
}

}  // namespace

Ref<Control> focused_control(const Window& window) {
    Control* control = focused(window, usable_controls(window));
    return control ? Ref{*control} : Ref<Control>{};
}

bool move_focus(Window& window, bool forward) {
    std::vector<Control*> controls = usable_controls(window);
    const Control* current = focused(window, controls);
    if (!forward) std::ranges::reverse(controls);
    // Puts the current control last, so the search wraps around and comes back to it only if no
    // other can take the focus. From B in A, B, C the order is C, A, B going forward and A, C, B
    // going back. `current` came from this list, so `find` cannot miss.
    if (current) std::ranges::rotate(controls, std::ranges::find(controls, current) + 1);
    return focus_first(controls, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void focus_first_control(Window& window) {
    // The frame still needs Enter and Esc when no control takes keys.
    if (!focus_first(usable_controls(window), Qt::TabFocusReason)) widget_of(window).setFocus();
}

void restore_focus(Window& window) {
    // A focus left on a control that has since become unusable does not count, and the first
    // control gets it instead.
    focused_control(window) ? widget_of(window).focusWidget()->setFocus() : focus_first_control(window);
}

void press_enter(Window& window) {
    const auto controls = usable_controls(window);
    // Without a focused control the cast gives null, and the default button is tried.
    if (const auto* button = dynamic_cast<Button*>(focused(window, controls))) {
        return widget_of<QPushButton>(*button).click();
    }
    press_first(controls, &Button::is_default);
}

bool press_cancel_button(Window& window) {
    return press_first(usable_controls(window), &Button::is_cancel);
}

int virtual_key_of(const QKeyEvent& event) {
    const int pressed = event.key();
    // Digits, letters and function keys are consecutive in both numberings, so an offset is
    // enough: F5 gives 112 + 4 = 116. A letter gives its capital's code with or without Shift.
    if (pressed >= Qt::Key_0 && pressed <= Qt::Key_9) return '0' + pressed - Qt::Key_0;
    if (pressed >= Qt::Key_A && pressed <= Qt::Key_Z) return 'A' + pressed - Qt::Key_A;
    if (pressed >= Qt::Key_F1 && pressed <= Qt::Key_F12) return 112 + pressed - Qt::Key_F1;
    switch (pressed) {
        case Qt::Key_Backspace: return key::backspace;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own. Scripts get the same code for both and tell
        // them apart by the Shift flag.
        case Qt::Key_Backtab: return key::tab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return key::enter;
        case Qt::Key_Shift: return key::shift;
        case Qt::Key_Control: return key::control;
        case Qt::Key_Escape: return key::escape;
        case Qt::Key_Space: return key::space;
        case Qt::Key_Left: return key::left;
        case Qt::Key_Up: return key::up;
        case Qt::Key_Right: return key::right;
        case Qt::Key_Down: return key::down;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

unsigned key_flags_of(const QKeyEvent& event) {
    // The flags add up: Shift and Ctrl together give 3.
    return (event.modifiers() & Qt::ShiftModifier ? 1u : 0u) |
           (event.modifiers() & Qt::ControlModifier ? 2u : 0u);
}

}  // namespace rt
