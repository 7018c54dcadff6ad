/*
 * Turns the mouse events of a grid's viewport into cursor moves, control events and work on cells.
 * A press decides what the held button is for: dragging a column's edge, selecting text in the
 * editor, or holding down a button object. Moves and the release follow that choice until `let_go`
 * ends it. Whatever may run scripts goes through the view's `act`, and what just looks at the grid
 * goes through `look`. Scripts can change the grid or close it, so validity and the cell under the
 * mouse are checked again after them.
 */
#include "platform/widgets/grid/grid_mouse.h"

#include <QGuiApplication>
#include <QToolTip>
#include <algorithm>

#include "platform/grid/definition/describe.h"
#include "platform/widgets/grid/cell_line_edit.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"

namespace rt {
namespace {

/// In layout units: enough to find the column again.
constexpr int least_column_width = 60;

}  // namespace

bool GridMouse::handle(QEvent& event) {
    // The cast is made when called, and so just in the cases where the event is a mouse event.
    const auto mouse = [&]() -> const QMouseEvent& { return static_cast<QMouseEvent&>(event); };
    switch (event.type()) {
        case QEvent::MouseButtonPress: view_.act([&] { press(mouse()); }); break;
        case QEvent::MouseButtonDblClick: view_.act([&] { double_click(mouse()); }); break;
        case QEvent::MouseButtonRelease: view_.act([&] { release(mouse()); }); break;
        case QEvent::MouseMove:
            view_.look([&] { move(mouse()); });
            // Asked first, so that a grid without such a script is spared an `act` for every move.
            if (view_.control().mousemove.is_scripted()) view_.act([&] { tell_move(mouse()); });
            break;
        case QEvent::ToolTip: view_.look([&] { explain(static_cast<QHelpEvent&>(event)); }); break;
        default: return false;
    }
    event.accept();
    return true;
}

// Leaves `held_` alone. A change of focus in the middle of a click also comes here, and the
// release must still raise `lbuttonup`.
void GridMouse::let_go() {
    drag_.reset();
    button_ = {};
    over_button_ = false;
    selecting_ = false;
}

void GridMouse::press(const QMouseEvent& event) {
    const bool left = event.button() == Qt::LeftButton;
    if (!left && event.button() != Qt::RightButton) return;
    // A character that is still being composed belongs to the cell that is about to be left.
    QGuiApplication::inputMethod()->commit();
    view_.dismiss_refusal();
    // Brings scroll position and extent up to date, so that the point is looked up in the grid as
    // it now is.
    view_.catch_up();
    // Stays false when the press stops early, and `double_click` then ignores the second press.
    clicked_ = false;

    const QPoint point = event.position().toPoint();
    // A press on an edge starts a drag and nothing else: the cursor stays and no event is raised.
    // The start is kept in pixels, the width in layout units.
    if (const int edge = view_.screen().column_edge_at(point); left && edge >= 0) {
        drag_ = {edge, point.x(), view_.model().definition().objects[edge].at.width};
        return;
    }
    const Hit hit = view_.screen().hit(point);
    const Text name = name_of(hit);
    // The first click into a cell selects its text; only a later one places the caret.
    const bool in_editor = is_over_editor(point);
    // False when the typed text was refused or the control is gone. The click then ends without
    // any event.
    if (!in_editor && !move_cursor(hit)) return;
    if (!left) return view_.control().rbuttondown(hit.row, name);

    if (in_editor) {
        selecting_ = true;
        pass_to_editor(event);
    }
    view_.control().lbuttondown(hit.row, name);
    if (!view_.control().is_valid()) return;
    clicked_ = true;
    held_ = true;
    view_.control().clicked(hit.row, name);
    // The scripts may have put something else under the mouse.
    if (view_.control().is_valid() && name_of(hit) == name) work_cell(hit, point);
}

bool GridMouse::move_cursor(const Hit& hit) {
    CellEditor& editor = view_.model().editor();
    const bool enters = editor.can_enter(hit.cell.row, hit.cell.object);
    // A click on a header, or on a cell of the current row that cannot be entered, moves nothing
    // but still counts as a click.
    if (!enters && (hit.row == 0 || hit.row == editor.row())) return true;
    // In another row, a cell that cannot be entered still makes its row the current one.
    const bool moved = enters ? editor.move_to(hit.cell.row, hit.cell.object) : editor.move_to(hit.row);
    return moved && view_.control().is_valid();
}

void GridMouse::work_cell(const Hit& hit, QPoint point) {
    if (hit.cell.object < 0) return;
    GridModel& model = view_.model();
    if (model.definition().objects[hit.cell.object].kind == ObjectKind::button) {
        // Just remembered here; `release` raises the event if the mouse is still over the same
        // cell.
        button_ = hit.cell;
        over_button_ = true;
        return;
    }
    const EditStyle* style = open_edit_style(model);
    // The open cell may be another one, as a click on a cell that cannot be entered leaves the
    // cursor where it was.
    if (!style || current_cell(model) != hit.cell) return;
    // A list that takes no typing drops down from anywhere in its cell. One with a text field does
    // so just from its arrow, so that a click can place the caret.
    if (style->kind == EditKind::check_box) {
        model.editor().toggle();
    } else if (has_list(*style) && (!view_.line_edit() || arrow_area(hit.area).contains(point))) {
        view_.drop_down();
    }
}

void GridMouse::double_click(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !clicked_) return;
    // The release of this second press raises `lbuttonup` too.
    held_ = true;
    const QPoint point = event.position().toPoint();
    const Hit hit = view_.screen().hit(point);
    if (is_over_editor(point)) pass_to_editor(event);
    // The first click may have scrolled its row into view, and another under the mouse.
    view_.control().doubleclicked(hit.row > 0 ? view_.model().editor().row() : 0, name_of(hit));
}

void GridMouse::move(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    if (drag_) return drag_column(point.x());
    if (selecting_) return pass_to_editor(event);
    const Screen screen = view_.screen();
    if (button_.object >= 0) {
        // Off the button it is drawn as released; coming back presses it again.
        over_button_ = screen.hit(point).cell == button_;
        return view_.viewport()->update();
    }
    const bool on_edge = screen.column_edge_at(point) >= 0;
    view_.viewport()->setCursor(on_edge                 ? Qt::SplitHCursor
                                : is_over_editor(point) ? Qt::IBeamCursor
                                                        : Qt::ArrowCursor);
}

void GridMouse::release(const QMouseEvent& event) {
    if (selecting_) pass_to_editor(event);
    // Copied before `let_go` clears it. That comes before the events, so nothing is still being
    // dragged or pressed when their scripts run.
    const CellAddress button = button_;
    const bool was_held = std::exchange(held_, false);
    let_go();
    const Hit hit = view_.screen().hit(event.position().toPoint());
    if (button.object >= 0 && hit.cell == button) view_.control().buttonclicked(hit.row, name_of(hit));
    // A release whose press went elsewhere, such as to a column's edge, is no button-up of the grid's.
    if (was_held && event.button() == Qt::LeftButton && view_.control().is_valid())
        view_.control().lbuttonup(hit.row, name_of(hit));
}

void GridMouse::tell_move(const QMouseEvent& event) {
    const Hit hit = view_.screen().hit(event.position().toPoint());
    view_.control().mousemove(hit.row, name_of(hit));
}

void GridMouse::drag_column(int x) {
    Definition changed = view_.model().definition();
    // The definition may have been replaced during the drag by one with fewer objects.
    if (drag_->object >= std::ssize(changed.objects)) return;
    // Counted from the start of the drag, so rounding does not add up from move to move. A column
    // of 300 units dragged 280 to the left would be 20 wide, and is held at 60.
    const int width = drag_->start_width + pixels_to_units(x - drag_->start_x, Axis::x);
    resize_column(changed, drag_->object, std::max(least_column_width, width));
    view_.model().revise(std::move(changed));
}

/// Shows in full a value that its cell cuts short, and names the key that presses a button.
void GridMouse::explain(const QHelpEvent& event) const {
    const GridModel& model = view_.model();
    const Hit hit = view_.screen().hit(event.pos());
    if (hit.cell.object < 0) return QToolTip::hideText();
    const ReportObject& object = model.definition().objects[hit.cell.object];
    if (object.kind == ObjectKind::button) {
        return QToolTip::showText(event.globalPos(), QStringLiteral("快捷键：F2"), view_.viewport(),
                                  hit.area);
    }
    const Text text =
        object.kind == ObjectKind::picture ? Text{} : model.values().shown(object, hit.cell.row).text;
    if (fits_one_line(hit.area, text, text_look(model, object, hit.cell.row).font))
        return QToolTip::hideText();
    // As rich text the tip wraps long values; escaping shows a "<" in the value as it is.
    QToolTip::showText(event.globalPos(), "<p>" + to_qt(text).toHtmlEscaped() + "</p>", view_.viewport(),
                       hit.area);
}

bool GridMouse::is_over_editor(QPoint point) const {
    const CellLineEdit* editor = view_.line_edit();
    // The mask leaves out what is scrolled under the header, so a press there is the header's. It
    // is in the editor's own coordinates.
    return editor && !editor->isHidden() && editor->geometry().contains(point) &&
           editor->mask().contains(point - editor->pos());
}

void GridMouse::pass_to_editor(const QMouseEvent& event) const {
    CellLineEdit* editor = view_.line_edit();
    if (!editor) return;
    // The position becomes the editor's own: x 110 in the viewport is 10 in an editor that stands
    // at 100.
    QMouseEvent inside{event.type(),           event.position() - editor->pos(),
                       event.globalPosition(), event.button(),
                       event.buttons(),        event.modifiers()};
    editor->event(&inside);
}

Text GridMouse::name_of(const Hit& hit) const {
    const auto& objects = view_.model().definition().objects;
    // A script may have changed the definition since the hit was taken, so the index is checked.
    return hit.cell.object >= 0 && hit.cell.object < std::ssize(objects) ? objects[hit.cell.object].name : "";
}

}  // namespace rt
