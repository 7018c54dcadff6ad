/*
 * Turns the pending changes of a grid's rows into delete, insert and update statements inside a
 * unit of work. The writer runs at most one statement for a row and then enters the row in a
 * journal, which the work's callbacks use to settle or undo the state in memory. Conditions and
 * assignments are worked out against what the table should hold by now: the cells this open work
 * has already written, or else the originals.
 */
#include "platform/grid/update.h"

#include <algorithm>

#include "platform/grid/grid_model.h"

namespace rt {
namespace {

/// What one update has done to the rows in memory, so that they can follow the commit or the rollback.
class Journal {
public:
    explicit Journal(const std::shared_ptr<RowStore>& store) : store_(store) {}

    void deleted(const RowPtr& row) {
        row->delete_written = true;
        rows_.push_back(row);
    }
    void written(const RowPtr& row) {
        row->keep_written();
        rows_.push_back(row);
    }
    // Keeps the former cell for a rollback. The cell is exchanged directly, not through
    // `Row::set`, so the number that the database gave does not count as a change.
    void set_identity(const RowPtr& row, int slot, Cell identity) {
        identities_.push_back({row, slot, std::exchange(row->cell(slot), std::move(identity))});
    }

    void commit() {
        // A row that was only deleted has no written cells to settle.
        for (const RowPtr& row : rows_) {
            if (row->is_written()) row->settle_written();
        }
        finish([](const Row& row) { return row.delete_written; });
    }

    void roll_back() {
        for (Identity& identity : identities_) identity.row->cell(identity.slot) = std::move(identity.before);
        for (const RowPtr& row : rows_) {
            row->forget_written();
            row->delete_written = false;
        }
        // A new row that was written and then deleted has never been in the table after all.
        finish([](const Row& row) { return row.is_new(); });
    }

private:
    struct Identity {
        RowPtr row;
        int slot;
        Cell before;
    };

    // The journal lives as long as the callbacks that hold it, which may be longer than the store;
    // then there are no lists left to tidy and nobody to notify.
    void finish(const std::function<bool(const Row&)>& is_settled) const {
        if (const auto store = store_.lock()) {
            store->forget_deleted(is_settled);
            store->notify(RowStore::Change::values);
        }
    }

    std::weak_ptr<RowStore> store_;
    std::vector<RowPtr> rows_;
    std::vector<Identity> identities_;
};

/// The values of one statement. They are always bound, never written into its text.
struct Bindings {
    // The first value becomes v1 and the text gets ":v1". An update passes the same bindings on to
    // its condition, so after two assignments the first compared value is v3.
    std::string add(Value value) {
        arguments.push_back({"v" + std::to_string(arguments.size() + 1), std::move(value)});
        return ':' + arguments.back().name;
    }

    std::vector<SqlArgument> arguments;
};

void append(std::string& list, std::string_view separator, const std::string& item) {
    if (!list.empty()) list += separator;
    list += item;
}

class TableWriter {
public:
    TableWriter(const GridModel& model, Transaction& transaction, Journal& journal)
        : store_(model.rows()),
          table_(model.definition().table),
          transaction_(transaction),
          journal_(journal) {
        const auto& columns = model.definition().columns;
        for (int i = 0; i < std::ssize(columns); ++i) {
            if (model.slot(i) >= 0) columns_.push_back({columns[i], model.slot(i)});
        }
    }

    void remove(const RowPtr& row) {
        Bindings bindings;
        run_on_row("delete from " + table_.update_table, *row, bindings);
        journal_.deleted(row);
    }

    // A new row is inserted once. If a second call in the same open work finds it changed again,
    // it is already in the table and has to be updated instead.
    void write(const RowPtr& row) {
        if (row->is_new() && !row->is_written()) {
            insert(row);
        } else {
            update(*row);
        }
        journal_.written(row);
    }

private:
    struct PlacedColumn {
        const Column& declared;
        int slot;
    };

    Value present(const Row& row, int slot) const { return store_.value_of(slot, row.cell(slot)); }
    Value in_table(const Row& row, int slot) const {
        return store_.value_of(slot, row.is_written() ? row.written(slot) : row.original(slot));
    }
    // Compares values, not the mark that `Row::set` leaves: a column set to the value it already
    // had is not assigned again.
    bool differs(const Row& row, int slot) const {
        return !identical(present(row, slot), in_table(row, slot));
    }

    void insert(const RowPtr& row) {
        Bindings bindings;
        std::string names, values;
        for (const auto& [column, slot] : columns_) {
            // A column that was never set is left to the table's default.
            if (!column.updatable || (row->cell(slot).is_null() && !row->is_modified(slot))) continue;
            append(names, ", ", column.db_name);
            append(values, ", ", bindings.add(present(*row, slot)));
        }
        // Two columns give "(a, b) values (:v1, :v2)". With none to name, the row is still
        // inserted, from defaults alone.
        const std::string content =
            names.empty() ? " default values" : " (" + names + ") values (" + values + ')';
        const Changes changes =
            transaction_.run("insert into " + table_.update_table + content, bindings.arguments);
        // Must come before the journal's `written`, which keeps the cells as they then are: a
        // later update or delete in this work finds the row by the identity kept there.
        for (const auto& [column, slot] : columns_) {
            if (column.identity) journal_.set_identity(row, slot, store_.cell_for(slot, changes.identity));
        }
    }

    void update(const Row& row) {
        Bindings bindings;
        std::string assignments;
        for (const auto& [column, slot] : columns_) {
            if (!column.updatable || !differs(row, slot)) continue;
            append(assignments, ", ", column.db_name + " = " + bindings.add(present(row, slot)));
        }
        if (!assignments.empty())
            run_on_row("update " + table_.update_table + " set " + assignments, row, bindings);
    }

    // Take a key id and the updatable columns name and price, of which only name was changed.
    // `key` compares id, `key_and_updatable` compares all three, and the remaining mode compares
    // id and name.
    bool is_compared(const PlacedColumn& column, const Row& row) const {
        if (column.declared.key) return true;
        if (!column.declared.updatable || table_.update_where == UpdateWhere::key) return false;
        return table_.update_where == UpdateWhere::key_and_updatable || differs(row, column.slot);
    }

    // The condition uses the values in the table, not the present ones, so a row whose key was
    // edited is still found under its old key. Null needs "is null", as "= null" is never true in
    // SQL.
    void run_on_row(const std::string& statement, const Row& row, Bindings& bindings) {
        std::string condition;
        // When all updatable columns are compared, they can identify the row without a declared
        // key.
        bool has_key = table_.update_where == UpdateWhere::key_and_updatable;
        for (const PlacedColumn& column : columns_) {
            if (!is_compared(column, row)) continue;
            has_key = has_key || column.declared.key;
            const Value value = in_table(row, column.slot);
            append(condition, " and ",
                   column.declared.db_name + (value.is_null() ? " is null" : " = " + bindings.add(value)));
        }
        if (!has_key || condition.empty()) {
            throw DatabaseError("no key column is declared for table " + table_.update_table);
        }
        // No row met means that one of the compared values is no longer in the table. Throwing
        // here also keeps the row out of the journal.
        if (transaction_.run(statement + " where " + condition, bindings.arguments).rows == 0) {
            throw DatabaseError("该记录已被其他人修改或删除，请重新查询后再保存。(" + table_.update_table +
                                ')');
        }
    }

    const RowStore& store_;
    const Table& table_;
    Transaction& transaction_;
    Journal& journal_;
    std::vector<PlacedColumn> columns_;
};

}  // namespace

void write_changes(GridModel& model, UnitOfWork& work) {
    if (!model.grid().has_changes()) return;
    const Definition& definition = model.definition();
    if (definition.table.update_table.empty()) throw DatabaseError(definition.name + " has no update table");
    if (model.transaction() != &work.transaction()) {
        throw DatabaseError(definition.name + " is not bound to the transaction");
    }

    const auto journal = std::make_shared<Journal>(model.store());
    // Both callbacks are registered before the first statement runs, so that a failure halfway
    // also undoes the rows journaled until then. They share ownership of the journal, which
    // outlives this call.
    work.on_commit([journal] { journal->commit(); });
    work.on_rollback([journal] { journal->roll_back(); });

    TableWriter writer{model, work.transaction(), *journal};
    // A failed statement rolls back at once, which changes the list of deleted rows.
    for (const RowPtr& row : std::vector{model.rows().deleted()}) {
        // Rows deleted by an earlier call in this work stay in the list until the commit, and must
        // not be deleted twice. Deletes go first, so that a new row can take over the key of a
        // deleted one.
        if (!row->delete_written) writer.remove(row);
    }
    // Rows that were added but never modified are passed over.
    for (const RowPtr& row : model.rows().kept()) {
        if (row->is_modified()) writer.write(row);
    }
    model.rows().notify(RowStore::Change::values);
}

}  // namespace rt
