#pragma once

#include <vector>

#include "host_interface/grid/grid.h"
#include "platform/grid/layout/grid_layout.h"

namespace rt {

/// Cuts the body into pages: between bands, or between the bands of a nested report, and never right below a
/// header. Only a band that is taller than a page is cut through. `GridLayout::pages` keeps the result.
std::vector<Page> paginate(const GridModel& model);

/// The header of a group or nested report, shown again where that goes on.
struct RepeatedHeader {
    const GridModel* model = nullptr;
    /// Its `top` counts from the first of them.
    Strip strip;
    int x = 0;
};

struct RepeatedHeaders {
    std::vector<RepeatedHeader> headers;
    int height = 0;
};

/// Those of a page that starts at this point of the body.
RepeatedHeaders repeated_headers(const GridModel& model, int top);

/// The row whose values the header shows when the body starts at this point; 0 without rows.
int row_at(const GridModel& model, int top);

/// What the printed pages show of the text of an object of the row's detail band, as `Grid::printed_parts`
/// tells it.
std::vector<PrintedPart> printed_parts(const GridModel& model, int row, const ReportObject& object);
/// As `Grid::carried_over` tells it.
int carried_over(const GridModel& model, int page);

}  // namespace rt
