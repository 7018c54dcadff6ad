#pragma once

#include <functional>

#include "sheetwright/renderer/colors.h"
#include "sheetwright/renderer/options.h"
#include "sheetwright/renderer/report_source.h"
#include "sheetwright/renderer/splits.h"
#include "sheetwright/renderer/units.h"

namespace sheetwright {

class n_xls_workbook;
class n_xls_worksheet;

/// What the bands and fields of one report work with. A nested report has one of its own, which refers to the
/// same sheet, colours and columns as its parent's.
struct Rendering {
    ReportSource report;
    ExportOptions options;
    n_xls_workbook& writer;
    n_xls_worksheet& sheet;
    n_dwr_colors& colors;
    n_dwr_grid& columns;
    n_dwr_sub units;
    bool is_grid_style = false;
    bool is_nested = false;
    /// The report's left edge in the outermost report.
    Coordinate left = 0;
    /// Runs after each field that was written, and may throw `Interruption`. May be empty.
    std::function<void()> after_field{};
};

/// Thrown to end the writing from however deep inside nested reports; the outermost service catches it.
enum class Interruption { cancelled, sheet_full };

/// How far a report has been written: its next sheet row and, for a nested one, where that is in the band
/// around it.
struct Cursor {
    int sheet_row = 0;
    Coordinate y = 0;
    /// The rows of the band around it; nullptr for the outermost report.
    n_dwr_grid* outer_rows = nullptr;
};

/// What passes between a band and the service that renders one of its nested reports.
struct n_dwr_nested_service_parm {
    n_dwr_grid& invo_global_vgrid;
    n_xls_worksheet& invo_cur_sheet;
    n_dwr_colors& invo_colors;
    Coordinate il_nested_x = 0;

    /// For each pass: the rows to write, and where. The pass leaves the cursor below them.
    rt::Ref<rt::Grid> ipo_dynamic_requestor{};
    Cursor cursor{};
};

}  // namespace sheetwright
