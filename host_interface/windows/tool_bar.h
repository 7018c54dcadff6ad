#pragma once

#include <functional>
#include <string_view>

#include "host_interface/windows/control.h"

namespace rt {

/// A row of buttons with a picture and a caption. Pressing one leaves the focus where it is. It needs a
/// height of about 130 units; from 190 on, the captions stand under the pictures.
class ToolBar : public Control {
public:
    struct Options {
        Rect at;
        Stretch stretch = Stretch::width;
        bool visible = true;
    };
    ToolBar(Container& parent, std::string_view name, const Options& options);

    void add_button(std::string_view picture, const Text& caption, const Text& tip,
                    std::function<void()> on_click);
    void add_separator();

    /// Positions count from 1, separators included; 0 when no button has the caption.
    int position_of(const Text& caption) const;
    /// The tip of the button at the position; "" for a separator or a position that it lacks.
    Text tip(int position) const;
    /// Where the button lies on the bar, in layout units; empty for a position that it lacks.
    Rect button_bounds(int position) const;
    /// A position that it lacks is ignored.
    void set_button_enabled(int position, bool enabled);
};

}  // namespace rt
