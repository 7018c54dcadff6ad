#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>

#include "host_interface/values/text.h"
#include "host_interface/windows/geometry.h"
#include "platform/grid/layout/text_lines.h"

// The small things of which a grid is drawn. They know nothing of reports.

namespace rt {

struct TextLook {
    QFont font;
    /// The same font as it is measured, for wrapping.
    TextFont measured;
    QColor color;
    Alignment alignment = Alignment::left;
    /// Where there is room for several lines, they start at the top rather than in the middle.
    bool from_top = false;
};

/// Draws the text inside `area`: wrapped where there is room for more lines, else a little narrower if that
/// makes it fit, else ending in an ellipsis.
void draw_text(QPainter& painter, QRect area, const Text& text, const TextLook& look);
/// Whether `draw_text` leaves nothing out of a single line.
bool fits_one_line(QRect area, const Text& text, const QFont& font);

/// With its caption to the right; alone, it stands in the middle.
/// `current`: the box is outlined as the field that has the focus, instead of a frame round the field.
void draw_check_box(QPainter& painter, QRect area, bool checked, bool enabled, const Text& caption,
                    const TextLook& look, bool current = false);

/// The right end of a drop-down cell, where its arrow stands.
QRect arrow_area(QRect cell);
void draw_arrow(QPainter& painter, QRect cell);

}  // namespace rt
