/*
 * Keeps the tree of containers and controls in step with the toolkit's widgets behind it. A
 * control registers with its parent when it is made and leaves it when destroyed or withdrawn,
 * while placement, visibility and focus are handed on to its peer. Once a control is invalid,
 * several of these calls do nothing.
 */
#include "host_interface/windows/control.h"

#include "host_interface/windows/window.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/peer.h"

namespace rt {

Visual::Visual(std::unique_ptr<Peer> peer) : peer_(std::move(peer)) {}

Visual::~Visual() = default;

Rect Visual::bounds() const {
    return peer_->bounds();
}

void Visual::set_bounds(Rect bounds) {
    peer_->set_bounds(bounds);
}

bool Visual::is_visible() const {
    return peer_->placement().visible;
}

void Visual::set_visible(bool visible) {
    if (is_valid()) peer_->set_visible(visible);
}

void Visual::bring_to_top() {
    if (is_valid()) peer_->bring_to_top();
}

Control* Container::find_control(std::string_view name) const {
    // All direct controls are tried before any nested container, so a nearer control wins over a
    // deeper one of the same name.
    for (Control* control : controls_) {
        if (same_name(control->name(), name)) return control;
    }
    for (const Control* control : controls_) {
        const auto* inner = dynamic_cast<const Container*>(control);
        if (Control* found = inner ? inner->find_control(name) : nullptr) return found;
    }
    return nullptr;
}

Control::Control(Container& parent, std::string_view name, std::unique_ptr<Peer> peer)
    : Visual(std::move(peer)), parent_(parent), name_(name) {
    set_owner(parent);
    parent.controls_.push_back(this);
    this->peer().widget().setObjectName(to_qt(name));
    // The parent must be a `Visual` as well as a `Container`; the cast throws otherwise.
    this->peer().attach(dynamic_cast<Visual&>(parent).peer());
}

Control::~Control() {
    // Taking a widget apart moves the focus, which must not reach the scripts of a half-destroyed control.
    invalidate();
    leave_parent();
}

void Control::leave_parent() {
    // Runs again in the destructor of a withdrawn control, where it finds nothing to erase.
    std::erase(parent_.controls_, this);
}

void Control::withdraw() {
    // Comes first, so that hiding the widget reaches no scripts. `Visual::set_visible` does
    // nothing from here on, which is why the next line addresses the peer.
    invalidate();
    peer().set_visible(false);
    leave_parent();
    // The control may be in the middle of its own event, so it is kept alive and destroyed later.
    retire(keep_alive());
}

Window& Control::window() const {
    auto* window = dynamic_cast<Window*>(&parent_);
    // Climbs one parent at a time until it meets the window.
    return window ? *window : dynamic_cast<Control&>(parent_).window();
}

bool Control::is_enabled() const {
    // Asks whether this control itself was disabled. The toolkit's `isEnabled` would also say no
    // when only a parent is.
    return !peer().widget().testAttribute(Qt::WA_ForceDisabled);
}

void Control::set_enabled(bool enabled) {
    peer().widget().setEnabled(enabled);
}

int Control::tab_order() const {
    return peer().placement().tab_order;
}

void Control::set_tab_order(int order) {
    peer().set_tab_order(order);
}

void Control::set_focus() {
    if (is_valid() && is_visible()) peer().widget().setFocus();
}

}  // namespace rt
