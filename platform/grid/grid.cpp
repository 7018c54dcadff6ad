// The part of `Grid` that concerns its own rows and the operator's place in them.

#include <algorithm>

#include "platform/grid/entry_text.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/retrieve.h"
#include "platform/grid/update.h"

namespace rt {
namespace {

/// The column that the field names, directly or through an object that shows it; -1 for none.
int find_column(const Definition& definition, Field field) {
    // The number is read only when there is no name. It counts from 1, so 3 gives index 2.
    if (field.name.empty()) {
        return field.number >= 1 && field.number <= std::ssize(definition.columns) ? field.number - 1 : -1;
    }
    // Objects are searched only when no column has the name, so a column wins over an object named
    // alike.
    const int column = definition.column_index(field.name);
    const ReportObject* object = column < 0 ? definition.find_object(field.name) : nullptr;
    return object ? object->column : column;
}

[[noreturn]] void unknown_column(const Definition& definition, Field field) {
    const std::string name =
        field.name.empty() ? '#' + std::to_string(field.number) : std::string{field.name};
    throw Fault("unknown column " + name + (definition.name.empty() ? "" : " in " + definition.name));
}

// For callers that index by the result: an unknown field throws `Fault` here and -1 is never
// returned.
int column_of(const GridModel& model, Field field) {
    const int column = find_column(model.definition(), field);
    if (column < 0) unknown_column(model.definition(), field);
    return column;
}

/// Runs `change`, which throws when its expression is malformed.
bool is_taken(const std::function<void()>& change) {
    // Only `expression::Error` becomes false; any other exception goes on to the caller.
    try {
        change();
        return true;
    } catch (const expression::Error&) {
        return false;
    }
}

/// What is being typed belongs to a row that is about to move or vanish.
void rearrange(GridModel& model, void (GridModel::*apply)()) {
    // Holds the grid until the last step, since the model used below belongs to it.
    const auto alive = model.grid().keep_alive();
    model.editor().accept();
    (model.*apply)();
    // Comes after the change, because the same row number may now stand for another row.
    model.editor().announce_row();
}

}  // namespace

// The position of an argument among the declared ones is also that of its value. An undeclared
// name gives a default `Value`, not a fault.
Value Grid::retrieval_argument(std::string_view name) const {
    const auto& declared = model_->definition().table.arguments;
    for (int index = 0; index < std::ssize(declared); ++index) {
        if (same_name(declared[index].name, name)) return model_->values().argument(index);
    }
    return {};
}

Grid::Grid(GridKind kind) : kind_(kind), model_(std::make_unique<GridModel>(*this)) {}

Grid::~Grid() = default;

void Grid::set_trans_object(Transaction& transaction) {
    model_->set_transaction(transaction);
}

// Returns the number of rows, or -1 after a database error. The error's text is stored in the
// model before `dberror` runs, so a handler finds it there. Other exceptions pass through without
// `retrieveend`.
int Grid::retrieve_with(const std::vector<Value>& arguments) {
    const auto alive = keep_alive();
    // Clears the text of an earlier failure, which would otherwise outlast a retrieval that
    // succeeds.
    model_->set_failed_read({});
    try {
        retrieve_rows(*model_, arguments);
    } catch (const DatabaseError& error) {
        model_->set_failed_read(error.what());
        dberror(error.what());
        return -1;
    }
    // Taken before the calls below, so `retrieveend` and the caller get the same number whatever
    // those calls do to the rows.
    const int count = row_count();
    if (count > 0 && model_->observer()) model_->observer()->bring_into_view(current_row());
    model_->editor().announce_row();
    if (is_valid()) retrieveend(count);
    return count;
}

// Does nothing for a unit of work that has already failed, so the failure of one grid holds back
// those updated after it in the same unit. A refused entry or a database error leaves its reason
// in `work`.
bool Grid::update(UnitOfWork& work) {
    if (work.failed()) return false;
    const auto alive = keep_alive();
    if (!accept_text()) {
        const Text& reason = model_->editor().refusal();
        // The editor may refuse without a reason; `work` then gets a general sentence.
        work.fail(reason.is_empty() ? "输入的内容未被接受。" : reason);
    }
    // Catches the refusal recorded just above, and a failure that arose while the entry was being
    // accepted.
    if (work.failed()) return false;
    try {
        write_changes(*model_, work);
        return true;
    } catch (const DatabaseError& error) {
        work.fail(error.what());
        dberror(error.what());
        return false;
    }
}

// Takes the present rows as saved without writing them: kept rows, filtered-out ones among them,
// are marked saved, and all deleted ones are forgotten.
void Grid::reset_update() {
    RowStore& store = model_->rows();
    for (const RowPtr& row : store.kept()) row->mark_saved();
    store.forget_deleted([](const Row&) { return true; });
    store.notify(RowStore::Change::values);
}

int Grid::row_count() const {
    return model_->row_count();
}

int Grid::filtered_count() const {
    return model_->rows().filtered_count();
}

// Goes over the kept rows, so a changed row that the filter hides counts too, while deleted rows
// do not.
int Grid::modified_count() const {
    const auto& kept = model_->rows().kept();
    return static_cast<int>(
        std::ranges::count_if(kept, [](const RowPtr& row) { return row->is_modified(); }));
}

int Grid::deleted_count() const {
    return static_cast<int>(model_->rows().deleted().size());
}

std::vector<GridRow> Grid::rows() {
    std::vector<GridRow> all;
    all.reserve(row_count());
    for (int number = 1; number <= row_count(); ++number) all.emplace_back(*this, number);
    return all;
}

GridRow Grid::insert_row(int before) {
    // Without a definition nothing is inserted, and the caller gets the handle for row 0.
    if (!model_->has_definition()) return row(0);
    const auto alive = keep_alive();
    // A drop-down that cannot be read is no empty one: the script ends, and the operator sees why.
    if (model_->transaction()) model_->children().fill_lists(*model_->transaction());
    const RowPtr added = model_->new_row();
    // The handle is made from the number that the store returns, not from `before`.
    const int number = model_->rows().insert({&added, 1}, before);
    model_->editor().announce_row();
    return row(number);
}

bool Grid::delete_row(int row) {
    // 0 stands for the current row. A number without a row gives false and changes nothing.
    if (row == 0) row = current_row();
    if (!model_->rows().find(row)) return false;
    model_->rows().erase(row, row);
    model_->editor().announce_row();
    return true;
}

void Grid::reset() {
    model_->rows().replace({});
}

Value Grid::item(int row, Field field) const {
    return printed_item(row, field, 0);
}

// A column, or an object that shows one, is read from its cell. Any other name must be a computed
// field, which is evaluated for the row; `page` matters only to that evaluation, and `item` passes
// 0.
Value Grid::printed_item(int row, Field field, int page) const {
    const Definition& definition = model_->definition();
    if (const int column = find_column(definition, field); column >= 0) return model_->cell(row, column);
    const int object = definition.object_index(field.name);
    if (object < 0 || definition.objects[object].kind != ObjectKind::compute)
        unknown_column(definition, field);
    const expression::Expression& computed = model_->formulas().computed(object);
    // Without such a row the answer is a null that still carries the field's type.
    return model_->rows().find(row) ? model_->values().evaluate(computed, Place{row, page})
                                    : Value::null_of(computed.type());
}

// Columns count from 1 here and from 0 in the model, so 1 reads index 0. Numbers out of range take
// the path of `item`.
void Grid::item_into(int row, int column, Value& value) const {
    if (column >= 1 && column <= std::ssize(model_->definition().columns)) {
        model_->cell_into(row, column - 1, value);
    } else {
        value = item(row, column);
    }
}

// The column is resolved first, so an unknown one throws even when the row does not exist; a
// missing row alone is ignored.
void Grid::set_item(int row, Field column, const Value& value) {
    const int index = column_of(*model_, column);
    if (Row* found = model_->rows().find(row)) model_->set_cell(*found, index, value);
}

// Originals are held by slot, and a column may have none. In that case, or without such a row, the
// answer is what `item` gives for row 0.
Value Grid::original_item(int row, Field column) const {
    const int slot = model_->slot(column_of(*model_, column));
    const Row* found = model_->rows().find(row);
    return found && slot >= 0 ? model_->rows().value_of(slot, found->original(slot)) : item(0, column);
}

bool Grid::is_item_modified(int row, Field column) const {
    const int slot = model_->slot(column_of(*model_, column));
    const Row* found = model_->rows().find(row);
    return found && found->is_modified(slot);
}

// A missing row also reports `unchanged`, so the answer does not tell whether the row exists.
RowStatus Grid::row_status(int row) const {
    const Row* found = model_->rows().find(row);
    return found ? found->status : RowStatus::unchanged;
}

void Grid::set_row_status(int row, RowStatus status) {
    if (Row* found = model_->rows().find(row)) {
        found->set_status(status);
        model_->rows().notify(RowStore::Change::values);
    }
}

// Hands the condition to the model; arranging the rows by it is the separate step `filter`. A null
// or malformed text gives false.
bool Grid::set_filter(const Text& expression) {
    return !expression.is_null() && is_taken([&] { model_->set_filter(expression.str()); });
}

// Compiles the condition only to learn whether it is accepted and leaves the model's filter alone.
// An empty answer means no objection; a blank condition gets it without being compiled.
Text Grid::filter_refusal(const Text& expression) const {
    if (expression.is_null()) return "过滤条件为空值";
    if (!model_->has_definition()) return "表格没有报表定义";
    if (is_blank(expression)) return "";
    try {
        expression::Expression::compile_condition(expression.str(), model_->formulas());
        return "";
    } catch (const expression::Error& error) {
        return error.what();
    }
}

void Grid::filter() {
    rearrange(*model_, &GridModel::apply_filter);
}

bool Grid::set_sort(const Text& order) {
    return !order.is_null() && is_taken([&] { model_->set_sort(order.str()); });
}

void Grid::sort() {
    rearrange(*model_, &GridModel::apply_sort);
}

// Returns the first match, 0 for none, or -1 for a malformed condition. With `from` above `to` the
// search runs backwards: from 10 to 3 in a grid of 8 rows, the range becomes 3 to 8 and the rows
// are tried from 8 down to 3.
int Grid::find(const Text& condition, int from, int to) const {
    std::optional<expression::Expression> test;
    if (!is_taken(
            [&] { test = expression::Expression::compile_condition(condition.str(), model_->formulas()); })) {
        return -1;
    }
    const int first = std::max(std::min(from, to), 1);
    const int last = std::min(std::max(from, to), row_count());
    // In an empty grid `last` is at most 0 and `first` at least 1, so no row is tried.
    for (int offset = 0; offset <= last - first && last >= first; ++offset) {
        const int row = from <= to ? first + offset : last - offset;
        if (test->holds(model_->values(), row)) return row;
    }
    return 0;
}

// The binary search needs ascending starts. With groups that start at rows 1, 4 and 9, row 4 gives
// 4 itself, row 5 gives 9 and row 10 gives 0.
int Grid::find_group_change(int row, int level) const {
    const std::vector<int>& starts = model_->values().group_starts(level);
    const auto found = std::ranges::lower_bound(starts, row);
    return found == starts.end() ? 0 : *found;
}

Text Grid::lookup_display(int row, Field column) const {
    return model_->values().display_text(row, column_of(*model_, column));
}

TypedEntry Grid::typed_entry(int row, Field column, const Text& text) const {
    const int found = column_of(*model_, column);
    // `read_typed_text` wants an object, so a column that none shows gets this bare one, which
    // knows only its column.
    ReportObject unshown;
    unshown.kind = ObjectKind::column;
    unshown.column = found;
    const ReportObject* object = model_->definition().object_of_column(found);
    const TypedValue typed = read_typed_text(*model_, object ? *object : unshown, row, text);
    return {typed.value, typed.refusal};
}

// An unknown column gives an empty table here, where most neighbours throw.
CodeTable Grid::code_table(Field column) const {
    const int found = find_column(model_->definition(), column);
    return found < 0 ? CodeTable{} : model_->definition().columns[found].code_table;
}

int Grid::current_row() const {
    return model_->editor().row();
}

void Grid::set_row(int row) {
    model_->editor().move_to(row);
}

void Grid::scroll_to_row(int row) {
    // 0 or less becomes 1, and a number past the end the last row. An empty grid gives 0;
    // `std::clamp` would not do, since its lower bound must not exceed the upper one.
    const int target = std::min(std::max(row, 1), row_count());
    set_row(target);
    model_->set_scrolled_row(target);
}

int Grid::scroll_next_page() {
    // The clamp below needs at least one row, as its bounds are 1 and the row count.
    if (row_count() == 0) return -1;
    const GridLayout& layout = model_->layout();
    // Stays on the last page once there: page 3 of 3 gives 3 again.
    const int next = std::min(layout.page_of(model_->first_row_on_page()) + 1, layout.page_count());
    const int first = std::clamp(layout.page(next).rows.first, 1, row_count());
    // Only the scrolled row is set; unlike `scroll_to_row`, this makes no call to `set_row`.
    model_->set_scrolled_row(first);
    if (GridObserver* view = model_->observer()) view->bring_into_view(first);
    return first;
}

void Grid::set_redraw(bool redraw) {
    model_->set_redraw(redraw);
}

// Several objects may show the same column; the first that the editor can enter in its current row
// is taken. False when there is none or the move fails.
bool Grid::set_column(Field column) {
    const int index = column_of(*model_, column);
    const auto& objects = model_->definition().objects;
    CellEditor& editor = model_->editor();
    for (int object = 0; object < std::ssize(objects); ++object) {
        if (objects[object].column == index && editor.can_enter(editor.row(), object)) {
            return editor.move_to(editor.row(), object);
        }
    }
    return false;
}

Text Grid::column_name() const {
    const Definition& definition = model_->definition();
    const int object = model_->editor().object();
    return object < 0 ? "" : definition.columns[definition.objects[object].column].name;
}

void Grid::select_row(int row, bool selected) {
    const RowStore& store = model_->rows();
    if (row == 0) {
        // Row 0 means all rows. Those that the filter hides are deselected even when `selected` is
        // true, so none stays selected unseen.
        for (const RowPtr& each : store.kept()) each->selected = selected && !each->filtered_out;
    } else if (Row* found = store.find(row)) {
        found->selected = selected;
    }
    // The flags are written straight into the rows without a notice from the store, so the view is
    // told here.
    if (GridObserver* view = model_->observer()) view->content_changed();
}

bool Grid::is_selected(int row) const {
    return model_->values().is_selected(row);
}

// `update` calls this first, so that an entry still being typed is settled before the changes are
// written.
bool Grid::accept_text() {
    return model_->editor().accept_for_script();
}

bool Grid::enter(const Value& value) {
    return model_->editor().choose(value);
}

// This and the members below concern the text of the one cell being edited, so they take no row or
// column.
int Grid::select_text(int start, int length) {
    return model_->editor().select_text(start, length);
}

Text Grid::selected_text() const {
    return model_->editor().selected_text();
}

int Grid::selected_start() const {
    return model_->editor().selected_start();
}

int Grid::selected_length() const {
    return model_->editor().selected_length();
}

void Grid::replace_text(const Text& text) {
    model_->editor().replace_text(text);
}

}  // namespace rt
