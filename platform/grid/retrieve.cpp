/*
 * Runs a grid's SELECT and puts the result in its row store. `retrieve_rows` empties the store,
 * names the arguments and hands over to `read_rows`, which gathers the rows in a `RowCollector`
 * before the store gets them. Sorting, nested reports and the filter follow in that order, and the
 * listeners hear of changed values last. An error on the way empties the store again and goes on
 * to the caller.
 */
#include "platform/grid/retrieve.h"

#include "platform/grid/grid_model.h"

namespace rt {
namespace {

/// Packs the rows of a SELECT as they arrive. Items meet columns by position; surplus columns stay null.
class RowCollector final : public RowSink {
public:
    explicit RowCollector(const GridModel& model) : model_(model) {}

    // Has to come before the first `row`, which goes by the slots found here. An item with a
    // negative slot is dropped.
    void columns(std::span<const std::string> names) override {
        const RowStore& store = model_.rows();
        for (int column = 0; column < std::ssize(names); ++column) {
            const int slot = model_.slot(column);
            if (slot < 0) continue;
            slots_.push_back({column, slot});
            if (store.columns()[slot].type.value == ValueType::text) text_slots_.push_back({column, slot});
        }
    }
    void row(std::span<Value> values) override {
        const RowStore& store = model_.rows();
        // The texts are measured first, since the row is allocated once with room for them behind
        // its cells.
        std::size_t text_room = 0;
        for (const auto [column, slot] : text_slots_) {
            if (column < std::ssize(values)) text_room += store.room_for(slot, values[column]);
        }
        Row& row = *rows.emplace_back(Row::blank(store.columns().size(), text_room));
        char* room = row.text_room();
        for (const auto [column, slot] : slots_) {
            if (column < std::ssize(values)) store.assign(row.cell(slot), slot, values[column], room);
        }
    }

    std::vector<RowPtr> rows;

private:
    struct Place {
        int column;
        int slot;
    };

    const GridModel& model_;
    /// Where the items that the grid keeps go, and those of them that are texts.
    std::vector<Place> slots_;
    std::vector<Place> text_slots_;
};

// Pairs by position: with three arguments declared and two values given, the third is converted
// from an empty `Value`; a fourth value would be ignored.
std::vector<SqlArgument> named(std::span<const Value> given, const Table& table) {
    std::vector<SqlArgument> arguments;
    for (const RetrievalArgument& declared : table.arguments) {
        const std::size_t position = arguments.size();
        const Value value = position < given.size() ? given[position] : Value{};
        arguments.push_back({declared.name, value.converted(declared.type.value)});
    }
    return arguments;
}

void read_rows(GridModel& model, Transaction& transaction) {
    RowStore& store = model.rows();
    RowCollector collector{model};
    if (model.definition().style == ReportStyle::composite) {
        // A composite report runs no SELECT and gets exactly one blank row.
        collector.rows.push_back(store.blank_row());
    } else {
        transaction.run(model.definition().table.select, store.arguments, &collector);
    }
    model.children().fill_lists(transaction);
    store.replace(std::move(collector.rows));
    model.apply_sort();
    // Before filtering, so that a row which a later filter brings back has its reports too.
    model.children().retrieve_nested(transaction);
    model.apply_filter();
    store.notify(RowStore::Change::values);
}

}  // namespace

void retrieve_rows(GridModel& model, std::span<const Value> arguments) {
    const Definition& definition = model.definition();
    if (!model.has_definition()) throw DatabaseError("the grid has no report definition");
    if (definition.table.select.empty() && definition.style != ReportStyle::composite) return;

    RowStore& store = model.rows();
    // Emptied before the transaction is checked, so that a grid without one ends up without rows
    // too.
    store.replace({});
    if (!model.transaction()) throw DatabaseError(definition.name + " is not bound to a transaction");
    store.arguments = named(arguments, definition.table);
    try {
        read_rows(model, *model.transaction());
    } catch (...) {
        store.replace({});
        throw;
    }
}

}  // namespace rt
