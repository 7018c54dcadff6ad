#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host_interface/grid/grid.h"
#include "platform/grid/cell.h"
#include "platform/grid/definition/column.h"

namespace rt {

class Row;

/// Holds a row as a shared pointer would, in one word: a report keeps one for each of its tens of thousands
/// of rows, and the counts lie in the row's own allocation. There is one thread.
class RowPtr {
public:
    RowPtr() = default;
    RowPtr(std::nullptr_t) {}
    RowPtr(const RowPtr& other);
    RowPtr(RowPtr&& other) noexcept : row_(std::exchange(other.row_, nullptr)) {}
    RowPtr& operator=(RowPtr other) noexcept {
        std::swap(row_, other.row_);
        return *this;
    }
    ~RowPtr();

    Row* get() const { return row_; }
    Row& operator*() const { return *row_; }
    Row* operator->() const { return row_; }
    explicit operator bool() const { return row_ != nullptr; }
    friend bool operator==(const RowPtr& one, const RowPtr& other) { return one.row_ == other.row_; }
    friend bool operator==(const RowPtr& held, std::nullptr_t) { return held.row_ == nullptr; }

private:
    friend class Row;
    friend class WeakRowPtr;
    /// Takes over a count that the caller has added.
    explicit RowPtr(Row* counted) : row_(counted) {}

    Row* row_ = nullptr;
};

/// Knows a row without keeping it: `lock` gives nothing once the last `RowPtr` to it has gone.
class WeakRowPtr {
public:
    WeakRowPtr() = default;
    WeakRowPtr(const RowPtr& held);
    WeakRowPtr(const WeakRowPtr& other);
    WeakRowPtr& operator=(WeakRowPtr other) noexcept {
        std::swap(row_, other.row_);
        return *this;
    }
    ~WeakRowPtr();

    RowPtr lock() const;

private:
    Row* row_ = nullptr;
};

/// One row's cells with all that is known of their history. Columns count from 0.
///
/// A report holds tens of thousands of rows, so a row is one allocation: the counts of its `RowPtr`s and
/// `WeakRowPtr`s, the row, its cells right behind it, then the long texts that it was retrieved with. What
/// only a changed, saved or nested row needs lies apart, behind one pointer.
class Row {
    struct Key {
        explicit Key() = default;
    };

public:
    /// All cells null, with `text_room` bytes behind them for long texts that the cells keep there.
    static RowPtr blank(std::size_t column_count, std::size_t text_room = 0);
    /// With its history.
    RowPtr copy() const;

    Row(Key, std::size_t column_count);
    Row(Key, const Row& other);
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    ~Row();

    std::span<Cell> cells() { return {first_cell(), column_count_}; }
    std::span<const Cell> cells() const { return {first_cell(), column_count_}; }
    Cell& cell(int column) { return first_cell()[column]; }
    const Cell& cell(int column) const { return first_cell()[column]; }
    /// See `blank`.
    char* text_room() { return reinterpret_cast<char*>(first_cell() + column_count_); }

    bool is_new() const { return status == RowStatus::added || status == RowStatus::added_modified; }
    bool is_modified() const { return status == RowStatus::modified || status == RowStatus::added_modified; }
    bool is_modified(int column) const;
    /// What the column held at the last retrieve or save.
    const Cell& original(int column) const;
    /// Counts as a change even when the value is the same.
    void set(int column, Cell cell);
    /// See `Grid::set_row_status`.
    void set_status(RowStatus new_status);
    /// Counts its changes as saved.
    void mark_saved();

    /// A unit of work that is still open has written the cells as they are now.
    void keep_written();
    bool is_written() const { return history_ && !history_->written.empty(); }
    /// The cells as the open unit of work wrote them; only while `is_written`.
    const Cell& written(int column) const { return history_->written[column]; }
    /// The unit of work was rolled back.
    void forget_written();
    /// It was committed: the table holds what was written, and what has been set since is still to be saved.
    void settle_written();

    using Nested = std::vector<std::pair<std::string, std::shared_ptr<Grid>>>;
    /// The nested reports, by the name of their object.
    const Nested& nested() const;
    void set_nested(Nested reports);
    void add_nested(std::string name, std::shared_ptr<Grid> report);

    RowStatus status = RowStatus::unchanged;
    bool selected = false;
    bool filtered_out = false;
    /// A unit of work that is still open has deleted it from the table.
    bool delete_written = false;

private:
    friend class RowPtr;
    friend class WeakRowPtr;
    struct Counts {
        std::uint32_t holders;
        std::uint32_t watchers;
    };
    static Counts& counts_of(const Row* row) {
        return *std::launder(reinterpret_cast<Counts*>(const_cast<Row*>(row)) - 1);
    }
    /// Room for the counts, the row and `room` bytes behind it.
    static void* allocate(std::size_t room);
    static void release(Row* row);
    static void forget(Row* row);

    struct History {
        /// What the columns that were set since the last retrieve or save held before.
        std::vector<std::pair<int, Cell>> originals;
        /// See `keep_written`; otherwise empty.
        std::vector<Cell> written;
        Nested nested;
    };

    Cell* first_cell() const;
    History& history();

    std::uint32_t column_count_;
    std::unique_ptr<History> history_;
};

/// The rows of a grid, or of several that share their data: those shown, those filtered out and those
/// deleted. Shown rows count from 1. It knows nothing of expressions, events or the database.
class RowStore {
public:
    enum class Change {
        values,
        /// Rows came, went or were moved one by one.
        rows,
        /// The rows were sorted.
        order
    };
    /// Hears of each change after it has happened, and must make none itself.
    class Listener {
    public:
        virtual void rows_changed(Change change) = 0;

    protected:
        ~Listener() = default;
    };
    struct StoredColumn {
        std::string name;
        ColumnType type;
    };

    explicit RowStore(std::vector<StoredColumn> columns) : columns_(std::move(columns)) {}
    /// A copy of every row with its state, without the listeners.
    RowStore(const RowStore& other);
    RowStore& operator=(const RowStore&) = delete;

    void add_listener(Listener& listener) { listeners_.push_back(&listener); }
    void remove_listener(Listener& listener) { std::erase(listeners_, &listener); }
    /// To be called by whoever changes a `Row` directly.
    void notify(Change change) const;

    const std::vector<StoredColumn>& columns() const { return columns_; }
    /// The value as a cell of that column holds it: of its type, and padded but never cut or rounded.
    /// What a cell of that column keeps outside itself: see `Row::blank`.
    std::size_t room_for(int column, const Value& value) const;
    /// The same as assigning `cell_for(column, value)`, with a long text in `room`, which moves past it. What
    /// a retrieve brings most, a text or an amount of the column's places, goes the short way.
    void assign(Cell& cell, int column, const Value& value, char*& room) const {
        const ColumnType& type = columns_[column].type;
        if (type.value == ValueType::text) {
            if (const Text* text = value.get_if<Text>(); text && !text->is_null())
                return cell.assign(text->str(), room);
        } else if (type.value == ValueType::decimal) {
            if (const Decimal* amount = value.get_if<Decimal>(); amount && amount->places() == type.size) {
                return cell.assign(*amount);
            }
        }
        assign(cell, column, value);
    }
    Cell cell_for(int column, const Value& value) const {
        Cell cell;
        assign(cell, column, value);
        return cell;
    }
    /// The same as assigning `cell_for(column, value)`.
    void assign(Cell& cell, int column, const Value& value) const;
    Value value_of(int column, const Cell& cell) const { return cell.value(columns_[column].type.value); }
    RowPtr blank_row() const { return Row::blank(columns_.size()); }

    int count() const { return static_cast<int>(shown().size()); }
    int filtered_count() const { return static_cast<int>(kept_.size()) - count(); }
    /// nullptr when there is no such row.
    Row* find(int number) const {
        return number >= 1 && number <= count() ? shown()[number - 1].get() : nullptr;
    }
    RowPtr hold(int number) const { return find(number) ? shown()[number - 1] : nullptr; }
    /// 0 when the row is not shown.
    int number_of(const Row& row) const;
    /// The rows that are not deleted, shown or not, in their order.
    const std::vector<RowPtr>& kept() const { return kept_; }
    /// The deleted rows that the table still holds.
    const std::vector<RowPtr>& deleted() const { return deleted_; }

    /// Forgets all rows, deleted ones too, and takes these.
    void replace(std::vector<RowPtr> rows);
    /// Before the shown row `before`, or last when there is none. Gives the number of the first one.
    int insert(std::span<const RowPtr> rows, int before);
    /// Deletes the shown rows from `first` to `last`, which must exist, and remembers those that the table
    /// holds.
    void erase(int first, int last);
    /// Puts such rows before the row that is now number `before`, or last when there is none.
    void move(int first, int last, int before);
    /// Moves everything into a new store and leaves this one empty, without telling the listeners.
    std::shared_ptr<RowStore> hand_over();
    /// Drops the deleted rows that `is_settled` picks.
    void forget_deleted(const std::function<bool(const Row&)>& is_settled);

    // For the next two every row is shown while the function runs. If it throws, nothing has changed.

    /// `order` gives all row numbers in their new order.
    void sort(const std::function<std::vector<int>()>& order);
    void filter(const std::function<bool(int number)>& passes);

    /// Those of the retrieve that gave the rows.
    std::vector<SqlArgument> arguments;

private:
    const std::vector<RowPtr>& shown() const { return all_shown_ ? kept_ : shown_; }
    std::vector<RowPtr> take(int first, int last);
    void with_all_shown(const std::function<void()>& action, Change change);
    void show_unfiltered();

    std::vector<StoredColumn> columns_;
    std::vector<RowPtr> kept_;
    /// Only while some rows are filtered out: otherwise the kept rows are the shown ones.
    std::vector<RowPtr> shown_;
    bool all_shown_ = true;
    std::vector<RowPtr> deleted_;
    std::vector<Listener*> listeners_;
};

}  // namespace rt
