#pragma once

#include "host_interface/grid/grid.h"

namespace gridkit {

/// How a searched text must stand in a cell.
struct MatchOptions {
    bool match_case = false;
    /// The cell must equal the text.
    bool whole_cell = false;
    /// The cell must begin with the text; whole_cell wins over it.
    bool at_start = false;
};

/// The condition for the grid's `find` that holds on the rows whose `column` has `text`, by the column's
/// type: numbers, dates and times are compared as values, texts by position, and drop-downs by what they
/// show. Every text reaches the condition as a literal. "!" when the text cannot be searched there: an empty
/// one, a number column searched for letters, no column.
rt::Text find_condition(const rt::Grid& grid, const rt::Text& column, const rt::Text& text,
                        const MatchOptions& options);

/// The stored value of the cell as text, whatever the column's type; null for a null cell.
rt::Text item_as_text(const rt::Grid& grid, int row, const rt::Text& column);

/// Where the searched text stands in the cell's text, by characters and never inside one; 0 when it does not.
rt::Long position_in(const rt::Text& cell, const rt::Text& text, bool match_case);

/// Selects `length` of the current cell's text from `start`. A match that the stored text does not hold
/// (a drop-down shows another text) starts at 0, and then nothing is selected.
void select_match(rt::Grid& grid, rt::Long start, rt::Long length);

}  // namespace gridkit
