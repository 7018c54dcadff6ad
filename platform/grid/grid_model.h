#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/expression/sort_order.h"
#include "platform/grid/cell_editor.h"
#include "platform/grid/child_grids.h"
#include "platform/grid/formulas.h"
#include "platform/grid/grid_values.h"
#include "platform/grid/layout/grid_layout.h"
#include "platform/grid/row_store.h"

namespace rt {

/// The view of a grid. It is told of changes while they are being made, a thousand times in a loop if need
/// be, so it only notes them and looks at the model later.
class GridObserver {
public:
    /// The definition, the rows, a value or the selection.
    virtual void content_changed() = 0;
    /// The current cell, or the text that its editor should hold.
    virtual void editor_changed() = 0;
    /// The typed text stays in the editor, for this reason.
    virtual void value_refused(const Text& reason) = 0;
    virtual void bring_into_view(int row) = 0;

    virtual int first_row_in_view() const = 0;
    /// In layout units.
    virtual int horizontal_scroll() const = 0;
    virtual void set_horizontal_scroll(int position) = 0;

protected:
    ~GridObserver() = default;
};

/// What is behind a `Grid`: it ties a definition to a store of rows and holds the parts that work on both.
/// Rows count from 1; columns and objects are indexes into the definition, from 0.
class GridModel final : RowStore::Listener {
public:
    explicit GridModel(Grid& grid);
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;
    ~GridModel();

    Grid& grid() const { return grid_; }
    GridValues& values() { return values_; }
    const GridValues& values() const { return values_; }
    CellEditor& editor() { return editor_; }
    const CellEditor& editor() const { return editor_; }
    ChildGrids& children() { return children_; }
    const ChildGrids& children() const { return children_; }
    const GridLayout& layout() const { return layout_; }

    /// At most one; it must be taken away again with nullptr if it ends before the model.
    void set_observer(GridObserver* observer) { observer_ = observer; }
    GridObserver* observer() const { return observer_; }
    /// Grows whenever the rows, their values or the definition change; not with the cursor or the selection.
    std::uint64_t data_version() const { return data_version_; }

    // The definition

    bool has_definition() const { return has_definition_; }
    /// An empty one until the grid is given its own. A script may replace it, so hold no reference into it
    /// while an event runs.
    const Definition& definition() const { return formulas_->definition(); }
    const Formulas& formulas() const { return *formulas_; }
    /// Starts afresh, without rows or transaction, and for nullptr without a definition. Throws
    /// `DefinitionFault` and then changes nothing.
    void load(const std::shared_ptr<const Definition>& definition);
    /// Takes a changed copy that has the same columns, and keeps the rows. Fails like `load`.
    void revise(Definition changed);
    void revise(std::shared_ptr<const Formulas> formulas);

    // The rows

    RowStore& rows() const { return *store_; }
    int row_count() const { return store_->count(); }
    /// Where the store keeps a column; -1 when it belongs to a grid that lacks the column.
    int slot(int column) const { return column >= 0 && column < std::ssize(slots_) ? slots_[column] : -1; }
    /// Null for a row that does not exist.
    Value cell(int row, int column) const;
    /// The same into `value`, which keeps its memory.
    void cell_into(int row, int column, Value& value) const;
    void set_cell(Row& row, int column, const Value& value);
    /// A row with the definition's initial values, not yet in the store.
    RowPtr new_row() const;
    /// See `Grid::share_data` and `Grid::share_data_off`.
    void borrow_rows(const GridModel& owner);
    void stop_sharing();
    const std::shared_ptr<RowStore>& store() const { return store_; }
    /// Becomes a copy of the other grid: definition, rows with their states, filter, sort and children.
    void copy_from(const GridModel& source);

    /// The texts are kept as given. Both throw `expression::Error` and then change nothing.
    void set_filter(const std::string& text);
    void set_sort(const std::string& text);
    const std::string& filter_text() const { return filter_text_; }
    const std::string& sort_text() const { return sort_text_; }
    void apply_filter();
    void apply_sort();

    /// The row that a script scrolled to, which decides the printed page that the grid stands on; 0 once
    /// the cursor has moved since.
    void set_scrolled_row(int row) { scrolled_row_ = row; }
    /// The first row of the printed page that the grid stands on: the one scrolled to, or else the one
    /// whose first row is in view. 0 without rows.
    int first_row_on_page() const;
    /// Off while a script makes many changes that the screen need not follow one by one.
    bool redraws() const { return redraws_; }
    void set_redraw(bool redraw);

    /// The moment at which `today()` and `now()` stand in its expressions while it is held, such as while its
    /// window shows a save whose outcome is unknown as of that save; otherwise they read the clock.
    const std::optional<DateTime>& held_clock() const { return held_clock_; }
    void hold_clock(std::optional<DateTime> moment) { held_clock_ = moment; }

    /// The database's words of the last retrieve where it failed, until the grid holds a row again or
    /// starts another; what it shows then is not what the database holds.
    const Text& failed_read() const { return failed_read_; }
    void set_failed_read(Text words);

    /// nullptr until the grid is bound to one.
    Transaction* transaction() const { return transaction_; }
    void set_transaction(Transaction& transaction) { transaction_ = &transaction; }

private:
    void rows_changed(RowStore::Change change) override;
    void use_store(std::shared_ptr<RowStore> store);
    void start_over(std::shared_ptr<const Formulas> formulas, std::shared_ptr<RowStore> store);

    Grid& grid_;
    std::shared_ptr<const Formulas> formulas_;
    bool has_definition_ = false;
    std::shared_ptr<RowStore> store_;
    bool is_store_borrowed_ = false;
    std::vector<int> slots_;
    Transaction* transaction_ = nullptr;

    std::string filter_text_;
    std::optional<expression::Expression> filter_;
    std::string sort_text_;
    expression::SortOrder sort_;

    GridValues values_{*this};
    CellEditor editor_{*this};
    ChildGrids children_{*this};
    GridLayout layout_{*this};
    GridObserver* observer_ = nullptr;
    std::uint64_t data_version_ = 0;
    Text failed_read_;
    int scrolled_row_ = 0;
    bool redraws_ = true;
    std::optional<DateTime> held_clock_;
};

}  // namespace rt
