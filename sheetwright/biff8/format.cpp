/*
 * Packs a format's properties into the BIFF8 layout of an XF record: four single bytes, two 32-bit
 * words and a 16-bit word.
 */
#include "sheetwright/biff8/format.h"

namespace sheetwright {

void n_xls_format_v97::add_xf_fields(Record& xf, int used) const {
    // In degrees, those above 90 clockwise; 255 stacks the letters.
    constexpr int rotations[] = {0, 255, 90, 180};
    constexpr int indent = 0;
    const FormatProperties& p = properties();
    // The rotation code is an index into the table, so it must lie from 0 to 3; code 3 gives 180,
    // a quarter turn clockwise.
    xf.u8(alignment_byte(), rotations[p.ii_rotation], indent, used << 2);
    xf.u32(bit_fields({{p.ii_left, 0},
                       {p.ii_right, 4},
                       {p.ii_top, 8},
                       {p.ii_bottom, 12},
                       {p.ii_left_color, 16},
                       {p.ii_right_color, 23}}));
    xf.u32(bit_fields({{p.ii_top_color, 0}, {p.ii_bottom_color, 7}, {p.ii_pattern, 26}}));
    xf.u16(bit_fields({{p.ii_fg_color, 0}, {p.ii_bg_color, 7}}));
}

}  // namespace sheetwright
