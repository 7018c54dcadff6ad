#pragma once

#include <vector>

#include "platform/grid/definition/draft.h"

// How much room objects need, in layout units. Texts that the definition holds are measured in their face;
// values, which come later, are estimated from the font's size alone. So a layout, and the file exported
// from it, is the same on every machine.

namespace rt::syntax {

/// The width that something would like, and how far it may give way.
struct Need {
    int natural = 0;
    int least = 0;
    /// The definition gives the width, so it does not grow either.
    bool exact = false;

    /// Makes room for `other` as well.
    void include(Need other);
};

/// The width of a text object's longest line, with padding.
int caption_width(const ReportObject& text);

/// What the object needs for its value or caption, without its heading or label.
Need width_need(const DraftObject& item, const Definition& definition);

/// The height for one line of the object's font, or for all lines of its caption when wrapped to `width`.
int text_height(const ReportObject& object, int width);

/// Widths that add up to `total`. What can give way does so first.
std::vector<int> fitted(const std::vector<Need>& needs, int total);

}  // namespace rt::syntax
