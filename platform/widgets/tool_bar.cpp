/*
 * Keeps a script's tool bar as the actions of a `QToolBar` and finds its buttons by position.
 * Positions count from 1 in the order of adding, and separators take one too, so the bar's own
 * action list is the only record of them. Clicks run the script's handler through `run_event`,
 * after which the button's highlight is checked against the real pointer.
 */
#include "host_interface/windows/tool_bar.h"

#include <QAction>
#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "platform/widgets/peer.h"
#include "platform/widgets/pictures.h"

namespace rt {
namespace {

constexpr int tall_bar = 190;

QAction* action_at(const ToolBar& bar, int position) {
    // `value` gives null outside the list, so position 0 and those past the end need no check
    // here, but callers must test the result.
    return widget_of(bar).actions().value(position - 1);
}

/// When a click ends, Qt takes the pointer to be where the click began, however long a dialog was open in
/// between. So this looks again once that event is over.
void unlight_when_left(QWidget& button) {
    // A zero timer fires once control is back in the event loop. With the button as its context,
    // the timer's call is dropped if the button is destroyed first, which keeps the captured
    // reference valid.
    QTimer::singleShot(0, &button, [&button] {
        if (button.rect().contains(button.mapFromGlobal(QCursor::pos()))) return;
        button.setAttribute(Qt::WA_UnderMouse, false);
        button.update();
    });
}

}  // namespace

ToolBar::ToolBar(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<QToolBar>(options)) {
    auto& bar = widget_of<QToolBar>(*this);
    const bool tall = options.at.height >= tall_bar;
    bar.setToolButtonStyle(tall ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    bar.setIconSize(tall ? QSize{18, 18} : QSize{16, 16});
    bar.setContentsMargins(4, 3, 4, 0);
}

void ToolBar::add_button(std::string_view picture, const Text& caption, const Text& tip,
                         std::function<void()> on_click) {
    auto& bar = widget_of<QToolBar>(*this);
    QAction* action = bar.addAction(picture_icon(picture), to_qt(caption));
    action->setToolTip(to_qt(tip));
    // The handler may close the window and destroy the button with it; the guarded pointer then
    // turns null and the highlight is left alone.
    const QPointer<QWidget> button = bar.widgetForAction(action);
    button->setMinimumWidth(48);
    if (!on_click) return;
    QObject::connect(action, &QAction::triggered, [this, button, on_click = std::move(on_click)] {
        run_event(*this, on_click);
        if (button) unlight_when_left(*button);
    });
}

void ToolBar::add_separator() {
    widget_of<QToolBar>(*this).addSeparator();
}

int ToolBar::position_of(const Text& caption) const {
    // Ends at the null action past the last. Separators don't match but are counted: after a
    // button and a separator, the next button is at 3. Of equal captions the first is found.
    for (int position = 1; const QAction* action = action_at(*this, position); ++position) {
        if (!action->isSeparator() && action->text() == to_qt(caption)) return position;
    }
    return 0;
}

Text ToolBar::tip(int position) const {
    const QAction* action = action_at(*this, position);
    return action && !action->isSeparator() ? from_qt(action->toolTip()) : Text{};
}

Rect ToolBar::button_bounds(int position) const {
    const QAction* action = action_at(*this, position);
    // `widgetForAction` takes a non-const action, hence the cast; the action is not changed. The
    // bounds are relative to the bar, and empty for a position that doesn't exist.
    const QWidget* button =
        action ? widget_of<QToolBar>(*this).widgetForAction(const_cast<QAction*>(action)) : nullptr;
    if (!button) return {};
    const QRect place = button->geometry();
    return {pixels_to_units(place.x(), Axis::x), pixels_to_units(place.y(), Axis::y),
            pixels_to_units(place.width(), Axis::x), pixels_to_units(place.height(), Axis::y)};
}

void ToolBar::set_button_enabled(int position, bool enabled) {
    if (QAction* action = action_at(*this, position)) action->setEnabled(enabled);
}

}  // namespace rt
