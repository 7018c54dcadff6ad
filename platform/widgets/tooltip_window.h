#pragma once

#include <QLabel>
#include <QPointer>
#include <optional>
#include <utility>
#include <vector>

#include "platform/widgets/desktop_windows.h"

namespace rt {

class Control;

/// The tooltip window of the common controls: it copies the texts of its tools and shows a tip where the
/// pointer rests over one, from the moves that a script relays or, for a tool that asks for it, by watching
/// the control itself. The handles in its messages are resolved by whoever sends them.
class TooltipWindow : public QObject {
public:
    TooltipWindow();

    /// 1, or 0 when the control is gone or the text's address names no block.
    std::int32_t add_tool(const ToolInfo& record, Control* control);
    void new_rect(const ToolInfo& record);
    void update_text(const ToolInfo& record);
    /// A message that the control got; only a mouse move over one of its tools shows a tip.
    void relay(const MessageRecord& record, Control* control);
    void track(bool on, const ToolInfo& record);
    void track_position(std::int32_t lparam);
    /// The toolkit's tip font when there is none.
    void set_font(const QFont* font);

    std::vector<TipTool> tools() const;
    std::optional<Text> shown() const;

private:
    struct Tool {
        WindowHandle control;
        std::int32_t id;
        std::uint32_t flags;
        RectRecord rect;
        QString text;
        QPointer<QWidget> widget;
    };
    using Key = std::pair<WindowHandle, std::int32_t>;

    static Key tool_key(const Tool& tool) { return {tool.control, tool.id}; }
    static bool same(const Tool& tool, const ToolInfo& record) {
        return tool.control == record.hwnd && tool.id == record.uid;
    }

    Tool* find(const Key& key);
    Tool* find(const ToolInfo& record) { return find(Key{record.hwnd, record.uid}); }

    /// The pointer at `at`, in pixels of the control's widget.
    void hover(QWidget& widget, QPoint at);
    void show(const Tool& tool, QPoint at);
    void hide();
    /// The pointer is over no tool: a tip goes unless it is tracking.
    void hide_untracked();
    /// The control's widget that `watched` is or is part of, if one of its tools has these flags.
    QWidget* control_widget(QObject* watched, std::uint32_t flags) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<Tool> tools_;
    QLabel tip_;
    std::optional<Key> shown_;
    std::optional<Key> tracking_;
    QPoint track_position_;
};

}  // namespace rt
