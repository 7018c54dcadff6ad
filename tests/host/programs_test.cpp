#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/faces/faces.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/file_contents.h"
#include "tests/support/own_faces.h"

namespace {

using testing::HasSubstr;

using support::content_of;
namespace fs = std::filesystem;

class Programs : public testing::Test {
protected:
    /// Runs a shell command in a home folder of its own, without a display, and gives its exit status.
    int run(const std::string& command) {
        const std::string line =
            "cd '" + home.path().string() +
            "' && unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME XDG_CONFIG_HOME && "
            "export HOME=\"$PWD\" XDG_RUNTIME_DIR=\"$PWD\" && (" +
            command + ") >output 2>errors";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const rt::TemporaryFolder home;
    const std::string desk = "'" SHOP_HOST "' ";
};

TEST_F(Programs, TheDeskRefusesBadInputInOneLineAndChangesNoFile) {
    const std::string notes(5000, 'n');
    std::ofstream{home / "notes.txt"} << notes;
    std::ofstream{home / "empty.db"};
    const std::pair<std::string, const char*> cases[] = {
        {desk + "--colour", "--colour"},
        {desk + "stray", "stray"},
        {desk + "--database", "--database needs a value"},
        {desk + "--open w_nothing", "w_nothing"},
        {desk + "--open uo_comctl_month_fordw", "no window"},
        {desk + "--operator 123456789", "123456789"},
        {desk + "--database notes.txt", "notes.txt"},
        {desk + "--database empty.db", "empty.db"},
        {desk + "--database .", "cannot open"},
        {"XDG_DATA_HOME=\"$PWD/notes.txt\" " + desk, "cannot create"},
        {desk, "display"},
    };
    for (const auto& [command, complaint] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run(command), 1);
        const std::string errors = content_of(home / "errors");
        EXPECT_THAT(errors, HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    }
    EXPECT_EQ(content_of(home / "notes.txt"), notes);
    EXPECT_EQ(content_of(home / "empty.db"), "");
}

/// What fontconfig gives the user's programs for the names, one a line.
constexpr const char* matched_faces =
    "for name in SimSun 宋体 Arial 黑体 KaiTi; do fc-match -f '%{family[0]}\\n' \"$name\"; done";

TEST_F(Programs, AStartChangesNoFaceOfTheUsersOtherProgramsAndTheDeskDrawsTheUsersOwn) {
    const fs::path faces_file = home / ".config/fontconfig/conf.d/60-shop-desk-faces.conf";
    // A folder where the desk once wrote its faces' file could not be read as a file.
    for (const bool own_faces : {false, true}) {
        SCOPED_TRACE(own_faces ? "with faces of the user's own" : "without");
        if (own_faces) {
            support::give_own_faces(home.path());
            fs::create_directories(faces_file);
        }
        ASSERT_EQ(run(matched_faces), 0);
        const std::string before = content_of(home / "output");
        // It runs until it is stopped.
        EXPECT_EQ(run("QT_QPA_PLATFORM=offscreen timeout 3 " + desk), 124) << content_of(home / "errors");
        ASSERT_EQ(run(matched_faces), 0);
        EXPECT_EQ(content_of(home / "output"), before);
        EXPECT_EQ(exists(home / ".config/fontconfig"), own_faces);
        EXPECT_EQ(is_directory(faces_file), own_faces);
        EXPECT_TRUE(!own_faces || fs::is_empty(faces_file)) << "nothing is written into it";

        ASSERT_EQ(run(desk + "--faces"), 0);
        const std::string table = content_of(home / "output");
        EXPECT_THAT(table, HasSubstr(own_faces ? "\n宋体\tSimSun\tNoto Serif CJK SC\tthe machine's own\n"
                                               : "\n宋体\tNoto Serif CJK SC\t-\tstand-in\n"));
        EXPECT_THAT(table, HasSubstr(own_faces ? "\nArial\tArial\tNoto Sans CJK SC\tthe machine's own\n"
                                               : "\nArial\tLiberation Sans\tNoto Sans CJK SC\tstand-in\n"));
        EXPECT_THAT(table, HasSubstr("\n黑体\tNoto Sans CJK SC\t-\tstand-in\n"));
    }
}

TEST_F(Programs, TheFacesForTheUsersOtherProgramsAreWrittenOnlyWhenAskedAndGoAgain) {
    support::give_own_faces(home.path());
    const fs::path faces_file = home / ".config/fontconfig/conf.d/60-shop-desk-faces.conf";
    ASSERT_EQ(run(matched_faces), 0);
    const std::string before = content_of(home / "output");

    ASSERT_EQ(run(desk + "--install-faces"), 0) << content_of(home / "errors");
    EXPECT_THAT(content_of(home / "output"), HasSubstr(faces_file.string()));
    EXPECT_EQ(content_of(faces_file), rt::font_configuration());
    // The user's own faces still win; the names that the user has no face of are drawn as the desk draws
    // them.
    ASSERT_EQ(run(matched_faces), 0);
    EXPECT_EQ(content_of(home / "output"), "SimSun\nSimSun\nArial\nNoto Sans CJK SC\nAR PL UKai CN\n");

    ASSERT_EQ(run(desk + "--remove-faces"), 0);
    EXPECT_FALSE(exists(faces_file));
    ASSERT_EQ(run(matched_faces), 0);
    EXPECT_EQ(content_of(home / "output"), before);
    ASSERT_EQ(run(desk + "--remove-faces"), 0);
    EXPECT_THAT(content_of(home / "output"), HasSubstr("There was no"));

    fs::create_directories(faces_file);
    for (const char* task : {"--install-faces", "--remove-faces"}) {
        EXPECT_EQ(run(desk + task), 1) << task;
        EXPECT_EQ(content_of(home / "errors"), "shop_host: cannot " +
                                                   std::string{task[2] == 'i' ? "write " : "remove "} +
                                                   faces_file.string() + ": Is a directory\n");
        EXPECT_TRUE(is_directory(faces_file));
    }
}

TEST_F(Programs, HelpSaysWhereTheFilesAreAndMakesNone) {
    EXPECT_EQ(run(desk + "--help"), 0);
    EXPECT_THAT(content_of(home / "output"), HasSubstr(home / ".local/share/shop-desk/shop.db"));
    EXPECT_FALSE(exists(home / ".local"));
}

TEST_F(Programs, TheGalleryNeedsNoDisplayAndLeavesTheUsersShopAlone) {
    EXPECT_EQ(run("'" SHOP_GALLERY "' pictures"), 0) << content_of(home / "errors");
    for (const char* name : {"main_window.png", "w_bus_sel.png"}) {
        EXPECT_THAT(content_of(home / "pictures" / name), testing::StartsWith("\x89PNG")) << name;
    }
    EXPECT_FALSE(exists(home / ".local"));
}

}  // namespace
