#pragma once

#include <QRect>
#include <optional>
#include <vector>

#include "platform/widgets/grid/report_painter.h"

namespace rt {

/// What lies under a point of the view.
struct Hit {
    /// 0 off the rows.
    int row = 0;
    /// The object, with the row whose values it shows; its `object` is -1 when there is none.
    CellAddress cell;
    QRect area;
};

/// What a view of some size shows when it is scrolled to some place. The header stays at the top and the
/// footer at the bottom while the body moves between them, and a table keeps its totals in sight. It looks
/// only at the bands in sight, and is good until the grid changes.
class Screen {
public:
    Screen(const GridModel& model, QSize size, QPoint scroll);

    /// What there is to scroll over, in pixels.
    static QSize content_size(const GridModel& model);

    void draw(QPainter& painter, const OperatorState& state) const;
    Hit hit(QPoint point) const;

    /// Where the cell is, or would be if the view were large enough; nothing when it is not shown at all.
    std::optional<QRect> area_of(CellAddress cell) const;
    /// The same for a row's line.
    std::optional<QRect> area_of_row(int row) const;
    /// The part of the view in which that band can be seen.
    QRect window_of(BandKind band) const;
    /// The detail object whose right edge can be dragged at this point of a grid's header; -1 for none.
    int column_edge_at(QPoint point) const;
    /// 0 without rows.
    int first_row() const { return header_.strips.front().row; }

private:
    struct Pane {
        std::vector<Strip> strips;
        /// Where their `top` counts from.
        QPoint origin;
        QRect window;
    };

    const Pane& pane_of(BandKind band) const;

    const GridModel& model_;
    QSize size_;
    Pane header_;
    Pane body_;
    /// Has a strip only while the summary is held in sight.
    Pane totals_;
    Pane footer_;
};

}  // namespace rt
