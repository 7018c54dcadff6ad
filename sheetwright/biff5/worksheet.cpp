/*
 * Supplies the records that a BIFF5 worksheet lays out in its own way: text cells, sheet
 * references, page breaks, the used range and the window settings.
 */
#include "sheetwright/biff5/worksheet.h"

#include <algorithm>

#include "sheetwright/biff5/workbook.h"

namespace sheetwright {

void n_xls_worksheet_v5::add_cell_text(Record& cell, std::string_view stored) {
    constexpr std::size_t longest_text = 255;
    // The cut comes before the length is written, so that the length counts just the bytes that
    // follow it.
    stored = biff5.cut(stored, longest_text);
    cell.u16(stored.size()).raw(stored);
}

std::vector<Record> n_xls_worksheet_v5::sheet_references() const {
    // Passing this sheet gives its own entry the short code in place of its name.
    return biff5_sheet_references(workbook(), this);
}

void n_xls_worksheet_v5::add_page_break(Record& breaks, Index position, Index) const {
    // A break is its position alone here, so the last index goes unused.
    breaks.u16(position);
}

Record n_xls_worksheet_v5::dimensions_record(const Dimensions& used) const {
    // The bound after the very last row would wrap round to 0.
    const Index row_bound = std::min<Index>(used.row_bound, UINT16_MAX);
    return Record{RecordId::dimensions_biff5}.u16(used.first_row, row_bound, used.first_column,
                                                  used.column_bound, 0);
}

Record n_xls_worksheet_v5::window2_record(int flags) const {
    constexpr int top_row = 0, left_column = 0, grid_color = 0;
    return Record{RecordId::window2}.u16(flags, top_row, left_column).u32(grid_color);
}

}  // namespace sheetwright
