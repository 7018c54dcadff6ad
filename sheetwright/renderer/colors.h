#pragma once

#include "host_interface/windows/color.h"
#include "sheetwright/support/key_list.h"

namespace sheetwright {

class n_xls_workbook;

/// Gives the colours of reports their places in one workbook's palette, from index 63 downwards.
class n_dwr_colors : n_associated_ulong_srv {
public:
    explicit n_dwr_colors(n_xls_workbook& writer) : invo_writer(writer) {}

    /// The RGB value of a system colour; any other value as it is.
    static rt::Color of_get_color(rt::Color color);
    /// The colour's palette index, which it gets when it is first asked for; -1 for a new colour once 56 have
    /// theirs. The code of the window background gives 65.
    int of_get_custom_color_index(rt::Color color);

private:
    n_xls_workbook& invo_writer;
};

}  // namespace sheetwright
