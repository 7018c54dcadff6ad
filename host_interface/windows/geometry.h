#pragma once

namespace rt {

/// Places and sizes are in layout units: 100 units are 22 pixels across and 25 pixels down at 96 dpi.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

enum class Axis { x, y };

/// Fixed, so that exported files do not depend on the screen.
constexpr int units_to_pixels(int units, Axis axis) {
    const long long scaled = static_cast<long long>(units) * (axis == Axis::x ? 22 : 25);
    return static_cast<int>((scaled + (scaled < 0 ? -50 : 50)) / 100);
}

constexpr int pixels_to_units(int pixels, Axis axis) {
    return static_cast<int>(static_cast<long long>(pixels) * 100 / (axis == Axis::x ? 22 : 25));
}

enum class Alignment { left, right, center, justify };

/// What a text keeps from the left and right edges of its box, in pixels, where it has room: a text that
/// wraps breaks within the rest of its box's width.
inline constexpr int text_padding = 4;

}  // namespace rt
