/*
 * Makes icons for picture names out of one-colour SVG drawings. picture_icon reduces the name to
 * that of a drawing and gives it to a TintedIcon, which reads the file when first painted, puts
 * the tint in place of "currentColor" and renders it to the size asked for.
 */
#include "platform/widgets/pictures.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <map>

#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// Picture files by their bare names, without the "wtb_" that some carry.
const std::map<std::string_view, std::string_view> stand_ins{
    {"add", "plus-circle"},
    {"addrow", "plus-square"},
    {"check", "check2-circle"},
    {"checknot", "gift"},
    {"clear", "eraser"},
    {"close", "x-circle"},
    {"copyimport", "clipboard-plus"},
    {"del", "file-earmark-minus"},
    {"exit", "box-arrow-right"},
    {"filter", "funnel"},
    {"find", "search"},
    {"fk", "cash-coin"},
    {"modify", "pencil-square"},
    {"new", "file-earmark-plus"},
    {"other", "ticket-perforated"},
    {"print", "printer"},
    {"save", "save"},
    {"undo", "arrow-counterclockwise"},
};

std::string icon_name(std::string_view picture) {
    const auto dot = picture.rfind('.');
    // A name without a dot is taken as a drawing's own and returned as it stands.
    // "pics\wtb_del.bmp" loses its ending, folder and prefix to become "del", which maps to
    // "file-earmark-minus"; an unmapped name is used itself.
    if (dot == picture.npos) return std::string{picture};
    std::string name = folded(picture.substr(0, dot));
    // With no separator, find_last_of gives npos, and adding 1 wraps to 0, so nothing is erased.
    name.erase(0, name.find_last_of("\\/") + 1);
    if (name.starts_with("wtb_")) name.erase(0, 4);
    const auto found = stand_ins.find(name);
    return found == stand_ins.end() ? name : std::string{found->second};
}

QByteArray drawing_of(const std::string& name) {
    QFile file{to_qt(ICON_FOLDER "/" + name + ".svg")};
    // Empty when the file cannot be opened, which makes paint() turn to the dot.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

/// Draws a one-colour drawing sharply at any size, and reads it only when it is first seen.
class TintedIcon : public QIconEngine {
public:
    TintedIcon(std::string name, QColor tint) : name_(std::move(name)), tint_(tint) {}

    void paint(QPainter* painter, const QRect& place, QIcon::Mode mode, QIcon::State) override {
        if (drawing_.isEmpty()) drawing_ = drawing_of(name_);
        if (drawing_.isEmpty()) drawing_ = drawing_of("dot");
        const QColor color = mode == QIcon::Disabled ? theme::disabled_text : tint_;
        // The replacement is made in a copy, so the stored drawing keeps its placeholder for the
        // next paint, which may be in another mode.
        QSvgRenderer renderer{QByteArray{drawing_}.replace("currentColor", color.name().toLatin1())};
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(painter, place);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture{size};
        // A new pixmap's contents are undefined until filled.
        picture.fill(Qt::transparent);
        QPainter painter{&picture};
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {64, 64}}; }
    QIconEngine* clone() const override { return new TintedIcon{name_, tint_}; }

private:
    std::string name_;
    QColor tint_;
    QByteArray drawing_;
};

}  // namespace

QIcon picture_icon(std::string_view picture, QColor tint) {
    // The icon takes ownership of the engine.
    return picture.empty() ? QIcon{} : QIcon{new TintedIcon{icon_name(picture), tint}};
}

}  // namespace rt
