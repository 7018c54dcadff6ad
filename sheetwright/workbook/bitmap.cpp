/*
 * Reads a whole bitmap file into memory, checks its headers and hands out a copy of everything
 * from the pixel offset on. `complaint_about` must pass the bytes before a field is used for the
 * result, because `BitmapFile` reads at fixed offsets without a check of its own.
 */
#include "sheetwright/workbook/bitmap.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "sheetwright/workbook/refusal.h"

namespace sheetwright {
namespace {

/// The file header and the shortest info header that has the fields below.
constexpr std::size_t headers_size = 54;

/// The fields of a file that is longer than that.
class BitmapFile {
public:
    explicit BitmapFile(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t pixel_offset() const { return field(10, 4); }
    std::int32_t width() const { return static_cast<std::int32_t>(field(18, 4)); }
    std::int32_t height() const { return static_cast<std::int32_t>(field(22, 4)); }
    std::uint32_t planes() const { return field(26, 2); }
    std::uint32_t bits_per_pixel() const { return field(28, 2); }
    std::uint32_t compression() const { return field(30, 4); }

private:
    // Fields are little-endian, so it reads from the last byte down: the bytes 18 00 give 0x18,
    // which is 24. The caller answers for `offset + size` lying within the file.
    std::uint32_t field(std::size_t offset, std::size_t size) const {
        std::uint32_t value = 0;
        while (size > 0) value = value << 8 | static_cast<unsigned char>(bytes_[offset + --size]);
        return value;
    }

    std::string_view bytes_;
};

/// What follows the file's name in the message that refuses it; nullptr when the file will do.
const char* complaint_about(std::string_view bytes) {
    constexpr const char* invalid = " doesn't appear to to be a valid bitmap image";
    // Comes first because the later checks read header fields. A file of exactly 54 bytes is
    // refused too, having no pixels.
    if (bytes.size() <= headers_size) return " doesn't contain enough data";
    if (!bytes.starts_with("BM")) return invalid;
    const BitmapFile file{bytes};
    if (file.width() > largest_picture_side) return ": largest image width supported is 65535";
    if (file.height() > largest_picture_side) return ": largest image height supported is 65535";
    if (file.bits_per_pixel() != 24) return " isn't a 24bit true color bitmap";
    if (file.planes() != 1) return ": only 1 plane supported in bitmap image";
    if (file.compression() != 0) return ": compression not supported in bitmap image";
    // An offset within the file also keeps the later `substr` from throwing.
    if (file.pixel_offset() < headers_size || file.pixel_offset() >= bytes.size()) return invalid;
    // The sides are signed, so a negative height, which marks rows stored from the top down, ends
    // here as invalid.
    return file.width() < 1 || file.height() < 1 ? invalid : nullptr;
}

}  // namespace

std::optional<Bitmap> of_process_bitmap(const rt::Text& path) {
    std::ifstream in{path.str(), std::ios::binary};
    if (!in) {
        show_refusal("Couldn't open " + path.or_empty());
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // A view into the memory of `content`, which must outlive it; the pixels are therefore copied
    // into the result.
    const std::string_view bytes = content.view();
    if (bytes.empty()) return std::nullopt;
    if (const char* complaint = complaint_about(bytes)) {
        show_refusal(path + complaint);
        return std::nullopt;
    }
    const BitmapFile file{bytes};
    return Bitmap{file.width(), file.height(), std::string{bytes.substr(file.pixel_offset())}};
}

}  // namespace sheetwright
