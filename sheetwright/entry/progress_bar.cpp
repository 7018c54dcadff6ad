/*
 * Turns a value within a range of any size into a whole percentage for the underlying control.
 */
#include "sheetwright/entry/progress_bar.h"

#include <algorithm>

namespace sheetwright {

void uo_dwr_progressbar::setrange(int lowest, int highest) {
    minvalue = lowest;
    maxvalue = highest;
    redraw();
}

void uo_dwr_progressbar::setvalue(int new_value) {
    valuechanged(value, new_value);
    value = new_value;
    redraw();
}

void uo_dwr_progressbar::redraw() {
    // Worked out in 64 bits, since the distance between two ints, and its product with 100, can
    // overflow an int.
    const std::int64_t length = std::int64_t{maxvalue} - minvalue;
    if (length <= 0) return set_position(0);
    const std::int64_t done = std::int64_t{std::clamp(value, minvalue, maxvalue)} - minvalue;
    // Rounds down: in the range 1 to 100, the value 50 gives 49 * 100 / 99 = 49.
    set_position(static_cast<int>(done * 100 / length));
}

}  // namespace sheetwright
