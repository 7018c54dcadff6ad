#pragma once

// Keys as scripts know them: by the desktop's virtual-key codes.

namespace rt {

namespace key {
inline constexpr int left_button = 1;
inline constexpr int right_button = 2;
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int shift = 16;
inline constexpr int control = 17;
inline constexpr int escape = 27;
inline constexpr int space = 32;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int key_up_flag = 2;
}  // namespace key

/// Puts one key stroke into the input queue, as if the operator had made it: `flags` 0 presses the key, 2
/// releases it. The stroke reaches the control with the focus once the running script has returned; Tab and
/// Shift+Tab move the focus as the keys themselves do. `scan` and `extra` are not used.
void keybd_event(int virtual_key, int scan, unsigned flags, unsigned extra);

/// Whether the key or mouse button is down at this moment.
bool is_key_down(int virtual_key);

}  // namespace rt
