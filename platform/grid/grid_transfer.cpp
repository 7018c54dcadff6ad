// The part of `Grid` that hands rows to other grids.

#include <algorithm>

#include "platform/grid/grid_model.h"

namespace rt {
namespace {

// Only the type of each column is compared, pair by pair in order; names may differ, but a
// different number of columns counts as a mismatch.
bool have_same_columns(const GridModel& a, const GridModel& b) {
    const auto type = [](const Column& column) { return column.type.value; };
    return std::ranges::equal(a.definition().columns, b.definition().columns, {}, type, type);
}

RowPtr copy_as_new(const GridModel& source, int number, const GridModel& target) {
    const RowStore& store = target.rows();
    RowPtr copy = store.blank_row();
    copy->status = RowStatus::added_modified;
    copy->set_nested(source.rows().find(number)->nested());
    for (int column = 0; column < std::ssize(target.definition().columns); ++column) {
        const int slot = target.slot(column);
        // The cell is read by column position, which holds because the caller has compared the
        // columns first. A target column with a negative slot is skipped.
        if (slot >= 0) copy->cell(slot) = store.cell_for(slot, source.cell(number, column));
    }
    return copy;
}

bool insert_copies(const GridModel& source, int first, int last, GridModel& target, int before) {
    // `last` is not checked against the row count here, so callers cap it first. In an empty grid
    // the cap gives 0, which makes `first > last` and refuses the copy.
    if (first < 1 || first > last || !have_same_columns(source, target)) return false;
    std::vector<RowPtr> copies;
    // All copies are finished before the insert. When source and target share a store, inserting
    // one by one would renumber the rows still to be read.
    for (int number = first; number <= last; ++number) copies.push_back(copy_as_new(source, number, target));
    // A grid that never retrieves would show codes in place of names, and nulls for the arguments.
    if (!target.transaction() && &target != &source) {
        target.children().share_lists(source.children());
        target.rows().arguments = source.rows().arguments;
    }
    target.rows().insert(copies, before);
    return true;
}

}  // namespace

Ref<Grid> Grid::child(std::string_view name, int row) {
    const Definition& definition = model_->definition();
    const ReportObject* object = definition.find_object(name);
    if (object && object->kind == ObjectKind::report) return model_->children().nested(*object, row);
    Grid* list = model_->children().list(object ? object->column : definition.column_index(name));
    return list ? Ref<Grid>{*list} : Ref<Grid>{};
}

void Grid::share_data(Grid& secondary) {
    secondary.model_->borrow_rows(*model_);
}

void Grid::share_data_off() {
    model_->stop_sharing();
}

bool Grid::rows_copy(int first, int last, Grid& target, int before) const {
    if (!insert_copies(*model_, first, std::min(last, row_count()), *target.model_, before)) return false;
    target.model_->editor().announce_row();
    return true;
}

bool Grid::rows_move(int first, int last, Grid& target, int before) {
    last = std::min(last, row_count());
    if (first < 1 || first > last) return false;
    const auto alive = keep_alive();
    const std::shared_ptr<RowStore> store = model_->store();
    // Two grids over one store need no copies: the rows themselves change place and keep their
    // status.
    if (target.model_->store() == store) {
        store->move(first, last, before);
        return true;
    }
    if (!insert_copies(*model_, first, last, *target.model_, before)) return false;
    // The rows are erased only after their copies have gone in, so a refused move leaves the
    // source as it was.
    store->erase(first, last);
    target.model_->editor().announce_row();
    model_->editor().announce_row();
    return true;
}

void Grid::copy_full_state(const Grid& source) {
    model_->copy_from(*source.model_);
}

}  // namespace rt
