/*
 * Puts push buttons, check boxes and radio buttons on toolkit widgets and carries the operator's
 * input from there to the scripts. Text, font and checked state live in the widget, which the
 * getters and setters address directly. Mouse and key events of a push button pass through
 * overridden handlers that run the script before or after the toolkit's own handling, while clicks
 * arrive by signal. Radio buttons exclude each other by the group boxes drawn round them, worked
 * out afresh from their bounds at each change.
 */
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/keyboard.h"
#include "platform/widgets/desktop_windows.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// The mouse's place in layout units, and its buttons as the desktop reports them with a message.
struct Pointer {
    unsigned flags;
    int x;
    int y;
};

Pointer pointer_of(const QMouseEvent& event) {
    const auto held = event.buttons();
    // Left is 1, right 2, Shift 4 and Control 8, so a left press with Shift gives 5. On a release
    // the toolkit no longer counts the released button as held, so its bit is missing.
    const unsigned flags = (held & Qt::LeftButton ? 1u : 0u) | (held & Qt::RightButton ? 2u : 0u) |
                           (event.modifiers() & Qt::ShiftModifier ? 4u : 0u) |
                           (event.modifiers() & Qt::ControlModifier ? 8u : 0u);
    const QPoint at = event.position().toPoint();
    return {flags, pixels_to_units(at.x(), Axis::x), pixels_to_units(at.y(), Axis::y)};
}

/// The mouse message as the desktop would have sent it, for scripts that hand it on.
MessageParameters message_of(const QMouseEvent& event, unsigned flags) {
    const QPoint at = event.position().toPoint();
    // Packs the place in pixels, not layout units, with x in the low 16 bits and y in the high
    // ones: (10, 20) gives 20 * 65536 + 10 = 1310730. The masks keep a negative x, as when the
    // mouse is dragged off the button, from overwriting y.
    return {static_cast<std::int32_t>(flags), (at.x() & 0xFFFF) | (at.y() & 0xFFFF) << 16};
}

bool is_arrow(int key) {
    // Holds only while the codes of the four arrow keys are consecutive, with left the lowest and
    // down the highest.
    return key >= key::left && key <= key::down;
}

class ButtonWidget : public QPushButton {
public:
    // Without tracking, the toolkit reports moves only while a mouse button is held.
    explicit ButtonWidget() { setMouseTracking(true); }

    // Set by the constructor of `Button` straight after the widget is made. The handlers use it
    // unchecked, so it must be in place before any event arrives.
    Button* button = nullptr;

private:
    void mousePressEvent(QMouseEvent* event) override {
        // Taking the focus may have shown a message about the edit that lost it. The mouse button is then
        // long up again, and this one would stay down.
        if (QGuiApplication::mouseButtons() & event->button()) QPushButton::mousePressEvent(event);
        // The toolkit has handled the press by now, so the script finds the button already down.
        const auto [flags, x, y] = pointer_of(*event);
        const HandlingMessage handling{message_of(*event, flags)};
        if (event->button() == Qt::LeftButton) run_event(*button, [&] { button->lbuttondown(flags, x, y); });
        if (event->button() == Qt::RightButton) run_event(*button, [&] { button->rbuttondown(flags, x, y); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // A script may lead to the end of this widget. The pointer then turns null, and the
        // toolkit's handler must not run on what is gone.
        const QPointer<ButtonWidget> self{this};
        if (event->button() == Qt::LeftButton) {
            const auto [flags, x, y] = pointer_of(*event);
            const HandlingMessage handling{message_of(*event, flags)};
            run_event(*button, [&] { button->lbuttonup(flags, x, y); });
        }
        // The toolkit's handler emits `clicked`, so the script for the release runs before the one
        // for the click.
        if (self) QPushButton::mouseReleaseEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointer<ButtonWidget> self{this};
        // Every move over every button comes here.
        if (button->mousemove.is_scripted()) {
            const auto [flags, x, y] = pointer_of(*event);
            const HandlingMessage handling{message_of(*event, flags)};
            run_event(*button, [&] { button->mousemove(flags, x, y); });
        }
        if (self) QPushButton::mouseMoveEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int key = virtual_key_of(*event);
        const bool scripted = button->keydown.is_scripted();
        const QPointer<ButtonWidget> self{this};
        // The script sees each key first; what the toolkit still does with it is decided below.
        run_event(*button, [&] { button->keydown(key, key_flags_of(*event)); });
        if (!self) return;
        // The script has the whole of these keys, or one press would move the focus or click twice.
        if (scripted && (key == key::enter || is_arrow(key))) return event->accept();
        // The toolkit would move the focus between buttons by itself.
        if (is_arrow(key)) return event->ignore();
        // Reached by the other keys, such as the space bar, and by Enter when no script handles
        // it.
        QPushButton::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        const int key = virtual_key_of(*event);
        const QPointer<ButtonWidget> self{this};
        run_event(*button, [&] { button->keyup(key, key_flags_of(*event)); });
        if (self) QPushButton::keyReleaseEvent(event);
    }
};

/// Its group is decided by the group boxes round it, not by its parent.
class RadioWidget : public QRadioButton {
public:
    // The toolkit would otherwise treat all radio buttons of one parent as a single group, even
    // those in different group boxes.
    RadioWidget() { setAutoExclusive(false); }

private:
    // With the toolkit's exclusion off, a click would toggle. Setting the state instead keeps a
    // click on the chosen button from leaving its group without a choice.
    void nextCheckState() override { setChecked(true); }
};

/// The innermost one.
const GroupBox* group_box_round(const Control& control) {
    // The centre decides, so a button that juts out over the edge of its box still belongs to it.
    const QPoint middle = to_pixels(control.bounds()).center();
    const GroupBox* innermost = nullptr;
    for (const Control* sibling : control.parent().controls()) {
        const auto* box = dynamic_cast<const GroupBox*>(sibling);
        if (!box || !to_pixels(box->bounds()).contains(middle)) continue;
        // A box replaces the one found so far only if it lies within it, which makes the order of
        // the siblings irrelevant for nested boxes.
        if (!innermost || to_pixels(innermost->bounds()).contains(to_pixels(box->bounds()))) innermost = box;
    }
    // Null outside every box. Buttons for which this is null compare equal, so they form a group
    // of their own.
    return innermost;
}

void clear_rest_of_group(const RadioButton& chosen) {
    for (Control* sibling : chosen.parent().controls()) {
        auto* other = dynamic_cast<RadioButton*>(sibling);
        // Clearing a button emits `toggled` with false, which the handler in `RadioButton`
        // ignores, so this does not call itself again.
        if (other && other != &chosen && group_box_round(*other) == group_box_round(chosen))
            other->set_checked(false);
    }
}

}  // namespace

Button::Button(Container& parent, std::string_view name, const Options& options,
               std::function<void()> on_click)
    : Control(parent, name, make_peer<ButtonWidget>(options)),
      is_default_(options.is_default),
      is_cancel_(options.is_cancel) {
    auto& button = widget_of<ButtonWidget>(*this);
    button.button = this;
    button.setText(to_qt(options.text));
    button.setDefault(options.is_default);
    if (on_click) clicked.extend(std::move(on_click));
    QObject::connect(&button, &QPushButton::clicked, [this] { run_event(*this, [this] { clicked(); }); });
}

Text Button::text() const {
    return from_qt(widget_of<QPushButton>(*this).text());
}

void Button::set_text(const Text& text) {
    widget_of<QPushButton>(*this).setText(to_qt(text));
}

// The flag and the widget must change together, as both record which button is the default.
void Button::set_default(bool is_default) {
    is_default_ = is_default;
    widget_of<QPushButton>(*this).setDefault(is_default);
}

void Button::set_cancel(bool is_cancel) {
    // Only the flag records this; the widget is not told.
    is_cancel_ = is_cancel;
}

void Button::set_face_name(const Text& face) {
    auto& button = widget_of<QPushButton>(*this);
    QFont font = theme::font(face_named(face.or_empty().str()), 0, button.font().bold());
    // The new font is built for the face alone, so the pixel size is carried over from the old
    // one, as the boldness was above.
    font.setPixelSize(button.font().pixelSize());
    button.setFont(font);
}

void Button::set_text_size(int size) {
    auto& button = widget_of<QPushButton>(*this);
    button.setFont(theme::font_of_text_size(theme::face_of(button.font()), size, button.font().bold()));
}

void Button::set_weight(int weight) {
    auto& button = widget_of<QPushButton>(*this);
    QFont font = button.font();
    font.setBold(is_bold_weight(weight));
    button.setFont(font);
}

Choice::Choice(Container& parent, std::string_view name, const Options& options, std::unique_ptr<Peer> peer)
    : Control(parent, name, std::move(peer)) {
    auto& button = widget_of<QAbstractButton>(*this);
    button.setText(to_qt(options.text));
    button.setChecked(options.checked);
    // `clicked` follows the operator's click but not `setChecked`, so a state set by the program
    // runs no click script.
    QObject::connect(&button, &QAbstractButton::clicked, [this] { run_event(*this, [this] { clicked(); }); });
}

Text Choice::text() const {
    return from_qt(widget_of<QAbstractButton>(*this).text());
}

bool Choice::is_checked() const {
    return widget_of<QAbstractButton>(*this).isChecked();
}

void Choice::set_checked(bool checked) {
    widget_of<QAbstractButton>(*this).setChecked(checked);
}

CheckBox::CheckBox(Container& parent, std::string_view name, const Options& options)
    : Choice(parent, name, options, make_peer<QCheckBox>(options)) {}

RadioButton::RadioButton(Container& parent, std::string_view name, const Options& options)
    : Choice(parent, name, options, make_peer<RadioWidget>(options)) {
    // `toggled` also fires when the program sets the state, so the group is cleared in that case
    // too. The initial state was set in `Choice`, before this connection, and clears nothing.
    QObject::connect(&widget_of<QAbstractButton>(*this), &QAbstractButton::toggled, [this](bool checked) {
        if (checked) clear_rest_of_group(*this);
    });
}

}  // namespace rt
