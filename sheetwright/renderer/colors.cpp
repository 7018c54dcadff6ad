#include "sheetwright/renderer/colors.h"

#include "sheetwright/workbook/workbook.h"

namespace sheetwright {
namespace {

constexpr int after_last_index = 64;
constexpr std::uint32_t palette_size = 56;

constexpr rt::Color family(rt::Color color) {
    return color & 0xFF000000;
}

}  // namespace

rt::Color n_dwr_colors::of_get_color(rt::Color color) {
    constexpr rt::Color numbered = 0x08000000, negative = 0x80000000;
    switch (family(color)) {
        case rt::window_color:
        case rt::window_text_color:
        case rt::button_face_color:
        case rt::workspace_color:
        case numbered: return rt::plain_color(color);
        default: return color >= negative ? rt::system_color(static_cast<std::int16_t>(color)) : color;
    }
}

int n_dwr_colors::of_get_custom_color_index(rt::Color color) {
    if (family(color) == rt::window_color) return window_background_color;
    if (const int known = static_cast<int>(of_find_key(color))) return after_last_index - known;
    if (of_get_keys_count() >= palette_size) return -1;

    const int index = after_last_index - static_cast<int>(of_add_key(color));
    const auto component = [color](int shift) { return static_cast<int>(color >> shift & 0xFF); };
    invo_writer.of_set_custom_color(index, component(0), component(8), component(16));
    return index;
}

}  // namespace sheetwright
