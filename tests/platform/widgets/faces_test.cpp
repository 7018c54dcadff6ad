#include <gmock/gmock.h>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cstdlib>
#include <fstream>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"
#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_test.h"

namespace rt {
namespace {

constexpr std::string_view named_faces[] = {"宋体",        "Arial", "Times New Roman", "黑体", "楷体",
                                            "楷体_GB2312", "隶书",  "MS Sans Serif",   ""};

/// Every ASCII character, and Chinese ones, which a Latin face leaves to its Chinese family.
std::string sample() {
    std::string text;
    for (char c = ' '; c <= '~'; ++c) text += c;
    return text + "更换机油滤清器";
}

class Faces : public support::WindowTest {};

TEST_F(Faces, EachNamedFaceIsDrawnByItsOwnFamilyAndMeasuredAsItIsDrawn) {
    for (const std::string_view name : named_faces) {
        const Face& face = face_named(name);
        for (const bool bold : {false, true}) {
            for (const int points : {9, 12}) {
                const QFont font = theme::font(face, points, bold);
                EXPECT_EQ(QFontInfo{font}.family().toStdString(), face.family) << name << " is not installed";
                const TextFont measured = theme::measured(font);
                EXPECT_EQ(measured.face, &face);
                EXPECT_NEAR(text_width(sample(), measured),
                            QFontMetricsF{font}.horizontalAdvance(QString::fromStdString(sample())), 1.0)
                    << name << (bold ? " bold " : " ") << points;
            }
        }
    }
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

/// The family that fontconfig gives a program for the pattern, with the configuration of that user's folder.
std::string matched_family(const std::filesystem::path& config_home, const std::string& pattern) {
    const support::TemporaryFolder folder;
    const std::filesystem::path out = folder / "family";
    const std::string command = "env XDG_CONFIG_HOME='" + config_home.string() +
                                "' fc-match -f '%{family[0]}' '" + pattern + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return support::content_of(out);
}

TEST_F(Faces, OtherProgramsOfTheUserDrawEachNameInTheFamiliesThatTheDeskDrawsItIn) {
    const support::TemporaryFolder folder;
    const std::filesystem::path& config_home = folder.path();
    ASSERT_TRUE(lay_out_font_configuration(config_home));
    const std::string_view latin_names[] = {"SimSun", "SimHei", "KaiTi", "LiSu"};
    std::vector<std::string_view> names{std::begin(named_faces), std::end(named_faces) - 1};
    names.insert(names.end(), std::begin(latin_names), std::end(latin_names));
    for (const std::string_view name : names) {
        const Face& face = face_named(name);
        EXPECT_EQ(matched_family(config_home, std::string{name}), face.family) << name;
        // A Chinese character that a Latin face lacks.
        EXPECT_EQ(matched_family(config_home, std::string{name} + ":charset=4eac"),
                  face.chinese_family.empty() ? face.family : face.chinese_family)
            << name;
    }

    const std::filesystem::path file = font_configuration_file(config_home);
    const auto written = std::filesystem::last_write_time(file);
    ASSERT_TRUE(lay_out_font_configuration(config_home));
    EXPECT_EQ(std::filesystem::last_write_time(file), written) << "the same is not written again";
    std::ofstream{file} << "<fontconfig/>";
    ASSERT_TRUE(lay_out_font_configuration(config_home));
    EXPECT_EQ(support::content_of(file), font_configuration()) << "another is";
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
