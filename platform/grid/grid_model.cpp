/*
 * Ties a definition to a row store through a table of slots, so that callers name columns by their
 * place in the definition while the store keeps its own order. Loading, copying, borrowing and
 * ending a share all pass through `use_store`, which moves the listener, rebuilds the slots and
 * reports the change. Changes to the store come back through `rows_changed`, which drops computed
 * values before it tells the editor and the observer. Filter and sort are compiled by their
 * setters against the current formulas, and touch the rows only when they are applied.
 */
#include "platform/grid/grid_model.h"

#include <algorithm>

namespace rt {
namespace {

std::shared_ptr<RowStore> empty_store(const Definition& definition) {
    std::vector<RowStore::StoredColumn> columns;
    for (const Column& column : definition.columns) columns.push_back({column.name, column.type});
    return std::make_shared<RowStore>(std::move(columns));
}

// Stands in for a missing definition, so that `definition()` has something to refer to before the
// first load and after a load of nullptr.
const std::shared_ptr<const Definition>& no_definition() {
    static const auto empty = std::make_shared<const Definition>();
    return empty;
}

// Not symmetric: a text column can show a stored number, but a numeric column cannot show stored
// text.
bool can_show(ColumnType shown_as, ColumnType stored) {
    return shown_as.value == stored.value || shown_as.value == ValueType::text ||
           (shown_as.is_numeric() && stored.is_numeric()) ||
           (is_dated(shown_as.value) && is_dated(stored.value));
}

// The word "today" means the clock only in columns that are neither text nor numeric: a time
// column gets the current time, the others the current date. A text column keeps the word itself.
Value initial_value(const Column& column) {
    if (!column.initial) return {};
    const ValueType type = column.type.value;
    if (type == ValueType::text || column.type.is_numeric() || !same_name(*column.initial, "today")) {
        return *column.initial;
    }
    return type == ValueType::time ? Value{now().time()} : Value{today()};
}

}  // namespace

// `definition()` reads `formulas_`, so that member must stay declared before `store_`.
GridModel::GridModel(Grid& grid)
    : grid_(grid), formulas_(Formulas::of(no_definition())), store_(empty_store(definition())) {
    store_->add_listener(*this);
}

// A shared store can outlive this model and would otherwise go on notifying it.
GridModel::~GridModel() {
    store_->remove_listener(*this);
}

void GridModel::load(const std::shared_ptr<const Definition>& definition) {
    // Built before anything is touched, so that a failure here leaves the present definition and
    // rows in place.
    const auto formulas = Formulas::of(definition ? definition : no_definition());
    has_definition_ = definition != nullptr;
    start_over(formulas, empty_store(formulas->definition()));
    // Filter and sort compile against `formulas_`, so they follow `start_over`, which puts the new
    // formulas there.
    set_filter(formulas->definition().table.filter);
    set_sort(formulas->definition().table.sort);
}

// Leaves the filter and sort of the old definition in place; both callers replace them right
// afterwards. The formulas must be set before `use_store`, which builds the slots from the
// definition.
void GridModel::start_over(std::shared_ptr<const Formulas> formulas, std::shared_ptr<RowStore> store) {
    editor_.leave();
    formulas_ = std::move(formulas);
    transaction_ = nullptr;
    failed_read_ = {};
    children_.clear();
    is_store_borrowed_ = false;
    use_store(std::move(store));
}

void GridModel::revise(Definition changed) {
    revise(std::make_shared<const Formulas>(std::make_shared<const Definition>(std::move(changed))));
}

void GridModel::revise(std::shared_ptr<const Formulas> formulas) {
    // The object is remembered by name because its index may differ in the new definition. It is a
    // copy, since the old definition may be gone after the next line. The slots are not rebuilt,
    // which is why the columns must stay the same.
    const std::string current = editor_.object() < 0 ? "" : definition().objects[editor_.object()].name;
    formulas_ = std::move(formulas);
    rows_changed(RowStore::Change::values);
    editor_.follow_definition(current);
}

void GridModel::copy_from(const GridModel& source) {
    // Copying onto itself would clear the children before they could be shared.
    if (&source == this) return;
    has_definition_ = source.has_definition_;
    start_over(source.formulas_, std::make_shared<RowStore>(source.rows()));
    filter_text_ = source.filter_text_;
    filter_ = source.filter_;
    sort_text_ = source.sort_text_;
    sort_ = source.sort_;
    children_.share_lists(source.children_);
}

void GridModel::borrow_rows(const GridModel& owner) {
    if (owner.store_ == store_) return;
    children_.share_lists(owner.children_);
    is_store_borrowed_ = true;
    use_store(owner.store_);
}

void GridModel::stop_sharing() {
    // Keeps the store alive for the notice below, after this model has let go of it. By then this
    // model no longer listens there, so the notice reaches only those that stay. A borrower leaves
    // with an empty store, an owner with what `hand_over` gives.
    const std::shared_ptr<RowStore> shared = store_;
    use_store(std::exchange(is_store_borrowed_, false) ? empty_store(definition()) : shared->hand_over());
    shared->notify(RowStore::Change::rows);
}

void GridModel::use_store(std::shared_ptr<RowStore> store) {
    store_->remove_listener(*this);
    store_ = std::move(store);
    store_->add_listener(*this);

    const auto& stored = store_->columns();
    slots_.clear();
    for (const Column& column : definition().columns) {
        // Columns are matched by name, not by place: a definition with b, a over a store with a,
        // b, c gets the slots 1, 0. A column that is not found, or whose stored type it cannot
        // show, gets -1 and reads as null.
        const auto found = std::ranges::find(stored, column.name, &RowStore::StoredColumn::name);
        const bool matches = found != stored.end() && can_show(column.type, found->type);
        slots_.push_back(matches ? static_cast<int>(found - stored.begin()) : -1);
    }
    rows_changed(RowStore::Change::rows);
}

Value GridModel::cell(int row, int column) const {
    const auto& columns = definition().columns;
    if (column < 0 || column >= std::ssize(columns)) return {};
    const ValueType type = columns[column].type.value;
    const Row* found = store_->find(row);
    const int stored = slots_[column];
    if (!found || stored < 0) return Value::null_of(type);
    if (store_->columns()[stored].type.value == type) return found->cell(stored).value(type);
    return found->cell(stored).value(type).converted(type);
}

void GridModel::cell_into(int row, int column, Value& value) const {
    const auto& columns = definition().columns;
    const Row* found = column >= 0 && column < std::ssize(columns) ? store_->find(row) : nullptr;
    const int stored = found ? slots_[column] : -1;
    // A slot of 0 or more implies that the row exists and the column is in range. Everything else,
    // including a type that needs converting, goes through `cell`.
    if (stored < 0 || store_->columns()[stored].type.value != columns[column].type.value) {
        value = cell(row, column);
        return;
    }
    found->cell(stored).value_into(columns[column].type.value, value);
}

void GridModel::set_cell(Row& row, int column, const Value& value) {
    const int stored = slot(column);
    if (stored < 0) return;
    row.set(stored, store_->cell_for(stored, value));
    // Sent through the store rather than straight to `rows_changed`, so that other grids on the
    // same store hear of it too.
    store_->notify(RowStore::Change::values);
    editor_.cell_was_set(row, column);
}

RowPtr GridModel::new_row() const {
    RowPtr row = store_->blank_row();
    row->status = RowStatus::added;
    for (int column = 0; column < std::ssize(slots_); ++column) {
        const int stored = slots_[column];
        if (stored >= 0)
            row->cell(stored) = store_->cell_for(stored, initial_value(definition().columns[column]));
    }
    return row;
}

void GridModel::set_filter(const std::string& text) {
    const bool none = is_blank(text);
    // The text is replaced only after the compilation has succeeded, so the two keep belonging
    // together when it throws.
    filter_ =
        none ? std::nullopt : std::optional{expression::Expression::compile_condition(text, *formulas_)};
    filter_text_ = none ? "" : text;
}

void GridModel::set_sort(const std::string& text) {
    sort_ = expression::parse_sort_order(text, *formulas_);
    sort_text_ = sort_.empty() ? "" : text;
}

void GridModel::apply_filter() {
    // Without a filter there is still work if an earlier one has put rows aside: the condition
    // then holds for each row and brings them back.
    if (!filter_ && store_->filtered_count() == 0) return;
    store_->filter([&](int row) { return !filter_ || filter_->holds(values_, row); });
}

void GridModel::apply_sort() {
    if (!sort_.empty()) store_->sort([&] { return expression::sorted_rows(sort_, values_); });
}

void GridModel::set_failed_read(Text words) {
    failed_read_ = std::move(words);
    if (observer_) observer_->content_changed();
}

void GridModel::rows_changed(RowStore::Change change) {
    // An empty grid keeps the words of the failed read; only the presence of rows clears them.
    if (row_count() > 0) failed_read_ = {};
    ++data_version_;
    // Must come before the editor and the observer are told, or they could read values computed
    // from the old rows.
    values_.forget();
    editor_.follow_rows(change);
    if (observer_) observer_->content_changed();
}

int GridModel::first_row_on_page() const {
    if (row_count() == 0) return 0;
    const int anchor = scrolled_row_ > 0 ? scrolled_row_ : observer_ ? observer_->first_row_in_view() : 1;
    // The clamp keeps the result on a real row: with 12 rows, a first row of 0 becomes 1 and one
    // of 13 becomes 12.
    return std::clamp(layout_.page(layout_.page_of(anchor)).rows.first, 1, row_count());
}

void GridModel::set_redraw(bool redraw) {
    if (redraw == redraws_) return;
    redraws_ = redraw;
    // One notice on switching back on makes up for the changes that the view did not follow.
    if (redraw && observer_) observer_->content_changed();
}

}  // namespace rt
