#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/windows/geometry.h"
#include "platform/faces/faces.h"

// Text is measured by the widths of the face that draws it, which the run time reads from its font files, so
// that rows and pages are the same with or without a screen. Measures are pixels at 96 dpi.

namespace rt {

/// `points` may be negative, as definitions write it.
int font_pixels(int points);
int line_pitch(int font_pixels);

/// A font as it is measured.
struct TextFont {
    const Face* face = &application_face();
    int pixels = font_pixels(0);
    bool bold = false;
};

/// The advance of a line of text, in pixels, as the face draws it unkerned.
double text_width(std::string_view text, const TextFont& font);

/// The height in pixels of a box that grows to hold so many wrapped lines of that font: a pitch for each, and
/// the padding that keeps them off its edges.
int grown_height(int lines, const TextFont& font);

/// Breaks at line ends, and where `width` runs out: between Chinese characters, or else between words where
/// it can. The lines point into `text`, and there is at least one.
std::vector<std::string_view> wrap_lines(std::string_view text, int width, const TextFont& font);

/// How much narrower a line that is too wide for its box may be drawn before its end is left out instead.
inline constexpr double least_squeeze = 0.8;

/// The advance of a text as it is drawn, in pixels.
using Measure = std::function<double(std::string_view)>;

/// A line of a text as it is drawn in its box.
struct PlacedLine {
    /// As it is drawn: ending in "…" where the rest is left out.
    std::string text;
    /// Where the line starts in the text, in bytes.
    std::size_t offset = 0;
    /// From the box's top edge to the line's top, and to the middle round which its letters are drawn; from
    /// the box's left edge to where the line begins and ends as drawn. In pixels.
    int top = 0;
    double middle = 0;
    double start = 0, end = 0;
    /// The width of its letters against their own.
    double scale = 1;
};

/// The lines of a text as they are drawn in a box of that size in pixels: wrapped where there is room for
/// more lines, else on one line, a little narrower if that makes it fit, else ending in an ellipsis. A line
/// keeps `text_padding` off the edge that it is aligned to where it has room for it. The lines stand in the
/// middle of the box, or at its top where `from_top`; those that the box has no room for are left out.
std::vector<PlacedLine> place_lines(std::string_view text, Size box, const TextFont& font,
                                    Alignment alignment, bool from_top, const Measure& measure);

/// Where each line of a text in a box of that size begins, in bytes, as `place_lines` breaks it: those that
/// the box shows and then those that it has no room for. Only 0 in a box with room for one line; nothing
/// where `place_lines` draws nothing.
std::vector<std::size_t> line_starts(std::string_view text, Size box, const TextFont& font);

/// Measures as `text_width` does, with that font.
Measure measure_with(const TextFont& font);

}  // namespace rt
