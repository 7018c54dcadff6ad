// Window handles and the messages that scripts send; the tooltip windows that answer them are in
// tooltip_window.cpp.

#include "platform/widgets/desktop_windows.h"

#include <QApplication>
#include <map>
#include <memory>

#include "platform/widgets/peer.h"
#include "platform/widgets/tooltip_window.h"

namespace rt {
namespace {

/// Handles are numbers that scripts keep; they start well away from 0 and are never given twice.
WindowHandle next_handle = 0x00010010;

// Controls, tooltip windows and fonts all draw from this one counter, so a number handed out for
// one kind cannot turn up as another. Each step is 4: the first handle is 0x00010010, the second
// 0x00010014.
WindowHandle new_handle() {
    return std::exchange(next_handle, next_handle + 4);
}

// The two maps mirror each other and are changed together. A control that has gone leaves an empty
// Ref in `controls`, while `of_control` keeps its bare address, which serves as a key and is not
// to be followed.
struct Handles {
    std::map<WindowHandle, Ref<Control>> controls;
    std::map<const Control*, WindowHandle> of_control;
};

Handles& handles() {
    static Handles table;
    return table;
}

// Gives nullptr both for a number that is no control's and for a control that has gone since, so
// callers need a single check.
Control* control_of(WindowHandle handle) {
    const auto found = handles().controls.find(handle);
    return found == handles().controls.end() ? nullptr : found->second.get();
}

std::map<std::int32_t, QFont>& fonts() {
    static std::map<std::int32_t, QFont> table;
    return table;
}

MessageParameters current_message;

constexpr std::string_view tooltip_class = "tooltips_class32";

struct Tooltips {
    std::map<WindowHandle, std::unique_ptr<TooltipWindow>> windows;
    std::map<WindowHandle, std::vector<SentMessage>> sent;
};

Tooltips& tooltips() {
    // Left at exit: the tips are widgets, which must not outlive the application object.
    static auto* all = new Tooltips;
    return *all;
}

TooltipWindow* tooltip_window(WindowHandle handle) {
    const auto found = tooltips().windows.find(handle);
    return found == tooltips().windows.end() ? nullptr : found->second.get();
}

/// Enough for a look at what a few operations sent; a relayed move per mouse move must not pile up.
constexpr std::size_t kept_messages = 64;

// The window is looked up first because indexing `sent` would otherwise start a log for a handle
// that names no tooltip. When a 65th message arrives, the first one is dropped.
void log_message(WindowHandle window, SentMessage message) {
    if (!tooltip_window(window)) return;
    auto& sent = tooltips().sent[window];
    if (sent.size() == kept_messages) sent.erase(sent.begin());
    sent.push_back(message);
}

}  // namespace

// Returns the number already given to this control, or registers it under a new one. An invalid
// control gets 0 and no entry. An address found in the table proves nothing by itself, so the Ref
// behind the handle must still lead to this very control.
WindowHandle handle_of(const Control& control) {
    if (!control.is_valid()) return 0;
    Handles& table = handles();
    if (const auto found = table.of_control.find(&control); found != table.of_control.end()) {
        if (control_of(found->second) == &control) return found->second;
        // Another control that once lay at the same place in memory.
        table.controls.erase(found->second);
        table.of_control.erase(found);
    }
    // Now and then the handles of controls that have gone are let go.
    if (table.controls.size() % 256 == 255) {
        // Runs when a control is to be added to 255, 511, 767 and so on entries. The inner search
        // goes by handle, since an empty Ref no longer tells the address under which the control
        // was filed.
        std::erase_if(table.controls, [&](const auto& entry) {
            if (entry.second) return false;
            std::erase_if(table.of_control, [&](const auto& known) { return known.second == entry.first; });
            return true;
        });
    }
    const WindowHandle handle = new_handle();
    table.controls.emplace(handle, Ref<Control>{const_cast<Control&>(control)});
    table.of_control.emplace(&control, handle);
    return handle;
}

std::int32_t application_handle() {
    return 0x00400000;
}

MessageParameters handled_message() {
    return current_message;
}

// Objects of this class may nest: each keeps the parameters that it replaced and puts them back at
// its end, so an inner message leaves the outer one's parameters as they were. They must end in
// the reverse order of their making.
HandlingMessage::HandlingMessage(MessageParameters parameters)
    : earlier_(std::exchange(current_message, parameters)) {}

HandlingMessage::~HandlingMessage() {
    current_message = earlier_;
}

void init_common_controls() {}

// Answers 0 for a class other than the tooltip's, and also before the application object exists,
// as a widget cannot be made without one. The unnamed parameters have no effect.
WindowHandle create_window_ex(std::uint32_t, std::string_view class_name, std::int32_t, std::uint32_t,
                              std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                              std::uint32_t, std::uint32_t, std::uint32_t) {
    if (!qApp || !same_name(class_name, tooltip_class)) return 0;
    const WindowHandle handle = new_handle();
    tooltips().windows.emplace(handle, std::make_unique<TooltipWindow>());
    return handle;
}

// The log goes with the window. False means that the handle named no tooltip window.
bool destroy_window(WindowHandle window) {
    tooltips().sent.erase(window);
    return tooltips().windows.erase(window) > 0;
}

std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam,
                          std::int32_t lparam) {
    // Asked of controls, not of tooltips, so it is answered before the tooltip lookup that would
    // return 0. The font is stored as a copy under its own handle, which `wm_setfont` can pass on
    // to a tooltip later.
    if (message == window_message::wm_getfont) {
        Control* control = control_of(window);
        if (!control) return 0;
        const WindowHandle font = new_handle();
        fonts().emplace(font, widget_of(*control).font());
        return font;
    }
    TooltipWindow* tooltip = tooltip_window(window);
    if (!tooltip) return 0;
    log_message(window, {message, wparam, lparam});
    if (message == window_message::wm_setfont) {
        const auto font = fonts().find(wparam);
        // A handle that no `wm_getfont` gave out reaches the tooltip as nullptr.
        tooltip->set_font(font == fonts().end() ? nullptr : &font->second);
    }
    if (message == window_message::ttm_trackposition) tooltip->track_position(lparam);
    return 0;
}

// The record is logged before the tooltip acts on it, so the log shows what the script sent. Apart
// from `ttm_addtool`, whose answer comes from the tooltip, the result is 0. The control passed
// along is nullptr when `hwnd` names none.
std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam, ToolInfo& record) {
    TooltipWindow* tooltip = tooltip_window(window);
    if (!tooltip) return 0;
    log_message(window, {.message = message, .wparam = wparam, .tool = record});
    switch (message) {
        case window_message::ttm_addtool: return tooltip->add_tool(record, control_of(record.hwnd));
        case window_message::ttm_newtoolrect: tooltip->new_rect(record); break;
        case window_message::ttm_updatetiptext: tooltip->update_text(record); break;
        case window_message::ttm_trackactivate: tooltip->track(wparam != 0, record); break;
        default: break;
    }
    return 0;
}

std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam,
                          MessageRecord& record) {
    TooltipWindow* tooltip = tooltip_window(window);
    if (!tooltip) return 0;
    log_message(window, {.message = message, .wparam = wparam, .relayed = record});
    if (message == window_message::ttm_relayevent) tooltip->relay(record, control_of(record.hwnd));
    return 0;
}

// The map is sorted by handle and handles only grow, which makes this the order of creation.
std::vector<WindowHandle> tooltip_windows() {
    std::vector<WindowHandle> handles;
    for (const auto& [handle, window] : tooltips().windows) handles.push_back(handle);
    return handles;
}

// Returns a copy, which later messages do not change. It is empty for a window that was sent
// nothing and for one that has been destroyed.
std::vector<SentMessage> messages_sent_to(WindowHandle tooltip) {
    const auto found = tooltips().sent.find(tooltip);
    return found == tooltips().sent.end() ? std::vector<SentMessage>{} : found->second;
}

std::vector<TipTool> tools_of(WindowHandle tooltip) {
    const TooltipWindow* window = tooltip_window(tooltip);
    return window ? window->tools() : std::vector<TipTool>{};
}

std::optional<Text> shown_tip(WindowHandle tooltip) {
    const TooltipWindow* window = tooltip_window(tooltip);
    return window ? window->shown() : std::nullopt;
}

}  // namespace rt
