#pragma once

#include <optional>
#include <vector>

#include "host_interface/grid/grid.h"

/// What the four filter dialogs share.
namespace gridkit {

/// One entry of a code table or of a drop-down: what the operator sees and what is stored.
struct ListEntry {
    rt::Text display;
    rt::Text data;
};

/// The code table of `column` of `grid`, as the grid holds it, except that an entry with an empty display
/// text shows its data. Empty when the column has none or is no column.
std::vector<ListEntry> code_table_entries(const rt::Grid& grid, const rt::Text& column);

/// The rows of the drop-down grid behind `column` of `grid`, as its display column and its data column show
/// them; retrieved afresh first when `read_again`. Empty when the column has no drop-down grid or its data
/// column holds neither text nor numbers, and when it cannot be read, after raising `grid`'s `dberror`.
std::vector<ListEntry> read_drop_down(rt::Grid& grid, const rt::Text& column, bool read_again);

/// How a matching operator places the operator's text in a like pattern.
enum class Match { contains, begins, ends };
/// `%` and `_` in the value stay wildcards.
rt::Text like_pattern(Match match, const rt::Text& value);

/// The filter that the grid holds now; "" for none.
rt::Text current_filter(const rt::Grid& grid);

/// Stores the expression in the grid, to be applied by its `filter()`. One that the grid refuses shows
/// "提示信息" with the grid's reason, gives false and leaves the grid's filter as it was.
[[nodiscard]] bool take_filter(rt::Grid& grid, const rt::Text& expression);

/// A date as the run time's IsDate reads it (2020-01-05, 2020/1/5, 2020.1.5); nothing for anything else.
std::optional<rt::Date> typed_date(const rt::Text& text);
std::optional<rt::Time> typed_time(const rt::Text& text);

}  // namespace gridkit
