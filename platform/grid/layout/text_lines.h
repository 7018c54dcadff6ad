#pragma once

#include <string_view>
#include <vector>

// Text is measured by rule rather than by a font, so that rows and pages are the same with or without a
// screen, and on every machine. Measures are pixels at 96 dpi.

namespace rt {

/// What a text keeps from the left and right edges of its object.
inline constexpr int text_padding = 4;

/// `points` may be negative, as definitions write it.
int font_pixels(int points);
int line_pitch(int font_pixels);

/// Breaks at line ends, and where `width` runs out: between Chinese characters, or else between words where
/// it can. The lines point into `text`, and there is at least one.
std::vector<std::string_view> wrap_lines(std::string_view text, int width, int font_pixels);

}  // namespace rt
