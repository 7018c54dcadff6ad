#include "platform/grid/row_store.h"

#include <algorithm>

namespace rt {
namespace {

auto find_original(const Row& row, int column) {
    return std::ranges::find(row.originals, column, &std::pair<int, Cell>::first);
}

std::vector<RowPtr> copies_of(const std::vector<RowPtr>& rows) {
    std::vector<RowPtr> copies;
    copies.reserve(rows.size());
    for (const RowPtr& row : rows) {
        Row& copy = *copies.emplace_back(std::make_shared<Row>(*row));
        // The open unit of work knows only the rows that it wrote.
        copy.written.clear();
        copy.delete_written = false;
    }
    return copies;
}

}  // namespace

bool Row::is_modified(int column) const {
    return find_original(*this, column) != originals.end();
}

const Cell& Row::original(int column) const {
    const auto found = find_original(*this, column);
    return found != originals.end() ? found->second : cells[column];
}

void Row::set(int column, Cell cell) {
    if (!is_modified(column)) originals.emplace_back(column, std::move(cells[column]));
    cells[column] = std::move(cell);
    status = is_new() ? RowStatus::added_modified : RowStatus::modified;
}

void Row::set_status(RowStatus new_status) {
    status = new_status == RowStatus::unchanged && is_new() ? RowStatus::added : new_status;
    if (!is_modified()) originals.clear();
}

void Row::mark_saved() {
    if (is_modified()) status = RowStatus::unchanged;
    originals.clear();
}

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

Cell RowStore::cell_for(int column, const Value& value) const {
    const ColumnType type = columns_[column].type;
    if (type.value == ValueType::decimal) {
        const Decimal* amount = value.get_if<Decimal>();
        return Cell{amount ? amount->padded(type.size) : value.decimal().padded(type.size)};
    }
    if (type.value == value.type()) return Cell{value};
    if (type.value == ValueType::whole) {
        // Declarations are often narrower than their tables, and a fraction may be somebody's money.
        const Decimal amount = value.decimal();
        if (amount != amount.truncated(0)) return Cell{amount};
    }
    return Cell{value.converted(type.value)};
}

int RowStore::number_of(const Row& row) const {
    const auto found = std::ranges::find(shown_, &row, &RowPtr::get);
    return found == shown_.end() ? 0 : static_cast<int>(found - shown_.begin()) + 1;
}

void RowStore::replace(std::vector<RowPtr> rows) {
    kept_ = std::move(rows);
    deleted_.clear();
    show_unfiltered();
    notify(Change::rows);
}

int RowStore::insert(std::span<const RowPtr> rows, int before) {
    const Row* next = find(before);
    const int first = next ? before : count() + 1;
    kept_.insert(next ? std::ranges::find(kept_, next, &RowPtr::get) : kept_.end(), rows.begin(), rows.end());
    shown_.insert(shown_.begin() + (first - 1), rows.begin(), rows.end());
    notify(Change::rows);
    return first;
}

std::vector<RowPtr> RowStore::take(int first, int last) {
    std::vector<RowPtr> taken(shown_.begin() + (first - 1), shown_.begin() + last);
    shown_.erase(shown_.begin() + (first - 1), shown_.begin() + last);
    // Between the first and the last of them lie only the others and rows that are filtered out.
    const auto from = std::ranges::find(kept_, taken.front());
    const auto to = std::find(from, kept_.end(), taken.back()) + 1;
    kept_.erase(std::remove_if(from, to, [](const RowPtr& row) { return !row->filtered_out; }), to);
    return taken;
}

void RowStore::erase(int first, int last) {
    for (RowPtr& row : take(first, last)) {
        if (!row->is_new() || !row->written.empty()) deleted_.push_back(std::move(row));
    }
    notify(Change::rows);
}

void RowStore::move(int first, int last, int before) {
    if (before >= first && before <= last + 1) return;
    const auto moved = take(first, last);
    insert(moved, before > last ? before - static_cast<int>(moved.size()) : before);
}

std::shared_ptr<RowStore> RowStore::hand_over() {
    auto heir = std::make_shared<RowStore>(columns_);
    heir->arguments.swap(arguments);
    heir->kept_.swap(kept_);
    heir->shown_.swap(shown_);
    heir->deleted_.swap(deleted_);
    return heir;
}

void RowStore::forget_deleted(const std::function<bool(const Row&)>& is_settled) {
    std::erase_if(deleted_, [&](const RowPtr& row) { return is_settled(*row); });
}

void RowStore::sort(const std::function<std::vector<int>()>& order) {
    with_all_shown(
        [&] {
            const std::vector<int> numbers = order();
            for (std::size_t i = 0; i < numbers.size(); ++i) kept_[i] = std::move(shown_[numbers[i] - 1]);
        },
        Change::order);
}

void RowStore::filter(const std::function<bool(int)>& passes) {
    with_all_shown(
        [&] {
            std::vector<bool> passed(kept_.size());
            for (int number = 1; number <= count(); ++number) passed[number - 1] = passes(number);
            for (std::size_t i = 0; i < kept_.size(); ++i) kept_[i]->filtered_out = !passed[i];
        },
        Change::rows);
}

void RowStore::with_all_shown(const std::function<void()>& action, Change change) {
    if (filtered_count() > 0) {
        shown_ = kept_;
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

void RowStore::show_unfiltered() {
    shown_.clear();
    std::ranges::copy_if(kept_, std::back_inserter(shown_),
                         [](const RowPtr& row) { return !row->filtered_out; });
}

}  // namespace rt
