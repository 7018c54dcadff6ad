#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host_interface/values/date_time.h"
#include "sheetwright/workbook/format.h"
#include "sheetwright/workbook/sheet_settings.h"

namespace sheetwright {

class n_xls_workbook;

/// The value for one call of a sheet: a number, a date, a time, both, a text, or a text in UTF-16LE. It does
/// not copy a text, so it is for arguments only.
///
/// Dates and times become days since 1899-12-30, to the whole second. A null text is the empty text; any
/// other null is a blank cell.
class CellValue {
public:
    /// A blank cell.
    CellValue() = default;
    CellValue(double number) : value_(number) {}
    CellValue(rt::Double number);
    CellValue(rt::Date date);
    CellValue(rt::Time time);
    CellValue(const rt::DateTime& moment);
    CellValue(const rt::Text& text) : value_(std::string_view{text.str()}) {}
    CellValue(const std::string& utf8) : value_(std::string_view{utf8}) {}
    CellValue(const char* utf8) : value_(std::string_view{utf8}) {}
    CellValue(const rt::Blob& units) : value_(&units) {}

private:
    friend class n_xls_worksheet;

    std::variant<std::monostate, double, std::string_view, const rt::Blob*> value_;
};

/// One sheet of a workbook, which makes and owns it. Rows and columns count from 0.
///
/// Cells, rows, merged ranges and pictures become records at once, in the order of the calls, and nothing is
/// combined: a cell written twice is in the file twice. All other settings wait until the workbook closes.
///
/// A call gives 1 unless it says otherwise. `outside_sheet` (-2) comes without a message and writes nothing.
class n_xls_worksheet {
public:
    n_xls_worksheet(const n_xls_worksheet&) = delete;
    n_xls_worksheet& operator=(const n_xls_worksheet&) = delete;
    virtual ~n_xls_worksheet() = default;

    // Cells. Without a format a cell takes its row's, else its column's, else the default.

    /// Line breaks in a text become line feeds. A text is cut to the whole characters within 32,767 units in
    /// BIFF8 and 255 bytes in BIFF5. Gives `outside_sheet`, having registered the format all the same.
    int of_write(Index row, Index column, const CellValue& value, const FormatPtr& format = {});
    /// A blank cell.
    int of_write(Index row, Index column, const FormatPtr& format = {}) {
        return of_write(row, column, CellValue{}, format);
    }
    /// Merges the range, whose corners may come in any order, and writes the value into its first cell. The
    /// format stays marked by `of_set_merge_range`. Gives `outside_sheet` when any of the range is; shows a
    /// message and gives -1 for a single cell.
    int of_merge_write(Index first_row, Index first_column, Index last_row, Index last_column,
                       const CellValue& value, const FormatPtr& format);
    /// A blank range.
    int of_merge_write(Index first_row, Index first_column, Index last_row, Index last_column,
                       const FormatPtr& format) {
        return of_merge_write(first_row, first_column, last_row, last_column, CellValue{}, format);
    }

    // Rows. Each call writes a ROW record, in which null keeps what the row was told before, or gives
    // `outside_sheet`. Heights are in points, from 0 to 3276.75, and go to the nearest quarter.

    int of_set_row(Index row, rt::Double height, const FormatPtr& format, rt::Boolean hidden);
    int of_set_row_height(Index row, rt::Double height) { return of_set_row(row, height, {}, rt::null); }
    int of_set_row_format(Index row, const FormatPtr& format) {
        return of_set_row(row, rt::null, format, rt::null);
    }
    int of_set_row_hidden(Index row, rt::Boolean hidden) { return of_set_row(row, rt::null, {}, hidden); }
    /// The height in pixels, hidden or not.
    int of_size_row(Index row) const;

    // Columns. Each call makes a COLINFO record, or gives `outside_sheet` when the first column is. Widths
    // are in characters, from 0 to 255; null is the default width.

    /// The range ends at the sheet's last column.
    int of_set_column(Index first, Index last, rt::Double width, const FormatPtr& format, rt::Boolean hidden);
    /// These three carry over the column's other two settings; a width loses its fraction on the way.
    int of_set_column_width(Index column, rt::Double width);
    int of_set_column_format(Index column, const FormatPtr& format);
    int of_set_column_hidden(Index column, rt::Boolean hidden);
    /// The width in pixels; 0 when hidden.
    int of_size_col(Index column) const;

    // Pictures.

    /// Places an uncompressed 24-bit bitmap file `x` and `y` pixels inside the cell, by the sizes that rows
    /// and columns have now. Shows a message and gives -1 for a file that it cannot use. Gives -1 silently
    /// for an empty file, a scaled size outside 1 to 65535, or when `of_position_image` does.
    int of_insert_bitmap(Index row, Index column, const rt::Text& path, int x = 0, int y = 0,
                         double scale_width = 1, double scale_height = 1);
    /// Writes the anchor of a picture; the column comes first here. An offset beyond the cell counts as 0.
    /// Gives -1 when the picture has no size, starts in a row or column that has none, or leaves the sheet.
    int of_position_image(Index column, Index row, int x, int y, int width, int height);

    // Printing. Margins are in inches.

    int of_set_portrait() { return set(page_.portrait, true); }
    int of_set_landscape() { return set(page_.portrait, false); }
    /// Takes a paper code of the file format; 0 leaves the choice to the printer.
    int of_set_paper(int size = 0) { return set(page_.paper_size, size); }
    /// In percent. Shows a message and gives -1 outside 10 to 400. The later of this and `of_fit_to_pages`
    /// holds.
    int of_set_print_scale(int percent);
    int of_fit_to_pages(int wide, int high);
    int of_center_horizontally(rt::Boolean on = true) { return set(page_.centered_horizontally, bool{on}); }
    int of_center_vertically(rt::Boolean on = true) { return set(page_.centered_vertically, bool{on}); }
    int of_set_margin_left(double margin) { return set(page_.left_margin, margin); }
    int of_set_margin_right(double margin) { return set(page_.right_margin, margin); }
    int of_set_margin_top(double margin) { return set(page_.top_margin, margin); }
    int of_set_margin_bottom(double margin) { return set(page_.bottom_margin, margin); }
    int of_set_margins_lr(double margin);
    int of_set_margins_tb(double margin);
    int of_set_margins(double margin);
    /// A null margin is 0.5. These show a message and give -1 for a text longer than 254 units or bytes.
    int of_set_header(const rt::Text& text, rt::Double margin);
    int of_set_header(const rt::Blob& text, rt::Double margin);
    int of_set_footer(const rt::Text& text, rt::Double margin);
    int of_set_footer(const rt::Blob& text, rt::Double margin);
    int of_print_row_col_headers(rt::Boolean on) { return set(page_.headings, bool{on}); }
    /// These three check nothing. A null start takes the setting back.
    int of_print_area(rt::Long first_row, rt::Long first_column, rt::Long last_row, rt::Long last_column);
    int of_repeat_rows(rt::Long first, rt::Long last);
    int of_repeat_columns(rt::Long first, rt::Long last);
    /// The row or column begins a page. Repeats, null and numbers outside 1 to 65535 are left out.
    int of_add_h_pagebreak(rt::Long row);
    int of_add_v_pagebreak(rt::Long column);

    // The window.

    /// 0 shows and prints the gridlines, 1 only shows them, anything else hides them.
    int of_hide_gridlines(rt::Long option);
    /// In percent. Shows a message and gives -1 outside 10 to 400.
    int of_set_zoom(int percent);
    /// Keeps the rows above and the columns left of the cell in view. The other panes start at `top_row` and
    /// `left_column`, or at that cell when they are null.
    int of_freeze_panes(Index row, Index column, rt::Long top_row, rt::Long left_column);
    /// Splits the window at a height in points and a width in characters instead; null starts count as 0.
    int of_thaw_panes(double height, double width, rt::Long top_row, rt::Long left_column);
    /// The first corner is the active cell.
    int of_set_selection(Index first_row, Index first_column, Index last_row, Index last_column);
    int of_set_selection(Index row, Index column) { return of_set_selection(row, column, row, column); }
    /// Locks the cells. Only the password's 16-bit verifier is kept; it may be empty.
    int of_protect(const rt::Text& password);

    // The sheet in its workbook.

    /// With "_" for what GBK lacks.
    const rt::Text& of_get_name() const { return name_.text; }
    rt::Blob of_get_name_unicode() const;
    int of_select() { return set(view_.selected, true); }
    /// Selects the sheet and makes it the one that the file opens on.
    int of_activate();
    /// Makes its tab the first in view.
    int of_set_first_sheet();

    /// The rows of a sheet of this version; a cell, row or merge beyond them is refused.
    Index rows_on_sheet() const { return version_.rows; }

    // What the workbook asks of a sheet.

    /// The position in the workbook, counted from 1.
    int ii_index() const { return index_; }
    const std::string& stored_name() const { return name_.stored; }
    bool is_selected() const { return view_.selected; }
    const PageSetup& page_setup() const { return page_; }
    /// Adds the records before and after the cells. Called once.
    int of_close();
    /// The number of bytes that the sheet takes in the stream; final after `of_close`.
    std::size_t il_datasize() const { return invo_header.size() + invo_data.size(); }
    /// Moves them to the stream. Gives -1 when a write fails.
    int of_write_data(rt::OutputStream& stream);

protected:
    /// The first row and column with a cell, and those after the last.
    struct Dimensions {
        Index first_row, row_bound, first_column, column_bound;
    };

    n_xls_worksheet(n_xls_workbook& workbook, SheetName name, int index);

    n_xls_workbook& workbook() const { return invo_workbook; }

private:
    /// The id of a text cell's record, and what it holds after row, column and XF index.
    virtual RecordId text_cell_id() const = 0;
    virtual void add_cell_text(Record& cell, std::string_view stored) = 0;
    /// The records between the columns' and the print settings.
    virtual std::vector<Record> sheet_references() const { return {}; }
    /// Adds one break, which runs across the sheet up to the row or column `last`.
    virtual void add_page_break(Record& breaks, Index position, Index last) const = 0;
    virtual Record dimensions_record(const Dimensions& used) const = 0;
    virtual Record window2_record(int flags) const = 0;

    template <class T>
    static int set(T& setting, T value) {
        setting = std::move(value);
        return 1;
    }

    int of_xf(Index row, Index column, const FormatPtr& format);
    bool is_on_this_sheet(Index row, Index column) const {
        return is_on_sheet(row, column) && row < rows_on_sheet();
    }
    bool of_check_dimensions(Index row, Index column);
    /// Valid until the next call.
    std::string_view stored_text(std::string_view utf8);
    std::string_view stored_text(const rt::Blob& units);

    void store_columns();
    void store_print_settings();
    void store_page_breaks(RecordId id, n_associated_ulong_srv& breaks, Index last);
    void of_store_dimensions();
    void store_margins_and_captions();
    void store_view();
    /// Gives the active pane.
    int of_store_panes(const n_xls_panes& panes);

    n_xls_workbook& invo_workbook;
    const BiffVersion& version_;
    SheetName name_;
    int index_;

    /// The records that stand before the cells, though they are made after them; and all the others.
    RecordBuffer invo_header;
    RecordBuffer invo_data;
    /// These lend their memory to one cell after the other.
    Record scratch_{RecordId::blank};
    std::string scratch_text_;
    /// The smallest range that holds every cell.
    std::optional<CellRange> used_;

    LineTable rows_;
    LineTable columns_;
    std::vector<n_xls_colinfo> invo_colinfo;
    PageSetup page_;
    SheetView view_;
    /// Set when the sheet is protected.
    std::optional<std::uint16_t> password_verifier_;
};

}  // namespace sheetwright
