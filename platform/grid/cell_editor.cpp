/*
 * Runs the editing of a grid's current cell: where the cursor stands, what has been typed there
 * and how that becomes the cell's value. Typed text waits in `typed_` until `accept` reads it and
 * `offer` puts it to the `itemchanged` script, whose verdict decides whether `store` writes it.
 * `entry_` is set while that script runs and holds off further typing and accepting. Scripts can
 * move the cursor, sort or delete rows or end the grid, so the code looks up rows and checks
 * `is_valid()` again after them.
 */
#include "platform/grid/cell_editor.h"

#include <algorithm>

#include "platform/grid/child_grids.h"
#include "platform/grid/entry_text.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/scoped_value.h"

namespace rt {

int CellEditor::column() const {
    return object_ < 0 ? -1 : model_.definition().objects[object_].column;
}

// With 3 rows per detail, row 5 is the second of its detail, (5 - 1) % 3 + 1 = 2, so just objects
// with `row_in_detail` 2 can be entered there.
bool CellEditor::can_enter(int row, int object) const {
    const Definition& definition = model_.definition();
    if (definition.read_only || !model_.rows().find(row)) return false;
    if (object < 0 || object >= std::ssize(definition.objects)) return false;
    const ReportObject& cell = definition.objects[object];
    if (cell.kind != ObjectKind::column || cell.tab_order <= 0) return false;
    if (cell.row_in_detail != (row - 1) % definition.rows_per_detail + 1) return false;
    return model_.values().is_visible(cell, row) && !model_.values().property(cell.protect, row);
}

bool CellEditor::can_change() const {
    return !entry_ && is_open() && !model_.definition().columns[column()].edit.display_only;
}

// The stable sort leaves objects of equal tab order in index order, the same order that `rank` in
// `step` gives; the two must agree, or stepping would skip cells.
std::vector<int> CellEditor::tab_sequence(int row) const {
    const auto& objects = model_.definition().objects;
    std::vector<int> sequence;
    for (int object = 0; object < std::ssize(objects); ++object) {
        if (can_enter(row, object)) sequence.push_back(object);
    }
    std::ranges::stable_sort(sequence, {}, [&](int object) { return objects[object].tab_order; });
    return sequence;
}

// Typed text is accepted before the cursor leaves, and a refusal keeps it where it is. An object
// that cannot be entered does not fail the move: the cursor takes the row and keeps its object.
bool CellEditor::move_to(int row, int object) {
    const auto alive = model_.grid().keep_alive();
    const RowPtr target = model_.rows().hold(row);
    if (!target) return false;
    if (row != row_ || (object != object_ && can_enter(row, object))) {
        // From inside `itemchanged` the verdict is still to come; the value finds its own way to its cell.
        if (!entry_ && !(accept() && model_.grid().is_valid())) return false;
        // Scripts run by `accept` may have sorted or removed rows, so the row held above is looked
        // up again for its number, 0 if it is gone.
        if (model_.rows().find(row) != target.get()) row = model_.rows().number_of(*target);
        if (row == 0) return false;
        place_cursor(row, can_enter(row, object) ? object : object_);
    }
    if (GridObserver* view = model_.observer()) view->bring_into_view(row);
    announce_row();
    return true;
}

CellEditor::Step CellEditor::step(Direction direction) {
    const auto alive = model_.grid().keep_alive();
    const RowPtr row_before = current_.lock();
    const int object_before = object_;
    if (!accept() || !model_.grid().is_valid()) return Step::stayed;
    // A script that moved the cursor while the text was accepted has the last word; stepping on
    // from there would skip a cell.
    if (current_.lock() != row_before || (object_ != object_before && is_open())) return Step::stayed;

    const bool forward = direction == Direction::forward;
    // The index breaks ties: with objects 3 and 5 both at tab order 10, forward from 3 leads to 5,
    // as (10, 3) is less than (10, 5).
    const auto rank = [&](int object) {
        return std::pair{model_.definition().objects[object].tab_order, object};
    };
    for (int row = row_; model_.rows().find(row); row += forward ? 1 : -1) {
        std::vector<int> sequence = tab_sequence(row);
        if (!forward) std::ranges::reverse(sequence);
        for (const int object : sequence) {
            const bool lies_ahead = row != row_ || object_ < 0 ||
                                    (forward ? rank(object) > rank(object_) : rank(object) < rank(object_));
            if (lies_ahead) return move_to(row, object) ? Step::moved : Step::stayed;
        }
    }
    return Step::left_grid;
}

// Drops any typed text unread, so a caller that wants it kept must accept it first. Row 0 means no
// current row, and then no object either.
void CellEditor::place_cursor(int row, int object) {
    if (row != row_) model_.set_scrolled_row(0);
    row_ = row;
    current_ = model_.rows().hold(row);
    object_ = row > 0 ? object : -1;
    if (row > 0 && object_ < 0) settle_object();
    selection_.reset();
    drop_text();
}

void CellEditor::settle_object() {
    const std::vector<int> sequence = tab_sequence(row_);
    if (!sequence.empty()) object_ = sequence.front();
}

Text CellEditor::text() const {
    if (typed_) return *typed_;
    return object_ < 0 ? Text{} : text_for_editing(model_, model_.definition().objects[object_], row_);
}

// Positions count from 1, and one past the end is the caret after the last character: in a text of
// 5, start 9 becomes 6 with length 0.
int CellEditor::select_text(int start, int length) {
    if (!is_open()) return 0;
    const int whole = static_cast<int>(len(text()).value_or(0));
    const int first = std::clamp(start, 1, whole + 1);
    // A cut that would split a character leaves the character out, as `mid` does.
    const Text covered = mid(text(), first, std::max(length, 0));
    selection_ = Selection{first, static_cast<int>(len(covered).value_or(0))};
    ++selection_version_;
    notify();
    return selection_->length;
}

// With no selection noted, the whole text counts as selected, so `replace_text` then replaces all
// of it.
Text CellEditor::selected_text() const {
    if (!is_open()) return "";
    if (!selection_) return text().or_empty();
    return mid(text(), selection_->start, selection_->length).or_empty();
}

int CellEditor::selected_start() const {
    if (!is_open()) return 0;
    return selection_ ? selection_->start : 1;
}

int CellEditor::selected_length() const {
    if (!is_open()) return 0;
    return selection_ ? selection_->length : static_cast<int>(len(text()).value_or(0));
}

// Replacing 2 characters from 3 in "abcdef" by "X" joins "ab", "X" and "ef", and the caret lands
// at 3 + 1 = 4. The selection is set after `type`, whose script may have changed it.
void CellEditor::replace_text(const Text& text) {
    if (!can_change()) return;
    const Text held = this->text().or_empty();
    const int start = selected_start();
    const Text before = left(held, start - 1).or_empty();
    const Text after = mid(held, start + selected_length()).or_empty();
    const Text inserted = text.or_empty();
    type(before + inserted + after);
    selection_ = Selection{start + static_cast<int>(len(inserted).value_or(0)), 0};
    ++selection_version_;
    notify();
}

// Unlike `select_text`, this neither raises the version nor notifies the view.
void CellEditor::note_selection(int start, int length) {
    selection_ = Selection{std::max(start, 1), std::max(length, 0)};
}

void CellEditor::type(const Text& text) {
    if (!can_change()) return;
    const auto alive = model_.grid().keep_alive();
    // Taken at the first keystroke alone, so that `cancel` goes back to the value before all the
    // typing, even if a script accepted some of it on the way.
    if (!typed_) before_typing_ = model_.cell(row_, column());
    typed_ = text.or_empty();
    picked_.reset();
    dirty_ = true;
    raise_editchanged(text_for_scripts(model_.definition().columns[column()], *typed_));
}

// `accept` takes `picked_` as it is and does not parse the text. The text is dropped even after a
// refusal, so the cell shows its own value again.
bool CellEditor::choose(const Value& value) {
    if (!can_change()) return false;
    const auto alive = model_.grid().keep_alive();
    const Column& declared = model_.definition().columns[column()];
    const Value picked = value.converted(declared.type.value);
    picked_ = picked;
    typed_ = picked.text().or_empty();
    dirty_ = true;
    if (declared.edit.kind != EditKind::check_box) raise_editchanged(picked.text().or_empty());
    make_current_in_list(picked);
    const bool accepted = model_.grid().is_valid() && accept();
    drop_text();
    return accepted;
}

// Both sides are compared as keys of the column's own type; the first match becomes the list's
// current row, and without one the list stays where it is.
void CellEditor::make_current_in_list(const Value& picked) {
    const Column& declared = model_.definition().columns[column()];
    Grid* list = model_.children().list(column());
    if (!list) return;
    const std::string key = list_key(picked);
    for (int row = 1; row <= list->row_count(); ++row) {
        if (list_key(list->item(row, declared.edit.data_column).converted(declared.type.value)) == key) {
            return list->set_row(row);
        }
    }
}

bool CellEditor::toggle() {
    if (!can_change()) return false;
    const EditStyle& edit = model_.definition().columns[column()].edit;
    if (edit.kind != EditKind::check_box) return false;
    return choose(model_.values().is_checked(row_, column()) ? edit.check_off : edit.check_on);
}

// Typing done by the `editchanged` script itself does not raise the event again, which could
// otherwise go on without end.
void CellEditor::raise_editchanged(const Text& text) {
    if (in_editchanged_) return;
    const ScopedValue running{in_editchanged_, true};
    model_.grid().editchanged(row_, model_.definition().columns[column()].name, text);
}

void CellEditor::cancel() {
    if (entry_) return;
    const auto alive = model_.grid().keep_alive();
    const bool was_typed_in = dirty_;
    // Copied out because `drop_text` clears it.
    const std::optional<Value> before = before_typing_;
    drop_text();
    // What a script accepted of the typing goes with it, as an edit, so that what follows the cell follows.
    if (before && !identical(*before, model_.cell(row_, column()))) (void)offer(*before);
    if (was_typed_in) raise_editchanged(text());
}

// True also when nothing was typed. After a refusal the text stays and is still dirty, so the next
// attempt to leave the cell reads it again.
bool CellEditor::accept() {
    if (entry_) return false;
    refusal_ = "";
    if (!dirty_) return true;
    // A copy, as `offer` clears `picked_` while it still refers to the value.
    if (picked_) return offer(Value{*picked_});

    const ReportObject& object = model_.definition().objects[object_];
    // The text may say less than the cell holds, such as a date without its time.
    if (*typed_ == text_for_editing(model_, object, row_)) return offer(model_.cell(row_, object.column));
    const TypedValue typed = read_typed_text(model_, object, row_, *typed_);
    if (typed.refusal.is_empty()) return offer(typed.value);

    refusal_ = typed.refusal;
    // A script that accepts each keystroke also meets half-typed values, which are nothing to complain of.
    if (in_editchanged_) return false;
    const auto alive = model_.grid().keep_alive();
    const Text name = model_.definition().columns[object.column].name;
    const ItemErrorVerdict verdict = model_.grid().itemerror(row_, name, *typed_);
    if (model_.grid().is_valid() && verdict == ItemErrorVerdict::show_reason && model_.observer())
        model_.observer()->value_refused(refusal_);
    return false;
}

// Called from within `itemchanged`, it stores the value at once, ahead of the verdict; a later
// reject does not take it back.
bool CellEditor::accept_for_script() {
    if (!entry_) return accept();
    store(*entry_);
    return true;
}

// A value identical to the cell's ends the editing without asking the script. Reject keeps the
// typed text, accept stores the value, and any other verdict ends the editing with the cell as the
// script left it.
bool CellEditor::offer(const Value& value) {
    const auto alive = model_.grid().keep_alive();
    if (!identical(value, model_.cell(row_, column()))) {
        // Names the row and column itself, since the script may move the cursor before the value
        // is stored.
        Entry entry{current_, column(), value};
        const ScopedValue running{entry_, &entry};
        const Text name = model_.definition().columns[column()].name;
        const EditVerdict verdict = model_.grid().itemchanged(row_, name, value.text().or_empty());
        if (verdict == EditVerdict::reject) return false;
        if (verdict == EditVerdict::accept) store(entry);
    }
    finish_text();
    return true;
}

// Stores once, however often it is called for the same entry. A row that the script removed from
// the kept rows gets nothing.
void CellEditor::store(Entry& entry) {
    if (std::exchange(entry.stored, true)) return;
    finish_text();
    const RowPtr row = entry.row.lock();
    const auto& kept = model_.rows().kept();
    if (row && std::ranges::find(kept, row) != kept.end()) model_.set_cell(*row, entry.column, entry.value);
}

void CellEditor::finish_text() {
    dirty_ = false;
    // While the operator is still typing, "1." must not turn into "1.00" under the caret.
    if (!in_editchanged_) drop_text();
}

void CellEditor::drop_text() {
    typed_.reset();
    before_typing_.reset();
    picked_.reset();
    dirty_ = false;
    notify();
}

void CellEditor::notify() const {
    if (GridObserver* view = model_.observer()) view->editor_changed();
}

// A current row that just changed its number keeps its typed text. If it is gone, the cursor stays
// at the same number or goes to the last row: from row 5 with 4 left to row 4, and to 0 in an
// empty grid.
void CellEditor::follow_rows(RowStore::Change change) {
    if (change == RowStore::Change::values) return;
    const RowStore& rows = model_.rows();
    const RowPtr current = current_.lock();
    if (current && rows.find(row_) == current.get()) return;

    // Sorting keeps the number, so that a freshly sorted list still starts at its top.
    const int followed = current && change == RowStore::Change::rows ? rows.number_of(*current) : 0;
    if (followed > 0) {
        row_ = followed;
        notify();
    } else {
        place_cursor(std::min(std::max(row_, 1), rows.count()), object_);
    }
}

// Found again by name, as its index may differ in the new definition. Another object is chosen
// just when no typing or entry is pending.
void CellEditor::follow_definition(std::string_view object_name) {
    object_ = model_.definition().object_index(object_name);
    if (object_ < 0) drop_text();
    if (!dirty_ && !entry_ && !is_open()) {
        settle_object();
        drop_text();
    }
    notify();
}

// A value set from elsewhere replaces leftover text, but not what the operator is still typing.
void CellEditor::cell_was_set(const Row& row, int column_set) {
    const bool is_current = column_set == column() && current_.lock().get() == &row;
    if (is_current && !dirty_ && !in_editchanged_) drop_text();
}

// Rows are compared, not their numbers, so a row that merely moved is not announced again.
// `announced_` is set before the event, so that a move made by its script does not repeat it.
void CellEditor::announce_row() {
    const RowPtr current = current_.lock();
    if (current != announced_.lock()) {
        announced_ = current;
        if (current) model_.grid().rowfocuschanged(row_);
        if (!model_.grid().is_valid()) return;
    }
    announce_item();
}

void CellEditor::announce_item() {
    const RowPtr current = current_.lock();
    if (current == announced_item_row_.lock() && object_ == announced_object_) return;
    // Noted even when there is no object, so that coming back to the earlier cell raises the event
    // again.
    announced_item_row_ = current;
    announced_object_ = object_;
    if (current && object_ >= 0 && current == current_.lock()) {
        model_.grid().itemfocuschanged(row_, model_.definition().columns[column()].name);
    }
}

}  // namespace rt
