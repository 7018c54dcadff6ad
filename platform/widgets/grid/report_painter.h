#pragma once

#include <QPainter>
#include <span>

#include "platform/widgets/grid/object_look.h"

namespace rt {

/// What only the operator's view has. Without it a grid is drawn as on paper.
struct OperatorState {
    /// How far the shading of headings and of the current row reaches, in pixels.
    int width = 0;
    /// The current cell is framed.
    bool has_focus = false;
    /// An editor covers the current cell's text.
    bool is_typing = false;
    /// The current cell's text was refused.
    bool is_refused = false;
    /// The button that is held down.
    CellAddress pressed;
};

/// Draws bands on the screen, in the preview and on paper, in pixels at 96 dpi from the painter's origin. A
/// fault in an expression passes through it.
class ReportPainter {
public:
    /// `page` is the one being drawn, or 0 for rows on the screen.
    ReportPainter(QPainter& painter, const GridModel& model, int page, const OperatorState* state = nullptr);

    /// Draws what the strips have between `top` and `bottom`, in layout units. What lies outside is left out
    /// rather than clipped, since a PDF file would still hold its text.
    void draw(std::span<const Strip> strips, int top, int bottom);
    void draw(const Strip& strip) { draw({&strip, 1}, strip.top, strip.bottom()); }
    void draw_layer(BandKind layer, int row);

private:
    void draw_backdrop(const Strip& strip, const BandLayout& band);
    void draw_table_backdrop(const Strip& strip, const BandLayout& band, QRect whole);
    void draw_object(const PlacedObject& placed, const Strip& strip, int top, int bottom);
    void draw_field(const PlacedObject& placed, QRect area);
    void draw_field_frame(const PlacedObject& placed, QRect area);
    void draw_borders(const ReportObject& object, QRect area, Border border);
    void draw_button(const PlacedObject& placed, QRect area);
    void draw_shape(const PlacedObject& placed, QRect area);
    void draw_nested(const PlacedObject& placed, QPoint corner, int top, int bottom);
    void draw_rule(QLine line, QColor color);
    /// On the screen only: the current row of a table, framed.
    void draw_current_row_frame(const Strip& strip);

    Place place_of(const PlacedObject& placed) const { return {placed.row, page_}; }
    /// On the screen only: a selected row of one line, shaded.
    bool is_shaded_row(int row) const;
    bool is_current(const PlacedObject& placed) const;
    bool can_enter(const PlacedObject& placed) const;
    bool is_form_field(const ReportObject& object) const;

    QPainter& painter_;
    const GridModel& model_;
    const Definition& definition_;
    const GridValues& values_;
    int page_;
    const OperatorState* state_;
};

/// The size of the paper in pixels at 96 dpi.
QSize page_pixels(const Definition& definition);

/// Draws a whole page, from 1, with the painter's origin in the paper's corner. A report that is wider than
/// the paper is drawn smaller.
void draw_page(QPainter& painter, const GridModel& model, int number);

}  // namespace rt
