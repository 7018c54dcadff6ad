#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "sheetwright/renderer/field.h"
#include "sheetwright/renderer/nested_report.h"

namespace sheetwright {

enum class BandKind { header, group_header, detail, group_trailer, summary, footer };

/// One band of the report with the objects in it. It lays them onto the sheet's columns and onto rows of its
/// own, and writes them for any row of the grid.
class n_dwr_band {
public:
    /// `level` is that of a group's header or trailer.
    n_dwr_band(const Rendering& rendering, BandKind kind, int level);

    /// As the grid calls it: "detail", "header.1".
    const std::string& name() const { return is_band_name; }
    /// A band without height takes no objects and writes nothing. The detail's height is asked for each row.
    bool is_enabled() const { return is_detail_ || ii_band_height > 0; }

    /// Takes the object of that name. False when it is left out for what it is (a line, a picture), for being
    /// too narrow or for lying below the band; true also when it is never shown.
    bool of_add_field(std::string_view name);
    /// Writes the band for that row, which is 0 below a report without rows, and moves the cursor below it.
    /// Throws `Interruption`.
    void of_process_row(int row, Cursor& cursor);

private:
    bool add_field(std::string_view name, FieldKind kind);
    bool add_report(std::string_view name);
    bool has_room_for(const Placement& placement) const;
    Edges claim_rows(const Placement& placement);

    void start_rows(int row, const Cursor& cursor);
    int of_dynamic_horisontal_layout(int row, int sheet_row);
    void lay_out(n_dwr_field& field, int row, Coordinate shift);
    int write_fields(int row, int sheet_row);
    void of_set_row_height(int sheet_row) const;

    const Rendering& rendering_;
    std::string is_band_name;
    bool is_detail_;
    Coordinate ii_band_height;

    std::deque<n_dwr_field> invo_fields;
    /// From top to bottom.
    std::vector<std::unique_ptr<NestedReport>> reports_;

    n_dwr_grid invo_hgrid;
    /// The split at which every cell of a table's row ends; 0 in any other band.
    int common_bottom_ = 0;
    /// The sheet rows that it took last, or would take as designed.
    int il_row_cnt = 0;
};

}  // namespace sheetwright
