/*
 * Keeps a list of tools, each a rectangle on a control with a text, and shows the text of one at a
 * time in a single label. Pointer positions arrive through `relay` or `eventFilter`, and both lead
 * to `hover`, which picks the tool and shows or hides the tip. Tracked tips bypass `hover`:
 * `track` and `track_position` place them directly. The shown and the tracked tool are remembered
 * by key, not by pointer, because adding a tool can move or replace the entries.
 */
#include "platform/widgets/tooltip_window.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <algorithm>

#include "host_interface/values/encoding.h"
#include "host_interface/windows/local_heap.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

// Coordinates are signed, as a pointer or a monitor can lie left of or above the origin:
// 0x0010FFF6 holds x = -10 and y = 16.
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

}  // namespace

TooltipWindow::TooltipWindow() {
    tip_.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    tip_.setMargin(3);
    tip_.setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #767676; }");
}

std::int32_t TooltipWindow::add_tool(const ToolInfo& record, Control* control) {
    const auto text = text_at(record.lpsztext);
    if (!control || !text) return 0;
    // A tool added again replaces its earlier entry. This comes after the checks, so a failed add
    // leaves the old entry in place.
    std::erase_if(tools_, [&](const Tool& tool) { return same(tool, record); });
    QWidget& widget = widget_of(*control);
    tools_.push_back({record.hwnd, record.uid, record.uflags, record.rect, *text, &widget});
    // The window watches the control, and the parts that it is made of: for the pointer's leaving, and
    // for all its moves when the tool asks for that, as the desktop's subclassing does.
    widget.installEventFilter(this);
    // Events go to the innermost widget, so the parts need the filter too. Installing it again on
    // a widget doesn't make it run twice.
    for (QWidget* part : widget.findChildren<QWidget*>()) part->installEventFilter(this);
    return 1;
}

void TooltipWindow::new_rect(const ToolInfo& record) {
    if (Tool* tool = find(record)) tool->rect = record.rect;
}

void TooltipWindow::update_text(const ToolInfo& record) {
    Tool* tool = find(record);
    const auto text = text_at(record.lpsztext);
    if (!tool || !text) return;
    tool->text = *text;
    // Redraws a visible tip where it stands; if the new text is empty, `show` hides it instead.
    if (shown_ == tool_key(*tool)) show(*tool, tip_.pos());
}

void TooltipWindow::relay(const MessageRecord& record, Control* control) {
    if (!control) return hide();
    // Hides a tracked tip as well, but `tracking_` stays set, so the next `track_position` brings
    // it back.
    if (record.message != window_message::wm_mousemove) return hide();
    hover(widget_of(*control), QPoint{low_word(record.lparam), high_word(record.lparam)});
}

void TooltipWindow::track(bool on, const ToolInfo& record) {
    Tool* tool = find(record);
    if (!tool) return;
    if (on) {
        // The position may have been set before tracking began, as `track_position` stores it even
        // when no tool is tracked.
        tracking_ = tool_key(*tool);
        show(*tool, track_position_);
    } else if (tracking_ == tool_key(*tool)) {
        tracking_.reset();
        hide();
    }
}

void TooltipWindow::track_position(std::int32_t lparam) {
    track_position_ = {low_word(lparam), high_word(lparam)};
    if (!tracking_) return;
    if (Tool* tool = find(*tracking_)) show(*tool, track_position_);
}

void TooltipWindow::set_font(const QFont* font) {
    tip_.setFont(font ? *font : QApplication::font("QTipLabel"));
}

std::vector<TipTool> TooltipWindow::tools() const {
    std::vector<TipTool> all;
    for (const Tool& tool : tools_)
        all.push_back({tool.control, tool.id, tool.flags, tool.rect, from_qt(tool.text)});
    return all;
}

std::optional<Text> TooltipWindow::shown() const {
    if (!shown_ || tip_.isHidden()) return std::nullopt;
    return from_qt(tip_.text());
}

TooltipWindow::Tool* TooltipWindow::find(const Key& key) {
    // The pointer is into the vector and holds only until `add_tool` next changes it.
    const auto found = std::ranges::find(tools_, key, &tool_key);
    return found == tools_.end() ? nullptr : &*found;
}

void TooltipWindow::hover(QWidget& widget, QPoint at) {
    // The right and bottom edges are outside: a rectangle from 0 to 20 covers 0 to 19. Where tools
    // overlap, the one added first wins. Tracked tools are left out because they show only on
    // request.
    const auto over = std::ranges::find_if(tools_, [&](const Tool& tool) {
        return tool.widget == &widget && !(tool.flags & tool_flag::track) && tool.rect.left <= at.x() &&
               at.x() < tool.rect.right && tool.rect.top <= at.y() && at.y() < tool.rect.bottom;
    });
    if (over == tools_.end()) return hide_untracked();
    // While the pointer stays within one tool its tip keeps its place rather than following; the
    // offset puts a new one below the pointer.
    if (shown_ != tool_key(*over)) show(*over, widget.mapToGlobal(at) + QPoint{2, 20});
}

void TooltipWindow::show(const Tool& tool, QPoint at) {
    // Goes through `hide` so that `shown_` doesn't name a tool whose tip isn't visible.
    if (tool.text.isEmpty()) return hide();
    shown_ = tool_key(tool);
    tip_.setText(tool.text);
    tip_.adjustSize();
    tip_.move(at);
    tip_.show();
}

void TooltipWindow::hide() {
    shown_.reset();
    tip_.hide();
}

void TooltipWindow::hide_untracked() {
    // With nothing tracked `tracking_` is empty and differs from any shown key, so the tip goes.
    if (shown_ && tracking_ != shown_) hide();
}

QWidget* TooltipWindow::control_widget(QObject* watched, std::uint32_t flags) const {
    // Climbs from the part under the pointer to the nearest widget that has a matching tool. Flags
    // of 0 match any tool.
    for (auto* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
        for (const Tool& tool : tools_) {
            if (tool.widget == widget && (tool.flags & flags) == flags) return widget;
        }
    }
    return nullptr;
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::ToolTip && type != QEvent::MouseMove && type != QEvent::Leave &&
        type != QEvent::MouseButtonPress)
        return false;
    if (type == QEvent::Leave || type == QEvent::MouseButtonPress) {
        // Leaving or pressing ends the tip even for tools that rely on relayed moves, hence no
        // flags. The event still reaches the control.
        if (control_widget(watched, 0)) hide_untracked();
        return false;
    }
    QWidget* widget = control_widget(watched, tool_flag::subclass);
    if (!widget) return false;
    // The cast holds because `control_widget` returns null for anything but a widget. It also
    // found `widget` by climbing from this part, as `mapTo` needs an ancestor or the part itself.
    auto& part = static_cast<QWidget&>(*watched);
    const QPoint at = type == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                              : static_cast<QMouseEvent*>(event)->position().toPoint();
    // Qt sends its `ToolTip` event once the pointer rests, and that opens the first tip. After
    // that, moves switch it between tools or hide it.
    if (type == QEvent::MouseMove && !shown_) return false;  // the tip waits for the pointer to rest
    hover(*widget, part.mapTo(widget, at));
    // The tip is the window's, so the control's own does not come as well.
    return type == QEvent::ToolTip && shown_;
}

}  // namespace rt
