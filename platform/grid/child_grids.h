#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/grid/definition/report_object.h"
#include "platform/grid/row_store.h"

namespace rt {

class GridModel;

/// One entry of a drop-down or of a group of radio buttons.
struct ListEntry {
    Text display;
    Value data;
};

/// The form in which a cell's value is looked up in a list: the same for 1 and 1.00, and for "a" and "a ".
std::string list_key(const Value& value);

/// The grids inside a grid: one list for each drop-down column, and a nested report for each report object
/// and row. Making one faults when its definition is unknown or faulty.
class ChildGrids {
public:
    explicit ChildGrids(const GridModel& parent) : parent_(parent) {}

    /// The list behind a drop-down grid column; nullptr for any other column.
    Grid* list(int column) const;
    /// What a list, drop-down grid or radio button column offers. For a drop-down grid, entry i is row i + 1
    /// of `list(column)`.
    std::vector<ListEntry> choices(int column) const;
    /// What the list of a drop-down grid column shows for the value; nothing when it is not listed.
    std::optional<Text> list_text(int column, const Value& value) const;
    /// Retrieves the lists that have never been filled and need no arguments. Throws `DatabaseError`.
    void fill_lists(Transaction& transaction);
    /// Uses the lists of another grid for the columns that have the same name.
    void share_lists(const ChildGrids& source);

    /// The report that the object shows on that row. It has no rows unless a retrieve gave the parent's row.
    Grid& nested(const ReportObject& report, int row) const;
    /// Retrieves the nested reports of every row. Throws `DatabaseError`.
    void retrieve_nested(Transaction& transaction);

    void clear();

private:
    struct List {
        std::shared_ptr<Grid> grid;
        bool filled = false;
        /// Display texts by stored value, as of that version of the list's rows.
        std::unordered_map<std::string, Text> texts;
        std::optional<std::uint64_t> texts_version;
    };

    std::shared_ptr<List> find_list(int column) const;
    Grid& empty_report(const ReportObject& report) const;
    std::shared_ptr<Grid> make_child(const std::string& definition_name) const;

    const GridModel& parent_;
    int depth_ = 0;
    bool is_list_ = false;
    /// By column name.
    mutable std::map<std::string, std::shared_ptr<List>> lists_;
    /// By object name: what stands for a nested report that was not retrieved.
    mutable std::map<std::string, std::shared_ptr<Grid>> empty_reports_;
};

}  // namespace rt
