#include "tests/support/own_faces.h"

#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>
#include <vector>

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

void run(std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("cannot make a copy of " + words[3] + " named " + words[4]);
    }
}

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
        run({"/usr/bin/python3", "-c", rename_face, dejavu / source, family, fonts / file});
    }
}

}  // namespace support
