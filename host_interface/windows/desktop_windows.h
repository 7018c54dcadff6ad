#pragma once

#include <cstdint>
#include <string_view>

// The desktop's window functions that scripts declare as external ones: window handles, messages, and the
// tooltip window of the common controls. Handles and record fields are the desktop's 32-bit numbers; a text
// address in a record is one of the local heap's (`local_heap.h`).

namespace rt {

class Control;

using WindowHandle = std::int32_t;

/// The control's window handle: the same number for as long as the control lasts, and 0 once it has closed.
WindowHandle handle_of(const Control& control);
/// The application's instance handle.
std::int32_t application_handle();

/// The word and long parameters of the mouse message that the run time is handling while it raises a
/// button's mouse event: the buttons held, and x | y << 16 in pixels of the button. Both 0 outside one.
struct MessageParameters {
    std::int32_t word = 0;
    std::int32_t long_ = 0;
};
MessageParameters handled_message();

namespace window_message {
inline constexpr std::uint32_t wm_setfont = 0x30;
inline constexpr std::uint32_t wm_getfont = 0x31;
inline constexpr std::uint32_t wm_mousemove = 0x200;
inline constexpr std::uint32_t wm_lbuttondown = 0x201;
inline constexpr std::uint32_t ttm_addtool = 0x404;
inline constexpr std::uint32_t ttm_newtoolrect = 0x406;
inline constexpr std::uint32_t ttm_relayevent = 0x407;
inline constexpr std::uint32_t ttm_updatetiptext = 0x40C;
inline constexpr std::uint32_t ttm_trackactivate = 0x411;
inline constexpr std::uint32_t ttm_trackposition = 0x412;
}  // namespace window_message

/// Tool flags that the tooltip window acts on: the window watches the control's mouse itself, or shows the
/// tip only while tracking is on, at the tracking position.
namespace tool_flag {
inline constexpr std::uint32_t subclass = 0x10;
inline constexpr std::uint32_t track = 0x20;
}  // namespace tool_flag

struct RectRecord {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

/// A tool of a tooltip window, in the first version of the record: a tool is known by its control's handle
/// and its id. The rectangle is in pixels of the control.
struct ToolInfo {
    std::int32_t cbsize = 0;
    std::uint32_t uflags = 0;
    WindowHandle hwnd = 0;
    std::int32_t uid = 0;
    RectRecord rect;
    std::int32_t hinstance = 0;
    std::int32_t lpsztext = 0;
};
static_assert(sizeof(ToolInfo) == 40);

/// A message as the desktop queues it.
struct MessageRecord {
    WindowHandle hwnd = 0;
    std::uint32_t message = 0;
    std::int32_t wparam = 0;
    std::int32_t lparam = 0;
    std::uint32_t time = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
static_assert(sizeof(MessageRecord) == 28);

/// Readies the common controls' window classes; harmless when repeated.
void init_common_controls();
/// Only the tooltip class "tooltips_class32" can be created this way; another class gives 0. A tooltip
/// window shows its tips above every window, needs no parent, and ignores the place and size asked for.
WindowHandle create_window_ex(std::uint32_t ex_style, std::string_view class_name, std::int32_t window_name,
                              std::uint32_t style, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                              std::uint32_t height, std::uint32_t parent, std::uint32_t menu,
                              std::uint32_t instance, std::uint32_t parameter);
/// False when the handle names no window that `create_window_ex` made and that is still there.
bool destroy_window(WindowHandle window);

/// Sends a message and gives the window's answer; a handle that names no window answers 0. A control answers
/// `wm_getfont` with a font handle that `wm_setfont` takes. A tooltip window answers `ttm_addtool` with 1, or
/// with 0 when it refuses the tool: its control has closed, or its text address, unless 0 for no text, names
/// no block. It takes its own copy of a tool's text, so the block may be freed when the message returns; an
/// update whose address names no block changes nothing.
std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam,
                          std::int32_t lparam);
/// The same with a record that travels by reference in lParam.
std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam, ToolInfo& record);
std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam,
                          MessageRecord& record);

}  // namespace rt
