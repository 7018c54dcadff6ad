// The size that a picture brings with it, read from its header.

#include <cstdint>

#include "platform/word_processor/word_document.h"

namespace rt::word {
namespace {

// Takes the most significant byte first: 0x01 0x40 gives 1 * 256 + 64 = 320. It checks no bounds,
// so a caller must already know that at + count lies within the bytes. The cast to unsigned char
// keeps a byte from 0x80 up from spreading its sign over the value.
std::uint32_t big_endian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::int64_t little_endian(std::string_view bytes, std::size_t at, int count, bool is_signed = false) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    // A set top bit takes 2 to the power of count * 8 off: the two bytes FF FF give 65535 - 65536
    // = -1.
    if (is_signed && (value >> (count * 8 - 1)) & 1)
        return static_cast<std::int64_t>(value) - (std::int64_t{1} << (count * 8));
    return static_cast<std::int64_t>(value);
}

/// Screen pictures count 96 pixels to the inch.
std::optional<PictureSize> in_pixels(std::string kind, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // 96 pixels are 72 points, so 320 pixels become 240 points.
    return PictureSize{std::move(kind), Decimal{width} * 0.75_dec, Decimal{height} * 0.75_dec};
}

// Walks the segments that follow the two-byte start marker until it meets the frame header, which
// holds the size. A byte other than FF where a marker is due ends the walk without a size.
std::optional<PictureSize> jpeg(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 9 < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        const std::uint32_t length = big_endian(bytes, at + 2, 2);
        // C4, C8 and CC lie within the range of the frame markers but start no frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The frame header gives the height before the width.
        if (frame) return in_pixels("jpeg", big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2));
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// Tells the format by its first bytes, never by a file name. Each size check covers the last byte
// that its branch reads: for PNG that is byte 23, hence 24.
std::optional<PictureSize> picture_size(std::string_view bytes) {
    if (bytes.size() >= 24 && bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        return in_pixels("png", big_endian(bytes, 16, 4), big_endian(bytes, 20, 4));
    }
    if (bytes.size() >= 4 && bytes.starts_with("\xFF\xD8\xFF")) return jpeg(bytes);
    if (bytes.size() >= 10 && (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))) {
        return in_pixels("gif", little_endian(bytes, 6, 2), little_endian(bytes, 8, 2));
    }
    if (bytes.size() >= 26 && bytes.starts_with("BM")) {
        // A bitmap whose rows run from the top down has a negative height; only its magnitude
        // matters here.
        const std::int64_t height = little_endian(bytes, 22, 4, true);
        return in_pixels("bmp", little_endian(bytes, 18, 4, true), height < 0 ? -height : height);
    }
    // A placeable metafile gives its frame in its own units and how many of them make an inch.
    if (bytes.size() >= 22 && little_endian(bytes, 0, 4) == 0x9AC6CDD7) {
        const std::int64_t width = little_endian(bytes, 10, 2, true) - little_endian(bytes, 6, 2, true);
        const std::int64_t height = little_endian(bytes, 12, 2, true) - little_endian(bytes, 8, 2, true);
        const std::int64_t per_inch = little_endian(bytes, 14, 2);
        // Besides empty frames this keeps out a count of 0 units to the inch, by which the next
        // step would divide.
        if (width <= 0 || height <= 0 || per_inch <= 0) return std::nullopt;
        return PictureSize{"wmf", Decimal{width * 72} / Decimal{per_inch},
                           Decimal{height * 72} / Decimal{per_inch}};
    }
    // An enhanced metafile gives its frame in hundredths of a millimetre.
    if (bytes.size() >= 44 && little_endian(bytes, 0, 4) == 1 && bytes.substr(40, 4) == " EMF") {
        const std::int64_t width = little_endian(bytes, 32, 4, true) - little_endian(bytes, 24, 4, true);
        const std::int64_t height = little_endian(bytes, 36, 4, true) - little_endian(bytes, 28, 4, true);
        if (width <= 0 || height <= 0) return std::nullopt;
        // An inch has 2540 hundredths of a millimetre and 72 points, so a frame 5080 wide becomes
        // 144 points.
        return PictureSize{"emf", Decimal{width * 72} / 2540, Decimal{height * 72} / 2540};
    }
    return std::nullopt;
}

}  // namespace rt::word
