#include "platform/word_processor/office_program.h"

#include <spawn.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/faces/faces.h"
#include "platform/files/replacing_file.h"
#include "platform/files/temporary_folder.h"

namespace rt::word {
namespace {

namespace fs = std::filesystem;

fs::path& chosen_folder() {
    static fs::path folder;
    return folder;
}

/// The folder of the suite's own, made where it is missing: the chosen one, or else one of the process's.
std::optional<fs::path> office_folder() {
    std::error_code error;
    if (!chosen_folder().empty() && (fs::create_directories(chosen_folder(), error), !error)) {
        return chosen_folder();
    }
    static std::unique_ptr<TemporaryFolder> made;
    try {
        if (!made) made = std::make_unique<TemporaryFolder>();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return made->path();
}

/// A file URL, as the suite takes a settings folder: each byte but letters, digits and "/-._~" escaped.
std::string file_url(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || (c != 0 && std::strchr("/-._~", c))) {
            url += c;
        } else {
            url += {'%', hex[byte >> 4], hex[byte & 15]};
        }
    }
    return url;
}

/// The suite's first start in a settings folder of its own would greet the operator with its tip of the day
/// over the document, each time the desk's folder is new; the settings that it would write after that are
/// written before. A folder that has settings keeps them.
void prepare_settings(const fs::path& settings) {
    const fs::path file = settings / "user" / "registrymodifications.xcu";
    std::error_code error;
    if (fs::exists(file, error) || error) return;
    fs::create_directories(file.parent_path(), error);
    if (error) return;
    // Without it the suite starts all the same, with its greeting.
    (void)replace_file(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)");
}

}  // namespace

void set_office_folder(fs::path folder) {
    chosen_folder() = std::move(folder);
}

pid_t start_office(const std::vector<std::string>& arguments) {
    const std::optional<fs::path> folder = office_folder();
    std::vector<std::string> words{"soffice"};
    std::optional<fs::path> faces;
    if (folder) {
        prepare_settings(*folder / "settings");
        words.push_back("-env:UserInstallation=" + file_url(*folder / "settings"));
        // Without it the suite draws the names that the machine lacks as it likes, but it shows the document.
        faces = lay_out_program_font_configuration(*folder);
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    constexpr std::string_view faces_variable = "FONTCONFIG_FILE=";
    std::vector<std::string> environment;
    if (faces) environment.push_back(std::string{faces_variable} + faces->string());
    for (char** variable = environ; *variable; ++variable) {
        if (!faces || !std::string_view{*variable}.starts_with(faces_variable))
            environment.emplace_back(*variable);
    }

    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    for (std::string& variable : environment) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    for (const char* program : {"soffice", "libreoffice"}) {
        words[0] = program;
        argv[0] = words[0].data();
        pid_t child = 0;
        if (posix_spawnp(&child, program, nullptr, nullptr, argv.data(), envp.data()) == 0) return child;
    }
    return -1;
}

}  // namespace rt::word
