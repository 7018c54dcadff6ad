#pragma once

#include "host_interface/values/text.h"

namespace sheetwright {

/// Relates the units of a report definition to a sheet's: characters across and points down. A unit kind is
/// 0 for layout units, 1 for pixels, 2 and 3 for thousandths of an inch and of a centimetre; any other counts
/// as 0.
class n_dwr_sub {
public:
    /// How many units of that kind make a character, and a point.
    static double of_get_coef_x(int unit_kind);
    static double of_get_coef_y(int unit_kind);

    void of_set_cur_units(int unit_kind) { unit_kind_ = unit_kind; }
    double of_get_cur_coef_x() const { return of_get_coef_x(unit_kind_); }
    double of_get_cur_coef_y() const { return of_get_coef_y(unit_kind_); }
    /// How many current units make one layout unit across.
    double of_get_conv_x() const { return of_get_cur_coef_x() / of_get_coef_x(0); }
    /// Edges that are closer than this, on either axis, count as one.
    int tolerance() const;

    /// The system's temporary folder with its final separator; "" when there is none.
    static rt::Text of_gettemppath();

private:
    int unit_kind_ = 0;
};

}  // namespace sheetwright
