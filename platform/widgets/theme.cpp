/*
 * Turns the theme's colours and faces into what Qt draws with: fonts sized in pixels, a palette,
 * and colours translated from script values. Point sizes and script text sizes both end in the
 * `font` overload that takes a face, so size and kerning are settled in one place. `face_of` and
 * `measured` go the other way, from a font back to its face and pixel size. `apply` installs the
 * palette and the default font for the whole application, with a different highlight for menus.
 */
#include "platform/widgets/theme.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/flat_style.h"

namespace rt::theme {
namespace {

constexpr int application_points = 9;

double luminance(QColor color) {
    // Undoes the sRGB curve, since luminance is a weighted sum of linear light, not of stored
    // channel values.
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor plain = color.toRgb();
    return 0.2126 * linear(plain.redF()) + 0.7152 * linear(plain.greenF()) + 0.0722 * linear(plain.blueF());
}

QColor mixed(QColor one, QColor other, double share_of_other) {
    // A share of 0 gives `one` and 1 gives `other`: from 255 to 0 at 0.6 is 102. Alpha is not
    // carried over.
    const auto channel = [share_of_other](int a, int b) { return qRound(a + (b - a) * share_of_other); };
    return {channel(one.red(), other.red()), channel(one.green(), other.green()),
            channel(one.blue(), other.blue())};
}

QPalette palette() {
    QPalette colors{window};
    colors.setColor(QPalette::Window, window);
    colors.setColor(QPalette::Button, field);
    colors.setColor(QPalette::Base, field);
    colors.setColor(QPalette::AlternateBase, shade);
    colors.setColor(QPalette::ToolTipBase, field);
    colors.setColor(QPalette::ToolTipText, text);
    colors.setColor(QPalette::PlaceholderText, muted_text);
    colors.setColor(QPalette::Highlight, accent);
    colors.setColor(QPalette::HighlightedText, field);
    // Setting a role without a group sets it for all groups, so the disabled colours have to come
    // after the general ones or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colors.setColor(role, text);
        colors.setColor(QPalette::Disabled, role, disabled_text);
    }
    colors.setColor(QPalette::Disabled, QPalette::PlaceholderText, disabled_text);
    colors.setColor(QPalette::Disabled, QPalette::Base, shade);
    return colors;
}

}  // namespace

QFont font(const Face& face, int points, bool bold) {
    QStringList families{QString::fromUtf8(face.family.data(), qsizetype(face.family.size()))};
    if (!face.chinese_family.empty())
        families.append(QString::fromUtf8(face.chinese_family.data(), qsizetype(face.chinese_family.size())));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(font_pixels(points > 0 ? points : application_points));
    font.setBold(bold);
    // Measured texts are laid out by the faces' own advances: no kerning, and no hinting across.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont font(int points, bool bold) {
    return font(application_face(), points, bold);
}

QFont font_of_text_size(const Face& face, int size, bool bold) {
    constexpr int points_per_inch = 72;
    constexpr int pixels_per_inch = 96;
    // Scripts' -10 is 10 points, and 16 pixels are 16 * 72 / 96 = 12 points. The division drops
    // fractions, so 13 pixels give 9. A size of 0 stays 0, which `font` takes as the default.
    return font(face, size < 0 ? -size : size * points_per_inch / pixels_per_inch, bold);
}

QFont font_of_text_size(int size, bool bold) {
    return font_of_text_size(application_face(), size, bold);
}

const Face& face_of(const QFont& font) {
    // Only the first family counts: `font` puts the face's own there and the Chinese one after it.
    return face_with_family(font.families().value(0).toStdString());
}

TextFont measured(const QFont& font) {
    // A font whose size was set in points reports -1 pixels, so its size is taken from the font
    // that Qt resolves it to.
    return {&face_of(font), font.pixelSize() > 0 ? font.pixelSize() : QFontInfo{font}.pixelSize(),
            font.bold()};
}

int line_height(const QFont& font) {
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo{font}.pixelSize();
    // Adds a sixth of the size, rounded up: 12 pixels give 14, and 13 give 16.
    return pixels + (pixels + 5) / 6;
}

double contrast(QColor one, QColor other) {
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor greyed_text(QColor own, QColor behind) {
    // The channels of `Qt::transparent` are black, and contrast would otherwise be measured
    // against that.
    if (behind.alpha() == 0) behind = window;
    if (contrast(disabled_text, behind) >= least_text_contrast) return disabled_text;
    // On a colour of the script's own: as faded as still reads, in steps that the eye tells apart.
    for (int step = 6; step > 0; --step) {
        // Starts at the most faded, so the first that reads wins. White on black: step 6 gives
        // grey 102 at a contrast of about 3.7, step 5 gives grey 128 at about 5.3 and is returned.
        const QColor faded = mixed(own, behind, step / 10.0);
        if (contrast(faded, behind) >= least_text_contrast) return faded;
    }
    return own;
}

QColor color(Color color) {
    if (is_transparent(color)) return Qt::transparent;
    const Color plain = plain_color(color);
    // Only a value that resolving changed is mapped to the theme; a script's literal black stays
    // black.
    if (plain != color) {
        if (plain == plain_color(system_color(15))) return window;  // the face of buttons and dialogs
        if (plain == rgb(0, 0, 0)) return text;
    }
    // Red is in the lowest byte: 0xC96325 becomes red 0x25, green 0x63, blue 0xC9.
    return QColor(plain & 0xff, plain >> 8 & 0xff, plain >> 16 & 0xff);
}

void apply() {
    QApplication::setStyle(make_flat_style());
    QApplication::setPalette(palette());
    // Icons are in the accent colour and would vanish on it.
    QPalette menus = palette();
    menus.setColor(QPalette::Highlight, selection);
    menus.setColor(QPalette::HighlightedText, text);
    for (const char* kind : {"QMenu", "QMenuBar"}) {
        // Has to follow the general `setPalette`, which overrides palettes set earlier for single
        // classes.
        QApplication::setPalette(menus, kind);
    }
    QToolTip::setPalette(palette());
    QApplication::setFont(font());
}

}  // namespace rt::theme
