#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace support {

/// How many pixels of a PDF file's first page, drawn at 72 dpi by poppler's pdftoppm, have each of the
/// colours, given as 0xRRGGBB, in their order. Empty when the page could not be drawn.
std::vector<int> pixels_of_colours(const std::filesystem::path& pdf,
                                   const std::vector<std::uint32_t>& colours);

}  // namespace support
