#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Windows and reports name the faces of a Chinese desktop. Each is drawn by the machine's own face of that
// name where it has one, and by a free face that fits it where it has none, and measured by the widths of
// the face that draws it, so that what is measured is what is drawn, with or without a screen. The files
// that the desk writes keep the names; a fontconfig configuration made from the same table has a program
// draw the names that the machine lacks in the same free faces.

namespace rt {

/// Advance widths of the characters from ' ' to '~', in thousandths of an em.
using Advances = std::array<std::uint16_t, 95>;

/// How a named face is drawn and measured.
struct Face {
    /// Its name where a file must name it without a report's own name for it: the Latin one.
    std::string name;
    /// The fontconfig family that draws it: the machine's own face of one of its names, or a stand-in.
    std::string family;
    /// The family that draws the Chinese characters that `family` lacks; empty where the stand-in has them
    /// all.
    std::string chinese_family;
    /// Whether `family` is the machine's own face of the name rather than a stand-in.
    bool is_own = false;
    /// From the font files that draw the face, regular and bold.
    Advances regular{};
    Advances bold{};

    /// In thousandths of an em. A character beyond ASCII is a full em, as a Chinese character is; a control
    /// character takes no room. `first_byte` is a character's first byte in UTF-8.
    int advance(unsigned char first_byte, bool is_bold) const;
};

/// The face that draws `named`, as windows and reports name it: by its Chinese or its Latin name, regardless
/// of case and of blanks round it. An empty or unknown name is drawn in the application's face. The faces are
/// looked for in the machine's fonts the first time that one is asked for, and stay as found while the
/// process runs.
const Face& face_named(std::string_view named);

/// The face whose `family` that is; the application's for any other.
const Face& face_with_family(std::string_view family);

/// What controls that name no face are drawn in.
const Face& application_face();

/// A name as windows and reports write it, and the face that draws it.
struct FaceName {
    std::string_view name;
    const Face* face;
};

/// Every name that the table knows, the Latin name of each face first.
std::vector<FaceName> face_names();

/// A fontconfig configuration under which a program draws each name as the desk does where the machine lacks
/// a face of that name: in the face of one of its other names, or else in the stand-ins. A face of the name
/// that is installed, now or later, is drawn as it is.
std::string font_configuration();

/// Writes into `folder` a configuration for a program that the desk starts with `FONTCONFIG_FILE` naming it:
/// the one that fontconfig reads by default, and `font_configuration()` after it. Writes only where the file
/// differs. Gives the file; nothing where it could not be written.
std::optional<std::filesystem::path> lay_out_program_font_configuration(const std::filesystem::path& folder);

/// Where fontconfig reads a configuration of the user's by that name: in fontconfig/conf.d of the folder that
/// an absolute `$XDG_CONFIG_HOME` names, or of ~/.config. Throws `std::runtime_error` where neither it nor
/// `$HOME` is set.
std::filesystem::path user_font_configuration_file();

/// Has the user's other programs draw the names as the desk does: writes `font_configuration()` there.
/// Throws `std::runtime_error`, naming the file and why, where it cannot be written.
void install_font_configuration();

/// Takes that file away again. False where there was none; throws `std::runtime_error`, naming the file and
/// why, where it cannot be removed.
bool remove_font_configuration();

/// Whether a weight is drawn bold: 700 is, 400 is not.
constexpr bool is_bold_weight(int weight) {
    return weight >= 600;
}

}  // namespace rt
