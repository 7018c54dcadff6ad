// Cells and merged ranges.

#include <algorithm>

#include "sheetwright/support/unicode.h"
#include "sheetwright/workbook/refusal.h"
#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

using namespace rt;

namespace {

/// Days before 1900-03-01 come out one higher than in programs that believe in a 29 February 1900.
double day_serial(Date date) {
    static const Date day_zero{1899, 12, 30};
    return static_cast<double>((date - day_zero).value());
}

// Noon is 43200 / 86400 = 0.5. A moment adds this fraction to its whole days, so noon on
// 1900-03-01 becomes 61.5.
double day_fraction(Time time) {
    return time.seconds_of_day() / 86400.0;
}

}  // namespace

CellValue::CellValue(Double number) {
    if (!number.is_null()) value_ = number.value();
}

CellValue::CellValue(Date date) {
    if (!date.is_null()) value_ = day_serial(date);
}

CellValue::CellValue(Time time) {
    if (!time.is_null()) value_ = day_fraction(time);
}

CellValue::CellValue(const DateTime& moment) {
    if (!moment.is_null()) value_ = day_serial(moment.date()) + day_fraction(moment.time());
}

int n_xls_worksheet::of_write(Index row, Index column, const CellValue& value, const FormatPtr& format) {
    // Stays ahead of the range check, because a refused cell must still register its format.
    const int xf = of_xf(row, column, format);
    if (!of_check_dimensions(row, column)) return outside_sheet;

    // All kinds of cell begin with row, column and XF index in the shared scratch record. In the
    // text cases the record sits in `scratch_` and the text in `scratch_text_`, so it does not
    // matter which argument is evaluated first.
    const auto start = [&](RecordId id) -> Record& { return scratch_.restart(id).u16(row, column, xf); };
    if (const auto* number = std::get_if<double>(&value.value_)) {
        start(RecordId::number).f64(*number);
    } else if (const auto* text = std::get_if<std::string_view>(&value.value_)) {
        add_cell_text(start(text_cell_id()), stored_text(*text));
    } else if (const auto* units = std::get_if<const Blob*>(&value.value_)) {
        add_cell_text(start(text_cell_id()), stored_text(**units));
    } else {
        start(RecordId::blank);
    }
    invo_data.of_append(scratch_);
    return 1;
}

int n_xls_worksheet::of_merge_write(Index first_row, Index first_column, Index last_row, Index last_column,
                                    const CellValue& value, const FormatPtr& format) {
    // With both corners on the sheet, so is each cell between them. The loop can therefore ignore
    // what `of_write` returns, and a refused merge leaves nothing half written.
    if (!is_on_this_sheet(first_row, first_column) || !is_on_this_sheet(last_row, last_column))
        return outside_sheet;
    if (first_row == last_row && first_column == last_column) return show_refusal("Can't merge single cell");

    if (format) format->of_set_merge_range();
    const CellRange range = CellRange{first_row, first_column, last_row, last_column}.ordered();
    for (Index row = range.first_row; row <= range.last_row; ++row) {
        for (Index column = range.first_column; column <= range.last_column; ++column) {
            // Compared with the ordered range, so the corners (3, 2) and (1, 0) put the value into
            // (1, 0) and make the other eight cells blank cells with the same format.
            const bool is_first = row == range.first_row && column == range.first_column;
            of_write(row, column, is_first ? value : CellValue{}, format);
        }
    }
    constexpr int range_count = 1;
    invo_data.of_append(scratch_.restart(RecordId::merged_cells)
                            .u16(range_count, range.first_row, range.last_row)
                            .u16(range.first_column, range.last_column));
    return 1;
}

int n_xls_worksheet::of_xf(Index row, Index column, const FormatPtr& format) {
    if (format) return invo_workbook.of_reg_format(format);
    // A row's format wins over a column's where the two cross.
    if (const FormatPtr& of_row = rows_.find(row).format) return invo_workbook.of_reg_format(of_row);
    if (const FormatPtr& of_column = columns_.find(column).format)
        return invo_workbook.of_reg_format(of_column);
    return default_xf_index;
}

bool n_xls_worksheet::of_check_dimensions(Index row, Index column) {
    if (!is_on_this_sheet(row, column)) return false;
    // The first cell sets all four bounds, and later ones only widen them: cells (5, 2) and (1, 7)
    // give rows 1 to 5 and columns 2 to 7.
    if (!used_) used_ = CellRange{row, column, row, column};
    CellRange& used = *used_;
    used.first_row = std::min(used.first_row, row);
    used.first_column = std::min(used.first_column, column);
    used.last_row = std::max(used.last_row, row);
    used.last_column = std::max(used.last_column, column);
    return true;
}

std::string_view n_xls_worksheet::stored_text(std::string_view utf8) {
    // Calls itself once with the converted text, and relies on the conversion leaving no carriage
    // return. The temporary may go afterwards, since the view that comes back is of
    // `scratch_text_`.
    if (utf8.find('\r') != std::string_view::npos)
        return stored_text(n_xls_subroutines_v5::of_str2xls(utf8).str());
    version_.encode_into(scratch_text_, utf8);
    return scratch_text_;
}

std::string_view n_xls_worksheet::stored_text(const Blob& units) {
    // BIFF5 has no UTF-16 cells, so the units take the path of an ordinary text, line breaks
    // included.
    if (!version_.is_unicode) return stored_text(n_cst_unicode::of_unicode2ansi(units).str());
    return scratch_text_ = version_.encode(units);  // as they are, carriage returns too
}

}  // namespace sheetwright
