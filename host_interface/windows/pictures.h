#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host_interface/windows/color.h"
#include "host_interface/windows/controls.h"

namespace rt {

/// Shows a picture file fitted into its place. A name with "\" between its parts is found from the working
/// folder; a file that cannot be read shows an empty frame.
class Picture : public Control {
public:
    struct Options {
        std::string file;
        Rect at;
        Edge border = Edge::none;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    Picture(Container& parent, std::string_view name, const Options& options);

    const std::string& file() const;
    void set_file(const std::string& file);
};

/// A list whose items have a text and a picture.
class PictureListBox : public Control {
public:
    struct Options {
        Rect at;
        int tab_order = 10;
        bool border = true;
        /// Pixels of this colour are drawn transparent.
        std::optional<Color> mask_color;
        /// A transparent one lets the face it lies on show through.
        std::optional<Color> background;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    /// One that is disabled from the start lets the mouse through to what lies beneath it, so that it can lie
    /// on a button's face.
    PictureListBox(Container& parent, std::string_view name, const Options& options);

    /// A picture file, or a stock picture whose name ends in "!", which the application's icons stand in
    /// for. Gives its index from 1, which `add_item` takes; -1 when a named file cannot be read.
    int add_picture(const std::string& picture);
    /// Gives the item's index from 1. A picture index that it lacks shows no picture.
    int add_item(const Text& text, int picture = 0);
    /// Removes the items; the pictures stay.
    void reset();
    int total_items() const;
    /// From 1; 0 leaves none selected.
    void select_item(int index);
    /// 0 for none.
    int selected_index() const;
    /// Off, the list draws nothing new until it is switched on again.
    void set_redraw(bool redraw);
};

}  // namespace rt
