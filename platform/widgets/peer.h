#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "host_interface/windows/control.h"

namespace rt {

/// What the options of all controls have in common.
struct Placement {
    Rect at;
    /// 0 keeps the Tab key away.
    int tab_order = 0;
    Stretch stretch = Stretch::none;
    bool visible = true;
    bool enabled = true;
};

/// The toolkit's side of a window or control: its widget and its place. A control makes one for its base
/// class, and connects the widget to itself in its constructor's body:
///
///     Button::Button(...) : Control(parent, name, make_peer<QPushButton>(options)) {
///         QObject::connect(&widget_of<QPushButton>(*this), &QPushButton::clicked,
///                          [this] { run_event(*this, [this] { clicked(); }); });
///     }
///
/// A closed window is destroyed only when no Qt event is being delivered, so a widget may go on using itself
/// and its control after a script, whatever that script did.
class Peer {
public:
    /// Owns the widget.
    Peer(QWidget* widget, const Placement& placement);
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    virtual ~Peer();

    QWidget& widget() const { return *widget_; }
    /// Where the controls of a container stand.
    virtual QWidget& surface() const { return *widget_; }
    /// The surface's size, and how far that exceeds the one for which its controls were placed.
    virtual Size inner_size() const;
    virtual Size growth() const;

    /// Puts the widget on its container's surface.
    void attach(Peer& container);
    /// Sets the widget's geometry from its place and the present size of its container; then its controls'.
    void arrange();

    /// The place as it has stretched.
    virtual Rect bounds() const;
    virtual void set_bounds(Rect bounds);
    virtual void set_visible(bool visible);
    virtual void bring_to_top();
    const Placement& placement() const { return placement_; }
    void set_tab_order(int order) { placement_.tab_order = order; }

protected:
    void arrange_controls();
    /// The least size of the surface that keeps its controls in sight, given the one they were placed for.
    Size least_size(Size designed) const;
    /// A control on the surface was moved, shown or hidden.
    virtual void controls_changed() {}
    Peer* container() const { return container_; }

    Placement placement_;

private:
    QPointer<QWidget> widget_;
    Peer* container_ = nullptr;
    std::vector<Peer*> controls_;
};

/// Takes from a control's options whichever of `at`, `tab_order`, `stretch`, `visible` and `enabled` it has.
template <class Options>
Placement placement_of(const Options& options) {
    Placement placement{.at = options.at};
    if constexpr (requires { options.tab_order; }) placement.tab_order = options.tab_order;
    if constexpr (requires { options.stretch; }) placement.stretch = options.stretch;
    if constexpr (requires { options.visible; }) placement.visible = options.visible;
    if constexpr (requires { options.enabled; }) placement.enabled = options.enabled;
    return placement;
}

/// The font of a control's options that name a face, a size in points or boldness; the application's where
/// they name none.
QFont font_of(const Text& face, int points, bool bold);

template <class Widget, class Options>
std::unique_ptr<Peer> make_peer(const Options& options) {
    auto* widget = new Widget;
    if constexpr (requires { options.face, options.font_size, options.bold; }) {
        widget->setFont(font_of(options.face, options.font_size, options.bold));
    }
    return std::make_unique<Peer>(widget, placement_of(options));
}

template <class Widget = QWidget>
Widget& widget_of(const Visual& visual) {
    return static_cast<Widget&>(visual.peer().widget());
}

/// The way from Qt into scripts: does nothing once the object has closed, and lets no fault reach Qt. False
/// when the script did not run to its end.
bool run_event(Object& object, const std::function<void()>& script);

inline QString to_qt(const Text& text) {
    return QString::fromStdString(text.str());
}

inline Text from_qt(const QString& text) {
    return text.toStdString();
}

/// Centred vertically.
Qt::Alignment to_qt(Alignment alignment);

/// Converts the edges, so that neighbours that touch in layout units touch on the screen.
QRect to_pixels(Rect units);

}  // namespace rt
