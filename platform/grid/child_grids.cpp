#include "platform/grid/child_grids.h"

#include <algorithm>

#include "platform/grid/definition/syntax.h"
#include "platform/grid/grid_model.h"
#include "platform/grid/retrieve.h"

namespace rt {
namespace {

/// Far more than any report needs; it stops one that contains itself.
constexpr int deepest_nesting = 8;

class ChildGrid final : public Grid {
public:
    ChildGrid() : Grid(GridKind::child) {}
};

}  // namespace

std::string list_key(const Value& value) {
    if (const auto* amount = value.get_if<Decimal>()) return amount->padded(0).str();
    return right_trim(value.text()).str();
}

std::shared_ptr<Grid> ChildGrids::make_child(const std::string& definition_name) const {
    if (depth_ >= deepest_nesting) throw DefinitionFault(definition_name + ": reports are nested too deeply");
    auto child = std::make_shared<ChildGrid>();
    child->set_data_object(definition_name);
    child->model().children().depth_ = depth_ + 1;
    return child;
}

std::shared_ptr<ChildGrids::List> ChildGrids::find_list(int column) const {
    const auto& columns = parent_.definition().columns;
    if (column < 0 || column >= std::ssize(columns)) return nullptr;
    const EditStyle& edit = columns[column].edit;
    if (edit.kind != EditKind::drop_down_grid) return nullptr;

    std::shared_ptr<List>& list = lists_[columns[column].name];
    if (!list || !same_name(list->grid->data_object(), edit.list_definition)) {
        list = std::make_shared<List>(List{make_child(edit.list_definition)});
        list->grid->model().children().is_list_ = true;
    }
    return list;
}

Grid* ChildGrids::list(int column) const {
    const auto found = find_list(column);
    return found ? found->grid.get() : nullptr;
}

std::vector<ListEntry> ChildGrids::choices(int column) const {
    const Column& declared = parent_.definition().columns[column];
    std::vector<ListEntry> entries;
    if (const Grid* rows = list(column)) {
        for (int row = 1; row <= rows->row_count(); ++row) {
            entries.push_back({rows->item(row, declared.edit.display_column).text().or_empty(),
                               rows->item(row, declared.edit.data_column).converted(declared.type.value)});
        }
    } else if (declared.shows_code_table()) {
        for (const CodeTableEntry& entry : declared.code_table) {
            entries.push_back({entry.display, Value{entry.data}.converted(declared.type.value)});
        }
    }
    return entries;
}

std::optional<Text> ChildGrids::list_text(int column, const Value& value) const {
    const auto found = lists_.find(parent_.definition().columns[column].name);
    if (found == lists_.end() || !found->second) return {};
    const std::shared_ptr<List> list = found->second;
    if (const auto version = list->grid->model().data_version(); list->texts_version != version) {
        list->texts.clear();
        for (ListEntry& choice : choices(column)) {
            list->texts.try_emplace(list_key(choice.data), std::move(choice.display));
        }
        list->texts_version = version;
    }
    const auto listed = list->texts.find(list_key(value));
    return listed == list->texts.end() ? std::nullopt : std::optional{listed->second};
}

void ChildGrids::fill_lists(Transaction& transaction) {
    // Nobody edits a list, and its own drop-downs may lead back to it.
    if (is_list_) return;
    for (int column = 0; column < std::ssize(parent_.definition().columns); ++column) {
        const auto list = find_list(column);
        if (!list || list->filled) continue;
        GridModel& rows = list->grid->model();
        if (rows.row_count() == 0 && rows.definition().table.arguments.empty()) {
            rows.set_transaction(transaction);
            retrieve_rows(rows, {});
        }
        list->filled = true;
    }
}

void ChildGrids::share_lists(const ChildGrids& source) {
    const Definition& mine = parent_.definition();
    const Definition& theirs = source.parent_.definition();
    for (const auto& [name, list] : source.lists_) {
        const int column = mine.column_index(name);
        if (column < 0 || !list) continue;
        const EditStyle& a = mine.columns[column].edit;
        const EditStyle& b = theirs.columns[theirs.column_index(name)].edit;
        if (a.list_definition == b.list_definition && a.display_column == b.display_column &&
            a.data_column == b.data_column) {
            lists_[name] = list;
        }
    }
}

Grid& ChildGrids::empty_report(const ReportObject& report) const {
    std::shared_ptr<Grid>& empty = empty_reports_[report.name];
    if (!empty || !same_name(empty->data_object(), report.data_object))
        empty = make_child(report.data_object);
    return *empty;
}

Grid& ChildGrids::nested(const ReportObject& report, int row) const {
    if (const Row* found = parent_.rows().find(row)) {
        for (const auto& [name, child] : found->nested()) {
            if (name == report.name) return *child;
        }
    }
    return empty_report(report);
}

void ChildGrids::retrieve_nested(Transaction& transaction) {
    for (const ReportObject& report : parent_.definition().objects) {
        if (report.kind != ObjectKind::report) continue;
        // The reports of all rows use the drop-down lists of this one, so that each list is read once.
        ChildGrids& pattern = empty_report(report).model().children();
        pattern.fill_lists(transaction);
        for (int row = 1; row <= parent_.row_count(); ++row) {
            std::vector<Value> arguments;
            for (const std::string& text : report.nest_arguments) {
                arguments.push_back(parent_.values().evaluate(parent_.formulas().compiled(text), row));
            }
            auto child = make_child(report.data_object);
            child->set_trans_object(transaction);
            child->model().children().share_lists(pattern);
            retrieve_rows(child->model(), arguments);
            parent_.rows().find(row)->add_nested(report.name, std::move(child));
        }
    }
}

void ChildGrids::clear() {
    lists_.clear();
    empty_reports_.clear();
}

}  // namespace rt
