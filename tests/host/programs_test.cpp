#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/faces/faces.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/file_contents.h"
#include "tests/support/programs.h"

namespace {

using testing::HasSubstr;

using support::content_of;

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
        place.environment.insert(place.environment.end(), variables.begin(), variables.end());
        return support::run_program(words, place);
    }

    const rt::TemporaryFolder home;
};

TEST_F(Programs, TheDeskRefusesBadInputInOneLineAndChangesNoFile) {
    const std::string notes(5000, 'n');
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
        EXPECT_EQ(std::ranges::count(desk.errors, '\n'), 1) << desk.errors;
    }
    EXPECT_EQ(content_of(home / "notes.txt"), notes);
    EXPECT_EQ(content_of(home / "empty.db"), "");
}

TEST_F(Programs, TheDeskBindsItsFacesForTheOfficeProgramsOfItsUser) {
    // Without a display it stops, after laying out its files.
    EXPECT_EQ(run({SHOP_HOST}).status, 1);
    EXPECT_EQ(content_of(rt::font_configuration_file(home / ".config")), rt::font_configuration());
    EXPECT_EQ(run({SHOP_HOST}, {{"XDG_CONFIG_HOME", home / "settings"}}).status, 1);
    EXPECT_EQ(content_of(rt::font_configuration_file(home / "settings")), rt::font_configuration());
}

TEST_F(Programs, HelpSaysWhereTheFilesAreAndMakesNone) {
    const support::ProgramRun help = run({SHOP_HOST, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr(home / ".local/share/shop-desk/shop.db"));
    EXPECT_FALSE(exists(home / ".local"));
}

TEST_F(Programs, TheGalleryNeedsNoDisplayAndLeavesTheUsersShopAlone) {
    const support::ProgramRun gallery = run({SHOP_GALLERY, "pictures"});
    EXPECT_EQ(gallery.status, 0) << gallery.errors;
    for (const char* name : {"main_window.png", "w_bus_sel.png"}) {
        EXPECT_THAT(content_of(home / "pictures" / name), testing::StartsWith("\x89PNG")) << name;
    }
    EXPECT_FALSE(exists(home / ".local"));
}

}  // namespace
