/*
 * Fills the two lists behind a value filter line: the columns to choose from, then the distinct
 * values of one of them. The first list also stores each column's type, edit style and format,
 * which value_column reads back from a row and list_column_values needs to show a cell and to
 * write it for the filter. A value is listed under the text it is shown with, and a hash index
 * over the list's own rows keeps out repeats.
 */
#include "gridkit/filters/value_lists.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gridkit/filters/filter_support.h"
#include "gridkit/shared/field_lister.h"
#include "host_interface/values/display_format.h"

namespace gridkit {

using namespace rt;

void list_value_columns(Grid& grid, Grid& columns) {
    for (const ListedField& field : list_fields(grid, tagged_columns)) {
        const Text name = trim(field.name);
        const Text& label = field.heading;
        const Text style = trim(grid.describe(name + ".edit.style"));
        Text format = trim(grid.describe(name + ".format"));
        // These three stand for no format; left in place, list_column_values would format each
        // value with them.
        if (format == "[general]" || format == "?" || format == "!") format = "";

        const GridRow row = columns.insert_row();
        row.set("col_name", name);
        row.set("col_label", label);
        row.set("col_type", trim(grid.describe(name + ".coltype")));
        row.set("col_editstyle", style);
        row.set("col_editformat", format);
        if (style == "dddw") {
            row.set("col_dddwdispcol", trim(grid.describe(name + ".dddw.displaycolumn")));
            row.set("col_dddwdatacol", trim(grid.describe(name + ".dddw.datacolumn")));
        }
        if (style == "ddlb") row.set("col_ddlbvalues", trim(grid.describe(name + ".values")));
    }
}

namespace {

/// The rows of the value list, found by the hash of their text in one block of slots that is never more than
/// half full: a column of many distinct values then costs no allocation for each, and its slots lie close
/// together in memory.
class ListedRows {
public:
    /// The slot where the text is listed, or where it would go.
    struct Place {
        std::uint64_t hash;
        std::size_t slot;
    };

    /// `same(row)` tells whether the row that a slot names holds the text.
    template <class Same>
    std::optional<Place> find_new(std::string_view text, const Same& same) {
        // Growing first keeps the returned place valid for add and leaves a free slot, without
        // which the search would not end. 64 slots hold 32 rows; the next one doubles them.
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::uint64_t hash = std::hash<std::string_view>{}(text);
        // Masking picks a slot only because the size is a power of two: 64, then doubled.
        for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            if (slot.row == 0) return Place{hash, at};
            // The full hash is compared first, so the row's text is read only when the hashes
            // agree; on a mere collision the search goes on.
            if (slot.hash == hash && same(slot.row)) return std::nullopt;
        }
    }

    // The place must come from the latest find_new, with no other add in between, as growing moves
    // the slots.
    void add(const Place& place, int row) {
        slots_[place.slot] = {place.hash, row};
        ++count_;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        /// 0 for a free slot.
        int row = 0;
    };

    void grow() {
        std::vector<Slot> slots(std::max<std::size_t>(64, slots_.size() * 2));
        for (const Slot& slot : slots_) {
            if (slot.row == 0) continue;
            std::size_t at = slot.hash & (slots.size() - 1);
            while (slots[at].row != 0) at = (at + 1) & (slots.size() - 1);
            slots[at] = slot;
        }
        slots_ = std::move(slots);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace

ValueColumn value_column(Grid& columns, int row) {
    const auto cell = [&](const char* name) { return trim(columns.item(row, name).text()); };
    return {cell("col_name"), cell("col_type"), cell("col_editstyle"), cell("col_editformat")};
}

void list_column_values(Grid& grid, const ValueColumn& column, Grid& values) {
    values.reset();
    // Anything but a column number of 1 or more leaves the list empty, as the reset has already
    // run.
    const int number = static_cast<int>(to_long(grid.describe(column.name + ".id")).or_zero());
    if (number < 1) return;
    const Text type = lower(left(column.type, 4));
    const std::string format = column.format.str();

    // Stored values are matched whole against the code table or the drop-down's rows, never by a part.
    std::unordered_map<std::string, Text> shown_for;
    std::vector<ListEntry> entries;
    if (column.edit_style == "ddlb") entries = code_table_entries(grid, column.name);
    if (column.edit_style == "dddw") entries = read_drop_down(grid, column.name, false);
    // The first entry wins where two share a stored value.
    for (const ListEntry& entry : entries) shown_for.try_emplace(entry.data.str(), entry.display);

    ListedRows listed;
    const int data = static_cast<int>(to_long(values.describe("col_data.id")).or_zero());
    const int filter_data = static_cast<int>(to_long(values.describe("col_filterdata.id")).or_zero());
    for (int row = 1; row <= grid.row_count(); ++row) {
        const Value cell = grid.item(row, number);
        if (cell.is_null()) continue;
        Text text;
        Text written;
        if (type == "char") {
            text = format.empty() ? cell.text() : rt::format(cell, format);
            written = text;
        } else if (type == "date") {
            const Value moment = lower(column.type) == "date" ? Value{cell.date()} : Value{cell.datetime()};
            text = format.empty() ? moment.text() : rt::format(moment, format);
            // clause compares an unformatted date column by yyyy-mm-dd, so only the day is
            // written: a datetime of 2020-01-02 08:30 is shown with its time and written as
            // 2020-01-02.
            written = format.empty() ? Text{cell.date().str()} : text;
        } else if (type == "time") {
            text = format.empty() ? cell.time().str() : rt::format(cell, format);
            written = text;
        } else {
            text = format.empty() ? cell.decimal().str() : rt::format(Value{cell.decimal()}, format);
            written = text;
        }
        if (!entries.empty()) {
            // Only the shown text changes: a stored 1 with the display text 男 is listed as 男 and
            // still written as 1.
            if (const auto found = shown_for.find(text.str()); found != shown_for.end()) text = found->second;
        }
        if (text.is_empty()) continue;
        // ListedRows keeps no texts, so a candidate row is checked against the text in the value
        // list itself.
        const auto place =
            listed.find_new(text.str(), [&](int row) { return values.item(row, data).text() == text; });
        if (!place) continue;
        const int added = values.insert_row().number();
        values.set_item(added, data, text);
        values.set_item(added, filter_data, written);
        listed.add(*place, added);
    }
}

}  // namespace gridkit
