#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/objects/object.h"
#include "host_interface/windows/geometry.h"

namespace rt {

class Control;
class Peer;
class Window;

/// How a control follows when its container is larger or smaller than it was designed.
enum class Stretch {
    none,
    width,         ///< keeps its distance to both sides
    both,          ///< keeps its distance to all four edges
    right,         ///< moves with the right edge
    bottom_right,  ///< moves with that corner
    bottom_width,  ///< moves with the bottom edge and keeps its distance to both sides
};

/// Anything with a place on the screen. A hidden one works as fully as a visible one.
class Visual : public virtual Object {
public:
    ~Visual() override;

    Rect bounds() const;
    void set_bounds(Rect bounds);
    /// As it was set, even while its window or tab page is out of sight.
    bool is_visible() const;
    void set_visible(bool visible);
    void bring_to_top();

    /// The toolkit's side, for the run time itself.
    Peer& peer() const { return *peer_; }

protected:
    explicit Visual(std::unique_ptr<Peer> peer);

private:
    std::unique_ptr<Peer> peer_;
};

/// What controls stand on: a window, a tab page or a user object.
class Container : public virtual Object {
public:
    /// In the order of creation.
    const std::vector<Control*>& controls() const { return controls_; }
    /// Also searches tab pages and user objects; nullptr when there is none.
    Control* find_control(std::string_view name) const;

private:
    friend class Control;

    std::vector<Control*> controls_;
};

/// Controls are members of their window, declared in the order of their creation. A tab order of 0 is skipped
/// by the Tab key, and equal ones are taken from the top left.
class Control : public Visual {
public:
    ~Control() override;

    const std::string& name() const { return name_; }
    Container& parent() const { return parent_; }
    Window& window() const;

    bool is_enabled() const;
    void set_enabled(bool enabled);
    void set_focus();
    /// Where the Tab key takes it among its window's controls; 0 for never.
    int tab_order() const;
    void set_tab_order(int order);

    /// Raised when the whole window has been constructed, before its `open`.
    Event<> constructor{*this, "constructor"};

protected:
    Control(Container& parent, std::string_view name, std::unique_ptr<Peer> peer);

private:
    friend class UserObject;
    friend class Window;

    void leave_parent();
    /// Takes it off its container for good; it stays in memory until its scripts have returned.
    void withdraw();

    Container& parent_;
    std::string name_;
};

}  // namespace rt
