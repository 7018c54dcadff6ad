/*
 * Runs the built programs as separate processes and judges them from outside, by exit status,
 * output, error text and the files they leave. Every run goes through the fixture's run(), which
 * gives the process a temporary home and takes the display away, so that neither the machine's
 * settings nor its screen decide the result. The tests cover refused options, an unreachable
 * server, passwords in the process list, the font setup, the help and the gallery. For the
 * password test a small socket stands in for the database server and looks at the process that
 * connects to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <future>

#include "platform/faces/faces.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/file_contents.h"
#include "tests/support/own_faces.h"
#include "tests/support/programs.h"

namespace {

using testing::HasSubstr;
using testing::Not;

using support::content_of;
namespace fs = std::filesystem;

class Programs : public testing::Test {
protected:
    /// Runs the program in a home folder of its own, without a display, with these variables besides.
    support::ProgramRun run(const std::vector<std::string>& words,
                            const std::vector<std::pair<std::string, std::string>>& variables = {}) {
        support::ProgramPlace place{.folder = home.path(),
                                    .environment = {{"DISPLAY", {}},
                                                    {"WAYLAND_DISPLAY", {}},
                                                    {"QT_QPA_PLATFORM", {}},
                                                    {"XDG_DATA_HOME", {}},
                                                    {"XDG_CONFIG_HOME", {}},
                                                    {"HOME", home.path()},
                                                    {"XDG_RUNTIME_DIR", home.path()}}};
        // Appended after the defaults, since a test may name a variable that is already listed,
        // such as QT_QPA_PLATFORM or XDG_DATA_HOME, and its own value has to win by coming later.
        place.environment.insert(place.environment.end(), variables.begin(), variables.end());
        return support::run_program(words, place);
    }

    /// What fontconfig gives the user's programs for the names, one a line.
    std::string matched_faces() {
        std::string families;
        // The order matters: the install test compares the whole answer, one line for each of
        // these names.
        for (const char* name : {"SimSun", "宋体", "Arial", "黑体", "KaiTi"}) {
            const support::ProgramRun match = run({"fc-match", "-f", "%{family[0]}\n", name});
            EXPECT_EQ(match.status, 0) << match.errors;
            families += match.output;
        }
        return families;
    }

    // googletest builds a new fixture for each test, so no test sees files of another. Within one
    // test the runs share this folder, which lets a later run find what an earlier one wrote.
    const rt::TemporaryFolder home;
};

TEST_F(Programs, TheDeskRefusesBadInputInOneLineAndChangesNoFile) {
    const std::string notes(5000, 'n');
    // The unnamed stream is closed at the end of the statement, so the text is on disk before a
    // program runs.
    std::ofstream{home / "notes.txt"} << notes;
    std::ofstream{home / "empty.db"};
    const struct {
        std::vector<std::string> words;
        std::vector<std::pair<std::string, std::string>> variables;
        const char* complaint;
    } cases[] = {
        {{"--colour"}, {}, "--colour"},
        {{"stray"}, {}, "stray"},
        {{"--database"}, {}, "--database needs a value"},
        {{"--open", "w_nothing"}, {}, "w_nothing"},
        {{"--open", "uo_comctl_month_fordw"}, {}, "no window"},
        {{"--operator", "123456789"}, {}, "123456789"},
        {{"--database", "notes.txt"}, {}, "notes.txt"},
        {{"--database", "empty.db"}, {}, "empty.db"},
        {{"--database", "."}, {}, "cannot open"},
        {{}, {{"XDG_DATA_HOME", home / "notes.txt"}}, "cannot create"},
        {{}, {}, "display"},
    };
    for (const auto& test : cases) {
        std::vector<std::string> words{SHOP_HOST};
        words.insert(words.end(), test.words.begin(), test.words.end());
        SCOPED_TRACE(testing::PrintToString(words));
        const support::ProgramRun desk = run(words, test.variables);
        EXPECT_EQ(desk.status, 1);
        EXPECT_THAT(desk.errors, HasSubstr(test.complaint));
        // Exactly one line end means that the reason came as a single line, with no usage text
        // after it.
        EXPECT_EQ(std::ranges::count(desk.errors, '\n'), 1) << desk.errors;
    }
    // Naming a file that is no database must not turn it into one, not even the empty file, which
    // SQLite would accept as a new database.
    EXPECT_EQ(content_of(home / "notes.txt"), notes);
    EXPECT_EQ(content_of(home / "empty.db"), "");
}

// Where there is a screen the reason shows in a window as well, which waits for the operator.
TEST_F(Programs, ADeskThatCannotUseItsServerSaysWhyOnStandardErrorAndEndsWhereNoScreenShowsAWindow) {
    // timeout stops a desk that waits in a window after five seconds and then ends with 124, which
    // tells that case from the desk's own status 1. The folder name contains a blank, hence the
    // quotes inside the connection string.
    std::vector<std::string> desk{"timeout", "5", SHOP_HOST, "--server",
                                  "host='" + (home / "no server").string() + "' dbname=shop"};
    const std::vector<std::pair<std::string, std::string>> screenless[] = {
        {},
        // Qt draws on no screen there, whatever display the machine may have.
        {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}},
        {{"QT_QPA_PLATFORM", "minimal"}},
        {{"QT_QPA_PLATFORM", "minimal;offscreen:fontengine=freetype"}, {"WAYLAND_DISPLAY", "wayland-0"}},
        {{"QT_QPA_PLATFORM", "xcb"}},
    };
    for (const auto& variables : screenless) {
        SCOPED_TRACE(testing::PrintToString(variables));
        const support::ProgramRun started = run(desk, variables);
        EXPECT_EQ(started.status, 1) << "124 where a window waits that nobody sees: " << started.errors;
        EXPECT_THAT(started.errors, HasSubstr("无法使用数据库服务器"));
        // When the first and the last place of the prefix are the same, it was not printed a
        // second time.
        EXPECT_EQ(started.errors.find("shop_host:"), started.errors.rfind("shop_host:")) << "told once";
    }
}

/// A server's socket in a folder that takes one connection and tells what the process that made it shows in
/// the list of processes while it waits for the server's answer.
class ListeningSocket {
public:
    explicit ListeningSocket(const fs::path& folder)
        : path_((folder / ".s.PGSQL.5432").string()), socket_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most one byte less than the field is copied, and the address starts zeroed, so the
        // path stays ended by a zero.
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        // The steps depend on each other and stop at the first that fails.
        const bool listening =
            socket_ >= 0 && bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            listen(socket_, 1) == 0;
        if (!listening) throw std::runtime_error("cannot listen on " + path_ + ": " + std::strerror(errno));
    }
    // The object owns the descriptor and the socket's file; a copy would close and remove them a
    // second time.
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    ~ListeningSocket() {
        close(socket_);
        // Closing a Unix socket leaves its file behind, and bind fails on a path that exists. The
        // password test opens a socket on the same path for each case.
        fs::remove(path_);
    }

    /// The words of the process that connects, as /proc shows them, each ended by a zero; then the
    /// connection is closed, as by a server that has gone. Empty where nobody connects in the bound.
    std::string command_line_of_next() const {
        constexpr int connecting_bound_ms = 30'000;
        pollfd waiting{socket_, POLLIN, 0};
        // poll gives 1 when a connection waits, 0 when the time is up and -1 on an error. Without
        // this bound, accept would block for good if the desk ended before connecting.
        if (poll(&waiting, 1, connecting_bound_ms) != 1) return {};
        const int connection = accept(socket_, nullptr, nullptr);
        if (connection < 0) return {};
        ucred peer{};
        socklen_t size = sizeof peer;
        std::string words;
        // The kernel names the process at the other end. Its command line has to be read before
        // the connection is closed, because the desk is then still waiting for an answer and its
        // entry in /proc still exists.
        if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) {
            words = content_of("/proc/" + std::to_string(peer.pid) + "/cmdline");
        }
        close(connection);
        return words;
    }

private:
    std::string path_;
    int socket_;
};

TEST_F(Programs, APasswordInTheServersConnectionStringLeavesTheListOfProcessesOnceTheDeskHasReadIt) {
    const std::string folder = home.path().string();
    const struct {
        std::vector<std::string> words;
        // The part that must not be seen. "Tz9" is the common beginning of the passwords, so in
        // the last case it catches the overridden one as well as the one in use.
        const char* password;
        const char* shown;
    } cases[] = {
        {{"--server", "host='" + folder + "' password=Tz9-secret dbname=shop"}, "Tz9-secret", "password=***"},
        {{"--server=host='" + folder + "' password='Tz9 secret' dbname=shop"}, "Tz9", "password=***"},
        {{"--server", "postgresql://shop:Tz9-secret@/shop?host=" + folder}, "Tz9", "shop:***@"},
        // Longer masked than written: what no longer fits is cut, and the words after stay as they are.
        {{"--server", "dbname=shop password=Q7 host='" + folder + "'"}, "Q7", "password=**"},
        // An earlier --server that the later one overrides, and an abbreviation of the option.
        {{"--server", "dbname=shop password=Tz9-first", "--serv=host='" + folder + "' password=Tz9-second"},
         "Tz9",
         "password=***"},
    };
    for (const auto& test : cases) {
        // The words placed before and after the server option show that masking leaves its
        // neighbours as they were.
        std::vector<std::string> words{SHOP_HOST, "--operator", "01"};
        words.insert(words.end(), test.words.begin(), test.words.end());
        words.emplace_back("--demo");
        SCOPED_TRACE(testing::PrintToString(words));
        // The socket has to listen before the desk starts, or the desk would find no server and
        // end at once.
        const ListeningSocket server{home.path()};
        // run() comes back when the desk has ended, and the desk waits for this thread to take its
        // connection. Run on one thread, the two would wait for each other.
        auto desk = std::async(std::launch::async, [&] { return run(words); });
        std::string shown = server.command_line_of_next();
        // Comes after command_line_of_next, which closes the connection and so lets the desk give
        // up and end.
        const support::ProgramRun ended = desk.get();
        ASSERT_FALSE(shown.empty()) << "the desk did not connect: " << ended.errors;
        EXPECT_THAT(shown, Not(HasSubstr(test.password)));
        // In /proc each word ends with a zero. As blanks they can be compared as one line, and the
        // last zero becomes the blank after --demo.
        std::ranges::replace(shown, '\0', ' ');
        EXPECT_THAT(shown, HasSubstr(test.shown));
        EXPECT_THAT(shown, testing::StartsWith(std::string{SHOP_HOST} + " --operator 01 --"));
        EXPECT_THAT(shown, testing::EndsWith(" --demo "));
        EXPECT_EQ(ended.status, 1);
        EXPECT_THAT(ended.errors, HasSubstr("无法使用数据库服务器"));
        EXPECT_THAT(ended.errors, Not(HasSubstr(test.password)));
    }
}

TEST_F(Programs, AStartChangesNoFaceOfTheUsersOtherProgramsAndTheDeskDrawsTheUsersOwn) {
    const fs::path faces_file = home / ".config/fontconfig/conf.d/60-shop-desk-faces.conf";
    // A folder where the desk once wrote its faces' file could not be read as a file.
    for (const bool own_faces : {false, true}) {
        // The round without own faces has to come first: both rounds share one home, and the faces
        // given in the second are not taken away again.
        SCOPED_TRACE(own_faces ? "with faces of the user's own" : "without");
        if (own_faces) {
            support::give_own_faces(home.path());
            fs::create_directories(faces_file);
        }
        const std::string before = matched_faces();
        // It runs until it is stopped.
        const support::ProgramRun start =
            run({"timeout", "3", SHOP_HOST}, {{"QT_QPA_PLATFORM", "offscreen"}});
        // 124 comes from timeout and means that the desk was still running after three seconds, so
        // it had started properly.
        EXPECT_EQ(start.status, 124) << start.errors;
        EXPECT_EQ(matched_faces(), before);
        // In the second round the folder exists because the test made it; in the first, nothing
        // may have created it.
        EXPECT_EQ(exists(home / ".config/fontconfig"), own_faces);
        EXPECT_EQ(is_directory(faces_file), own_faces);
        // The first half of the condition keeps is_empty from being called in the first round,
        // where the path does not exist and it would throw.
        EXPECT_TRUE(!own_faces || fs::is_empty(faces_file)) << "nothing is written into it";

        const support::ProgramRun faces = run({SHOP_HOST, "--faces"});
        ASSERT_EQ(faces.status, 0) << faces.errors;
        // The line ends on both sides make this match one whole line of the tab-separated table.
        EXPECT_THAT(faces.output,
                    HasSubstr(own_faces ? "\n宋体\tSimSun\tNoto Serif CJK SC\tthe machine's own\n"
                                        : "\n宋体\tNoto Serif CJK SC\t-\tstand-in\n"));
        EXPECT_THAT(faces.output,
                    HasSubstr(own_faces ? "\nArial\tArial\tNoto Sans CJK SC\tthe machine's own\n"
                                        : "\nArial\tLiberation Sans\tNoto Sans CJK SC\tstand-in\n"));
        EXPECT_THAT(faces.output, HasSubstr("\n黑体\tNoto Sans CJK SC\t-\tstand-in\n"));
    }
}

TEST_F(Programs, TheFacesForTheUsersOtherProgramsAreWrittenOnlyWhenAskedAndGoAgain) {
    support::give_own_faces(home.path());
    const fs::path faces_file = home / ".config/fontconfig/conf.d/60-shop-desk-faces.conf";
    const std::string before = matched_faces();

    const support::ProgramRun install = run({SHOP_HOST, "--install-faces"});
    ASSERT_EQ(install.status, 0) << install.errors;
    EXPECT_THAT(install.output, HasSubstr(faces_file.string()));
    // The file holds exactly the text that the library generates, so a change to that text needs
    // no change here.
    EXPECT_EQ(content_of(faces_file), rt::font_configuration());
    // The user's own faces still win; the names that the user has no face of are drawn as the desk draws
    // them.
    EXPECT_EQ(matched_faces(), "SimSun\nSimSun\nArial\nNoto Sans CJK SC\nAR PL UKai CN\n");

    ASSERT_EQ(run({SHOP_HOST, "--remove-faces"}).status, 0);
    EXPECT_FALSE(exists(faces_file));
    EXPECT_EQ(matched_faces(), before);
    // Removing what is no longer there counts as success and is merely mentioned.
    const support::ProgramRun again = run({SHOP_HOST, "--remove-faces"});
    ASSERT_EQ(again.status, 0);
    EXPECT_THAT(again.output, HasSubstr("There was no"));

    // A folder now takes the place of the file, which was removed above. It is empty, so a plain
    // remove would succeed on it; the program has to refuse and leave it.
    fs::create_directories(faces_file);
    // Declared as std::string so that the comparison with == below looks at the text and not at
    // pointers.
    for (const std::string task : {"--install-faces", "--remove-faces"}) {
        const support::ProgramRun refused = run({SHOP_HOST, task});
        EXPECT_EQ(refused.status, 1) << task;
        EXPECT_EQ(refused.errors, "shop_host: cannot " +
                                      std::string{task == "--install-faces" ? "write " : "remove "} +
                                      faces_file.string() + ": Is a directory\n");
        EXPECT_TRUE(is_directory(faces_file));
    }
}

TEST_F(Programs, HelpSaysWhereTheFilesAreAndMakesNone) {
    const support::ProgramRun help = run({SHOP_HOST, "--help"});
    EXPECT_EQ(help.status, 0);
    // XDG_DATA_HOME is unset in these runs, so the path follows from HOME.
    EXPECT_THAT(help.output, HasSubstr(home / ".local/share/shop-desk/shop.db"));
    EXPECT_FALSE(exists(home / ".local"));
}

TEST_F(Programs, TheGalleryNeedsNoDisplayAndLeavesTheUsersShopAlone) {
    // The folder is given as a relative name and so ends up in the home folder.
    const support::ProgramRun gallery = run({SHOP_GALLERY, "pictures"});
    EXPECT_EQ(gallery.status, 0) << gallery.errors;
    for (const char* name : {"main_window.png", "w_bus_sel.png"}) {
        // A PNG file starts with these four bytes, so an empty or missing picture fails.
        EXPECT_THAT(content_of(home / "pictures" / name), testing::StartsWith("\x89PNG")) << name;
    }
    // The user's shop would lie below this folder, as the help test shows, so its absence means
    // that none was opened or made.
    EXPECT_FALSE(exists(home / ".local"));
}

}  // namespace
