#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/grid/grid.h"

namespace gridkit {

/// A report's bands in the order in which a page stacks them, with their designed heights in the report's
/// units. The grid and each nested report have one of their own.
struct BandTable {
    std::vector<std::string> names;
    std::vector<rt::Long> heights;
    /// Where "detail" stands, from 1; 0 when it is not there.
    int detail = 0;

    rt::Long& detail_height() { return heights.at(detail - 1); }
};

/// Brings the names to the order in which a page stacks them, and finds the detail band among them.
void put_in_page_order(BandTable& bands);

/// Fills the table from "DataWindow.Bands": header, the group headers outermost first, detail, the group
/// trailers innermost first, summary, footer. The layers are left out.
void uf_bandsheight(const rt::Grid& grid, BandTable& bands);

/// The group level of a group band, from the number after its point; 0 for any other band.
int group_level(std::string_view band);

/// Whether the row prints the band: a group's header prints with the group's first row and its trailer with
/// its last, once per group; the detail band and the rest print for every row.
bool prints_for_row(const rt::Grid& grid, std::string_view band, long row);

/// How far below the top of its page's body the print shows a group's header again, in report units, as the
/// group goes on from the page before: under the page's header.
rt::Long repeated_header_offset(const rt::Grid& grid, const BandTable& bands, std::string_view band,
                                const rt::RepeatedGroupHeader& again);

/// The page on which the grid prints the row, as `page()` gives it.
long page_of(const rt::Grid& grid, long row);

/// How far below the top of its page's body the band begins for the row, in report units: the bands above
/// it, and for a detail, group or summary band the rows above it on the page with the group bands they print.
///
/// With `to_page`, the grid's own pages are meant: the grid is scrolled to the row, and for a detail or group
/// row `to_page` is told the page that prints the band, which for a group's trailer is the page where the
/// row ends when it runs on past its own. Without it the report is one run from its first row, as a
/// nested report is drawn, and nothing scrolls.
rt::Long band_offset(rt::Grid& grid, const BandTable& bands, const std::string& band, long row,
                     const std::function<void(long page)>* to_page);

}  // namespace gridkit
