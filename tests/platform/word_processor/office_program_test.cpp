// The office suite that the desk starts draws the desk's documents in the faces that the desk draws, in an
// instance of its own, while the user's own runs on with the user's settings.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "platform/files/temporary_folder.h"
#include "platform/word_processor/office_program.h"
#include "platform/word_processor/word_document.h"
#include "tests/support/office.h"
#include "tests/support/own_faces.h"

namespace {

using namespace rt;
namespace fs = std::filesystem;

/// The suite's pipes, through which a second start of it hands its work to the running instance.
std::set<std::string> office_pipes() {
    std::set<std::string> pipes;
    for (const fs::directory_entry& entry : fs::directory_iterator{"/tmp"}) {
        if (entry.path().filename().string().find("SingleOfficeIPC") != std::string::npos)
            pipes.insert(entry.path().filename());
    }
    return pipes;
}

/// The user's office suite, started as the user starts it, with the user's settings, in a process group of
/// its own; it is stopped with the object.
class UsersOffice {
public:
    UsersOffice() {
        const std::set<std::string> before = office_pipes();
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        for (const int output : {1, 2})
            posix_spawn_file_actions_addopen(&quiet, output, "/dev/null", O_WRONLY, 0);
        std::string words[] = {"soffice", "--headless", "--norestore"};
        char* arguments[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
        if (posix_spawnp(&process_, "soffice", &quiet, &attributes, arguments, environ) != 0) process_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
        posix_spawnattr_destroy(&attributes);
        for (int wait = 0; process_ > 0 && wait < 600 && office_pipes() == before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds{100});
    }
    ~UsersOffice() {
        if (process_ <= 0) return;
        kill(-process_, SIGTERM);
        waitpid(process_, nullptr, 0);
    }

    bool runs() const { return process_ > 0 && waitpid(process_, nullptr, WNOHANG) == 0; }

private:
    pid_t process_ = -1;
};

/// The home of a user for a while: HOME names it, and XDG's folders and fontconfig follow.
class HomeFor {
public:
    explicit HomeFor(const fs::path& home) : earlier_(std::getenv("HOME")) {
        setenv("HOME", home.c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE"})
            unsetenv(name);
    }
    ~HomeFor() { setenv("HOME", earlier_.c_str(), 1); }

private:
    std::string earlier_;
};

word::Shape text_box(const char* face, const char* text, int top) {
    word::Shape box;
    box.left = 90;
    box.top = top;
    box.width = 300;
    box.height = 30;
    box.font.name = face;
    box.font.size = 12;
    box.text = text;
    return box;
}

TEST(OfficeProgram, TheSuiteThatTheDeskStartsDrawsTheDesksFacesBesideTheUsersOwn) {
    // 宋体 and Arial, each with Chinese characters: the user's own faces and the Chinese faces behind them,
    // or the stand-ins where the user has none. The user's suite would draw 宋体 in a face of its choice.
    struct Case {
        bool own_faces;
        std::set<std::string> drawn;
    };
    const Case cases[] = {
        {false, {"NotoSerifCJK-Regular", "LiberationSans", "NotoSansCJK-Regular"}},
        {true, {"SimSun-Book", "NotoSerifCJK-Regular", "Arial-Book", "NotoSansCJK-Regular"}},
    };
    for (const auto& [own_faces, drawn] : cases) {
        SCOPED_TRACE(own_faces ? "with faces of the user's own" : "without");
        const TemporaryFolder home;
        if (own_faces) support::give_own_faces(home.path());
        const HomeFor user{home.path()};
        const UsersOffice users;
        ASSERT_TRUE(users.runs());

        word::Document document;
        document.shapes = {text_box("宋体", "宋体 京A12345", 72), text_box("Arial", "Arial 更换机油", 120)};
        const fs::path file = home / "faces.docx";
        ASSERT_EQ(word::write_docx(document, file), "");
        word::set_office_folder(home / "desk_office");
        EXPECT_EQ(support::pdf_faces(
                      support::read_with_office(file, "pdf", home / "out", {.as_the_desk_starts_it = true})),
                  drawn);
        EXPECT_TRUE(users.runs()) << "the user's suite runs on";
    }
}

}  // namespace
