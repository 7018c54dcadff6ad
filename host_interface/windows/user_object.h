#pragma once

#include <string_view>

#include "host_interface/windows/control.h"

namespace rt {

/// A framed panel of controls that is put on a live window by class name, with `Window::open_user_object`.
class UserObject : public Control, public Container {
public:
    /// What it was opened with; good from the constructor on.
    const Any& parameter() const { return parameter_; }

    /// Takes it off its window and gives the focus back. References to it turn invalid at once, but the
    /// running script may go on using its members. Closing the window does the same.
    void close();

protected:
    /// Faults unless `open_user_object` is creating it.
    explicit UserObject(Size size);

private:
    Any parameter_;
    Ref<Control> earlier_focus_;
};

}  // namespace rt
