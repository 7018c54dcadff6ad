#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"
#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/application.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"
#include "tests/support/file_contents.h"
#include "tests/support/own_faces.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_test.h"

namespace rt {
namespace {

/// Every ASCII character, and Chinese ones, which a Latin face leaves to its Chinese family.
std::string sample() {
    std::string text;
    for (char c = ' '; c <= '~'; ++c) text += c;
    return text + "更换机油滤清器";
}

/// Each name, and none, which is the application's face, drawn by its face's family and measured as drawn.
void expect_drawn_as_measured() {
    std::vector<std::string_view> names{""};
    for (const FaceName& named : face_names()) names.push_back(named.name);
    for (const std::string_view name : names) {
        const Face& face = face_named(name);
        for (const bool bold : {false, true}) {
            for (const int points : {9, 12}) {
                const QFont font = theme::font(face, points, bold);
                EXPECT_EQ(QFontInfo{font}.family().toStdString(), face.family) << name << " is not installed";
                const TextFont measured = theme::measured(font);
                // Faces drawn by one family are one to the painter: 隶书 that 楷体's stand-in draws is
                // measured as 楷体.
                EXPECT_EQ(measured.face->family, face.family);
                EXPECT_NEAR(text_width(sample(), measured),
                            QFontMetricsF{font}.horizontalAdvance(QString::fromStdString(sample())), 1.0)
                    << name << (bold ? " bold " : " ") << points;
            }
        }
    }
}

/// The family that fontconfig gives a program for the pattern, with that configuration file.
std::string matched_family(const std::filesystem::path& configuration, const std::string& pattern) {
    return support::output_of({"fc-match", "-f", "%{family[0]}", pattern},
                              {.environment = {{"FONTCONFIG_FILE", configuration.string()}}});
}

/// A program that the desk starts with its configuration draws each name in the families that the desk
/// draws it in.
void expect_programs_draw_as_the_desk() {
    const support::TemporaryFolder folder;
    const std::optional<std::filesystem::path> file = lay_out_program_font_configuration(folder.path());
    ASSERT_TRUE(file);
    for (const auto& [name, face] : face_names()) {
        EXPECT_EQ(matched_family(*file, std::string{name}), face->family) << name;
        // A Chinese character that a Latin face lacks.
        EXPECT_EQ(matched_family(*file, std::string{name} + ":charset=4eac"),
                  face->chinese_family.empty() ? face->family : face->chinese_family)
            << name;
    }

    const auto written = std::filesystem::last_write_time(*file);
    ASSERT_EQ(lay_out_program_font_configuration(folder.path()), file);
    EXPECT_EQ(std::filesystem::last_write_time(*file), written) << "the same is not written again";
    std::ofstream{*file} << "<fontconfig/>";
    ASSERT_EQ(lay_out_program_font_configuration(folder.path()), file);
    EXPECT_THAT(support::content_of(*file),
                testing::EndsWith(font_configuration().substr(font_configuration().find("  <alias"))))
        << "another is";
}

class Faces : public support::WindowTest {};

TEST_F(Faces, EachNamedFaceIsDrawnByItsOwnFamilyAndMeasuredAsItIsDrawn) {
    expect_drawn_as_measured();
}

TEST_F(Faces, SongAndArialMeasureATextDifferently) {
    const std::string text = "Brake pads and oil filter";
    const TextFont song{&face_named("宋体"), font_pixels(9)};
    const TextFont arial{&face_named(" arial "), font_pixels(9)};
    EXPECT_NE(song.face, arial.face);
    EXPECT_NEAR(text_width(text, song), 140.4, 0.1);
    EXPECT_NEAR(text_width(text, arial), 125.4, 0.1);
    EXPECT_EQ(&face_named("楷体_GB2312"), &face_named("楷体"));
    EXPECT_EQ(&face_named("no such face"), &application_face());
}

TEST_F(Faces, AProgramThatTheDeskStartsDrawsEachNameInTheFamiliesThatTheDeskDrawsItIn) {
    expect_programs_draw_as_the_desk();
}

/// In a home whose user has faces of the user's own, and ends the process: with 0 where all held, and else
/// with 1 and what failed, for the test that started it.
[[noreturn]] void check_own_faces() {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter{
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures};
        const support::TemporaryFolder home;
        support::give_own_faces(home.path());
        setenv("HOME", home.path().c_str(), 1);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE"}) unsetenv(name);
        const Application application{"test", Application::Display::offscreen};
        const std::pair<std::string_view, std::string_view> drawn[] = {
            {"宋体", "SimSun"},           {"SimSun", "SimSun"},      {"Arial", "Arial"},
            {"黑体", "Noto Sans CJK SC"}, {"隶书", "AR PL UKai CN"}, {"Times New Roman", "Liberation Serif"},
        };
        for (const auto& [name, family] : drawn) {
            EXPECT_EQ(face_named(name).family, family) << name;
            EXPECT_EQ(face_named(name).is_own, family == "SimSun" || family == "Arial") << name;
        }
        EXPECT_EQ(face_named("宋体").chinese_family, "Noto Serif CJK SC");
        expect_drawn_as_measured();
        expect_programs_draw_as_the_desk();
    }
    for (int i = 0; i < failures.size(); ++i) std::cerr << failures.GetTestPartResult(i) << '\n';
    std::_Exit(failures.size() == 0 ? 0 : 1);
}

TEST(OwnFaces, TheUsersOwnFaceOfANameDrawsItHereAndInTheProgramsThatTheDeskStarts) {
    // The faces are found once for a process, so a process of its own finds them in a home of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(check_own_faces(), testing::ExitedWithCode(0), "");
}

class FaceBoard : public Window {
public:
    FaceBoard() : Window({.title = "字体", .size = {2000, 1000}}) {}

    Label st_song{*this, "st_song", {.text = "宋体", .at = {20, 20, 400, 64}, .face = "宋体"}};
    Label st_arial{*this, "st_arial", {.text = "Arial", .at = {20, 100, 400, 64}, .face = "Arial"}};
    Button cb_bold{*this, "cb_bold", {.text = "查询", .at = {20, 200, 300, 100}, .bold = true}};
    CheckBox cbx_kai{
        *this, "cbx_kai", {.text = "楷体", .at = {20, 320, 400, 80}, .face = "楷体", .font_size = 12}};
    GroupBox gb_li{
        *this, "gb_li", {.at = {500, 20, 1000, 600}, .face = "隶书", .font_size = 16, .bold = true}};
    Button cb_plain{*this, "cb_plain", {.text = "取消", .at = {20, 420, 300, 100}}};
    /// The run time's code that a progress bar's percentage names.
    Label st_code{
        *this, "st_code", {.text = "八十", .at = {20, 540, 400, 80}, .color = 134217857, .bold = true}};
};

/// The darkest colour in the control's picture, which is that of its text where a stroke covers a pixel.
QColor darkest(const Control& control) {
    const QImage picture = widget_of(control).grab().toImage();
    QColor found = Qt::white;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.lightness() < found.lightness()) found = pixel;
        }
    }
    return found;
}

TEST_F(Faces, ControlsDrawTheFacesSizesAndWeightsThatTheyName) {
    FaceBoard board;
    const auto font = [](const Control& control) { return widget_of(control).font(); };
    EXPECT_EQ(&theme::face_of(font(board.st_song)), &face_named("宋体"));
    EXPECT_EQ(&theme::face_of(font(board.st_arial)), &face_named("Arial"));
    EXPECT_EQ(&theme::face_of(font(board.cbx_kai)), &face_named("楷体"));
    EXPECT_EQ(font(board.cbx_kai).pixelSize(), font_pixels(12));
    EXPECT_TRUE(font(board.gb_li).bold());
    EXPECT_TRUE(font(board.cb_bold).bold());
    EXPECT_FALSE(font(board.cb_plain).bold());
    EXPECT_EQ(&theme::face_of(font(board.cb_plain)), &application_face());

    board.cb_plain.set_face_name("Times New Roman");
    board.cb_plain.set_text_size(-12);
    board.cb_plain.set_weight(700);
    EXPECT_EQ(&theme::face_of(font(board.cb_plain)), &face_named("Times New Roman"));
    EXPECT_EQ(font(board.cb_plain).pixelSize(), font_pixels(12));
    EXPECT_TRUE(font(board.cb_plain).bold());
}

TEST_F(Faces, AColourCodeBeyondTheTableIsWindowTextAndADisabledLabelGreys) {
    FaceBoard board;
    EXPECT_EQ(darkest(board.st_code), theme::text);
    board.st_code.set_enabled(false);
    EXPECT_EQ(darkest(board.st_code), theme::disabled_text);
    board.gb_li.set_enabled(false);
    board.st_song.set_enabled(false);
    EXPECT_GE(darkest(board.st_song).lightness(), theme::disabled_text.lightness());
}

}  // namespace
}  // namespace rt
