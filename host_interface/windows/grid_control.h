#pragma once

#include <string_view>

#include "host_interface/grid/grid.h"
#include "host_interface/windows/control.h"

namespace rt {

/// Which ways a grid scrolls; a bar shows only while it is needed. What lies beyond an edge without one stays
/// out of sight.
enum class ScrollBars { both, vertical, none };

/// A grid on a window. Text that is being typed stays pending when the focus moves to another control, so a
/// script calls `accept_text` before it reads the rows.
///
/// `Grid` is the first base, so that the rows outlive the widget that shows them.
class GridControl : public Grid, public Control {
public:
    struct Options {
        /// The name of the report definition; may be set later.
        std::string_view data_object;
        Rect at;
        int tab_order = 10;
        bool border = true;
        Stretch stretch = Stretch::none;
        bool visible = true;
        ScrollBars scroll_bars = ScrollBars::both;
    };
    GridControl(Container& parent, std::string_view name, const Options& options);

    /// Moves to the next cell exactly as the Tab key does.
    void next_field();
    /// Shows the printed pages, one below the other, in place of the rows. Nothing can be entered there.
    void set_preview(bool preview);

    /// `object` is the name of what was hit, and `row` is 0 off the rows. The row is current by then.
    Event<void(int row, const Text& object)> clicked{*this, "clicked"};
    Event<void(int row, const Text& object)> doubleclicked{*this, "doubleclicked"};
    Event<void(int row, const Text& object)> rbuttondown{*this, "rbuttondown"};
    /// Also raised by F2, for the button beside the current cell or else the first of the current row.
    Event<void(int row, const Text& button)> buttonclicked{*this, "buttonclicked"};
    /// Enter was pressed. True means that the script has dealt with it.
    Event<bool()> enter_pressed{*this, "enter_pressed"};
    /// The current cell's drop-down is opening. True means that the script shows something in its place.
    Event<bool()> dropdown{*this, "dropdown"};
    /// The grid takes or loses the keyboard focus; not for its own drop-down lists.
    Event<> getfocus{*this, "getfocus"};
    Event<> losefocus{*this, "losefocus"};
    /// The mouse over the grid, with the row and object under it as `clicked` has them. The left button
    /// has made the row current by the time `lbuttondown` runs; `lbuttonup` follows `clicked`.
    Event<void(int row, const Text& object)> mousemove{*this, "mousemove"};
    Event<void(int row, const Text& object)> lbuttondown{*this, "lbuttondown"};
    Event<void(int row, const Text& object)> lbuttonup{*this, "lbuttonup"};
};

}  // namespace rt
