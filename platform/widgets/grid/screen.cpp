/*
 * Divides a view into a body, a header, a footer and, at times, a totals pane, and answers
 * drawing, hit testing and placement from that division. The constructor settles it once for a
 * given size and scroll position; the other methods only read it. A pane joins strips measured in
 * layout units to a pixel origin and to the window it may show through, so a point of the view
 * becomes a point of the pane by subtracting the origin. Charts skip the panes: `draw` and `hit`
 * return early for them.
 */
#include "platform/widgets/grid/screen.h"

#include <algorithm>
#include <ranges>

#include "platform/grid/grid_model.h"
#include "platform/grid/layout/pagination.h"
#include "platform/widgets/grid/graph_painter.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// How near to a column's edge the mouse takes hold of it.
constexpr int grip = 4;

int units_down(int pixels) {
    return pixels_to_units(pixels, Axis::y);
}

bool is_table(const Definition& definition) {
    return definition.style == ReportStyle::grid || definition.style == ReportStyle::tabular;
}

/// A form stands on the window's own colour, against which its input boxes show.
QColor ground(const Definition& definition) {
    // White and fully transparent both count as no colour of its own, and the theme's colour for
    // the style is used instead.
    const QColor color = theme::color(definition.color);
    const bool plain = color == Qt::white || color.alpha() == 0;
    return !plain ? color : definition.style == ReportStyle::form ? theme::window : theme::field;
}

/// Frames and lines must not take the clicks that are meant for what they lie over.
bool takes_clicks(const ReportObject& object) {
    return object.is_field() || object.kind == ObjectKind::text || object.kind == ObjectKind::button ||
           object.kind == ObjectKind::picture;
}

}  // namespace

// The model is held by reference and must outlive the screen. The steps below depend on their
// order: `body_bottom` has to be final before the strips in sight are chosen.
Screen::Screen(const GridModel& model, QSize size, QPoint scroll) : model_(model), size_(size) {
    const GridLayout& layout = model.layout();
    const int left = -scroll.x();
    const int header_height = pixels_down(layout.header(1).height);
    const int footer_top = size.height() - pixels_down(layout.footer(1).height);
    // A header that would leave the rows too little room scrolls away with them.
    const int header_top = header_height * 3 <= footer_top * 2 ? 0 : -scroll.y();
    // A header that scrolls can be wholly above the view. With a header of 100 pixels, a footer
    // top of 120 and a scroll of 130, 300 exceeds 240, so `header_top` is -130 and the body starts
    // at 0 rather than at -30.
    const int body_top = std::max(0, header_top + header_height);
    int body_bottom = footer_top;
    // Unscrolled, the first strip lies right below the header. This origin moves with the scroll
    // even when the header does not.
    body_.origin = {left, header_height - scroll.y()};

    // The last strip of the body is taken for the summary, so the code counts on a body that has
    // at least one strip.
    const Strip summary = layout.body().back();
    const int summary_height = pixels_down(summary.height);
    // The summary is held in sight only if it takes at most a third of the body's room and its own
    // place ends below the body. Once the operator scrolls down to it, it is drawn in the body
    // like other strips.
    if (is_table(model.definition()) && summary_height > 0 && summary_height * 3 <= body_bottom - body_top &&
        body_.origin.y() + pixels_down(summary.bottom()) > body_bottom) {
        // Giving up this height also keeps the summary from showing twice: its bottom was below
        // the old edge, so its top is not above the new one. The origin then puts that top on the
        // new edge: a summary 900 pixels down the body with an edge at 280 gets an origin of -620.
        body_bottom -= summary_height;
        totals_ = {{summary},
                   {left, body_bottom - pixels_down(summary.top)},
                   {0, body_bottom, size.width(), summary_height}};
    }

    // Body units count from the body's own origin. With a fixed header of 40 pixels and a scroll
    // of 100, the origin is -60 and the first pixel in sight is 100.
    const int top = std::max(0, units_down(body_top - body_.origin.y()));
    const auto in_sight = layout.body_between(top, units_down(body_bottom - body_.origin.y()));
    body_.strips.assign(in_sight.begin(), in_sight.end());
    body_.window = {0, body_top, size.width(), std::max(0, body_bottom - body_top)};

    // Header expressions are worked out for the first row in sight and footer expressions for the
    // last. `first_row` reads its answer from the header strip, so the header has to hold exactly
    // this row.
    const int first = row_at(model, top);
    header_ = {{layout.header(first)}, {left, header_top}, {0, 0, size.width(), body_top}};
    footer_ = {{layout.footer(in_sight.empty() ? first : in_sight.back().row)},
               {left, footer_top},
               {0, footer_top, size.width(), size.height() - footer_top}};
}

QSize Screen::content_size(const GridModel& model) {
    // A chart is fitted to the view.
    if (model.definition().style == ReportStyle::graph) return {0, 0};
    return to_pixels({0, 0, model.definition().width(), model.layout().whole_height()}).size();
}

// The order decides what covers what: ground, background layer, panes, the line over the totals,
// foreground layer.
void Screen::draw(QPainter& painter, const OperatorState& state) const {
    if (model_.definition().style == ReportStyle::graph) {
        painter.fillRect(QRect{{}, size_}, ground(model_.definition()));
        return draw_graph(painter, model_, QRect{{}, size_});
    }
    ReportPainter report{painter, model_, 0, &state};
    // Layers move sideways with the rows but not up and down. The clip has to go as well, or the
    // foreground would be confined to the footer, the last pane drawn.
    const auto draw_layer = [&](BandKind layer) {
        painter.resetTransform();
        painter.setClipping(false);
        painter.translate(body_.origin.x(), 0);
        report.draw_layer(layer, first_row());
    };
    painter.fillRect(QRect{{}, size_}, ground(model_.definition()));
    draw_layer(BandKind::background);
    for (const Pane* pane : {&body_, &header_, &totals_, &footer_}) {
        painter.resetTransform();
        // Qt reads the clip rectangle in the painter's current coordinates, so it is set after the
        // reset and before the move to the pane's origin.
        painter.setClipRect(pane->window);
        painter.translate(pane->origin);
        // The window as the strips see it. `QRect::bottom` is the last row of pixels inside, hence
        // the 1 added below: a top of 40 and a height of 300 give 339, and drawing must reach 340.
        const QRect seen = pane->window.translated(-pane->origin);
        report.draw(pane->strips, units_down(seen.top()), units_down(seen.bottom() + 1));
    }
    if (!totals_.strips.empty()) {
        painter.resetTransform();
        painter.setClipping(false);
        painter.fillRect(0, totals_.window.top(), size_.width(), 1, theme::border);
    }
    draw_layer(BandKind::foreground);
}

Hit Screen::hit(QPoint point) const {
    const Definition& definition = model_.definition();
    if (definition.style == ReportStyle::graph) return {};
    for (const Pane* pane : {&body_, &header_, &totals_, &footer_}) {
        if (!pane->window.contains(point)) continue;
        const int y = point.y() - pane->origin.y();
        // Edges are compared in pixels and half open, so a point on the border of two strips
        // belongs to the lower one.
        const auto strip = std::ranges::find_if(pane->strips, [&](const Strip& s) {
            return y >= pixels_down(s.top) && y < pixels_down(s.bottom());
        });
        if (strip == pane->strips.end()) break;

        const bool on_rows = strip->band.kind == BandKind::detail;
        const BandLayout band = lay_out_band(model_, strip->band, strip->row);
        // From the last object to the first, so that the later of two overlapping objects gets the
        // click. One that takes no clicks lets the search go on beneath it.
        for (auto placed = band.objects.rbegin(); placed != band.objects.rend(); ++placed) {
            const QRect area = object_area(definition, *placed, *strip).translated(pane->origin);
            if (!area.contains(point) || !takes_clicks(*placed->object)) continue;
            // Off the detail band the hit's `row` is 0, while the cell still names the row whose
            // values the object shows.
            return {on_rows ? placed->row : 0, {placed->row, index_of(definition, *placed->object)}, area};
        }
        // With several rows side by side in a detail band, the blank space between objects belongs
        // to no single row, so 0 is given.
        return {on_rows && definition.rows_per_detail == 1 ? strip->row : 0};
    }
    return {};
}

std::optional<QRect> Screen::area_of(CellAddress cell) const {
    const Definition& definition = model_.definition();
    if (cell.object < 0 || cell.object >= std::ssize(definition.objects)) return std::nullopt;
    const ReportObject& object = definition.objects[cell.object];
    const Pane& pane = pane_of(object.band.kind);
    // Body strips are looked up in the whole layout, which also finds cells that are scrolled out
    // of sight. The other panes hold just one strip.
    const auto strip = &pane == &body_ ? model_.layout().find(object.band, cell.row) : pane.strips.front();
    if (!strip) return std::nullopt;

    for (const PlacedObject& placed : lay_out_band(model_, strip->band, strip->row).objects) {
        if (placed.object == &object) return object_area(definition, placed, *strip).translated(pane.origin);
    }
    return std::nullopt;
}

std::optional<QRect> Screen::area_of_row(int row) const {
    const auto strip = model_.layout().find({BandKind::detail}, row);
    if (!strip) return std::nullopt;
    // The sideways scroll is left out on purpose: the area spans the whole width of the view.
    QRect area = to_pixels({0, strip->top, 0, strip->height}).translated(0, body_.origin.y());
    area.setWidth(size_.width());
    return area;
}

QRect Screen::window_of(BandKind band) const {
    return pane_of(band).window;
}

int Screen::column_edge_at(QPoint point) const {
    const Definition& definition = model_.definition();
    if (definition.style != ReportStyle::grid || !header_.window.contains(point)) return -1;
    for (const ReportObject& object : definition.objects) {
        if (!object.is_table_column() || object.is_hidden()) continue;
        // An edge at 120 is caught from 116 to 124. Where two edges are that close, the object
        // that comes first in the definition wins.
        const int edge = header_.origin.x() + to_pixels(object.at).right();
        if (std::abs(point.x() - edge) <= grip) return index_of(definition, object);
    }
    return -1;
}

// Bands without a pane of their own belong to the body, as does the summary while it is not held
// in sight.
const Screen::Pane& Screen::pane_of(BandKind band) const {
    if (band == BandKind::header) return header_;
    if (band == BandKind::footer) return footer_;
    return band == BandKind::summary && !totals_.strips.empty() ? totals_ : body_;
}

}  // namespace rt
