#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace support {

/// How many pixels of a PDF file's first page, drawn at 72 dpi by poppler's pdftoppm, have each of the
/// colours, given as 0xRRGGBB, in their order. Empty when the page could not be drawn.
std::vector<int> pixels_of_colours(const std::filesystem::path& pdf,
                                   const std::vector<std::uint32_t>& colours);

/// The first page of a PDF file as poppler's pdftoppm draws it, in shades of grey from 0, black, to 255;
/// empty where it could not be drawn.
struct DrawnPage {
    int dpi = 0, width = 0, height = 0;
    std::vector<std::uint8_t> grey;
};
DrawnPage first_page_of(const std::filesystem::path& pdf, int dpi);

/// A box on a page, in points from its corner.
struct PageBox {
    double left = 0, top = 0, width = 0, height = 0;
};

/// Whether a dark line runs the length of each of the box's four edges, within a point of it.
bool is_framed(const DrawnPage& page, const PageBox& box);

}  // namespace support
