#pragma once

#include <vector>

#include "host_interface/windows/tool_bar.h"

namespace host {

/// A toolbar whose buttons trigger events by name.
class datawin_toolbar : public rt::ToolBar {
public:
    /// One without a caption is a separator.
    struct Item {
        std::string_view picture;
        rt::Text caption;
        std::string_view event;
    };

    /// What it takes at the top of a window.
    static constexpr int height = 190;

    /// Lies along the top of `parent`, which is its first `igo_event`. The items' captions are also their
    /// tips.
    datawin_toolbar(rt::Container& parent, std::string_view name, int width, const std::vector<Item>& items);

    void of_add(std::string_view picture, const rt::Text& caption, std::string_view event,
                const rt::Text& tip);
    /// Adds a separator.
    void of_add();
    /// Both ignore a button that is not there. Positions count from 1, separators included.
    void of_setenabled(const rt::Text& caption, bool enabled);
    void of_setenabled(int position, bool enabled);

    /// Gives it another width and height, in layout units.
    void of_resize(long width, long height);

    /// On whom the buttons trigger their events.
    rt::Ref<rt::Object> igo_event;
};

}  // namespace host
