#pragma once

#include <cstddef>
#include <string_view>

#include "platform/word_processor/word_document.h"

// What the document must allow for in LibreOffice Writer, which opens it: the room that Writer leaves
// between scripts whatever the document asks, and where it would break a line of a text box.
namespace rt::word {

/// A length in whole twips, the document's unit, to the nearest.
long whole_twips(const Decimal& points);

/// How a line of a text box is to be written so that Writer lays it out as the model holds it.
struct LineFit {
    /// The width of its letters against their own, in percent.
    int percent = 100;
    /// From the edge that it is aligned to, in twips.
    long indent = 0;
    /// Writer breaks it into lines of its own, each within the box's indents on both sides.
    bool breaks = false;
};

/// A line of the box's text, which holds `lines` lines in all, as wide as the model asks and off the edge
/// that it is aligned to by the model's indent. Where Writer's room between Asian and Latin letters, or its
/// rounding, would take the line past its box, the indent gives way, and then the letters narrow, so that
/// Writer breaks no line that the grid prints on one: the one line of a box that has room for no other, and
/// any line whose letters fit their box. A line whose letters are wider than a box with room for more lines
/// is left to Writer to break by its own measure, and keeps its indent.
LineFit fit_line(const Shape& box, std::string_view line, std::size_t lines);

}  // namespace rt::word
