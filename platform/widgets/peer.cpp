/*
 * Places widgets inside their containers and lets them follow when a container grows. Each peer
 * stores the place designed for its container's original size; bounds() works out the present one
 * from the container's growth, and arrange() applies it down the tree of attached peers. Moving,
 * showing or hiding a control tells its container through controls_changed(). The file also holds
 * the guarded way into scripts and the conversions to the toolkit's types.
 */
#include "platform/widgets/peer.h"

#include <algorithm>

#include "platform/objects/scheduler.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// What a control does along one axis when its container grows.
enum class Follow { stay, grow, move };

Follow follow(Stretch stretch, Axis axis) {
    const bool across = axis == Axis::x;
    switch (stretch) {
        case Stretch::none: return Follow::stay;
        case Stretch::width: return across ? Follow::grow : Follow::stay;
        case Stretch::both: return Follow::grow;
        case Stretch::right: return across ? Follow::move : Follow::stay;
        case Stretch::bottom_right: return Follow::move;
        case Stretch::bottom_width: return across ? Follow::grow : Follow::move;
    }
    return Follow::stay;
}

// With a growth of 200 across, Stretch::right turns x 1000 into 1200 and keeps the width, while
// Stretch::width keeps x and adds 200 to the width. A negative growth undoes this, which
// set_bounds relies on.
Rect stretched(Rect place, Stretch stretch, Size growth) {
    if (follow(stretch, Axis::x) == Follow::grow) place.width += growth.width;
    if (follow(stretch, Axis::x) == Follow::move) place.x += growth.width;
    if (follow(stretch, Axis::y) == Follow::grow) place.height += growth.height;
    if (follow(stretch, Axis::y) == Follow::move) place.y += growth.height;
    return place;
}

/// The least length of a container along one axis, gathered from its controls.
class LeastLength {
public:
    LeastLength(int designed, int least_stretched) : designed_(designed), least_stretched_(least_stretched) {}

    // A staying control needs room up to its far edge. A growing one may shrink to least_stretched
    // while all around it keeps its size: 6000 long in a designed 10000, it needs 10000 - 6000 +
    // 2400 = 6400. length() caps the result at the designed length, which matters for controls
    // shorter than least_stretched.
    void add(Follow how, int start, int length) {
        if (how == Follow::stay) least_ = std::max(least_, start + length);
        if (how == Follow::grow) least_ = std::max(least_, designed_ - length + least_stretched_);
        any_grows_ |= how == Follow::grow;
        any_moves_ |= how == Follow::move;
    }
    /// Moving controls would run over the others unless something between them gives way.
    int length() const { return any_moves_ && !any_grows_ ? designed_ : std::min(least_, designed_); }

private:
    int designed_;
    int least_stretched_;
    int least_ = 0;
    bool any_grows_ = false;
    bool any_moves_ = false;
};

/// Below this a stretching control is of no use, and the window scrolls instead.
constexpr Size least_stretched{2400, 480};

// An all-zero place means that the control fills its container.
bool is_unplaced(Rect at) {
    return at.x == 0 && at.y == 0 && at.width == 0 && at.height == 0;
}

}  // namespace

Peer::Peer(QWidget* widget, const Placement& placement) : placement_(placement), widget_(widget) {
    if (!placement.enabled) widget->setEnabled(false);
}

// Both links are cut first, so that no peer keeps a pointer to this one. Deleting a widget also
// deletes its child widgets; the peers of those then hold a null QPointer, and their own delete
// does nothing.
Peer::~Peer() {
    if (container_) std::erase(container_->controls_, this);
    for (Peer* control : controls_) control->container_ = nullptr;
    delete widget_;
}

Size Peer::inner_size() const {
    const Rect now = bounds();
    return {now.width, now.height};
}

// A peer that fills its container has no designed size to compare with, so it passes on the growth
// of the container, or none when it has no container.
Size Peer::growth() const {
    if (is_unplaced(placement_.at)) return container_ ? container_->growth() : Size{};
    const Rect now = bounds();
    return {now.width - placement_.at.width, now.height - placement_.at.height};
}

// The order matters: bounds() needs the container, and setParent hides the widget, so visibility
// is applied last.
void Peer::attach(Peer& container) {
    container_ = &container;
    container.controls_.push_back(this);
    widget_->setParent(&container.surface());
    arrange();
    set_visible(placement_.visible);
}

void Peer::arrange() {
    widget_->setGeometry(to_pixels(bounds()));
    arrange_controls();
}

void Peer::arrange_controls() {
    for (Peer* control : controls_) control->arrange();
}

Rect Peer::bounds() const {
    if (!container_) return placement_.at;
    if (!is_unplaced(placement_.at))
        return stretched(placement_.at, placement_.stretch, container_->growth());
    const Size whole = container_->inner_size();
    return {0, 0, whole.width, whole.height};
}

// Takes the bounds as they should be now and stores the designed place. If the container has grown
// by 500 and the control stretches in width, a width of 3500 is stored as 3000, and bounds() gives
// 3500 again. The peer must be attached, as the container is used unchecked.
void Peer::set_bounds(Rect bounds) {
    const Size grown = container_->growth();
    placement_.at = stretched(bounds, placement_.stretch, {-grown.width, -grown.height});
    arrange();
    container_->controls_changed();
}

void Peer::set_visible(bool visible) {
    placement_.visible = visible;
    widget_->setVisible(visible);
    container_->controls_changed();
}

void Peer::bring_to_top() {
    widget_->raise();
}

Size Peer::least_size(Size designed) const {
    LeastLength width{designed.width, least_stretched.width};
    LeastLength height{designed.height, least_stretched.height};
    for (const Peer* control : controls_) {
        const Placement& placement = control->placement_;
        const Rect at = placement.at;
        // Hidden controls, and those that start beyond the designed surface, do not hold up the
        // least size.
        if (!placement.visible || at.x >= designed.width || at.y >= designed.height) continue;
        width.add(follow(placement.stretch, Axis::x), at.x, at.width);
        height.add(follow(placement.stretch, Axis::y), at.y, at.height);
    }
    return {width.length(), height.length()};
}

bool run_event(Object& object, const std::function<void()>& script) {
    if (!object.is_valid()) return false;
    // The script may close the object; this hold keeps it in existence until the script has
    // returned.
    const auto alive = object.keep_alive();
    return run_guarded(script);
}

QFont font_of(const Text& face, int points, bool bold) {
    return theme::font(face_named(face.or_empty().str()), points, bold);
}

Qt::Alignment to_qt(Alignment alignment) {
    if (alignment == Alignment::right) return Qt::AlignRight | Qt::AlignVCenter;
    return (alignment == Alignment::center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

QRect to_pixels(Rect units) {
    // Since the length is the difference of two converted edges, controls of equal length in units
    // may differ by a pixel.
    const int left = units_to_pixels(units.x, Axis::x);
    const int top = units_to_pixels(units.y, Axis::y);
    return {left, top, units_to_pixels(units.x + units.width, Axis::x) - left,
            units_to_pixels(units.y + units.height, Axis::y) - top};
}

}  // namespace rt
