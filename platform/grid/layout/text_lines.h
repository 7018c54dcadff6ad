#pragma once

#include <string_view>
#include <vector>

#include "platform/faces/faces.h"

// Text is measured by the widths of the face that draws it, which the run time reads from its font files, so
// that rows and pages are the same with or without a screen. Measures are pixels at 96 dpi.

namespace rt {

/// What a text keeps from the left and right edges of its object.
inline constexpr int text_padding = 4;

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

/// Breaks at line ends, and where `width` runs out: between Chinese characters, or else between words where
/// it can. The lines point into `text`, and there is at least one.
std::vector<std::string_view> wrap_lines(std::string_view text, int width, const TextFont& font);

}  // namespace rt
