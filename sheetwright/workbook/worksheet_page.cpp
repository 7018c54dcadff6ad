// How a sheet is printed and how its window looks.

#include <cmath>
#include <utility>

#include "sheetwright/workbook/refusal.h"
#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {

using namespace rt;

namespace {

constexpr std::size_t longest_caption = 254;

// Both ends count: 10 and 400 are accepted. Print scale and zoom share this rule.
bool is_usable_scale(int percent) {
    return percent >= 10 && percent <= 400;
}

int set_caption(PageSetup::Caption& caption, const Text& what, const BiffVersion& version, const auto& text,
                Double margin) {
    // Encoded before it is measured, because the limit applies to the stored form, whose length
    // the version counts in its own units. A refused text leaves the former caption and margin as
    // they were.
    std::string stored = version.encode(text);
    if (version.length(stored) > longest_caption) {
        return show_refusal(what + " string must be less than 255 characters");
    }
    caption = {std::move(stored), margin.value_or(PageSetup::Caption{}.margin)};
    return 1;
}

int add_break(n_associated_ulong_srv& breaks, Long position) {
    // The bounds keep a position within the 16-bit fields of the record, and 0 is left out because
    // no page can end before the first row or column. A position that is left out still gives 1.
    if (position > 0 && position <= UINT16_MAX) breaks.of_add_key(position.value());
    return 1;
}

std::optional<CellRange> range_if(bool is_set, CellRange range) {
    return is_set ? std::optional{range} : std::nullopt;
}

/// The whole part, as far as a 16-bit field holds it.
std::uint16_t low_word(double number) {
    // The remainder is taken before the cast, since casting a double that an int cannot hold is
    // undefined. 70000.5 leaves 4464.5 and gives 4464; -1 wraps to 65535. Infinity and NaN have no
    // remainder to take and give 0.
    return std::isfinite(number) ? static_cast<std::uint16_t>(static_cast<int>(std::fmod(number, 0x10000)))
                                 : 0;
}

}  // namespace

int n_xls_worksheet::of_set_print_scale(int percent) {
    if (!is_usable_scale(percent)) return show_refusal("Print scale scale outside range: 10-400");
    // Reached only by a usable scale, so a refused one leaves fitting to pages in force.
    page_.fit_to_pages = false;
    return set(page_.scale, percent);
}

int n_xls_worksheet::of_fit_to_pages(int wide, int high) {
    page_.pages_wide = wide;
    page_.pages_high = high;
    // The scale is kept and still goes into SETUP; this flag, written in WSBOOL, decides which of
    // the two counts.
    return set(page_.fit_to_pages, true);
}

int n_xls_worksheet::of_set_margins_lr(double margin) {
    of_set_margin_left(margin);
    return of_set_margin_right(margin);
}

int n_xls_worksheet::of_set_margins_tb(double margin) {
    of_set_margin_top(margin);
    return of_set_margin_bottom(margin);
}

int n_xls_worksheet::of_set_margins(double margin) {
    of_set_margins_lr(margin);
    return of_set_margins_tb(margin);
}

int n_xls_worksheet::of_set_header(const Text& text, Double margin) {
    return set_caption(page_.header, "Header", version_, text, margin);
}

int n_xls_worksheet::of_set_header(const Blob& text, Double margin) {
    return set_caption(page_.header, "Header", version_, text, margin);
}

int n_xls_worksheet::of_set_footer(const Text& text, Double margin) {
    return set_caption(page_.footer, "Footer", version_, text, margin);
}

int n_xls_worksheet::of_set_footer(const Blob& text, Double margin) {
    return set_caption(page_.footer, "Footer", version_, text, margin);
}

int n_xls_worksheet::of_print_area(Long first_row, Long first_column, Long last_row, Long last_column) {
    const CellRange area{first_row.or_zero(), first_column.or_zero(), last_row.or_zero(),
                         last_column.or_zero()};
    // Only a null first row clears the area. Any other null counts as 0, and the corners are kept
    // in the order given.
    return set(page_.print_area, range_if(!first_row.is_null(), area));
}

int n_xls_worksheet::of_repeat_rows(Long first, Long last) {
    // A title row is a range across all columns: rows 0 to 1 become the range from (0, 0) to (1,
    // `sheet_columns - 1`).
    const CellRange rows{first.or_zero(), 0, last.or_zero(), sheet_columns - 1};
    return set(page_.title_rows, range_if(!first.is_null(), rows));
}

int n_xls_worksheet::of_repeat_columns(Long first, Long last) {
    const CellRange columns{0, first.or_zero(), sheet_rows - 1, last.or_zero()};
    return set(page_.title_columns, range_if(!first.is_null(), columns));
}

int n_xls_worksheet::of_add_h_pagebreak(Long row) {
    return add_break(page_.row_breaks, row);
}

int n_xls_worksheet::of_add_v_pagebreak(Long column) {
    return add_break(page_.column_breaks, column);
}

int n_xls_worksheet::of_hide_gridlines(Long option) {
    // Printing and showing are separate settings: this one ends in PRINTGRIDLINES and GRIDSET, the
    // other in WINDOW2. Option 1 makes the first false and the second true.
    page_.gridlines = option == 0;
    return set(view_.gridlines, option == 0 || option == 1);
}

int n_xls_worksheet::of_set_zoom(int percent) {
    if (!is_usable_scale(percent)) return show_refusal("Zoom factor outside range: 10-400");
    return set(view_.zoom, percent);
}

int n_xls_worksheet::of_freeze_panes(Index row, Index column, Long top_row, Long left_column) {
    // The horizontal position comes first in the panes, so the column goes before the row. Frozen
    // panes count columns and rows, and they replace an earlier split.
    view_.panes = {true, static_cast<double>(column), static_cast<double>(row), top_row, left_column};
    return 1;
}

int n_xls_worksheet::of_thaw_panes(double height, double width, Long top_row, Long left_column) {
    // Width before height here, the reverse of the parameters.
    view_.panes = {false, width, height, top_row, left_column};
    return 1;
}

int n_xls_worksheet::of_set_selection(Index first_row, Index first_column, Index last_row,
                                      Index last_column) {
    // Kept unordered, because the first corner must survive as the active cell until `store_view`
    // sorts the range.
    return set(view_.selection, {first_row, first_column, last_row, last_column});
}

void n_xls_worksheet::store_print_settings() {
    invo_header.of_append(Record{RecordId::print_headers}.u16(page_.headings));
    invo_header.of_append(Record{RecordId::print_gridlines}.u16(page_.gridlines));
    invo_header.of_append(Record{RecordId::gridset}.u16(!page_.gridlines));
    constexpr int usual_outline_and_breaks = 0x04C1;
    // Fitting to pages is bit 8, so the flags are 0x04C1 without it and 0x05C1 with it.
    invo_header.of_append(Record{RecordId::wsbool}.u16(usual_outline_and_breaks | page_.fit_to_pages << 8));
    store_page_breaks(RecordId::horizontal_page_breaks, page_.row_breaks, sheet_columns - 1);
    store_page_breaks(RecordId::vertical_page_breaks, page_.column_breaks, sheet_rows - 1);

    constexpr int first_page = 1, dots_per_inch = 600, copies = 1;
    invo_header.of_append(
        Record{RecordId::setup}
            .u16(page_.paper_size, page_.scale, first_page, page_.pages_wide, page_.pages_high)
            .u16(page_.portrait << 1, dots_per_inch, dots_per_inch)
            .f64(page_.header.margin, page_.footer.margin)
            .u16(copies));
}

void n_xls_worksheet::store_page_breaks(RecordId id, n_associated_ulong_srv& breaks, Index last) {
    // Puts the breaks in ascending order, whatever the order of the calls. The keys are distinct
    // and lie in 1 to 65535, so their count fits its 16-bit field.
    breaks.of_sort_keys();
    const std::uint32_t count = breaks.of_get_keys_count();
    if (count == 0) return;
    Record record{id};
    record.u16(count);
    // Keys are numbered from 1, hence the unusual bounds of the loop.
    for (std::uint32_t i = 1; i <= count; ++i) add_page_break(record, breaks.of_get_key(i).value(), last);
    invo_header.of_append(record);
}

void n_xls_worksheet::store_margins_and_captions() {
    invo_data.of_append(Record{RecordId::bottom_margin}.f64(page_.bottom_margin));
    invo_data.of_append(Record{RecordId::top_margin}.f64(page_.top_margin));
    invo_data.of_append(Record{RecordId::right_margin}.f64(page_.right_margin));
    invo_data.of_append(Record{RecordId::left_margin}.f64(page_.left_margin));
    invo_data.of_append(Record{RecordId::vcenter}.u16(page_.centered_vertically));
    invo_data.of_append(Record{RecordId::hcenter}.u16(page_.centered_horizontally));
    // Footer and header take turns in `scratch_`, so each must be appended before the next
    // restart. Both records are written even when the text is empty.
    version_.add_text(scratch_.restart(RecordId::footer), page_.footer.text);
    invo_data.of_append(scratch_);
    version_.add_text(scratch_.restart(RecordId::header), page_.header.text);
    invo_data.of_append(scratch_);
}

void n_xls_worksheet::store_view() {
    // Headings, zeros, outline symbols, the default grid colour, and that the sheet is shown.
    constexpr int usual_flags = 0x04B4;
    const bool frozen = view_.panes && view_.panes->ib_frozen;
    // The three shifted bits are clear in the usual flags. A selected sheet with gridlines and no
    // frozen panes gives 0x04B4 | 0x0002 | 0x0200 = 0x06B6.
    invo_data.of_append(
        window2_record(usual_flags | view_.gridlines << 1 | frozen << 3 | view_.selected << 9));
    // The zoom is stored as a fraction, so 75 percent is 75 over 100. At 100 the record is left
    // out.
    if (view_.zoom != 100) invo_data.of_append(Record{RecordId::scl}.u16(view_.zoom, 100));

    constexpr int only_pane = 3, active_range = 0, range_count = 1;
    // Adds the PANE record, so it has to run before SELECTION is appended, which also needs the
    // pane's number.
    const int pane = view_.panes ? of_store_panes(*view_.panes) : only_pane;
    const CellRange range = view_.selection.ordered();
    // The active cell comes from the unsorted selection and the range from the sorted one: a
    // selection from (5, 3) to (2, 1) has its active cell at (5, 3) and covers rows 2 to 5 and
    // columns 1 to 3.
    invo_data.of_append(Record{RecordId::selection}
                            .u8(pane)
                            .u16(view_.selection.first_row, view_.selection.first_column)
                            .u16(active_range, range_count, range.first_row, range.last_row)
                            .u8(range.first_column, range.last_column));
}

int n_xls_worksheet::of_store_panes(const n_xls_panes& panes) {
    // A split is measured in twips from the window's corner, which lies before the row and column headings.
    const int x = low_word(panes.ib_frozen ? panes.id_x : 113.879 * panes.id_x + 390);
    // A split 30 points down lies at 20 * 30 + 255 = 855; a frozen pane stores the plain row
    // number.
    const int y = low_word(panes.ib_frozen ? panes.id_y : 20 * panes.id_y + 255);
    // Below a frozen edge the view starts at the first row that is not frozen, unless the caller
    // names another.
    const Index top_row = panes.ii_rowtop.value_or(panes.ib_frozen ? y : 0);
    const Index left_column = panes.ii_colleft.value_or(panes.ib_frozen ? x : 0);
    // 0 lower right, 1 upper right, 2 lower left, 3 upper left.
    const int active = (x == 0) << 1 | (y == 0);
    invo_data.of_append(Record{RecordId::pane}.u16(x, y, top_row, left_column, active));
    return active;
}

}  // namespace sheetwright
