#include "tests/support/office.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/faces/faces.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace support {

const std::string& office_faces_variable() {
    static const TemporaryFolder folder;
    static const std::string variable = [] {
        const auto file = rt::lay_out_program_font_configuration(folder.path());
        if (!file) throw std::runtime_error("the faces' configuration could not be laid out");
        return "FONTCONFIG_FILE=" + file->string();
    }();
    return variable;
}

std::vector<std::string> office_command(const std::filesystem::path& profile) {
    return {"env",
            "LC_ALL=C.UTF-8",
            office_faces_variable(),
            "soffice",
            "-env:UserInstallation=file://" + profile.string(),
            "--headless"};
}

std::set<std::string> pdf_faces(const std::filesystem::path& pdf) {
    std::istringstream listed{output_of({"pdffonts", pdf})};
    std::set<std::string> faces;
    std::string name;
    // Under two lines of headings, a face a line, its name first.
    for (int skipped = 0; skipped < 2 && std::getline(listed, name);) ++skipped;
    static const std::regex region{"CJK[a-z]*-"}, vertical_kana{"-VKana$"};
    while (listed >> name) {
        if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
        faces.insert(std::regex_replace(std::regex_replace(name, region, "CJK-"), vertical_kana, ""));
        std::getline(listed, name);
    }
    return faces;
}

}  // namespace support
