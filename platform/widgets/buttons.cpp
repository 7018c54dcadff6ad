#include <QCheckBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "host_interface/windows/controls.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

class ButtonWidget : public QPushButton {
    void mousePressEvent(QMouseEvent* event) override {
        // Taking the focus may have shown a message about the edit that lost it. The mouse button is then
        // long up again, and this one would stay down.
        if (QGuiApplication::mouseButtons() & event->button()) QPushButton::mousePressEvent(event);
    }
};

/// Its group is decided by the group boxes round it, not by its parent.
class RadioWidget : public QRadioButton {
public:
    RadioWidget() { setAutoExclusive(false); }

private:
    void nextCheckState() override { setChecked(true); }
};

/// The innermost one.
const GroupBox* group_box_round(const Control& control) {
    const QPoint middle = to_pixels(control.bounds()).center();
    const GroupBox* innermost = nullptr;
    for (const Control* sibling : control.parent().controls()) {
        const auto* box = dynamic_cast<const GroupBox*>(sibling);
        if (!box || !to_pixels(box->bounds()).contains(middle)) continue;
        if (!innermost || to_pixels(innermost->bounds()).contains(to_pixels(box->bounds()))) innermost = box;
    }
    return innermost;
}

void clear_rest_of_group(const RadioButton& chosen) {
    for (Control* sibling : chosen.parent().controls()) {
        auto* other = dynamic_cast<RadioButton*>(sibling);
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
    auto& button = widget_of<QPushButton>(*this);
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

Choice::Choice(Container& parent, std::string_view name, const Options& options, std::unique_ptr<Peer> peer)
    : Control(parent, name, std::move(peer)) {
    auto& button = widget_of<QAbstractButton>(*this);
    button.setText(to_qt(options.text));
    button.setChecked(options.checked);
    QObject::connect(&button, &QAbstractButton::clicked, [this] { run_event(*this, [this] { clicked(); }); });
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
    QObject::connect(&widget_of<QAbstractButton>(*this), &QAbstractButton::toggled, [this](bool checked) {
        if (checked) clear_rest_of_group(*this);
    });
}

}  // namespace rt
