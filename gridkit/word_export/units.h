#pragma once

#include "host_interface/values/text.h"
#include "host_interface/values/value.h"

namespace gridkit {

/// Points per pixel, the factor of every length handed to Word. 0.748, not 0.75.
inline const rt::Decimal gd_bfb = rt::Decimal::from_units(748, 3);

/// Unit codes of a report: "0" layout units, "1" pixels, "2" thousandths of an inch, "3" thousandths of a
/// centimetre. An axis "x" (any case) is horizontal, anything else vertical. An unknown code gives 0, a null
/// length null. Every decimal becomes whole by cutting towards zero.

/// A length in the report's units, in pixels.
rt::Long uf_zhuanxiangshu(const rt::Text& as_type, rt::Long al_num, const rt::Text& as_xy);
/// A length in the report's units, in layout units.
rt::Long uf_zhuan_pbunit(const rt::Text& as_disptype, rt::Long al_num, const rt::Text& as_xy);
/// A length from units `as_ytype` into units `as_mtype`.
rt::Long uf_zhuanhuan(const rt::Text& as_ytype, const rt::Text& as_mtype, rt::Long al_num,
                      const rt::Text& as_xy);

/// The decimal made whole, the one way the export does it.
rt::Long whole(const rt::Decimal& number);

}  // namespace gridkit
