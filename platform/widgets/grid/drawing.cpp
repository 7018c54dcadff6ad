/*
 * Paints the parts of a grid cell: its text, a check box with caption, and the arrow of a
 * drop-down. Each function works from the rectangle and look it is given and keeps nothing between
 * calls. Line breaking and squeezing are left to `place_lines`, which measures through a callback
 * with the same font that is then painted.
 */
#include "platform/widgets/grid/drawing.h"

#include <QFontMetricsF>
#include <algorithm>

#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

constexpr int arrow_width = 18;
constexpr int check_box_side = 14;

}  // namespace

void draw_text(QPainter& painter, QRect area, const Text& text, const TextLook& look) {
    if (text.is_empty() || area.width() <= 2) return;
    painter.setFont(look.font);
    painter.setPen(look.color);
    const QFontMetricsF metrics{look.font};
    const auto measure = [&](std::string_view line) { return metrics.horizontalAdvance(to_qt(line)); };
    // The font must have its size in pixels, as `pixelSize` is -1 for one set in points. With a
    // line's middle at 10 and a font of 16, the baseline is 10 + 6.08 - 0.25, rounded to 16 pixels
    // below the top.
    for (const PlacedLine& line : place_lines(text.str(), {area.width(), area.height()}, look.measured,
                                              look.alignment, look.from_top, measure)) {
        // A Chinese character fills the font's square, whose middle lies this far above the baseline.
        const int baseline = area.top() + qRound(line.middle + look.font.pixelSize() * 0.38 - 0.25);
        if (line.scale == 1) {
            painter.drawText(area.left() + qRound(line.start), baseline, to_qt(line.text));
            continue;
        }
        painter.save();
        // The origin moves to the line's start before scaling, so the text shrinks towards that
        // point. Only the width is scaled; the height stays.
        painter.translate(area.left() + line.start, baseline);
        painter.scale(line.scale, 1);
        painter.drawText(0, 0, to_qt(line.text));
        painter.restore();
    }
}

bool fits_one_line(QRect area, const Text& text, const QFont& font) {
    // Asks whether the text would fit at its tightest squeeze, with 2 pixels of the width kept
    // free.
    return QFontMetricsF{font}.horizontalAdvance(to_qt(text)) * least_squeeze <= area.width() - 2;
}

void draw_check_box(QPainter& painter, QRect area, bool checked, bool enabled, const Text& caption,
                    const TextLook& look, bool current) {
    // A box without caption is centred: in an area 40 wide it starts at (40 - 14) / 2 = 13.
    const int left = caption.is_empty() ? (area.width() - check_box_side) / 2 : text_padding;
    const QRect box{area.left() + left, area.top() + (area.height() - check_box_side) / 2, check_box_side,
                    check_box_side};
    const bool filled = checked && enabled;
    draw_panel(painter, box,
               filled    ? theme::accent
               : enabled ? theme::field
                         : theme::shade,
               filled || current ? theme::accent : theme::strong_border, 3);
    // A second frame inside the first makes the mark of the current cell two pixels thick. On a
    // filled box it would be accent on accent.
    if (current && !filled)
        draw_panel(painter, box.adjusted(1, 1, -1, -1), Qt::transparent, theme::accent, 2);
    if (checked) {
        const QPointF corner = box.topLeft();
        // These points are measured for a box of 14 pixels and do not follow `check_box_side`.
        const QPointF tick[] = {corner + QPointF{3.5, 7.2}, corner + QPointF{6, 9.7},
                                corner + QPointF{10.5, 4.5}};
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen{filled ? theme::field : theme::text, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        painter.drawPolyline(tick, std::size(tick));
        painter.restore();
    }
    // `right()` is the box's last pixel, so one pixel stays free before the caption's area.
    area.setLeft(box.right() + 2);
    // Only font, measure and colour are passed on; the cell's own alignment is not applied to the
    // caption.
    draw_text(painter, area, caption, {look.font, look.measured, look.color});
}

QRect arrow_area(QRect cell) {
    // A cell from 0 to 99 gives 82 to 99, which is 18 pixels; a narrower cell is used whole.
    cell.setLeft(std::max(cell.left(), cell.right() + 1 - arrow_width));
    return cell;
}

void draw_arrow(QPainter& painter, QRect cell) {
    const QPointF middle = QRectF{arrow_area(cell)}.center();
    // The tip lies one pixel left of the strip's middle, with 3.5 pixels to either side.
    const QPointF chevron[] = {middle + QPointF{-4.5, -1.5}, middle + QPointF{-1, 2},
                               middle + QPointF{2.5, -1.5}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen{theme::muted_text, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPolyline(chevron, std::size(chevron));
    painter.restore();
}

}  // namespace rt
