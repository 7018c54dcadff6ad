/*
 * Packs a format's alignment, borders, pattern and colours into the five 16-bit words that it adds
 * to a BIFF5 XF record.
 */
#include "sheetwright/biff5/format.h"

namespace sheetwright {

void n_xls_format_v5::add_xf_fields(Record& xf, int used) const {
    const FormatProperties& p = properties();
    xf.u16(bit_fields({{alignment_byte(), 0}, {p.ii_rotation, 8}, {used, 10}}));
    xf.u16(bit_fields({{p.ii_fg_color, 0}, {p.ii_bg_color, 7}}));
    // The bottom border shares its word with the pattern, apart from the other three.
    xf.u16(bit_fields({{p.ii_pattern, 0}, {p.ii_bottom, 6}, {p.ii_bottom_color, 9}}));
    xf.u16(bit_fields({{p.ii_top, 0}, {p.ii_left, 3}, {p.ii_right, 6}, {p.ii_top_color, 9}}));
    xf.u16(bit_fields({{p.ii_left_color, 0}, {p.ii_right_color, 7}}));
}

}  // namespace sheetwright
