#include "platform/widgets/grid/drawing.h"

#include <QFontMetricsF>
#include <algorithm>

#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// How far a text may be squeezed before its end is left out.
constexpr qreal least_squeeze = 0.8;
constexpr int arrow_width = 18;
constexpr int check_box_side = 14;

qreal start_of(qreal spare, Alignment alignment) {
    // A text that only just fits gives up its padding.
    const qreal padding = std::min<qreal>(text_padding, spare / 2);
    if (alignment == Alignment::right) return spare - padding;
    return alignment == Alignment::center ? spare / 2 : padding;
}

void draw_line(QPainter& painter, QRect area, QString text, Alignment alignment) {
    const QFontMetricsF metrics{painter.font()};
    const int room = area.width() - 2;
    qreal width = metrics.horizontalAdvance(text);
    if (width * least_squeeze > room) {
        text = metrics.elidedText(text, Qt::ElideRight, room - text_padding);
        width = metrics.horizontalAdvance(text);
    }
    // A Chinese character fills the font's square, whose middle lies this far above the baseline.
    const int baseline = area.top() + qRound(area.height() / 2.0 + painter.font().pixelSize() * 0.38 - 0.25);
    if (width <= room) {
        return painter.drawText(area.left() + qRound(start_of(area.width() - width, alignment)), baseline,
                                text);
    }
    painter.save();
    painter.translate(area.left() + 1, baseline);
    painter.scale(room / width, 1);
    painter.drawText(0, 0, text);
    painter.restore();
}

}  // namespace

void draw_text(QPainter& painter, QRect area, const Text& text, const TextLook& look) {
    if (text.is_empty() || area.width() <= 2) return;
    painter.setFont(look.font);
    painter.setPen(look.color);

    const int pitch = line_pitch(look.font.pixelSize());
    const int most_lines = area.height() / pitch;
    if (most_lines < 2) {
        return draw_line(painter, area, to_qt(text).remove(u'\r').replace(u'\n', u' '), look.alignment);
    }
    const auto lines = wrap_lines(text.str(), area.width() - 2 * text_padding, look.measured);
    const int count = std::min(most_lines, static_cast<int>(lines.size()));
    const int spare = area.height() - count * pitch;
    QRect line{area.left(), area.top() + (look.from_top ? std::min(spare / 2, text_padding) : spare / 2),
               area.width(), pitch};
    for (int i = 0; i < count; ++i, line.translate(0, pitch)) {
        const bool more = i + 1 == count && count < std::ssize(lines);
        draw_line(painter, line, to_qt(lines[i]) + (more ? QStringLiteral("…") : QString{}), look.alignment);
    }
}

bool fits_one_line(QRect area, const Text& text, const QFont& font) {
    return QFontMetricsF{font}.horizontalAdvance(to_qt(text)) * least_squeeze <= area.width() - 2;
}

void draw_check_box(QPainter& painter, QRect area, bool checked, bool enabled, const Text& caption,
                    const TextLook& look, bool current) {
    const int left = caption.is_empty() ? (area.width() - check_box_side) / 2 : text_padding;
    const QRect box{area.left() + left, area.top() + (area.height() - check_box_side) / 2, check_box_side,
                    check_box_side};
    const bool filled = checked && enabled;
    draw_panel(painter, box,
               filled    ? theme::accent
               : enabled ? theme::field
                         : theme::shade,
               filled || current ? theme::accent : theme::disabled_text, 3);
    if (current && !filled)
        draw_panel(painter, box.adjusted(1, 1, -1, -1), Qt::transparent, theme::accent, 2);
    if (checked) {
        const QPointF corner = box.topLeft();
        const QPointF tick[] = {corner + QPointF{3.5, 7.2}, corner + QPointF{6, 9.7},
                                corner + QPointF{10.5, 4.5}};
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen{filled ? theme::field : theme::text, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        painter.drawPolyline(tick, std::size(tick));
        painter.restore();
    }
    area.setLeft(box.right() + 2);
    draw_text(painter, area, caption, {look.font, look.measured, look.color});
}

QRect arrow_area(QRect cell) {
    cell.setLeft(std::max(cell.left(), cell.right() + 1 - arrow_width));
    return cell;
}

void draw_arrow(QPainter& painter, QRect cell) {
    const QPointF middle = QRectF{arrow_area(cell)}.center();
    const QPointF chevron[] = {middle + QPointF{-4.5, -1.5}, middle + QPointF{-1, 2},
                               middle + QPointF{2.5, -1.5}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen{theme::muted_text, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPolyline(chevron, std::size(chevron));
    painter.restore();
}

}  // namespace rt
