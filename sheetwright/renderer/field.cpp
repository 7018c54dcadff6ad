#include "sheetwright/renderer/field.h"

#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {

using namespace rt;

namespace {

/// It refers to the value's text. Any null is a blank cell.
CellValue cell_value(const Value& value) {
    if (value.is_null()) return {};
    switch (value.type()) {
        case ValueType::text: return *value.get_if<Text>();
        case ValueType::whole:
        case ValueType::decimal:
        case ValueType::real: return value.real();
        case ValueType::date: return value.date();
        case ValueType::time: return value.time();
        case ValueType::datetime: return value.datetime();
        default: return {};
    }
}

}  // namespace

n_dwr_field::n_dwr_field(const Rendering& rendering, std::string_view name, FieldKind kind, int row_in_detail)
    : rendering_(rendering),
      ii_row_in_detail(row_in_detail),
      placement_(rendering, name),
      visible_(rendering.report.measure(name, "Visible")),
      content_(rendering.report, name, kind),
      style_(rendering, name, content_.traits()) {}

Extent n_dwr_field::down(int row) const {
    return has_row(row) ? placement_.down(own_row(row)) : Extent{0, 0};
}

bool n_dwr_field::of_get_visible(int row) const {
    return has_row(row) && rendering_.report.at_row(visible_, own_row(row)) == 1;
}

void n_dwr_field::claim_columns() {
    column_edges_ = add_edges(rendering_.columns, placement_.designed_across());
}

std::optional<Span> n_dwr_field::columns(int row) {
    n_dwr_grid& sheet_columns = rendering_.columns;
    if (placement_.moves_across()) {
        column_edges_ = add_edges(sheet_columns, placement_.across(row));
    } else if (columns_version_ == sheet_columns.version()) {
        return columns_;
    }
    columns_ = sheet_columns.of_get_pos(column_edges_);
    columns_version_ = sheet_columns.version();
    return columns_;
}

void n_dwr_field::write(int row, Span rows, Span columns) {
    const Value& value = content_.of_getvalue(own_row(row));
    const FormatPtr& format = style_.of_get_format(own_row(row));
    const bool covers_several = rows.last > rows.first || columns.last > columns.first;

    n_xls_worksheet& sheet = rendering_.sheet;
    const int result = covers_several && rendering_.options.ib_enable_merge_cells
                           ? sheet.of_merge_write(rows.first, columns.first, rows.last, columns.last,
                                                  cell_value(value), format)
                           : sheet.of_write(rows.first, columns.first, cell_value(value), format);
    if (result == outside_sheet) throw Interruption::sheet_full;
}

}  // namespace sheetwright
