#pragma once

#include "sheetwright/renderer/cell_content.h"
#include "sheetwright/renderer/cell_style.h"
#include "sheetwright/renderer/placement.h"

namespace sheetwright {

/// A column, computed field or text, which becomes one cell or merged range on each of its band's rows.
///
/// `row` is always the band's. Where a detail shows several rows side by side, the field adds its own offset.
class n_dwr_field {
public:
    n_dwr_field(const Rendering& rendering, std::string_view name, FieldKind kind, int row_in_detail);

    const Placement& placement() const { return placement_; }
    /// Its top and bottom in the band; both 0 when it has no row to show.
    Extent down(int row) const;
    bool of_get_visible(int row) const;
    /// Whether `down` is the same on every row of the grid.
    bool has_fixed_place() const { return ii_row_in_detail == 1 && !placement_.moves_down(); }

    /// Makes its designed sides boundaries of the sheet's columns.
    void claim_columns();
    /// The columns that it covers on that row; nothing when it is too narrow for one.
    std::optional<Span> columns(int row);
    /// Writes the cells, which count from the sheet's corner. Throws `Interruption` when they are off the
    /// sheet.
    void write(int row, Span rows, Span columns);

    /// Its top and bottom among the rows of its band, which sets them.
    Edges row_edges;

private:
    int own_row(int row) const { return row + ii_row_in_detail - 1; }
    bool has_row(int row) const { return own_row(row) <= rendering_.report.of_rowcount(); }

    const Rendering& rendering_;
    int ii_row_in_detail;
    Placement placement_;
    Measure visible_;
    CellContent content_;
    CellStyle style_;
    Edges column_edges_;
    /// The columns that it covered when the sheet's columns were at that version.
    std::optional<Span> columns_;
    std::optional<std::uint64_t> columns_version_;
};

}  // namespace sheetwright
