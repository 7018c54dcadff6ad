#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Windows and reports name the faces of a Chinese desktop. Each is drawn here by a free face that fits it,
// and measured by that face's own widths, so that what is measured is what is drawn, with or without a
// screen. The files that the desk writes keep the names; a fontconfig configuration made from the same table
// has other programs draw them in the same faces.

namespace rt {

/// Advance widths of the characters from ' ' to '~', in thousandths of an em.
using Advances = std::array<std::uint16_t, 95>;

/// How a named face is drawn and measured.
struct Face {
    /// Its name where a file must name it without a report's own name for it: the Latin one.
    std::string_view name;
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

/// A fontconfig configuration that binds each name of a face, strongly, to the families that draw it here, so
/// that a program that opens the desk's documents lays them out as the desk measured them.
std::string font_configuration();

/// Where fontconfig reads the user's configuration of that name: in fontconfig/conf.d of the folder that
/// `$XDG_CONFIG_HOME` names, ~/.config by default.
std::filesystem::path font_configuration_file(const std::filesystem::path& config_home);

/// Writes `font_configuration()` there, unless the file holds it already. False when it could not be written.
bool lay_out_font_configuration(const std::filesystem::path& config_home);

/// Whether a weight is drawn bold: 700 is, 400 is not.
constexpr bool is_bold_weight(int weight) {
    return weight >= 600;
}

}  // namespace rt
