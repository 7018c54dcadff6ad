#pragma once

#include <QPainter>

#include "platform/grid/grid_model.h"

namespace rt {

/// Draws the chart of a graph report into `area` (pixels at 96 dpi): the title above, a column for each
/// category with its value over it, the categories and their label below, the value axis and its label at
/// the left. The screen, the preview and paper all draw it here. A fault in an expression passes through.
void draw_graph(QPainter& painter, const GridModel& model, QRect area);

}  // namespace rt
