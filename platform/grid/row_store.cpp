/*
 * Holds a grid's rows and the counted memory that each of them lives in. A row shares one
 * allocation with its counts and cells; the last holder destroys the row, but the memory stays
 * until the last watcher has gone too. The store keeps its rows in `kept_`, filtered ones
 * included, and fills `shown_` only while a filter hides some; erased rows that may have to be
 * deleted elsewhere wait in `deleted_`. Row numbers count from 1 among the shown rows. Sorting and
 * filtering lift the filter while they work, and changes are announced to the listeners through
 * `notify`.
 */
#include "platform/grid/row_store.h"

#include <algorithm>

namespace rt {
namespace {

std::vector<RowPtr> copies_of(const std::vector<RowPtr>& rows) {
    std::vector<RowPtr> copies;
    copies.reserve(rows.size());
    for (const RowPtr& row : rows) {
        Row& copy = *copies.emplace_back(row->copy());
        // The open unit of work knows only the rows that it wrote.
        copy.forget_written();
        copy.delete_written = false;
    }
    return copies;
}

}  // namespace

RowPtr::RowPtr(const RowPtr& other) : row_(other.row_) {
    if (row_) ++Row::counts_of(row_).holders;
}

RowPtr::~RowPtr() {
    if (row_) Row::release(row_);
}

WeakRowPtr::WeakRowPtr(const RowPtr& held) : row_(held.get()) {
    if (row_) ++Row::counts_of(row_).watchers;
}

WeakRowPtr::WeakRowPtr(const WeakRowPtr& other) : row_(other.row_) {
    if (row_) ++Row::counts_of(row_).watchers;
}

WeakRowPtr::~WeakRowPtr() {
    if (row_) Row::forget(row_);
}

// Counts the new holder itself, because a `RowPtr` made from a bare pointer takes over a count
// instead of adding one. Null once the last holder has gone, even though the memory is still
// there.
RowPtr WeakRowPtr::lock() const {
    if (!row_ || Row::counts_of(row_).holders == 0) return nullptr;
    ++Row::counts_of(row_).holders;
    return RowPtr{row_};
}

// Lays out the counts, the row and then `room` bytes for cells and texts, and returns the place of
// the row. The count starts at one holder, which belongs to the `RowPtr` that the caller makes.
void* Row::allocate(std::size_t room) {
    static_assert(sizeof(Counts) % alignof(Row) == 0 && alignof(Counts) <= alignof(Row));
    void* memory = ::operator new(sizeof(Counts) + sizeof(Row) + room);
    return new (memory) Counts{1, 0} + 1;
}

void Row::release(Row* row) {
    Counts& counts = counts_of(row);
    if (--counts.holders > 0) return;
    row->~Row();
    // Watchers still read the counts, so while there are any the memory is left for `forget` to
    // free.
    if (counts.watchers == 0) ::operator delete(&counts);
}

void Row::forget(Row* row) {
    Counts& counts = counts_of(row);
    if (--counts.watchers == 0 && counts.holders == 0) ::operator delete(&counts);
}

RowPtr Row::blank(std::size_t column_count, std::size_t text_room) {
    // Neither constructor throws: a null cell needs nothing.
    return RowPtr{new (allocate(column_count * sizeof(Cell) + text_room)) Row(Key{}, column_count)};
}

RowPtr Row::copy() const {
    // The copies of the cells hold their texts themselves.
    void* memory = allocate(column_count_ * sizeof(Cell));
    try {
        return RowPtr{new (memory) Row(Key{}, *this)};
    } catch (...) {
        ::operator delete(&counts_of(static_cast<Row*>(memory)));
        throw;
    }
}

Row::Row(Key, std::size_t column_count) : column_count_(static_cast<std::uint32_t>(column_count)) {
    std::uninitialized_value_construct_n(first_cell(), column_count);
}

Row::Row(Key, const Row& other)
    : status(other.status),
      selected(other.selected),
      filtered_out(other.filtered_out),
      delete_written(other.delete_written),
      column_count_(other.column_count_),
      history_(other.history_ ? std::make_unique<History>(*other.history_) : nullptr) {
    std::uninitialized_copy_n(other.first_cell(), column_count_, first_cell());
}

Row::~Row() {
    std::destroy_n(first_cell(), column_count_);
}

Cell* Row::first_cell() const {
    // The allocation holds the row and then its cells; a row's size is a multiple of a cell's alignment.
    static_assert(sizeof(Row) % alignof(Cell) == 0 && alignof(Row) >= alignof(Cell));
    return std::launder(reinterpret_cast<Cell*>(const_cast<Row*>(this) + 1));
}

// Made on first need, so a row that was never changed, written or given reports carries none.
Row::History& Row::history() {
    if (!history_) history_ = std::make_unique<History>();
    return *history_;
}

bool Row::is_modified(int column) const {
    return history_ && std::ranges::find(history_->originals, column, &std::pair<int, Cell>::first) !=
                           history_->originals.end();
}

const Cell& Row::original(int column) const {
    if (history_) {
        const auto found = std::ranges::find(history_->originals, column, &std::pair<int, Cell>::first);
        if (found != history_->originals.end()) return found->second;
    }
    return cell(column);
}

// Only the first change of a column saves the old value: after 5, 7 and 9 the original is still 5.
// A column set back to its original value still counts as modified.
void Row::set(int column, Cell cell) {
    if (!is_modified(column)) history().originals.emplace_back(column, std::move(this->cell(column)));
    this->cell(column) = std::move(cell);
    status = is_new() ? RowStatus::added_modified : RowStatus::modified;
}

// A new row can't become `unchanged`; it falls back to `added`. The originals go whenever the
// resulting status is not a modified one.
void Row::set_status(RowStatus new_status) {
    status = new_status == RowStatus::unchanged && is_new() ? RowStatus::added : new_status;
    if (!is_modified() && history_) history_->originals.clear();
}

void Row::mark_saved() {
    if (is_modified()) status = RowStatus::unchanged;
    if (history_) history_->originals.clear();
}

void Row::keep_written() {
    history().written.assign(cells().begin(), cells().end());
}

void Row::forget_written() {
    if (history_) history_->written.clear();
}

// Makes the values kept by `keep_written` the new originals, and what has changed since then the
// modifications. Needs an earlier `keep_written`, as it uses `history_` unchecked. If 5 was
// written and the cell now holds 7, the swap puts 5 back in the cell and `set` then stores 7 with
// 5 as its original; a row without such differences ends up unchanged.
void Row::settle_written() {
    std::vector<Cell> present = std::exchange(history_->written, {});
    std::ranges::swap_ranges(present, cells());
    // Before the loop, so that `set` no longer takes the row for a new one and marks it
    // `modified`, not `added_modified`.
    status = RowStatus::unchanged;
    history_->originals.clear();
    for (int column = 0; column < std::ssize(present); ++column) {
        if (!identical(present[column].value(ValueType::none), cell(column).value(ValueType::none))) {
            set(column, std::move(present[column]));
        }
    }
}

const Row::Nested& Row::nested() const {
    static const Nested none;
    return history_ ? history_->nested : none;
}

// An empty list doesn't create a history, but it does clear the reports of a row that has one.
void Row::set_nested(Nested reports) {
    if (!reports.empty() || history_) history().nested = std::move(reports);
}

void Row::add_nested(std::string name, std::shared_ptr<Grid> report) {
    history().nested.emplace_back(std::move(name), std::move(report));
}

// The rows are copied, not shared, so `shown_` is built anew from the copies' own `filtered_out`.
// Listeners stay with the other store.
RowStore::RowStore(const RowStore& other)
    : arguments(other.arguments),
      columns_(other.columns_),
      kept_(copies_of(other.kept_)),
      deleted_(copies_of(other.deleted_)) {
    show_unfiltered();
}

void RowStore::notify(Change change) const {
    for (Listener* listener : listeners_) listener->rows_changed(change);
}

void RowStore::assign(Cell& cell, int column, const Value& value) const {
    const ColumnType& type = columns_[column].type;
    if (type.value == ValueType::decimal) {
        const Decimal* amount = value.get_if<Decimal>();
        if (amount && amount->places() == type.size) return cell.assign(*amount);
        return cell.assign(amount ? amount->padded(type.size) : value.decimal().padded(type.size));
    }
    if (type.value == value.type()) return cell.assign(value);
    if (type.value == ValueType::whole) {
        // Declarations are often narrower than their tables, and a fraction may be somebody's money.
        const Decimal amount = value.decimal();
        // A whole-number column thus keeps 2.5 as a decimal, while 3.0 goes on to be converted to
        // a whole number.
        if (amount != amount.truncated(0)) return cell.assign(amount);
    }
    cell.assign(value.converted(type.value));
}

std::size_t RowStore::room_for(int column, const Value& value) const {
    const Text* text = columns_[column].type.value == ValueType::text ? value.get_if<Text>() : nullptr;
    return text ? Cell::room_for(text->str()) : 0;
}

// Looks for this very row by its address, not for equal values; 0 if it is filtered out or not in
// the store.
int RowStore::number_of(const Row& row) const {
    const auto found = std::ranges::find(shown(), &row, &RowPtr::get);
    return found == shown().end() ? 0 : static_cast<int>(found - shown().begin()) + 1;
}

void RowStore::replace(std::vector<RowPtr> rows) {
    kept_ = std::move(rows);
    deleted_.clear();
    show_unfiltered();
    notify(Change::rows);
}

// Without a row numbered `before` the new ones go to the end. Under a filter they land directly
// before the `next` row in `kept_`, behind any hidden rows that precede it. Returns the number of
// the first new row.
int RowStore::insert(std::span<const RowPtr> rows, int before) {
    const Row* next = find(before);
    const int first = next ? before : count() + 1;
    kept_.insert(next ? std::ranges::find(kept_, next, &RowPtr::get) : kept_.end(), rows.begin(), rows.end());
    if (!all_shown_) shown_.insert(shown_.begin() + (first - 1), rows.begin(), rows.end());
    notify(Change::rows);
    return first;
}

// Needs 1 <= `first` <= `last` <= `count()`. Tells no listener; that is left to the caller.
std::vector<RowPtr> RowStore::take(int first, int last) {
    if (all_shown_) {
        std::vector<RowPtr> taken(kept_.begin() + (first - 1), kept_.begin() + last);
        kept_.erase(kept_.begin() + (first - 1), kept_.begin() + last);
        return taken;
    }
    std::vector<RowPtr> taken(shown_.begin() + (first - 1), shown_.begin() + last);
    shown_.erase(shown_.begin() + (first - 1), shown_.begin() + last);
    // Between the first and the last of them lie only the others and rows that are filtered out.
    const auto from = std::ranges::find(kept_, taken.front());
    const auto to = std::find(from, kept_.end(), taken.back()) + 1;
    // With A, b, C, D kept and b hidden, taking 1 to 2 removes A and C and leaves b, D.
    kept_.erase(std::remove_if(from, to, [](const RowPtr& row) { return !row->filtered_out; }), to);
    return taken;
}

void RowStore::erase(int first, int last) {
    for (RowPtr& row : take(first, last)) {
        // A new row that was never written simply vanishes; the others are remembered as deleted.
        if (!row->is_new() || row->is_written()) deleted_.push_back(std::move(row));
    }
    notify(Change::rows);
}

void RowStore::move(int first, int last, int before) {
    if (before >= first && before <= last + 1) return;
    const auto moved = take(first, last);
    // Taking the rows out moves later numbers down: rows 2 to 3 moved before 6 go in before 4,
    // which is the same row.
    insert(moved, before > last ? before - static_cast<int>(moved.size()) : before);
}

// Leaves this store empty but with its columns and listeners, and tells the listeners nothing.
std::shared_ptr<RowStore> RowStore::hand_over() {
    auto heir = std::make_shared<RowStore>(columns_);
    heir->arguments.swap(arguments);
    heir->kept_.swap(kept_);
    heir->shown_.swap(shown_);
    heir->all_shown_ = std::exchange(all_shown_, true);
    heir->deleted_.swap(deleted_);
    return heir;
}

void RowStore::forget_deleted(const std::function<bool(const Row&)>& is_settled) {
    std::erase_if(deleted_, [&](const RowPtr& row) { return is_settled(*row); });
}

// `order` must name each kept row exactly once, hidden ones included: a number left out loses its
// row, and a repeated one yields an empty pointer. It runs before anything is moved, so if it
// throws the old order stands.
void RowStore::sort(const std::function<std::vector<int>()>& order) {
    with_all_shown(
        [&] {
            const std::vector<int> numbers = order();
            std::vector<RowPtr> sorted;
            sorted.reserve(numbers.size());
            for (const int number : numbers) sorted.push_back(std::move(kept_[number - 1]));
            kept_ = std::move(sorted);
        },
        Change::order);
}

void RowStore::filter(const std::function<bool(int)>& passes) {
    with_all_shown(
        [&] {
            // All results are gathered before a flag changes, so that a `passes` that throws
            // halfway leaves the previous filter intact.
            std::vector<bool> passed(kept_.size());
            for (int number = 1; number <= count(); ++number) passed[number - 1] = passes(number);
            for (std::size_t i = 0; i < kept_.size(); ++i) kept_[i]->filtered_out = !passed[i];
        },
        Change::rows);
}

// While `action` runs, row numbers cover all of `kept_`. The listeners hear of it beforehand if
// rows were hidden, and again afterwards, also on failure, when the rows are shown by their flags
// once more.
void RowStore::with_all_shown(const std::function<void()>& action, Change change) {
    if (!all_shown_) {
        all_shown_ = true;
        shown_ = {};
        notify(Change::values);
    }
    try {
        action();
    } catch (...) {
        show_unfiltered();
        notify(Change::values);
        throw;
    }
    show_unfiltered();
    notify(change);
}

// Has to run after any change to `filtered_out` or to `kept_` as a whole, since `shown_` and
// `all_shown_` are derived from them.
void RowStore::show_unfiltered() {
    const auto is_shown = [](const RowPtr& row) { return !row->filtered_out; };
    all_shown_ = std::ranges::all_of(kept_, is_shown);
    shown_.clear();
    if (all_shown_) {
        shown_.shrink_to_fit();
    } else {
        std::ranges::copy_if(kept_, std::back_inserter(shown_), is_shown);
    }
}

}  // namespace rt
