/*
 * Fills in the records whose layout is particular to BIFF8 sheets; the text of a cell goes to the
 * workbook's string table, and the cell keeps only its index.
 */
#include "sheetwright/biff8/worksheet.h"

#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

void n_xls_worksheet_v97::add_cell_text(Record& cell, std::string_view stored) {
    cell.u32(workbook().ue_add_unicode(stored));
}

void n_xls_worksheet_v97::add_page_break(Record& breaks, Index position, Index last) const {
    breaks.u16(position, 0, last);
}

Record n_xls_worksheet_v97::dimensions_record(const Dimensions& used) const {
    // Rows take 32 bits here because a BIFF8 sheet has 65536 rows, and a bound just past the last
    // one does not fit into 16.
    return Record{RecordId::dimensions}
        .u32(used.first_row, used.row_bound)
        .u16(used.first_column, used.column_bound, 0);
}

Record n_xls_worksheet_v97::window2_record(int flags) const {
    constexpr int top_row = 0, left_column = 0, grid_color = window_text_color;
    return Record{RecordId::window2}.u16(flags, top_row, left_column, grid_color, 0, 0, 0).u32(0);
}

}  // namespace sheetwright
