/*
 * Converts documents with LibreOffice for the tests and lists the faces that a PDF uses.
 * `read_with_office` builds the command words, and `run_office` starts the suite either through
 * the program's own starter or with a fresh profile and the font configuration from
 * `office_faces_variable`. Failure to get a result is thrown, with what each start reported.
 */
#include "tests/support/office.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/faces/faces.h"
#include "platform/word_processor/office_program.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"

namespace support {

const std::string& office_faces_variable() {
    // Static, so that the folder with the configuration outlasts every process given its path.
    static const TemporaryFolder folder;
    static const std::string variable = [] {
        const auto file = rt::lay_out_program_font_configuration(folder.path());
        // A throw here leaves `variable` uninitialised, so the next call tries again.
        if (!file) throw std::runtime_error("the faces' configuration could not be laid out");
        return "FONTCONFIG_FILE=" + file->string();
    }();
    return variable;
}

namespace {

namespace fs = std::filesystem;

/// One start of LibreOffice with these words after the program's name: how it ended and what it printed.
ProgramRun run_office(const std::vector<std::string>& words, bool as_the_desk_starts_it) {
    if (as_the_desk_starts_it) {
        ProgramRun run;
        const pid_t started = rt::word::start_office(words);
        int status = 0;
        if (started < 0) {
            run.errors = "no office suite could be started";
        } else if (waitpid(started, &status, 0) != started) {
            // This way of starting collects no output; only the exit status or an error comes
            // back.
            run.errors = std::string{"waitpid: "} + std::strerror(errno);
        } else if (WIFEXITED(status)) {
            // A process ended by a signal has no exit status, so `run.status` keeps its initial
            // value.
            run.status = WEXITSTATUS(status);
        }
        return run;
    }
    // With a shared profile, a second LibreOffice would hand its work to the first and return at once.
    const TemporaryFolder profile;
    std::vector<std::string> command{"env", "LC_ALL=C.UTF-8", office_faces_variable(), "soffice",
                                     "-env:UserInstallation=file://" + profile.path().string()};
    command.insert(command.end(), words.begin(), words.end());
    return run_program(command);
}

}  // namespace

fs::path read_with_office(const fs::path& file, const std::string& format, const fs::path& folder,
                          const OfficeReading& how) {
    std::vector<std::string> words{"--headless"};
    words.insert(words.end(), how.options.begin(), how.options.end());
    words.insert(words.end(), {"--convert-to", format, "--outdir", folder, file});
    // The extension is the format up to its colon: "a.docx" read as "txt:Text" is awaited as
    // "a.txt".
    const fs::path written =
        folder / fs::path{file}.filename().replace_extension(format.substr(0, format.find(':')));
    std::string told;
    for (int start = 1; start <= 2; ++start) {
        // Removes an earlier result, so that a file found afterwards comes from this start.
        std::filesystem::remove(written);
        const ProgramRun run = run_office(words, how.as_the_desk_starts_it);
        told += "\n" + std::to_string(start) + ". ended with " + std::to_string(run.status) + ": " +
                run.output + run.errors;
        // Only a failed exit earns the second start; success without a file ends the loop at once.
        if (run.status != 0) continue;
        if (!fs::exists(written)) break;
        return written;
    }
    throw std::runtime_error("LibreOffice cannot read " + file.string() + ":" + told);
}

std::set<std::string> pdf_faces(const std::filesystem::path& pdf) {
    std::istringstream listed{output_of({"pdffonts", pdf})};
    std::set<std::string> faces;
    std::string name;
    // Under two lines of headings, a face a line, its name first.
    for (int skipped = 0; skipped < 2 && std::getline(listed, name);) ++skipped;
    static const std::regex region{"CJK[a-z]*-"}, vertical_kana{"-VKana$"};
    while (listed >> name) {
        // A subset's name has six characters and a plus sign in front: "ABCDEF+FaceCJKsc-Bold"
        // becomes "FaceCJKsc-Bold", and below "FaceCJK-Bold".
        if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
        faces.insert(std::regex_replace(std::regex_replace(name, region, "CJK-"), vertical_kana, ""));
        // Skips the rest of the line, so that the next word read is a name again.
        std::getline(listed, name);
    }
    return faces;
}

}  // namespace support
