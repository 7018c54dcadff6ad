#pragma once

#include <cstdint>
#include <iterator>

namespace rt {

/// Red in the lowest byte, then green and blue. A value above 0xFFFFFF names a system colour or transparency.
using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue) {
    return static_cast<Color>(red | green << 8 | blue << 16);
}

inline constexpr Color transparent_color = 0x20FFFFFF;
inline constexpr Color window_text_color = 0x02000000;
inline constexpr Color button_face_color = 0x04000000;
inline constexpr Color workspace_color = 0x10000000;
inline constexpr Color window_color = 0x40000000;

constexpr bool is_transparent(Color color) {
    return color >> 24 == transparent_color >> 24;
}

/// The RGB value of a system colour by its index; for an unknown one, such as the 129 of 134217857 that a
/// progress bar's label names, the window text's black. Fixed, so that exported files do not depend on the
/// desktop.
constexpr Color system_color(int index) {
    constexpr Color by_index[] = {0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464,
                                  0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800,
                                  0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF,
                                  0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF};
    return index >= 0 && index < static_cast<int>(std::size(by_index)) ? by_index[index] : 0;
}

/// The RGB value that any colour stands for. A transparent one gives its own low bytes.
constexpr Color plain_color(Color color) {
    switch (color >> 24) {
        case window_color >> 24: return system_color(5);
        case window_text_color >> 24: return system_color(8);
        case workspace_color >> 24: return system_color(12);
        case button_face_color >> 24: return system_color(15);
        case 0x08:
        case 0x80: return system_color(static_cast<int>(color & 0xFFFF));
        default: return color & 0xFFFFFF;
    }
}

}  // namespace rt
