/*
 * Draws a chart as columns over a value axis that starts at 0. The bars are taken from the model
 * first. The largest value among them fixes the axis step, the number of lines and the value at
 * the top, and the width of the axis numbers then decides how much room is left for the plot.
 * Lines and columns are both placed as shares of that top value, so a column of 20 ends level with
 * the line marked 20.
 */
#include "platform/widgets/grid/graph_painter.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "platform/grid/graph_data.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

constexpr QColor bar_color{0x4a, 0x7f, 0xd4};
constexpr int gap = 8;

// An empty value counts as 0 here, so it gives a column without height; `label_of` leaves its
// number out as well.
double amount_of(const Decimal& value) {
    return value.is_null() ? 0.0 : std::stod(value.str());
}

/// A round step for the value axis that gives about five lines up to `highest`.
double axis_step(double highest) {
    // With nothing above 0 there is no logarithm to take. A step of 1 still gives an axis from 0
    // to 1.
    if (highest <= 0) return 1;
    const double rough = highest / 5;
    // The power of ten at or below the rough step. For 120 the rough step is 24 and the power 10,
    // so the factors offer 10, 20 and 25, and 25 is taken. For 42 it is 8.4 and 1: even 5 is too
    // small, and the step becomes 10.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (rough <= factor * power) return std::max(factor * power, 1e-9);
    }
    return 10 * power;
}

QString number_text(double value) {
    // Twelve digits hide the rounding of a product such as 3 * 0.1, which reads 0.3.
    return QString::number(value, 'g', 12);
}

QString label_of(const Decimal& value) {
    return value.is_null() ? QString{} : to_qt(value.padded(0).str());
}

}  // namespace

void draw_graph(QPainter& painter, const GridModel& model, QRect area) {
    const GraphSetup& setup = model.definition().graph;
    // Worked out before `save`, so a fault in an expression leaves the painter with no unmatched
    // `save`.
    const std::vector<GraphBar> bars = graph_bars(model);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(theme::text);

    QFont title_font = theme::font(12, true);
    title_font.setStyleStrategy(QFont::PreferNoShaping);
    QFont font = theme::font(9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetrics title_metrics{title_font}, metrics{font};
    const int line = metrics.height();

    QRect room = area.adjusted(gap * 2, gap, -gap * 2, -gap);
    if (!setup.title.empty()) {
        painter.setFont(title_font);
        const QRect title{room.left(), room.top(), room.width(), title_metrics.height() + gap};
        painter.drawText(title, Qt::AlignCenter, to_qt(setup.title));
        room.setTop(title.bottom() + gap);
    }
    painter.setFont(font);

    double highest = 0;
    for (const GraphBar& bar : bars) highest = std::max(highest, amount_of(bar.value));
    const double step = axis_step(highest);
    // The small amount taken off keeps a quotient that rounding has put just above a whole number
    // from adding an empty line. At least one line keeps `top_value` above 0, as it is divided by
    // below.
    const int lines = std::max(1, static_cast<int>(std::ceil(highest / step - 1e-9)));
    const double top_value = lines * step;

    int axis_text = 0;
    // All the numbers are measured, since the top one need not be the widest: up to 1 in steps of
    // 0.2, "0.8" is wider than "1".
    for (int i = 0; i <= lines; ++i)
        axis_text = std::max(axis_text, metrics.horizontalAdvance(number_text(i * step)));
    const int value_label_room = setup.value_label.empty() ? 0 : line + gap;
    const int category_label_room = setup.category_label.empty() ? 0 : line + gap;
    // One line stays free above the plot for the number over the tallest column, and one below for
    // the category names. A tiny area still leaves a plot of one pixel.
    const QRect plot{room.left() + value_label_room + axis_text + gap, room.top() + line,
                     std::max(1, room.width() - value_label_room - axis_text - gap * 2),
                     std::max(1, room.height() - line * 2 - gap * 2 - category_label_room)};

    // The value axis with its lines and numbers.
    for (int i = 0; i <= lines; ++i) {
        // With a plot 200 pixels high and 50 at the top, the line for 20 stands 80 pixels above
        // the bottom.
        const int y = plot.bottom() - static_cast<int>(std::lround(plot.height() * (i * step) / top_value));
        painter.setPen(i == 0 ? theme::text : theme::rule);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(theme::muted_text);
        painter.drawText(QRect{plot.left() - gap - axis_text, y - line / 2, axis_text, line},
                         Qt::AlignRight | Qt::AlignVCenter, number_text(i * step));
    }
    painter.setPen(theme::text);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // A column for each category, its value over it and its name under it. The axis starts at 0, so a value
    // below it shows only as its number.
    const int slot = bars.empty() ? plot.width() : plot.width() / static_cast<int>(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int left = plot.left() + static_cast<int>(i) * slot;
        const int height = static_cast<int>(
            std::lround(plot.height() * std::max(0.0, amount_of(bars[i].value)) / top_value));
        const int width = std::max(1, slot * 3 / 5);
        // The rectangle ends one pixel above `plot.bottom()`, so the line at 0 stays visible under
        // the column.
        const QRect column{left + (slot - width) / 2, plot.bottom() - height, width, height};
        painter.fillRect(column, bar_color);
        painter.setPen(theme::text);
        painter.drawText(QRect{left, column.top() - line, slot, line}, Qt::AlignHCenter | Qt::AlignBottom,
                         label_of(bars[i].value));
        const QString name =
            metrics.elidedText(to_qt(bars[i].category), Qt::ElideRight, std::max(1, slot - 2));
        painter.drawText(QRect{left, plot.bottom() + gap / 2, slot, line}, Qt::AlignHCenter | Qt::AlignTop,
                         name);
    }

    // The axis labels.
    if (!setup.category_label.empty()) {
        painter.drawText(QRect{plot.left(), plot.bottom() + line + gap, plot.width(), line}, Qt::AlignCenter,
                         to_qt(setup.category_label));
    }
    if (!setup.value_label.empty()) {
        painter.save();
        painter.translate(room.left(), plot.center().y());
        // After the turn x runs up the page and y to the right, so this rectangle is centred on
        // the plot's height and one line wide from the left edge.
        painter.rotate(-90);
        painter.drawText(QRect{-plot.height() / 2, 0, plot.height(), line}, Qt::AlignCenter,
                         to_qt(setup.value_label));
        painter.restore();
    }
    painter.restore();
}

}  // namespace rt
