#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sheetwright/support/key_list.h"
#include "sheetwright/workbook/format.h"

namespace sheetwright {

/// The number of a row or column, counted from 0. Wide, so that one beyond the sheet is refused and not
/// wrapped.
using Index = std::int64_t;

inline constexpr Index sheet_rows = 65536;
inline constexpr Index sheet_columns = 256;
/// The result of a call whose cell, row or column lies beyond them.
inline constexpr int outside_sheet = -2;
/// That of a workbook's default format. The indexes below it are styles.
inline constexpr int default_xf_index = 15;
/// In characters.
inline constexpr double default_column_width = 8.43;

constexpr bool is_on_sheet(Index row, Index column) {
    return row >= 0 && row < sheet_rows && column >= 0 && column < sheet_columns;
}

/// A rectangle of cells, both corners included.
struct CellRange {
    Index first_row = 0;
    Index first_column = 0;
    Index last_row = 0;
    Index last_column = 0;

    /// With the upper left corner first.
    CellRange ordered() const;
};

struct SheetName {
    /// With "_" for what GBK lacks.
    rt::Text text;
    /// As the file stores it.
    std::string stored;
};

/// What one call said about a run of columns; it becomes one COLINFO record.
struct n_xls_colinfo {
    Index ii_firstcol = 0;
    Index ii_lastcol = 0;
    double id_width = default_column_width;
    /// A registered copy of the format given, if any.
    FormatPtr invo_format;
    bool ib_hidden = false;
};

/// The selected cells; the first corner is the active cell.
using n_xls_selection = CellRange;

/// The division of a sheet's window: in columns and rows when frozen, otherwise in characters and points.
struct n_xls_panes {
    bool ib_frozen = false;
    double id_x = 0;
    double id_y = 0;
    /// The first row of the lower pane and the first column of the right one; may be null.
    rt::Long ii_rowtop;
    rt::Long ii_colleft;
};

/// The latest that a row or column was told. Null and empty mean never.
struct LineSettings {
    /// In points for a row. In characters for a column, and 0 once it is hidden.
    rt::Double size = rt::null;
    /// The last width above 0 that a column was given, with which it is shown again.
    rt::Double visible_size = rt::null;
    rt::Boolean hidden = rt::null;
    /// The caller's own object.
    FormatPtr format;
};

/// The settings of a sheet's rows or of its columns. A report gives thousands of rows the same ones, so each
/// distinct set is kept once, while a line has it, and runs of lines point to it.
class LineTable {
public:
    /// Empty settings for a line that has none.
    const LineSettings& find(Index line) const;
    /// Replaces what the line was told; gives the settings as they are kept. The line must be on the sheet.
    const LineSettings& set(Index line, const LineSettings& settings);

private:
    /// Alike means the same bits and the same format object.
    struct Alike {
        bool operator()(const LineSettings& a, const LineSettings& b) const;
    };
    struct Hash {
        std::size_t operator()(const LineSettings& settings) const;
    };

    /// Each with the number of lines that have it. Its elements stay where they are as it grows.
    using Distinct = std::unordered_map<LineSettings, std::size_t, Hash, Alike>;

    /// Lines from `first` to the next run's first, or to `end_`, that were told the same; null for lines that
    /// were never told anything. A sheet's lines mostly come in long runs, such as a report's detail lines.
    struct Run {
        Index first;
        Distinct::value_type* settings;
    };

    Distinct::value_type* told(Index line) const;
    /// Puts the line into a run of its own settings and joins it with its neighbours where they are the same.
    void tell(Index line, Distinct::value_type* settings);

    Distinct distinct_;
    /// In the order of their lines.
    std::vector<Run> runs_;
    /// The line after the last that was told anything.
    Index end_ = 0;
};

/// How a sheet is printed. Margins are in inches.
struct PageSetup {
    /// A header or footer.
    struct Caption {
        /// As the file stores it.
        std::string text;
        double margin = 0.5;
    };

    int paper_size = 0;
    bool portrait = true;
    int scale = 100;
    bool fit_to_pages = false;
    int pages_wide = 0;
    int pages_high = 0;

    double left_margin = 0.75;
    double right_margin = 0.75;
    double top_margin = 1.0;
    double bottom_margin = 1.0;
    bool centered_horizontally = false;
    bool centered_vertically = false;
    Caption header;
    Caption footer;

    bool gridlines = true;
    bool headings = false;
    /// The first rows and columns of new pages, as they were added.
    n_associated_ulong_srv row_breaks;
    n_associated_ulong_srv column_breaks;

    std::optional<CellRange> print_area;
    /// Whole rows and whole columns.
    std::optional<CellRange> title_rows;
    std::optional<CellRange> title_columns;
};

/// How a sheet is shown.
struct SheetView {
    bool selected = false;
    bool gridlines = true;
    int zoom = 100;
    std::optional<n_xls_panes> panes;
    n_xls_selection selection;
};

}  // namespace sheetwright
