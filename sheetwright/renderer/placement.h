#pragma once

#include "sheetwright/renderer/rendering.h"

namespace sheetwright {

/// From one edge of an object to the opposite one.
struct Extent {
    Coordinate from;
    Coordinate to;
};

/// Where an object lies on a row: across in the outermost report, and down in its band.
class Placement {
public:
    Placement(const Rendering& rendering, std::string_view name)
        : rendering_(rendering),
          x_(rendering.report.measure(name, "X")),
          y_(rendering.report.measure(name, "Y")),
          width_(rendering.report.measure(name, "Width")),
          height_(rendering.report.measure(name, "Height")),
          designed_across_(across(1)),
          designed_down_(down(1)) {}

    Extent across(int row) const { return extent(rendering_.left, x_, width_, row); }
    Extent down(int row) const { return extent(0, y_, height_, row); }
    bool moves_across() const { return x_.property.varies || width_.property.varies; }
    bool moves_down() const { return y_.property.varies || height_.property.varies; }

    /// The same for the first row, which is what columns and fixed bands are laid out by.
    Extent designed_across() const { return designed_across_; }
    Extent designed_down() const { return designed_down_; }

private:
    Extent extent(Coordinate origin, const Measure& start, const Measure& size, int row) const {
        const Coordinate from = origin + rendering_.report.at_row(start, row);
        return {from, from + rendering_.report.at_row(size, row)};
    }

    const Rendering& rendering_;
    Measure x_, y_, width_, height_;
    Extent designed_across_, designed_down_;
};

/// Makes both edges splits, the first one first.
inline Edges add_edges(n_dwr_grid& grid, Extent extent) {
    return {grid.of_add_split(extent.from), grid.of_add_split(extent.to)};
}

}  // namespace sheetwright
