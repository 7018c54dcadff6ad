/*
 * Paints reports for the screen and for paper with the same code. An operator's state makes the
 * difference: with it come selection, focus, input boxes and buttons; pages and nested reports are
 * painted without. `draw` lays out the band of each strip in reach and paints backdrop, objects
 * and the current row's frame in that order, so that later steps cover earlier ones. `draw_page`
 * puts a page together from its layers, header, repeated headers, body and footer. Positions stay
 * in layout units until they are turned into pixels for painting.
 */
#include "platform/widgets/grid/report_painter.h"

#include <QPixmap>
#include <QScopeGuard>
#include <algorithm>
#include <climits>

#include "platform/grid/grid_model.h"
#include "platform/grid/layout/pagination.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/grid/graph_painter.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

constexpr QColor paper_rule{0x70, 0x70, 0x70};
constexpr QColor refusal_color{0xd1, 0x34, 0x38};
constexpr int icon_side = 16;

/// Moves the painter's origin until the result goes out of scope.
[[nodiscard]] auto moved(QPainter& painter, QPoint by) {
    // The saved state holds more than the origin: a clip or scale set while the guard lives is
    // undone with it.
    painter.save();
    painter.translate(by);
    return qScopeGuard([&painter] { painter.restore(); });
}

QPen shape_pen(const ReportPen& pen, QColor color) {
    constexpr Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                       Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    // A width that rounds to 0 becomes 1, as Qt would take 0 for a hairline that ignores the
    // scale. Styles out of range go to the nearest end: 9 draws no line, -1 a solid one.
    return {color, static_cast<qreal>(std::max(1, pixels_down(pen.width))),
            styles[std::clamp(pen.style, 0, 5)]};
}

void draw_picture(QPainter& painter, QRect area, const std::string& filename) {
    const QPixmap picture{to_qt(filename).replace(u'\\', u'/')};
    // A name that cannot be loaded as a picture gets an icon in the same area instead of leaving
    // it blank.
    if (picture.isNull()) return picture_icon(filename).paint(&painter, area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(area, picture);
}

}  // namespace

ReportPainter::ReportPainter(QPainter& painter, const GridModel& model, int page, const OperatorState* state)
    : painter_(painter),
      model_(model),
      definition_(model.definition()),
      values_(model.values()),
      page_(page),
      state_(state) {}

void ReportPainter::draw(std::span<const Strip> strips, int top, int bottom) {
    for (const Strip& strip : strips) {
        // `top` and `bottom` count as the strips do. A strip that merely touches the range, ending
        // at `top` or starting at `bottom`, is left out.
        if (strip.height == 0 || strip.top >= bottom || strip.bottom() <= top) continue;
        const BandLayout band = lay_out_band(model_, strip.band, {strip.row, page_});
        draw_backdrop(strip, band);
        for (const PlacedObject& placed : band.objects) {
            // What reaches out of its band still belongs to it, and to the page on which the band lies.
            const auto [from, to] = std::minmax({placed.at.y, placed.bottom()});
            // For a range of 1000 to 2000 and a strip from 900 to 1100, an object that ends 80
            // below the strip's top ends at 980 and is skipped: it belongs to the page before. An
            // object of a strip that starts at 1000 or later is not skipped here, even if it
            // reaches above 1000. The smaller and larger ends are sorted first because an object's
            // bottom may lie above its start.
            const bool above = strip.top < top && strip.top + to <= top;
            const bool below = strip.bottom() > bottom && strip.top + from >= bottom;
            if (!above && !below) draw_object(placed, strip, top, bottom);
        }
        draw_current_row_frame(strip);
    }
}

void ReportPainter::draw_layer(BandKind layer, int row) {
    // A layer has no extent of its own, so it gets a strip that no object is cut off by; half of
    // the largest int leaves room for adding to it without overflow.
    const Strip everywhere{{layer}, row, 0, INT_MAX / 2};
    for (const PlacedObject& placed : lay_out_band(model_, {layer}, {row, page_}).objects) {
        draw_object(placed, everywhere, 0, everywhere.height);
    }
}

void ReportPainter::draw_backdrop(const Strip& strip, const BandLayout& band) {
    QRect whole = to_pixels({0, strip.top, definition_.width(), strip.height});
    // On the screen the backdrop runs across the width in the operator's state, on paper only as
    // far as the report is wide.
    if (state_) whole.setWidth(state_->width);
    const Color color = values_.property(definition_.find_band(strip.band)->color, {strip.row, page_});
    if (!is_transparent(color)) painter_.fillRect(whole, theme::color(color));

    if (definition_.style == ReportStyle::grid || definition_.style == ReportStyle::tabular) {
        draw_table_backdrop(strip, band, whole);
    } else if (state_ && strip.band.kind == BandKind::detail && model_.row_count() > 1) {
        // The order matters: the selection's fill would hide the rule and the bar if it came after
        // them. The bar takes the leftmost 3 pixels. A report of a single row gets none of these
        // marks.
        if (values_.is_selected(strip.row)) painter_.fillRect(whole, theme::selected_row);
        draw_rule({whole.bottomLeft(), whole.bottomRight()}, theme::border);
        whole.setWidth(3);
        if (strip.row == values_.current_row()) painter_.fillRect(whole, theme::accent);
    }
}

void ReportPainter::draw_table_backdrop(const Strip& strip, const BandLayout& band, QRect whole) {
    const BandKind kind = strip.band.kind;
    const bool plain = is_transparent(definition_.find_band(strip.band)->color.value);
    if (kind == BandKind::header) {
        // A title above the headings stays clear.
        QRect headings;
        // Joins the areas of the table cells alone, so other objects in the header do not enlarge
        // the shaded block. Without such cells it stays empty and nothing is filled.
        for (const PlacedObject& placed : band.objects) {
            if (is_table_cell(definition_, *placed.object))
                headings |= object_area(definition_, placed, strip);
        }
        // On the screen the shade goes on beyond the last column to the full width; on paper it
        // ends with the cells.
        if (state_ && !headings.isEmpty()) headings = {0, headings.top(), whole.width(), headings.height()};
        if (plain) painter_.fillRect(headings, theme::shade);
    }
    if (!state_) return;

    if (kind == BandKind::detail) {
        if (is_shaded_row(strip.row)) painter_.fillRect(whole, theme::selected_row);
    } else if (kind != BandKind::header && plain) {
        // Bands such as footers get the window's colour only when they have none of their own, as
        // this would paint over what `draw_backdrop` has filled.
        painter_.fillRect(whole, theme::window);
    }
    // Detail rows of the tabular style go without a rule below them; those of a grid, and the
    // other bands of both styles, have one.
    if (kind == BandKind::detail && definition_.style != ReportStyle::grid) return;
    draw_rule({whole.bottomLeft(), whole.bottomRight()},
              kind == BandKind::header ? theme::border : theme::rule);
}

void ReportPainter::draw_object(const PlacedObject& placed, const Strip& strip, int top, int bottom) {
    const QRect area = object_area(definition_, placed, strip);
    const int own_top = strip.top + placed.at.y;
    switch (placed.object->kind) {
        case ObjectKind::column:
        case ObjectKind::text:
        case ObjectKind::compute: return draw_field(placed, area);
        case ObjectKind::button: return draw_button(placed, area);
        case ObjectKind::picture: return draw_picture(painter_, area, placed.object->filename);
        case ObjectKind::report:
            // Turns the visible range into the nested report's own measure. A report starting at
            // 900 and 3000 high, drawn for 1000 to 2000, is asked for 100 to 1100; the limits 0
            // and its height keep it within its box.
            return draw_nested(placed, area.topLeft(), std::max(0, top - own_top),
                               std::min(placed.at.height, bottom - own_top));
        case ObjectKind::line:
        case ObjectKind::rectangle:
        case ObjectKind::round_rectangle:
        case ObjectKind::ellipse: return draw_shape(placed, area);
    }
}

void ReportPainter::draw_field(const PlacedObject& placed, QRect area) {
    const ReportObject& object = *placed.object;
    const EditStyle* style = edit_style(definition_, object);
    const bool current = is_current(placed);
    // The frame comes first because it fills the area; check box, arrow and text go on top.
    draw_field_frame(placed, area);

    TextLook look = text_look(model_, object, place_of(placed));
    // On the screen black gives way to the theme's text colour; any other colour is kept, and
    // paper keeps black too.
    if (state_ && look.color == Qt::black) look.color = theme::text;
    if (style && style->kind == EditKind::check_box) {
        return draw_check_box(painter_, area, values_.is_checked(placed.row, object.column),
                              can_enter(placed), style->check_text, look, current);
    }
    // In a form the arrow stands in each list field that can be entered, elsewhere only in the
    // current cell. The area is then cut back so that the text does not run under it.
    if (style && has_list(*style) && (current || (is_form_field(object) && can_enter(placed)))) {
        draw_arrow(painter_, area);
        area.setRight(arrow_area(area).left() + 2);
    }
    // While the operator types, the stored value is held back, but frame and arrow are already
    // drawn. `state_` is set here, since `is_current` is false without it.
    if (current && state_->is_typing) return;
    const auto shown = values_.shown(object, place_of(placed));
    if (shown.color) look.color = theme::color(*shown.color);
    draw_text(painter_, area, shown.text, look);
}

void ReportPainter::draw_field_frame(const PlacedObject& placed, QRect area) {
    const ReportObject& object = *placed.object;
    const Color background = values_.property(object.background, place_of(placed));
    // White is what a definition says when it means no colour; it must not hide the rows' marks. Nor may any
    // colour of a cell hide the selection of the row it stands on.
    const bool marked = definition_.style != ReportStyle::form && object.band.kind == BandKind::detail &&
                        is_shaded_row(placed.row);
    // With an operator's state, a white background thus counts as no colour, and so does any
    // background on a shaded row outside forms. On paper white is filled like other colours.
    const bool colored =
        !is_transparent(background) && !(state_ && theme::color(background) == Qt::white) && !marked;
    const QColor frame = !is_current(placed)  ? theme::border
                         : state_->is_refused ? refusal_color
                                              : theme::accent;

    // A check box is no input box: neither a frame nor the focus goes round it, only round its box.
    if (const EditStyle* style = edit_style(definition_, object);
        state_ && style && style->kind == EditKind::check_box) {
        if (colored) painter_.fillRect(area, theme::color(background));
        return;
    }
    // Input boxes end here: the panel replaces the object's own border. One that cannot be entered
    // keeps its own background if it has one, or else gets the shade, with the fainter frame.
    if (is_form_field(object)) {
        const bool open = can_enter(placed);
        const QColor fill = colored ? theme::color(background) : open ? theme::field : theme::shade;
        return draw_panel(painter_, area, fill, open ? frame : theme::rule, 3);
    }
    if (colored) painter_.fillRect(area, theme::color(background));

    draw_borders(object, area, values_.property(object.border, place_of(placed)));
    if (is_current(placed)) {
        const bool on_table = definition_.style != ReportStyle::form;
        // Covers the borders just drawn. Outside forms the panel is filled, so the cell stands out
        // from a shaded row; on a form it is transparent and the background shows through.
        draw_panel(painter_, area, on_table ? theme::field : QColor{Qt::transparent}, frame,
                   on_table ? 1 : 3);
    }
}

void ReportPainter::draw_borders(const ReportObject& object, QRect area, Border border) {
    const BandKind band = object.band.kind;
    // Cells in a table's header and detail bands are ruled whatever border they ask for; elsewhere
    // the object's border decides.
    const bool ruled =
        is_table_cell(definition_, object) && (band == BandKind::header || band == BandKind::detail);
    if (!ruled && border == Border::none) return;
    const bool faint = ruled && band == BandKind::detail;
    const QColor color = !state_ ? paper_rule : faint ? theme::rule : theme::border;
    // Each line is the last pixel of a cell, so that neighbours share it.
    const QRect box = area.adjusted(-1, -1, 0, 0);
    // A cell that starts at x 100 and is 50 wide has its right line at 149 and its left one at 99,
    // the last pixel of the cell before it.
    draw_rule({box.bottomLeft(), box.bottomRight()}, color);
    if (ruled || border != Border::underline) draw_rule({box.topRight(), box.bottomRight()}, color);
    // On the screen a ruled cell leaves top and left to its neighbours' lines. On paper it draws
    // all four, which closes the table's outer edge. An underline stops at the bottom line.
    if (ruled ? !state_ : border != Border::underline) {
        draw_rule({box.topLeft(), box.topRight()}, color);
        draw_rule({box.topLeft(), box.bottomLeft()}, color);
    }
}

void ReportPainter::draw_button(const PlacedObject& placed, QRect area) {
    const ReportObject& object = *placed.object;
    if (is_table_cell(definition_, object)) {
        draw_borders(object, area, Border::none);
        // Draws the button smaller than its cell, so that the cell's rules stay visible round it.
        area.adjust(2, 1, -3, -2);
    }
    // Paper shows no buttons, but the rules drawn above remain, so the table has no hole there.
    if (!state_) return;
    const CellAddress address{placed.row, index_of(definition_, object)};
    draw_panel(painter_, area, state_->pressed == address ? theme::selection : theme::field, theme::border);

    const Text caption = values_.shown(object, place_of(placed)).text;
    if (!object.filename.empty()) {
        QRect icon{0, 0, icon_side, icon_side};
        // An icon alone sits in the middle. With a caption it moves to 6 pixels from the left, and
        // the caption is centred in what remains to its right.
        icon.moveCenter(area.center());
        if (!caption.is_empty()) icon.moveLeft(area.left() + 6);
        picture_icon(object.filename).paint(&painter_, icon);
        area.setLeft(icon.right());
    }
    const TextLook look = text_look(model_, object, place_of(placed));
    draw_text(
        painter_, area, caption,
        {look.font, look.measured, look.color == Qt::black ? theme::text : look.color, Alignment::center});
}

void ReportPainter::draw_shape(const PlacedObject& placed, QRect area) {
    const ReportObject& object = *placed.object;
    QColor color = theme::color(values_.property(object.pen.color, place_of(placed)));
    if (state_ && color == Qt::black) color = theme::border;
    const QBrush fill = theme::color(values_.property(object.background, place_of(placed)));

    painter_.save();
    painter_.setPen(shape_pen(object.pen, color));
    // A fully transparent background becomes an empty brush, so only the outline is drawn and what
    // lies beneath stays visible.
    painter_.setBrush(fill.color().alpha() > 0 ? fill : QBrush{});
    painter_.setRenderHint(QPainter::Antialiasing);
    QRectF outline = QRectF{area}.translated(-0.5, -0.5);
    // Paper has a margin for an outline at the very left; a view would cut it off.
    if (state_ && area.left() == 0 && area.width() > 0) outline.setLeft(0.5);
    switch (object.kind) {
        case ObjectKind::line: painter_.drawLine(outline.topLeft(), outline.bottomRight()); break;
        case ObjectKind::rectangle: painter_.drawRect(outline); break;
        case ObjectKind::round_rectangle: painter_.drawRoundedRect(outline, 6, 6); break;
        default: painter_.drawEllipse(outline); break;
    }
    painter_.restore();
}

void ReportPainter::draw_nested(const PlacedObject& placed, QPoint corner, int top, int bottom) {
    const GridModel& report = nested_model(model_, placed);
    const GridLayout& layout = report.layout();
    // The header takes its values from row 1, or from row 0 when the report has no rows.
    const Strip header = layout.header(std::min(1, report.row_count()));
    Strip footer = layout.footer(report.row_count());
    // The footer follows directly on the body, not at the foot of a page. Its top counts from the
    // top of the header, so it must be drawn before the origin moves down to the body.
    footer.top = header.height + layout.body_height();

    ReportPainter inner{painter_, report, 0};
    const auto at_corner = moved(painter_, corner);
    inner.draw({&header, 1}, top, bottom);
    inner.draw({&footer, 1}, top, bottom);
    painter_.translate(0, pixels_down(header.height));
    // Strips of the body count from below the header. With a header of 200, a range of 100 to 1100
    // becomes -100 to 900.
    top -= header.height;
    bottom -= header.height;
    inner.draw(layout.body_between(top, bottom), top, bottom);
}

void ReportPainter::draw_rule(QLine line, QColor color) {
    // On the screen one device pixel wide, which is sharp at any density.
    painter_.setPen(QPen{color, state_ ? 0 : 0.7});
    // Half a pixel leads the line through the middle of pixels rather than along the edge between
    // two.
    painter_.drawLine(QLineF{line}.translated(0.5, 0.5));
}

bool ReportPainter::is_shaded_row(int row) const {
    // Where a detail band holds several rows, a shade across the whole strip could not say which
    // of them is selected, so none is drawn.
    return state_ && definition_.rows_per_detail == 1 && values_.is_selected(row);
}

void ReportPainter::draw_current_row_frame(const Strip& strip) {
    // A form's current row has its bar. A row of a table is framed over its cells, so that it stands out
    // from the selected rows, which are shaded, whether it is one of them or not.
    const bool table = definition_.style == ReportStyle::grid || definition_.style == ReportStyle::tabular;
    if (!state_ || !table || strip.band.kind != BandKind::detail || definition_.rows_per_detail != 1 ||
        strip.row != values_.current_row()) {
        return;
    }
    const QRect whole = to_pixels({0, strip.top, definition_.width(), strip.height});
    painter_.save();
    painter_.setPen(QPen{theme::accent, 0});
    painter_.setBrush(Qt::NoBrush);
    // Qt draws an outline one pixel past the rectangle's width and height; taking 1 off both keeps
    // the frame inside the row.
    painter_.drawRect(QRect{0, whole.top(), state_->width, whole.height()}.adjusted(0, 0, -1, -1));
    painter_.restore();
}

bool ReportPainter::is_current(const PlacedObject& placed) const {
    // Testing the state first lets callers read `state_` freely once this has returned true.
    // Without the focus no cell counts as current, even with an editor open on it.
    if (!state_ || !state_->has_focus || model_.editor().object() != index_of(definition_, *placed.object)) {
        return false;
    }
    return placed.row == model_.editor().row() && model_.editor().is_open();
}

bool ReportPainter::can_enter(const PlacedObject& placed) const {
    return state_ && model_.editor().can_enter(placed.row, index_of(definition_, *placed.object));
}

bool ReportPainter::is_form_field(const ReportObject& object) const {
    const EditStyle* style = edit_style(definition_, object);
    if (!state_ || definition_.style != ReportStyle::form) return false;
    // A field bound to a column is an input box unless it is a check box. A computed one, which
    // has no edit style, looks like an input box only with a lowered border.
    if (style) return style->kind != EditKind::check_box;
    return object.kind == ObjectKind::compute && object.border.value == Border::lowered;
}

QSize page_pixels(const Definition& definition) {
    const Size paper = definition.page.page();
    return to_pixels({0, 0, paper.width, paper.height}).size();
}

void draw_page(QPainter& painter, const GridModel& model, int number) {
    const PageSetup& setup = model.definition().page;
    // A graph is painted as one chart below the top margin; no bands are laid out and `number`
    // plays no part.
    if (model.definition().style == ReportStyle::graph) {
        const Size room = setup.printable();
        const Size paper = setup.page();
        // Upright paper would give a chart as tall as it is wide; a third of the page reads better.
        const int height = std::min(room.height, paper.width * 2 / 3);
        return draw_graph(painter, model,
                          to_pixels({setup.margin_left, setup.margin_top, room.width, height}));
    }
    const GridLayout& layout = model.layout();
    const Page page = layout.page(number);
    // The header shows values of the row at the page's top, the footer those of the last row on
    // the page.
    const Strip header = layout.header(row_at(model, page.top));
    const Strip footer = layout.footer(page.rows.last);
    const Size room = setup.printable();
    // A report too wide for the margins is shrunk, never enlarged: 8000 units in a room of 6000
    // give 0.75. The maximum guards against a report without width.
    const qreal scale = std::min(1.0, 1.0 * room.width / std::max(1, model.definition().width()));

    const auto inside_margins = moved(painter, to_pixels({setup.margin_left, setup.margin_top}).topLeft());
    // Scaling after the move leaves the margins at full size.
    painter.scale(scale, scale);
    ReportPainter report{painter, model, number};
    report.draw_layer(BandKind::background, header.row);
    report.draw(header);

    int y = header.height;
    if (page.repeats_headers) {
        const RepeatedHeaders repeated = repeated_headers(model, page.top);
        for (const RepeatedHeader& again : repeated.headers) {
            const auto at_header = moved(painter, to_pixels({again.x, y}).topLeft());
            // Each header is painted with its own model. The page number is passed on only for the
            // report being printed; a nested one gets 0, as in `draw_nested`.
            ReportPainter{painter, *again.model, again.model == &model ? number : 0}.draw(again.strip);
        }
        y += repeated.height;
    }
    {
        // Body strips count from the start of the whole body. For a page that begins at 5000 with
        // 400 taken by headers, the origin moves so that 5000 lands at 400.
        const auto at_body = moved(painter, {0, pixels_down(y) - pixels_down(page.top)});
        const QRect body =
            to_pixels({0, page.top, static_cast<int>(room.width / scale), page.bottom - page.top});
        // The slack of 4 pixels at the sides and 1 above and below spares lines that lie on the
        // edge. Intersecting keeps a clip the caller has set, such as the preview's sheet, and the
        // guard lifts it before the footer.
        painter.setClipRect(body.adjusted(-4, -1, 4, 1), Qt::IntersectClip);
        report.draw(layout.body_between(page.top, page.bottom), page.top, page.bottom);
    }
    {
        // The painter is scaled, so the room's height is divided by the scale: 9000 at 0.75 is
        // 12000 units, and the footer ends exactly there, however short the body is.
        const auto at_footer = moved(painter, {0, pixels_down(qRound(room.height / scale) - footer.height)});
        report.draw(footer);
    }
    // Comes last so that it lies over all the rest of the page.
    report.draw_layer(BandKind::foreground, header.row);
}

}  // namespace rt
