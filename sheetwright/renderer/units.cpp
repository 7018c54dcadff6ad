/*
 * Converts fixed sizes, given in layout units for a character and a point, into the unit kind of a
 * report, and derives from them the distance within which edges join.
 */
#include "sheetwright/renderer/units.h"

#include <filesystem>

#include "host_interface/windows/geometry.h"

namespace sheetwright {

using namespace rt;

namespace {

constexpr double layout_units_per_character = 32.0;
constexpr double layout_units_per_point = 5.1;
constexpr int tolerance_in_layout_units = 15;
constexpr int pixels_per_inch = 96;

// Everything goes through pixels: 96 of them are 1000 thousandths of an inch, or 2540 of a
// centimetre.
double converted(double layout_units, Axis axis, int unit_kind) {
    const double pixels = layout_units * units_to_pixels(100, axis) / 100;
    const double thousandths_of_an_inch = pixels * 1000 / pixels_per_inch;
    switch (unit_kind) {
        case 1: return pixels;
        case 2: return thousandths_of_an_inch;
        case 3: return thousandths_of_an_inch * 2.54;
        default: return layout_units;
    }
}

}  // namespace

double n_dwr_sub::of_get_coef_x(int unit_kind) {
    return converted(layout_units_per_character, Axis::x, unit_kind);
}

double n_dwr_sub::of_get_coef_y(int unit_kind) {
    return converted(layout_units_per_point, Axis::y, unit_kind);
}

int n_dwr_sub::tolerance() const {
    // The fraction is cut off. In layout units the factor is 1 and the tolerance 15.
    return static_cast<int>(tolerance_in_layout_units * of_get_conv_x());
}

Text n_dwr_sub::of_gettemppath() {
    std::error_code failure;
    const auto folder = std::filesystem::temp_directory_path(failure);
    return failure ? "" : (folder / "").string();
}

}  // namespace sheetwright
