/*
 * Gives the keys of a grid their meaning, in a fixed order. `handle_key` first takes Enter, Esc,
 * F2 and the keys that open a list, then those that move between rows, and what is left goes to
 * the open cell: to its text field, its list or its check box. The result says whether the key was
 * used. Moves go through the cell editor, which may refuse to leave a cell, so the code looks at
 * the row again afterwards.
 */
#include "platform/widgets/grid/grid_keys.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/widgets/grid/cell_line_edit.h"
#include "platform/widgets/grid/choice_list.h"
#include "platform/widgets/grid/grid_view.h"

namespace rt {
namespace {

/// To the same column of that row, or of the nearest there is. The typed text is accepted in any case.
void go_to_row(GridView& view, int row) {
    GridModel& model = view.model();
    // Without rows the upper bound below would be 0 and the lower 1, which `std::clamp` does not
    // allow.
    if (model.row_count() == 0) return;
    model.editor().move_to(std::clamp(row, 1, model.row_count()), model.editor().object());
}

void turn_page(GridView& view, int direction) {
    const GridModel& model = view.model();
    const int row = model.editor().row();
    const auto line = view.screen().area_of_row(row);
    if (!line) return;
    // A page of 400 pixels with lines of 25 makes 16 lines; with two rows to a line, the cursor
    // moves 32 rows. At least one line is turned, however small the view.
    const int lines = std::max(1, view.verticalScrollBar()->pageStep() / std::max(1, line->height()));
    // Read before the move, so that the new position counts from where the view stood.
    const int scrolled = view.verticalScrollBar()->value();
    go_to_row(view, row + direction * lines * model.definition().rows_per_detail);
    // The rows move under the cursor, which keeps its place on the screen.
    if (model.editor().row() != row)
        view.verticalScrollBar()->setValue(scrolled + direction * lines * line->height());
}

/// Down a table's column, and from field to field in a form.
bool press_enter(GridView& view) {
    GridModel& model = view.model();
    // A true answer from the event means that Enter has been dealt with. The control may also be
    // gone after its script, and then nothing of it may be touched.
    if (view.control().enter_pressed() || !view.control().is_valid()) return true;
    if (!model.editor().is_open()) return false;
    if (model.definition().style == ReportStyle::form) {
        model.editor().step(CellEditor::Direction::forward);
    } else {
        // One row on, even where several stand side by side: with three rows to a line, Down goes
        // from row 4 to 7, and Enter to 5. On the last row it stays.
        go_to_row(view, model.editor().row() + 1);
    }
    return true;
}

bool navigate(GridView& view, const QKeyEvent& key) {
    GridModel& model = view.model();
    const int row = model.editor().row();
    const int line = model.definition().rows_per_detail;
    // In a text field, Home, End and the side arrows belong to the caret. Ctrl gives Home and End
    // back to the grid.
    const bool whole_grid = key.modifiers() & Qt::ControlModifier || !view.line_edit();
    switch (key.key()) {
        case Qt::Key_Up: go_to_row(view, row - line); return true;
        case Qt::Key_Down: go_to_row(view, row + line); return true;
        case Qt::Key_PageUp: turn_page(view, -1); return true;
        case Qt::Key_PageDown: turn_page(view, 1); return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (whole_grid) go_to_row(view, key.key() == Qt::Key_Home ? 1 : model.row_count());
            return whole_grid;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (view.line_edit()) return false;
            view.horizontalScrollBar()->triggerAction(key.key() == Qt::Key_Left
                                                          ? QScrollBar::SliderSingleStepSub
                                                          : QScrollBar::SliderSingleStepAdd);
            return true;
        default: return false;
    }
}

/// Button objects have no place in the tab order. This presses the one beside the current cell, or else the
/// first that the current row shows.
bool press_button(GridView& view) {
    const GridModel& model = view.model();
    const auto& objects = model.definition().objects;
    const int row = model.editor().row();
    const int current = model.editor().object();
    const auto is_beside_cursor = [&](const ReportObject& button) {
        if (current < 0 || objects[current].band != button.band) return false;
        const Rect cell = objects[current].at;
        // Beside means touching: for a cell at 100 that is 80 wide, the button has to start at 180
        // and at the same height.
        return button.at.y == cell.y && button.at.x == cell.x + cell.width;
    };

    const ReportObject* chosen = nullptr;
    for (const ReportObject& object : objects) {
        if (object.kind != ObjectKind::button ||
            !view.screen().area_of({row, index_of(model.definition(), object)}))
            continue;
        // The first button shown is kept until one beside the cell takes its place.
        if (!chosen || is_beside_cursor(object)) chosen = &object;
    }
    // A button outside the detail band belongs to no row and reports row 0.
    if (chosen) view.control().buttonclicked(chosen->band.kind == BandKind::detail ? row : 0, chosen->name);
    return chosen != nullptr;
}

bool opens_list(const QKeyEvent& key) {
    return key.key() == Qt::Key_F4 || (key.key() == Qt::Key_Down && key.modifiers() & Qt::AltModifier);
}

/// A list that takes no typing: Delete clears it, and a letter or the space bar opens it.
bool press_on_list(GridView& view, const QKeyEvent& key, const EditStyle& style) {
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) {
        // A list that is for display only keeps its value, yet the key counts as used.
        if (!style.display_only) view.model().editor().choose(null);
        return true;
    }
    if (key.text().isEmpty() || !key.text().front().isPrint() || key.modifiers() & Qt::AltModifier)
        return false;
    view.drop_down();
    // The list may not have opened, as the `dropdown` event can prevent it. The space bar just
    // opens; a letter also searches.
    if (ChoiceList* list = view.open_list(); list && key.key() != Qt::Key_Space)
        list->keyboardSearch(key.text());
    return true;
}

}  // namespace

bool handle_key(GridView& view, QKeyEvent& key) {
    CellEditor& editor = view.model().editor();
    const EditStyle* style = open_edit_style(view.model());
    view.dismiss_refusal();

    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return press_enter(view);
    if (key.key() == Qt::Key_Escape) {
        // Asked before the text is dropped. With nothing typed Esc is not used here, so a second
        // Esc can reach the cancel button.
        const bool typed = editor.is_dirty();
        editor.cancel();
        return typed;
    }
    if (key.key() == Qt::Key_F2) return press_button(view);
    // This must come before `navigate`, which would take Alt+Down for a plain Down.
    if (style && has_list(*style) && opens_list(key)) {
        view.drop_down();
        return true;
    }
    if (navigate(view, key)) return true;
    if (!style) return false;

    // The operator may have scrolled the open cell out of sight; typing brings it back.
    if (!key.text().isEmpty()) view.reveal(current_cell(view.model()));
    if (CellLineEdit* line_edit = view.line_edit()) {
        line_edit->event(&key);
        return key.isAccepted();
    }
    if (has_list(*style)) return press_on_list(view, key, *style);
    // Only a check box is left here, having neither a text field nor a list.
    if (key.key() == Qt::Key_Space) editor.toggle();
    return key.key() == Qt::Key_Space;
}

}  // namespace rt
