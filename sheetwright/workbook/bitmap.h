#pragma once

#include <optional>
#include <string>

#include "host_interface/values/text.h"

namespace sheetwright {

/// The longest side of a picture, in pixels.
inline constexpr int largest_picture_side = 65535;

/// A picture of 24 bits a pixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    /// The rows as the file has them.
    std::string pixels;
};

/// Reads an uncompressed 24-bit bitmap file. For any other it shows what is wrong and gives nothing; an empty
/// file gives nothing silently.
std::optional<Bitmap> of_process_bitmap(const rt::Text& path);

}  // namespace sheetwright
