#pragma once

#include <string>

#include "host_interface/grid/grid.h"

namespace rt {

/// Draws the grid's printed pages, one below the other, into a Windows metafile: text, lines and boxes as
/// vector records. Gives "", or why the file could not be written. `Grid::save_as` is the way in.
[[nodiscard]] std::string save_as_metafile(Grid& grid, const Text& path);

}  // namespace rt
