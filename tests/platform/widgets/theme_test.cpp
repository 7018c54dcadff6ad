// Greyed text reads on whatever it is drawn on, and still looks greyed.

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <cmath>
#include <map>

#include "host_interface/windows/color.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/date_picker.h"
#include "host_interface/windows/window.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"
#include "tests/support/window_test.h"

namespace rt {
namespace {

/// The accessibility guidelines' contrast of two colours, worked out here again rather than taken from the
/// theme: 1 for a colour on itself, 21 for black on white.
double contrast_of(QColor one, QColor other) {
    // Undoes the gamma curve of each channel and weighs the results by how bright the eye finds
    // red, green and blue. The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](QColor color) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    // The brighter colour goes on top, so the order of the arguments does not matter and the
    // result is never below 1. The 0.05 keeps the division defined for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The guidelines' lowest contrast for text of ordinary size. On white, the grey #767676 just
// passes with about 4.54, while #777777 falls short with about 4.48.
constexpr double reads = 4.5;
/// How much more an enabled control's text stands out than a disabled one's: a desktop's black and greyed
/// text on its face differ far more than this.
constexpr double looks_greyed = 1.5;

std::string named(QColor color) {
    return color.name().toStdString();
}

class GreyedText : public support::WindowTest {};

TEST_F(GreyedText, EachDisabledTextRoleReadsOnEveryFaceThatDisabledControlsLieOn) {
    // Menus are looked up by class name because the application can give them a palette of their
    // own.
    const std::map<std::string, QPalette> palettes{{"application", QApplication::palette()},
                                                   {"menus", QApplication::palette("QMenu")}};
    for (const auto& [name, colors] : palettes) {
        // Three faces come from the palette under test and four are the theme's own colours. Four
        // text roles on seven faces in two palettes make 56 pairs.
        const QColor faces[] = {colors.color(QPalette::Disabled, QPalette::Window),
                                colors.color(QPalette::Disabled, QPalette::Base),
                                colors.color(QPalette::Disabled, QPalette::Button),
                                theme::window,
                                theme::field,
                                theme::shade,
                                theme::selection};
        for (const auto role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
            const QColor greyed = colors.color(QPalette::Disabled, role);
            for (const QColor face : faces) {
                EXPECT_GE(contrast_of(greyed, face), reads)
                    << name << " " << role << " " << named(greyed) << " on " << named(face);
            }
            // A placeholder has to be readable like the rest, but is not compared with its enabled
            // colour.
            if (role == QPalette::PlaceholderText) continue;
            // Both contrasts are taken on the same face, so the quotient depends on the two text
            // colours alone. Black on white has 21; a greyed text of 4.5 there gives about 4.7,
            // well above 1.5.
            EXPECT_GE(contrast_of(colors.color(QPalette::Active, role), theme::window) /
                          contrast_of(greyed, theme::window),
                      looks_greyed)
                << name << " " << role << " " << named(greyed) << " looks enabled";
        }
    }
}

/// The face that most of the picture shows, and the colour that stands out most on it, which is that of the
/// text where a stroke covers a pixel.
struct Ink {
    QColor face;
    QColor ink;
    double contrast = 0;
};

// Counts the colours of the drawn widget, takes the commonest as the face, then looks for the
// colour with the highest contrast to it. Softened edges of the strokes lie between the two and do
// not win. The widget must have an area, since an empty picture has no commonest colour.
Ink ink_of(const QWidget& widget) {
    // `grab()` is not const, hence the cast. It draws the widget into a picture, so the widget
    // need not be on the screen.
    const QImage picture = const_cast<QWidget&>(widget).grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    Ink found;
    found.face =
        QColor{std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; })->first};
    for (const auto& [pixel, count] : counts) {
        // The search starts from 0, and the face itself counts as 1. A picture of one colour thus
        // yields the face as its own ink with contrast 1, which fails the tests instead of passing
        // unnoticed.
        if (const double contrast = contrast_of(QColor{pixel}, found.face); contrast > found.contrast)
            found = {found.face, QColor{pixel}, contrast};
    }
    return found;
}

// One window with a control of each tested kind, each with some text to measure. The three labels
// differ in background, because greyed text has to suit what lies behind it.
class Board : public Window {
public:
    // Runs after all the members are built, so the list has its items and the tab its pages.
    // Without a chosen item the drop-down list would have no text to measure.
    Board() : Window({.title = "灰字", .size = {3000, 1400}}) {
        ddlb_size.select_item(1);
        tab_1.select_tab(1);
    }

    Label st_face{*this, "st_face", {.text = "记录数:", .at = {20, 20, 400, 76}, .face = "宋体"}};
    Label st_white{
        *this, "st_white", {.text = "记录数:", .at = {20, 120, 400, 76}, .background = button_face_color}};
    // White on this navy has a contrast of about 16 and black just 1.3. A grey dark enough for the
    // pale faces would be unreadable here, so the greyed colour has to follow the background.
    Label st_navy{*this,
                  "st_navy",
                  {.text = "正在创建",
                   .at = {20, 220, 400, 76},
                   .color = rgb(255, 255, 255),
                   .background = rgb(0, 0, 128)}};
    GroupBox gb_range{*this, "gb_range", {.text = "统计范围", .at = {500, 20, 800, 400}}};
    Button cb_find{*this, "cb_find", {.text = "查找下一个(&F)", .at = {20, 340, 430, 92}}};
    CheckBox cbx_case{*this, "cbx_case", {.text = "区分大小写", .at = {20, 460, 400, 80}}};
    RadioButton rb_page{*this, "rb_page", {.text = "当前页", .at = {20, 560, 400, 80}}};
    DropDownList ddlb_size{*this, "ddlb_size", {.items = {"十六寸", "十七寸"}, .at = {20, 660, 420, 88}}};
    LineEdit sle_plate{*this, "sle_plate", {.text = "粤A12345", .at = {20, 780, 600, 88}}};
    EditMask em_days{*this, "em_days", {.text = "30", .at = {20, 900, 300, 88}, .mask = "##"}};
    DatePicker dp_day{*this, "dp_day", {.at = {20, 1020, 500, 88}}};
    Tab tab_1{*this, "tab_1", {.at = {1400, 20, 1500, 600}}};
    TabPage page_1{tab_1, "page_1", "寄存记录"};
    TabPage page_2{tab_1, "page_2", "备注"};
};

TEST_F(GreyedText, ADisabledControlsTextReadsOnWhatItIsDrawnOnAndLooksGreyed) {
    Board board;
    const std::map<std::string, const Control*> controls{
        {"a label", &board.st_face},         {"a label on the face", &board.st_white},
        {"a label on navy", &board.st_navy}, {"a group box", &board.gb_range},
        {"a button", &board.cb_find},        {"a check box", &board.cbx_case},
        {"a radio button", &board.rb_page},  {"a drop-down list", &board.ddlb_size},
        {"a line edit", &board.sle_plate},   {"an edit mask", &board.em_days},
        {"a date picker", &board.dp_day},    {"a tab", &board.tab_1}};
    std::map<std::string, Ink> enabled;
    // All the enabled pictures are taken before the first control is disabled, as nothing below
    // enables them again.
    for (const auto& [name, control] : controls) enabled[name] = ink_of(widget_of(*control));
    for (const auto& [name, control] : controls) const_cast<Control*>(control)->set_enabled(false);
    for (const auto& [name, control] : controls) {
        const Ink greyed = ink_of(widget_of(*control));
        EXPECT_GE(greyed.contrast, reads)
            << name << ": " << named(greyed.ink) << " on " << named(greyed.face);
        // With white on navy at about 16, the greyed label may have a contrast of up to roughly
        // 10.7 before it counts as looking enabled, and needs at least 4.5 to be read.
        EXPECT_GE(enabled[name].contrast / greyed.contrast, looks_greyed)
            << name << ": " << named(greyed.ink) << " on " << named(greyed.face) << " looks enabled";
    }
}

TEST_F(GreyedText, ADisabledMenuItemReadsAndLooksGreyed) {
    // Builds a fresh menu for each state, with a single entry, so that the ink found can come from
    // no other entry. The menu is never opened, so `adjustSize()` has to give it the size of its
    // contents before it is drawn.
    const auto ink_of_menu = [](bool enabled) {
        QMenu menu;
        menu.addAction(QStringLiteral("删除记录"))->setEnabled(enabled);
        menu.adjustSize();
        return ink_of(menu);
    };
    const Ink enabled = ink_of_menu(true);
    const Ink greyed = ink_of_menu(false);
    EXPECT_GE(greyed.contrast, reads) << named(greyed.ink) << " on " << named(greyed.face);
    EXPECT_GE(enabled.contrast / greyed.contrast, looks_greyed);
}

}  // namespace
}  // namespace rt
