#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QStyle;

namespace rt {

enum class Edge;

/// The toolkit's own style with flat, softly rounded faces in the theme's colours.
QStyle* make_flat_style();

/// The rounded, thinly framed shape of buttons, edits and panels.
void draw_panel(QPainter& painter, QRect place, QColor fill, QColor frame, int radius = 4);

/// A border of the desktop's classic kind along the inside of the place.
void draw_edge(QPainter& painter, QRect place, Edge border);

}  // namespace rt
