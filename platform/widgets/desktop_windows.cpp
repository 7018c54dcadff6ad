// Window handles, the messages that scripts send, and the tooltip window of the common controls.

#include "platform/widgets/desktop_windows.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <map>
#include <memory>

#include "host_interface/values/encoding.h"
#include "host_interface/windows/local_heap.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

/// Handles are numbers that scripts keep; they start well away from 0 and are never given twice.
WindowHandle next_handle = 0x00010010;

WindowHandle new_handle() {
    return std::exchange(next_handle, next_handle + 4);
}

struct Handles {
    std::map<WindowHandle, Ref<Control>> controls;
    std::map<const Control*, WindowHandle> of_control;
};

Handles& handles() {
    static Handles table;
    return table;
}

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

std::int16_t low_word(std::int32_t value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}

std::int16_t high_word(std::int32_t value) {
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF);
}

/// A tool's text from its record; nothing when the address names no block. 0 is no text.
std::optional<QString> text_at(std::int32_t address) {
    if (address == 0) return QString{};
    const auto bytes = local_text(address);
    if (!bytes) return std::nullopt;
    return QString::fromStdString(encoding::from_gbk(*bytes));
}

class TooltipWindow : public QObject {
public:
    struct Tool {
        WindowHandle control;
        std::int32_t id;
        std::uint32_t flags;
        RectRecord rect;
        QString text;
        QPointer<QWidget> widget;
    };

    TooltipWindow() {
        tip_.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        tip_.setMargin(3);
        tip_.setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #767676; }");
    }

    std::int32_t add_tool(const ToolInfo& record) {
        Control* control = control_of(record.hwnd);
        const auto text = text_at(record.lpsztext);
        if (!control || !text) return 0;
        std::erase_if(tools_, [&](const Tool& tool) { return same(tool, record); });
        QWidget& widget = widget_of(*control);
        tools_.push_back({record.hwnd, record.uid, record.uflags, record.rect, *text, &widget});
        // The window watches the control, and the parts that it is made of: for the pointer's leaving, and
        // for all its moves when the tool asks for that, as the desktop's subclassing does.
        widget.installEventFilter(this);
        for (QWidget* part : widget.findChildren<QWidget*>()) part->installEventFilter(this);
        return 1;
    }

    void new_rect(const ToolInfo& record) {
        if (Tool* tool = find(record)) tool->rect = record.rect;
    }

    void update_text(const ToolInfo& record) {
        Tool* tool = find(record);
        const auto text = text_at(record.lpsztext);
        if (!tool || !text) return;
        tool->text = *text;
        if (shown_ == tool_key(*tool)) show(*tool, tip_.pos());
    }

    void relay(const MessageRecord& record) {
        Control* control = control_of(record.hwnd);
        if (!control) return hide();
        if (record.message != window_message::wm_mousemove) return hide();
        hover(widget_of(*control), QPoint{low_word(record.lparam), high_word(record.lparam)});
    }

    void track(bool on, const ToolInfo& record) {
        Tool* tool = find(record);
        if (!tool) return;
        if (on) {
            tracking_ = tool_key(*tool);
            show(*tool, track_position_);
        } else if (tracking_ == tool_key(*tool)) {
            tracking_.reset();
            hide();
        }
    }

    void track_position(std::int32_t lparam) {
        track_position_ = {low_word(lparam), high_word(lparam)};
        if (!tracking_) return;
        if (Tool* tool = find(*tracking_)) show(*tool, track_position_);
    }

    void set_font(std::int32_t handle) {
        const auto found = fonts().find(handle);
        tip_.setFont(found == fonts().end() ? QApplication::font("QTipLabel") : found->second);
    }

    std::vector<TipTool> tools() const {
        std::vector<TipTool> all;
        for (const Tool& tool : tools_)
            all.push_back({tool.control, tool.id, tool.flags, tool.rect, from_qt(tool.text)});
        return all;
    }

    std::optional<Text> shown() const {
        if (!shown_ || tip_.isHidden()) return std::nullopt;
        return from_qt(tip_.text());
    }

private:
    using Key = std::pair<WindowHandle, std::int32_t>;

    static Key tool_key(const Tool& tool) { return {tool.control, tool.id}; }
    static bool same(const Tool& tool, const ToolInfo& record) {
        return tool.control == record.hwnd && tool.id == record.uid;
    }

    Tool* find(const Key& key) {
        const auto found = std::ranges::find(tools_, key, &tool_key);
        return found == tools_.end() ? nullptr : &*found;
    }
    Tool* find(const ToolInfo& record) { return find(Key{record.hwnd, record.uid}); }

    /// The pointer at `at`, in pixels of the control's widget.
    void hover(QWidget& widget, QPoint at) {
        const auto over = std::ranges::find_if(tools_, [&](const Tool& tool) {
            return tool.widget == &widget && !(tool.flags & tool_flag::track) && tool.rect.left <= at.x() &&
                   at.x() < tool.rect.right && tool.rect.top <= at.y() && at.y() < tool.rect.bottom;
        });
        if (over == tools_.end()) return hide_untracked();
        if (shown_ != tool_key(*over)) show(*over, widget.mapToGlobal(at) + QPoint{2, 20});
    }

    void show(const Tool& tool, QPoint at) {
        if (tool.text.isEmpty()) return hide();
        shown_ = tool_key(tool);
        tip_.setText(tool.text);
        tip_.adjustSize();
        tip_.move(at);
        tip_.show();
    }

    void hide() {
        shown_.reset();
        tip_.hide();
    }

    /// The pointer is over no tool: a tip goes unless it is tracking.
    void hide_untracked() {
        if (shown_ && tracking_ != shown_) hide();
    }

    /// The control's widget that `watched` is or is part of, if one of its tools has these flags.
    QWidget* control_widget(QObject* watched, std::uint32_t flags) const {
        for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            for (const Tool& tool : tools_) {
                if (tool.widget == widget && (tool.flags & flags) == flags) return widget;
            }
        }
        return nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::ToolTip && type != QEvent::MouseMove && type != QEvent::Leave &&
            type != QEvent::MouseButtonPress)
            return false;
        if (type == QEvent::Leave || type == QEvent::MouseButtonPress) {
            if (control_widget(watched, 0)) hide_untracked();
            return false;
        }
        QWidget* widget = control_widget(watched, tool_flag::subclass);
        if (!widget) return false;
        auto& part = static_cast<QWidget&>(*watched);
        const QPoint at = type == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                                  : static_cast<QMouseEvent*>(event)->position().toPoint();
        if (type == QEvent::MouseMove && !shown_) return false;  // the tip waits for the pointer to rest
        hover(*widget, part.mapTo(widget, at));
        // The tip is the window's, so the control's own does not come as well.
        return type == QEvent::ToolTip && shown_;
    }

    std::vector<Tool> tools_;
    QLabel tip_;
    std::optional<Key> shown_;
    std::optional<Key> tracking_;
    QPoint track_position_;
};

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

void log_message(WindowHandle window, SentMessage message) {
    if (!tooltip_window(window)) return;
    auto& sent = tooltips().sent[window];
    if (sent.size() == kept_messages) sent.erase(sent.begin());
    sent.push_back(message);
}

}  // namespace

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

HandlingMessage::HandlingMessage(MessageParameters parameters)
    : earlier_(std::exchange(current_message, parameters)) {}

HandlingMessage::~HandlingMessage() {
    current_message = earlier_;
}

void init_common_controls() {}

WindowHandle create_window_ex(std::uint32_t, std::string_view class_name, std::int32_t, std::uint32_t,
                              std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                              std::uint32_t, std::uint32_t, std::uint32_t) {
    if (!qApp || !same_name(class_name, tooltip_class)) return 0;
    const WindowHandle handle = new_handle();
    tooltips().windows.emplace(handle, std::make_unique<TooltipWindow>());
    return handle;
}

bool destroy_window(WindowHandle window) {
    tooltips().sent.erase(window);
    return tooltips().windows.erase(window) > 0;
}

std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam,
                          std::int32_t lparam) {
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
    if (message == window_message::wm_setfont) tooltip->set_font(wparam);
    if (message == window_message::ttm_trackposition) tooltip->track_position(lparam);
    return 0;
}

std::int32_t send_message(WindowHandle window, std::uint32_t message, std::int32_t wparam, ToolInfo& record) {
    TooltipWindow* tooltip = tooltip_window(window);
    if (!tooltip) return 0;
    log_message(window, {.message = message, .wparam = wparam, .tool = record});
    switch (message) {
        case window_message::ttm_addtool: return tooltip->add_tool(record);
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
    if (message == window_message::ttm_relayevent) tooltip->relay(record);
    return 0;
}

std::vector<WindowHandle> tooltip_windows() {
    std::vector<WindowHandle> handles;
    for (const auto& [handle, window] : tooltips().windows) handles.push_back(handle);
    return handles;
}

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
