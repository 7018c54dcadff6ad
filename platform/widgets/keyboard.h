#pragma once

#include "host_interface/windows/window.h"

class QKeyEvent;

// What Tab, Enter and Esc do in a window when the control with the focus leaves them alone.

namespace rt {

/// The control that has the focus, or will have it when the window is in front; invalid for none.
Ref<Control> focused_control(const Window& window);
/// Gives the focus to the next or previous control in tab order that can take it; false when there is none.
bool move_focus(Window& window, bool forward);
void focus_first_control(Window& window);
/// Leaves the focus where a script or the operator put it, or else gives it to the first control.
void restore_focus(Window& window);

/// Presses the button that has the focus, or else the default button.
void press_enter(Window& window);
/// Presses the cancel button; false when there is none.
bool press_cancel_button(Window& window);

/// The desktop's virtual-key code of the key, as scripts know it (`rt::key`); 0 for one that has none here.
int virtual_key_of(const QKeyEvent& event);
/// The keys held with it, as key events tell scripts: 1 for Shift, 2 for Ctrl.
unsigned key_flags_of(const QKeyEvent& event);

}  // namespace rt
