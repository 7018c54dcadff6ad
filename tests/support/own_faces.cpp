#include "tests/support/own_faces.h"

#include <string>

#include "tests/support/programs.h"

namespace support {
namespace {

/// Writes a copy of a font file under another family name, as every name of the font's that a program may
/// look for: its family, full, unique and PostScript names.
constexpr const char* rename_face = R"(
import sys
from fontTools.ttLib import TTFont
source, family, target = sys.argv[1:]
font = TTFont(source)
style = font["name"].getDebugName(2) or "Regular"
for record in font["name"].names:
    if record.nameID in (1, 16):
        record.string = family
    elif record.nameID in (3, 4):
        record.string = family + " " + style
    elif record.nameID == 6:
        record.string = family.replace(" ", "") + "-" + style.replace(" ", "")
font.save(target)
)";

}  // namespace

void give_own_faces(const std::filesystem::path& home) {
    const std::filesystem::path fonts = home / ".fonts", dejavu = "/usr/share/fonts/truetype/dejavu";
    create_directories(fonts);
    const struct {
        const char* source;
        const char* family;
        const char* file;
    } copies[] = {{"DejaVuSerif.ttf", "SimSun", "simsun.ttf"},
                  {"DejaVuSans.ttf", "Arial", "arial.ttf"},
                  {"DejaVuSans-Bold.ttf", "Arial", "arialbd.ttf"}};
    for (const auto& [source, family, file] : copies) {
        (void)output_of({system_python, "-c", rename_face, dejavu / source, family, fonts / file});
    }
}

}  // namespace support
