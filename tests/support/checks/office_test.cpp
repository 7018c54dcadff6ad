// A LibreOffice that crashes while it reads a file back says nothing of the file; one that reads it and
// writes nothing does.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/office.h"
#include "tests/support/temporary_folder.h"

namespace support {
namespace {

namespace fs = std::filesystem;

/// An office suite on PATH, for as long as the object lives, that crashes on its first `crashes` starts and
/// then converts by writing "read", or nothing.
class StandInOffice {
public:
    // The program is a shell script that counts its starts in a file. With crashes = 1 the first
    // start reads 0, writes 1 and kills itself; the second reads 1 and converts.
    StandInOffice(int crashes, bool writes) : earlier_path_(std::getenv("PATH")) {
        fs::create_directories(folder_ / "bin");
        const fs::path program = folder_ / "bin" / "soffice";
        // The count is raised before the crash, so crashed starts count too. The loop stops at the
        // last argument, the file to read; sheet.xls with a format of "csv:Text..." becomes
        // sheet.csv, as the part from the colon on is cut off. The stream is a temporary, closed
        // at the end of this statement, because Linux refuses to run a file that is still open for
        // writing.
        std::ofstream{program} << "#!/bin/sh\n"
                               << "starts=$(cat '" << starts_file().string() << "' 2>/dev/null || echo 0)\n"
                               << "echo $((starts + 1)) > '" << starts_file().string() << "'\n"
                               << "if [ $starts -lt " << crashes << " ]; then\n"
                               << "  echo 'Unspecified Application Error' >&2; kill -KILL $$\n"
                               << "fi\n"
                               << "while [ $# -gt 1 ]; do\n"
                               << "  case \"$1\" in --convert-to) format=$2 ;; --outdir) out=$2 ;; esac\n"
                               << "  shift\n"
                               << "done\n"
                               << "name=$(basename \"$1\")\n"
                               << (writes ? "" : "exit 0\n")
                               << "echo read > \"$out/${name%.*}.${format%%:*}\"\n";
        fs::permissions(program, fs::perms::owner_all);
        // Put in front, so that this soffice is found before an installed one while the script
        // still finds cat and basename further on.
        setenv("PATH", ((folder_ / "bin").string() + ":" + earlier_path_).c_str(), 1);
    }
    // Runs before folder_ is destroyed, so PATH no longer names the folder when it goes.
    ~StandInOffice() { setenv("PATH", earlier_path_.c_str(), 1); }
    StandInOffice(const StandInOffice&) = delete;
    StandInOffice& operator=(const StandInOffice&) = delete;

    // The file appears with the first start, so its absence means 0; stoi stops at the newline
    // that echo adds.
    int starts() const { return fs::exists(starts_file()) ? std::stoi(content_of(starts_file())) : 0; }
    const fs::path& folder() const { return folder_.path(); }

private:
    fs::path starts_file() const { return folder_ / "starts"; }

    TemporaryFolder folder_;
    std::string earlier_path_;
};

// One crash is forgiven by a second start, and a second crash is final. A run that ends in order
// but writes nothing is not repeated, so it counts one start.
TEST(Office, AReaderThatCrashesIsStartedOnceMoreAndOneThatWritesNothingFails) {
    struct Case {
        const char* what;
        int crashes;
        bool writes;
        int starts;
        bool read;
    };
    const Case cases[] = {
        {"reads", 0, true, 1, true},
        {"crashes once", 1, true, 2, true},
        {"crashes twice", 2, true, 2, false},
        {"writes nothing", 0, false, 1, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Made anew for each case, so the count begins at 0 and PATH is put back before the next.
        const StandInOffice office{each.crashes, each.writes};
        const fs::path file = office.folder() / "sheet.xls";
        std::ofstream{file} << "cells";
        const fs::path out = office.folder() / "out";
        fs::create_directories(out);
        if (each.read) {
            const fs::path written = read_with_office(file, "csv:Text - txt - csv (StarCalc):44,34,76", out);
            EXPECT_EQ(written, out / "sheet.csv");
            EXPECT_EQ(content_of(written), "read\n");
        } else {
            try {
                read_with_office(file, "pdf", out);
                // Reached only if nothing was thrown; without it a missing exception would pass
                // unnoticed.
                ADD_FAILURE() << "a file that was not read was";
            } catch (const std::runtime_error& failure) {
                EXPECT_THAT(failure.what(), testing::HasSubstr("sheet.xls"));
                // Only a crashing start prints this text, so it shows that the program's own error
                // output reaches the message.
                if (each.crashes > 0) {
                    EXPECT_THAT(failure.what(), testing::HasSubstr("Unspecified"));
                }
            }
        }
        EXPECT_EQ(office.starts(), each.starts);
    }
}

}  // namespace
}  // namespace support
