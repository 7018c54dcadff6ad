#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_interface/grid/grid.h"

// What the filter targets share.

namespace fuzz {

/// A grid of one column of each type, each a plain name, with a few rows of the sample values.
void fill_filter_grid(rt::Grid& grid);

/// The pieces of `input` between the separators; an input without any is one piece.
std::vector<std::string_view> pieces(std::string_view input, char separator);

/// Sets the filter and filters, which must lose no row. False when the grid refuses the filter.
bool filters_rows(rt::Grid& grid, const rt::Text& filter);

}  // namespace fuzz
