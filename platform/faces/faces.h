#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Windows and reports name the faces of a Chinese desktop. Each is drawn here by a free face that fits it,
// and measured by that face's own widths, so that what is measured is what is drawn, with or without a
// screen.

namespace rt {

/// Advance widths of the characters from ' ' to '~', in thousandths of an em.
using Advances = std::array<std::uint16_t, 95>;

/// How a named face is drawn and measured.
struct Face {
    /// The fontconfig family that draws it.
    std::string_view family;
    /// The family that draws the Chinese characters that `family` lacks; empty where it has them all.
    std::string_view chinese_family;
    const Advances* regular;
    const Advances* bold;

    /// In thousandths of an em. A character beyond ASCII is a full em, as a Chinese character is; a control
    /// character takes no room. `first_byte` is a character's first byte in UTF-8.
    int advance(unsigned char first_byte, bool is_bold) const;
};

/// The face that draws `named`, as windows and reports name it: by its Chinese or its Latin name, regardless
/// of case and of blanks round it. An empty or unknown name is drawn in the application's face.
const Face& face_named(std::string_view named);

/// The face whose `family` that is; the application's for any other.
const Face& face_with_family(std::string_view family);

/// What controls that name no face are drawn in.
const Face& application_face();

/// Whether a weight is drawn bold: 700 is, 400 is not.
constexpr bool is_bold_weight(int weight) {
    return weight >= 600;
}

}  // namespace rt
