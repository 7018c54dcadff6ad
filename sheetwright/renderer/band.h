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
    /// Where the fields lie on the sheet rows that one row of the grid takes, and how high those rows are.
    struct RowLayout {
        /// By field; nothing for a field that gets no row.
        std::vector<std::optional<Span>> field_rows;
        /// From the top, in the units of the definition.
        std::vector<Coordinate> row_heights;
    };
    /// The layout of a detail line of that height, with its fields at those places: every other line that
    /// is the same gets it as it stands, where working it out again would cost as much as writing the cells.
    struct KnownLayout {
        Coordinate band_height;
        std::vector<Extent> field_places;
        RowLayout layout;
    };

    bool add_field(std::string_view name, FieldKind kind);
    bool add_report(std::string_view name);
    bool has_room_for(const Placement& placement) const;
    Edges claim_rows(const Placement& placement);

    void start_rows(int row, const Cursor& cursor);
    int of_dynamic_horisontal_layout(int row, int sheet_row);
    void lay_out(n_dwr_field& field, int row, Coordinate shift);
    /// The layout of a detail line, worked out once for all lines that are laid out alike.
    const RowLayout& detail_layout(int row, const Cursor& cursor);
    RowLayout measured_layout() const;
    int write_fields(int row, int sheet_row, const RowLayout& layout);
    void of_set_row_height(int sheet_row, const RowLayout& layout) const;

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
    /// Only for a detail band without nested reports, which is all that such a line's layout depends on.
    std::vector<KnownLayout> known_layouts_;
    /// Where the fields lay on the detail line laid out last, and whether they lie so on every line.
    std::vector<Extent> field_places_;
    bool places_are_fixed_ = false;
    /// The layout of the row that was written last, unless it is one of the known ones.
    RowLayout layout_;
};

}  // namespace sheetwright
