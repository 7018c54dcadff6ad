#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/faces/faces.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/file_contents.h"

namespace {

using testing::HasSubstr;

using support::content_of;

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

TEST_F(Programs, TheDeskBindsItsFacesForTheOfficeProgramsOfItsUser) {
    // Without a display it stops, after laying out its files.
    EXPECT_EQ(run(desk), 1);
    EXPECT_EQ(content_of(rt::font_configuration_file(home / ".config")), rt::font_configuration());
    EXPECT_EQ(run("XDG_CONFIG_HOME=\"$PWD/settings\" " + desk), 1);
    EXPECT_EQ(content_of(rt::font_configuration_file(home / "settings")), rt::font_configuration());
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
