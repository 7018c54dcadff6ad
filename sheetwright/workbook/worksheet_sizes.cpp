// The heights, widths, formats and visibility of rows and columns.

#include <algorithm>
#include <cmath>
#include <ranges>

#include "sheetwright/workbook/workbook.h"

namespace sheetwright {

using namespace rt;

namespace {

/// The most that the 16-bit fields of ROW and COLINFO can say.
constexpr double highest_row = 3276.75;
constexpr double widest_column = 255;

constexpr int twips_per_point = 20;
// 12.75 points, which are also the 17 pixels below at 4/3 pixels to the point.
constexpr int default_row_twips = 255;
constexpr int default_row_pixels = 17;

/// Null stays null; what is no number counts as 0.
Double clamped(Double size, double most) {
    if (size.is_null()) return size;
    // The comparison is false for NaN as well as for negative sizes, so both become 0; with `most`
    // at 255, 300 becomes 255.
    return size.value() > 0 ? std::min(size.value(), most) : 0.0;
}

Double whole_characters(Double width) {
    return width.is_null() ? width : Double{std::trunc(width.value())};
}

/// Twips, to the nearest quarter point.
int of_get_excel_height(double points) {
    // The greatest height, 3276.75 points, gives 13107 quarters and so 65535 twips, which just
    // fits the 16-bit field.
    return static_cast<int>(std::lround(points * 4)) * twips_per_point / 4;
}

/// 256ths of a character, with the cell's padding. The two rules do not meet at 1.
int of_get_excel_width(double characters) {
    const double whole = std::trunc(characters), fraction = characters - whole;
    // Ten characters give 1072 / 100 * 256, cut to 2744; half a character gives 0.5 * 256 * 1.8,
    // cut to 230. The widest column gives 65464, still within 16 bits.
    return static_cast<int>(whole > 0 ? (whole * 100 + 72) / 100 * 256 + fraction * 256
                                      : fraction * 256 * 1.8);
}

}  // namespace

int n_xls_worksheet::of_set_row(Index row, Double height, const FormatPtr& format, Boolean hidden) {
    if (!is_on_this_sheet(row, 0)) return outside_sheet;
    // A copy of what the row was told before, in which only the arguments that are not null are
    // replaced. The new record thus repeats the older settings.
    LineSettings told = rows_.find(row);
    if (!height.is_null()) told.size = clamped(height, highest_row);
    if (format) told.format = format;
    if (!hidden.is_null()) told.hidden = hidden;
    const LineSettings& settings = rows_.set(row, told);

    // Only a height given now is rounded: 12.1 points are 240 twips, and 242 when remembered.
    const int twips = settings.size.is_null() ? default_row_twips
                      : height.is_null()      ? static_cast<int>(settings.size.value() * twips_per_point)
                                              : of_get_excel_height(settings.size.value());
    constexpr int is_hidden = 0x0020, has_own_height = 0x0140, has_format = 0x0080;
    // The height flags are set even for the default height. A hidden row with a format has 0x0140
    // | 0x0080 | 0x0020 = 0x01E0.
    const int flags = has_own_height | (settings.format ? has_format : 0) | (settings.hidden ? is_hidden : 0);
    const int xf = settings.format ? invo_workbook.of_reg_format(settings.format) : default_xf_index;
    invo_data.of_append(scratch_.restart(RecordId::row).u16(row, 0, 0, twips, 0, 0, flags, xf));
    return 1;
}

int n_xls_worksheet::of_size_row(Index row) const {
    const Double points = rows_.find(row).size;
    // 15 points are 20 pixels; a fraction of a pixel is dropped.
    return points.is_null() ? default_row_pixels : static_cast<int>(points.value() * 4 / 3);
}

int n_xls_worksheet::of_set_column(Index first, Index last, Double width, const FormatPtr& format,
                                   Boolean hidden) {
    if (!is_on_this_sheet(0, first)) return outside_sheet;
    // Only the first column can cause a refusal; a last column beyond the sheet is drawn back to
    // its edge.
    last = std::clamp<Index>(last, 0, sheet_columns - 1);
    width = clamped(width, widest_column);

    // The record keeps the look of this moment, while cells follow the caller's object.
    FormatPtr copy;
    if (format) {
        copy = invo_workbook.of_add_format();
        copy->of_copy(*format);
        // Registered now, so that `store_columns` can look up the copy's XF index when the
        // workbook closes.
        invo_workbook.of_reg_format(copy);
    }
    invo_colinfo.push_back({first, last, width.value_or(default_column_width), copy, bool{hidden}});

    for (Index column = first; column <= last; ++column) {
        LineSettings settings = columns_.find(column);
        // A hidden column measures 0, which is what `of_size_col` and the placing of pictures go
        // by.
        settings.size = hidden ? Double{0} : width;
        // Remembers the last width above 0, so hiding a column does not lose it.
        if (width > 0) settings.visible_size = width;
        if (!hidden.is_null()) settings.hidden = hidden;
        if (format) settings.format = format;
        columns_.set(column, settings);
    }
    return 1;
}

int n_xls_worksheet::of_set_column_width(Index column, Double width) {
    const LineSettings before = columns_.find(column);
    // A hidden column stays hidden, but the new width is remembered for when it is shown again.
    return of_set_column(column, column, width, before.format, before.hidden);
}

int n_xls_worksheet::of_set_column_format(Index column, const FormatPtr& format) {
    const LineSettings before = columns_.find(column);
    return of_set_column(column, column, whole_characters(before.size), format, before.hidden);
}

int n_xls_worksheet::of_set_column_hidden(Index column, Boolean hidden) {
    const LineSettings before = columns_.find(column);
    // Showing a column brings back the remembered width. One of 12.7 characters is hidden with
    // width 12, measures 0 meanwhile, and comes back with 12.
    const Double width = hidden == false ? before.visible_size : before.size;
    return of_set_column(column, column, whole_characters(width), before.format, hidden);
}

int n_xls_worksheet::of_size_col(Index column) const {
    const double characters = columns_.find(column).size.value_or(default_column_width);
    // Seven pixels a character and five of padding: 10 characters are 75 pixels. Width 0 is tested
    // apart, or a hidden column would still measure 5.
    return characters == 0 ? 0 : static_cast<int>(characters * 7 + 5);
}

void n_xls_worksheet::store_columns() {
    // Without any column call, neither DEFCOLWIDTH nor COLINFO is written.
    if (invo_colinfo.empty()) return;
    invo_header.of_append(Record{RecordId::defcolwidth}.u16(static_cast<int>(default_column_width)));
    // The latest call's record comes first. Ranges that overlap are not merged, so each call keeps
    // its own record.
    for (const n_xls_colinfo& info : invo_colinfo | std::views::reverse) {
        const int xf = info.invo_format ? invo_workbook.of_get_xf(*info.invo_format) : default_xf_index;
        invo_header.of_append(Record{RecordId::colinfo}
                                  .u16(info.ii_firstcol, info.ii_lastcol, of_get_excel_width(info.id_width))
                                  .u16(xf, info.ib_hidden)
                                  .u8(0));
    }
}

}  // namespace sheetwright
