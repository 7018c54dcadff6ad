#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/grid/row_store.h"

namespace rt {

class GridModel;

/// The operator's place in a grid and what is being typed there, without any screen. Objects are indexes into
/// `Definition::objects`.
///
/// Whatever raises an event here survives a script that resets the grid, moves on or closes the window. A
/// caller that goes on afterwards holds `Grid::keep_alive()` and tests `Grid::is_valid()`.
class CellEditor {
public:
    enum class Direction { forward, backward };
    enum class Step {
        moved,
        /// The typed value was refused, or a script took the cursor elsewhere.
        stayed,
        /// There is no further cell: the focus should go on to the next control.
        left_grid
    };

    explicit CellEditor(GridModel& model) : model_(model) {}

    /// 0 when there are no rows.
    int row() const { return row_; }
    /// -1 when no cell has taken the cursor.
    int object() const { return object_; }
    /// The cell has a tab order, is visible and not protected on that row, and the grid is not read-only.
    bool can_enter(int row, int object) const;
    /// Whether the current cell can be entered, so that a view shows an editor on it.
    bool is_open() const { return can_enter(row_, object_); }

    /// Accepts the typed text, moves, and raises `rowfocuschanged` on another row. When `object` is -1 or
    /// cannot be entered, only the row changes. False when the text is refused or there is no such row.
    bool move_to(int row, int object = -1);
    /// Tab and Shift+Tab: to the next cell in tab order, going on to the neighbouring row.
    Step step(Direction direction);

    /// What the editor holds: the typed text, or else the cell's value as it is offered for editing.
    Text text() const;
    /// Something has been typed that is not yet stored.
    bool is_dirty() const { return dirty_; }
    /// The operator has changed the editor's text to this; raises `editchanged`. Ignored unless `is_open()`
    /// and the column can be changed.
    void type(const Text& text);
    /// A list's entry, a check box's value or a day from a calendar, given as the value to store. Accepts it
    /// at once; one that is refused is dropped. The entry of a drop-down grid becomes its list's current row.
    bool choose(const Value& value);
    /// Ticks or clears the current check box.
    bool toggle();
    /// Esc: goes back to the cell's value, and tells `editchanged`, so that what followed the typing goes
    /// back too.
    void cancel();
    /// Validates the typed text, raises `itemchanged` and stores the value. False when the text has to stay
    /// in the editor, and also while `itemchanged` is running, as when its message box takes the focus.
    bool accept();
    /// The same for a script, which may accept the value from inside `itemchanged`.
    bool accept_for_script();
    /// Why the last `accept` failed, in the operator's language; empty when a script refused the value.
    const Text& refusal() const { return refusal_; }

    // The selection in the editor's text. Positions and lengths are measured as `len` and `pos` measure,
    // from 1. A cell that has just been entered has all of its text selected.

    /// Selects `length` from `start`, cut to the text there is; gives the length selected, 0 when no cell is
    /// open.
    int select_text(int start, int length);
    /// What the selection covers; empty when nothing is selected.
    Text selected_text() const;
    /// Where the selection starts, or the caret stands when nothing is.
    int selected_start() const;
    int selected_length() const;
    /// Puts `text` in place of the selection, as if the operator had typed it, and leaves the caret behind
    /// it. Ignored like `type`.
    void replace_text(const Text& text);
    /// The operator has selected in the editor; tells nobody.
    void note_selection(int start, int length);
    /// Grows whenever a script changes the selection, so that a view knows when to follow.
    std::uint64_t selection_version() const { return selection_version_; }

    // For the model.

    /// Keeps the cursor on its row if that is still shown, or else near it. Raises no event.
    void follow_rows(RowStore::Change change);
    /// Takes the cursor off the rows, dropping what was typed.
    void leave() { place_cursor(0, -1); }
    /// Finds the current object again by its name, or the first that can be entered.
    void follow_definition(std::string_view object_name);
    /// A script has set the cell.
    void cell_was_set(const Row& row, int column);
    /// Raises `rowfocuschanged` unless the current row is the one last announced, and then
    /// `itemfocuschanged` unless the current cell is.
    void announce_row();

private:
    void make_current_in_list(const Value& picked);

    /// A value on its way into a cell while `itemchanged` runs.
    struct Entry {
        WeakRowPtr row;
        int column = 0;
        Value value;
        bool stored = false;
    };

    int column() const;
    bool can_change() const;
    std::vector<int> tab_sequence(int row) const;
    void place_cursor(int row, int object);
    void settle_object();
    bool offer(const Value& value);
    void store(Entry& entry);
    void raise_editchanged(const Text& text);
    void finish_text();
    void drop_text();
    void notify() const;
    void announce_item();

    GridModel& model_;
    int row_ = 0;
    int object_ = -1;
    WeakRowPtr current_;
    WeakRowPtr announced_;
    WeakRowPtr announced_item_row_;
    int announced_object_ = -1;

    std::optional<Text> typed_;
    /// What the cell held before the first key of `typed_`. A script that accepts each keystroke stores
    /// half-typed values on the way, which cancelling the typing takes back.
    std::optional<Value> before_typing_;
    /// What `typed_` stands for when it was picked rather than typed.
    std::optional<Value> picked_;
    bool dirty_ = false;
    Text refusal_;
    Entry* entry_ = nullptr;
    bool in_editchanged_ = false;

    struct Selection {
        int start = 1;
        int length = 0;
    };
    /// Nothing while the whole text is selected.
    std::optional<Selection> selection_;
    std::uint64_t selection_version_ = 0;
};

}  // namespace rt
