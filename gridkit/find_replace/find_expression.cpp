/*
 * Turns a searched text into a condition string for the grid's find, choosing the form by the
 * column's edit style first and its type second. The other functions read a cell as text, locate
 * the match in it and select it, so that a dialog can show the hit that the condition found.
 */
#include "gridkit/find_replace/find_expression.h"

#include "host_interface/values/date_time.h"

namespace gridkit {

using namespace rt;

namespace {

// Four lowered letters drop any length or scale: "Decimal(2)" becomes "deci".
Text type_key(const Grid& grid, const Text& column, Long length) {
    return left(lower(grid.describe(column + ".coltype")), length);
}

/// The text branch and the drop-down branch differ only in what they compare.
Text text_condition(const Text& field, const Text& text, const MatchOptions& options) {
    // Without match_case both sides are lowered. Column name and text "Ab" then give
    // Pos(Lower(name), the literal of "ab") > 0, or = 1 with at_start.
    const Text compared = options.match_case ? field : "Lower(" + field + ")";
    const Text value = literal(options.match_case ? text : lower(text));
    if (options.whole_cell) return compared + "=" + value;
    return "Pos(" + compared + "," + value + (options.at_start ? ") = 1" : ") > 0");
}

}  // namespace

Text find_condition(const Grid& grid, const Text& column, const Text& text, const MatchOptions& options) {
    if (!grid.is_valid() || text.is_empty() || is_blank(column)) return "!";

    // The style is tested before the type, so a drop-down over a number column can still be
    // searched for the words that it shows.
    const Text style = grid.describe(column + ".Edit.Style");
    if (style == "dddw" || style == "ddlb")
        return text_condition("LookUpDisplay(" + column + ")", text, options);

    const Text key = type_key(grid, column, 4);
    if (key == "numb" || key == "long" || key == "inte" || key == "deci") {
        // Only a number passes, so its text can stand in the condition as it was typed.
        return is_number(text) ? column + " = " + text : Text{"!"};
    }
    // The text is parsed first, so one that is no date gives "!", which wf_find turns into -1.
    if (key == "date")
        return Date::parse(text.str()) ? column + " = Date (" + literal(text) + ")" : Text{"!"};
    if (key == "time")
        return Time::parse(text.str()) ? column + " = Time (" + literal(text) + ")" : Text{"!"};
    return text_condition(column, text, options);
}

Text item_as_text(const Grid& grid, int row, const Text& column) {
    const Value value = grid.item(row, column);
    return value.is_null() ? Text{null} : value.text();
}

// For the cell "ABC" and the text "bc" this gives 2 when case is ignored and 0 when it counts.
Long position_in(const Text& cell, const Text& text, bool match_case) {
    return match_case ? pos(cell, text) : pos(lower(cell), lower(text));
}

void select_match(Grid& grid, Long start, Long length) {
    if (start < 1) {
        grid.select_text(1, 0);
    } else {
        grid.select_text(static_cast<int>(start.value()), static_cast<int>(length.or_zero()));
    }
}

}  // namespace gridkit
