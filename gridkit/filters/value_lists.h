#pragma once

#include "host_interface/grid/grid.h"

/// The value filter's lists: the columns of the grid it filters, and the values that one of them holds.
namespace gridkit {

/// Appends to `columns` (rows of `dddw_filterlabelcol`) each column of `grid` that has a heading, hidden ones
/// too, in the order of their numbers: under the heading's tag, or else its text.
void list_value_columns(rt::Grid& grid, rt::Grid& columns);

/// What the value list needs to know of a column: one row of `dddw_filterlabelcol`.
struct ValueColumn {
    rt::Text name;
    rt::Text type;
    rt::Text edit_style;
    rt::Text format;
};
ValueColumn value_column(rt::Grid& columns, int row);

/// Refills `values` (rows of `dddw_filtercoldata`) with each value that the column holds in `grid`, once, in
/// the order in which they first occur: as the operator sees it (its display format, and its code table's
/// or drop-down's text), and as the filter writes it. Empty and null values are not listed. A date without
/// a display format is written yyyy-mm-dd.
void list_column_values(rt::Grid& grid, const ValueColumn& column, rt::Grid& values);

}  // namespace gridkit
