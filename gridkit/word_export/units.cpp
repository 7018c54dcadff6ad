/*
 * Converts report lengths between the four unit codes, with pixels as the common middle. pixels_of
 * handles the codes with a fixed factor, while layout units go through the host's conversion,
 * which depends on the axis. uf_zhuanhuan picks the path from source and target and hands over to
 * the two narrower functions where the target is layout units or pixels.
 */
#include "gridkit/word_export/units.h"

#include "host_interface/windows/geometry.h"

namespace gridkit {

using namespace rt;

namespace {

// Both factors rest on 96 pixels to the inch: 1000 thousandths of an inch give 96 pixels, 1000
// thousandths of a centimetre 37.8, cut to 37.
const Decimal per_thousandth_inch = Decimal::from_units(96, 3);
const Decimal per_thousandth_centimetre = Decimal::from_units(378, 4);

Axis axis_of(const Text& as_xy) {
    return !as_xy.is_null() && lower(as_xy) == "x" ? Axis::x : Axis::y;
}

Long to_pixels(Long units, const Text& as_xy) {
    if (units.is_null()) return null;
    return units_to_pixels(static_cast<int>(units.or_zero()), axis_of(as_xy));
}

Long to_units(Long pixels, const Text& as_xy) {
    if (pixels.is_null()) return null;
    return pixels_to_units(static_cast<int>(pixels.or_zero()), axis_of(as_xy));
}

Long times(Long length, const Decimal& factor) {
    return length.is_null() ? Long{null} : whole(Decimal{length} * factor);
}

/// Pixels of the three unit systems that are not layout units.
Long pixels_of(const Text& code, Long length) {
    if (code == "1") return length;
    if (code == "2") return times(length, per_thousandth_inch);
    if (code == "3") return times(length, per_thousandth_centimetre);
    // Code "0" ends here too, so callers must deal with layout units first.
    return 0;
}

const Decimal& factor_of(const Text& code) {
    // Fit for codes "2" and "3" only; uf_zhuanhuan rules out the others before it asks.
    return code == "2" ? per_thousandth_inch : per_thousandth_centimetre;
}

}  // namespace

Long whole(const Decimal& number) {
    return number.is_null() ? Long{null} : number.to_long();
}

Long uf_zhuanxiangshu(const Text& as_type, Long al_num, const Text& as_xy) {
    if (as_type == "0") return to_pixels(al_num, as_xy);
    return pixels_of(as_type, al_num);
}

Long uf_zhuan_pbunit(const Text& as_disptype, Long al_num, const Text& as_xy) {
    if (as_disptype == "0") return al_num;
    if (as_disptype == "1" || as_disptype == "2" || as_disptype == "3") {
        return to_units(pixels_of(as_disptype, al_num), as_xy);
    }
    return 0;
}

Long uf_zhuanhuan(const Text& as_ytype, const Text& as_mtype, Long al_num, const Text& as_xy) {
    const bool known_source = as_ytype == "0" || as_ytype == "1" || as_ytype == "2" || as_ytype == "3";
    if (!known_source) return 0;
    if (as_mtype == "0") return uf_zhuan_pbunit(as_ytype, al_num, as_xy);
    if (as_mtype == "1") return uf_zhuanxiangshu(as_ytype, al_num, as_xy);
    if (as_mtype != "2" && as_mtype != "3") return 0;
    // Equal units return the length untouched, so no rounding creeps in.
    if (as_ytype == as_mtype) return al_num;
    if (al_num.is_null()) return null;
    const Decimal& target = factor_of(as_mtype);
    if (as_ytype == "0") return whole(Decimal{to_pixels(al_num, as_xy)} / target);
    if (as_ytype == "1") return whole(Decimal{al_num} / target);
    // One exact product, divided before it is made whole.
    return whole(Decimal{al_num} * factor_of(as_ytype) / target);
}

}  // namespace gridkit
