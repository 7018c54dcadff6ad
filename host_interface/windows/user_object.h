#pragma once

#include <optional>
#include <string_view>

#include "host_interface/windows/color.h"
#include "host_interface/windows/control.h"

namespace rt {

/// A panel of controls. It is put on a live window by class name, with `Window::open_user_object`, or
/// placed on its container like any control.
class UserObject : public Control, public Container {
public:
    struct Options {
        Rect at;
        int tab_order = 0;
        bool border = false;
        std::optional<Color> background;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };

    /// What it was opened with; good from the constructor on.
    const Any& parameter() const { return parameter_; }

    /// Takes it off its window and gives the focus back. References to it turn invalid at once, but the
    /// running script may go on using its members. Closing the window does the same.
    void close();

protected:
    /// Framed. Faults unless `open_user_object` is creating it.
    explicit UserObject(Size size);
    /// Placed on its container.
    UserObject(Container& parent, std::string_view name, const Options& options);

private:
    Any parameter_;
    Ref<Control> earlier_focus_;
};

}  // namespace rt
