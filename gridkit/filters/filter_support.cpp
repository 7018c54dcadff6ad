/*
 * Reads the lists behind a grid's columns, parses typed dates and times, writes like patterns, and
 * reads and stores a grid's filter expression. The list readers turn a code table or a drop-down
 * grid into the same display and data pairs, so a caller can treat both alike. They report a
 * missing list as an empty vector, and take_filter tells the operator itself when a grid refuses
 * an expression.
 */
#include "gridkit/filters/filter_support.h"

#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

std::vector<ListEntry> code_table_entries(const Grid& grid, const Text& column) {
    std::vector<ListEntry> entries;
    for (CodeTableEntry& entry : grid.code_table(column)) {
        // The copy must come before the two moves below: a moved-from data text could no longer
        // stand in for the display.
        if (entry.display.empty()) entry.display = entry.data;
        entries.push_back({std::move(entry.display), std::move(entry.data)});
    }
    return entries;
}

std::vector<ListEntry> read_drop_down(Grid& grid, const Text& column, bool read_again) {
    if (grid.describe(column + ".edit.style") != "dddw") return {};
    const Text data_column = grid.describe(column + ".dddw.datacolumn");
    const Text display_column = grid.describe(column + ".dddw.displaycolumn");
    const Ref<Grid> list = grid.child(column.str());
    if (!list) return {};
    if (read_again) {
        list->set_trans_object(sqlca());
        // A drop-down has no handler of its own: the grid that holds it tells the operator why the list is
        // empty.
        list->dberror.replace([&grid](const Text& error_text) { grid.dberror(error_text); });
        // Only a negative result counts as failure; a retrieval of zero rows goes on and gives an
        // empty list.
        if (list->retrieve() < 0) return {};
    }
    // Three letters are enough to tell the types apart and drop any length, so "char(10)" gives
    // "cha" and "decimal(2)" gives "dec".
    const Text kind = lower(left(list->describe(data_column + ".coltype"), 3));
    const bool text_data = kind == "cha";
    const bool number_data =
        kind == "int" || kind == "dec" || kind == "num" || kind == "lon" || kind == "ulo";
    if (!text_data && !number_data) return {};

    std::vector<ListEntry> entries;
    entries.reserve(list->row_count());
    for (int row = 1; row <= list->row_count(); ++row) {
        const Value data = list->item(row, data_column);
        // A number cell without a value becomes a null text, so an entry without data stays
        // distinct from one that stores 0.
        entries.push_back({list->item(row, display_column).text(), text_data                  ? data.text()
                                                                   : data.decimal().is_null() ? Text{null}
                                                                                              : data.text()});
    }
    return entries;
}

Text like_pattern(Match match, const Text& value) {
    switch (match) {
        case Match::begins: return value + "%";
        case Match::ends: return "%" + value;
        default: return "%" + value + "%";
    }
}

Text current_filter(const Grid& grid) {
    const Text filter = grid.describe("DataWindow.Table.Filter");
    // The grid describes an absent filter as "?", which must not be handed on as an expression.
    return filter == "?" ? Text{} : filter;
}

bool take_filter(Grid& grid, const Text& expression) {
    const Text reason = grid.filter_refusal(expression);
    // The expression is stored only when the grid gives no reason against it; if storing fails all
    // the same, the message below appears with an empty reason.
    if (reason.is_empty() && grid.set_filter(expression)) return true;
    // A filter of thousands of conditions would make a window taller than the screen.
    constexpr int longest_shown = 400;
    const Text shown = len(expression).or_zero() > longest_shown ? left(expression, longest_shown) + "……"
                                                                 : expression.or_empty();
    message_box("提示信息", "过滤条件不能使用，未作过滤：" + reason.or_empty() + "\n" + shown,
                Icon::exclamation);
    return false;
}

// Blanks around the text are dropped before parsing, so " 2020-01-05 " reads as the same day as
// "2020-01-05".
std::optional<Date> typed_date(const Text& text) {
    return Date::parse(trim(text).str());
}

std::optional<Time> typed_time(const Text& text) {
    return Time::parse(trim(text).str());
}

}  // namespace gridkit
