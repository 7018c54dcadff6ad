// Writing a band for one row of the grid.

#include <algorithm>
#include <span>
#include <utility>

#include "sheetwright/renderer/band.h"
#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {
namespace {

/// How far nested reports that outgrew their place have pushed down what was designed below them, as they do
/// in the grid. Without this a long one would write over its neighbours.
class Growth {
public:
    void add(Coordinate designed_bottom, Coordinate shift) { pushes_.push_back({designed_bottom, shift}); }

    Coordinate shift_at(Coordinate designed_top) const {
        Coordinate shift = 0;
        for (const Push& push : pushes_) {
            if (push.edge <= designed_top) shift = std::max(shift, push.shift);
        }
        return shift;
    }

private:
    struct Push {
        Coordinate edge;
        Coordinate shift;
    };
    std::vector<Push> pushes_;
};

bool lies_below_any(const n_dwr_field& field, std::span<const std::unique_ptr<NestedReport>> reports) {
    return std::ranges::any_of(reports, [&](const auto& report) {
        return report->placement().designed_down().to <= field.placement().designed_down().from;
    });
}

}  // namespace

void n_dwr_band::of_process_row(int row, Cursor& cursor) {
    if (!is_enabled()) return;

    const bool is_fixed = !is_detail_ && !rendering_.is_nested && reports_.empty();
    const RowLayout* layout = &layout_;
    if (is_detail_ && !rendering_.is_nested && reports_.empty()) {
        layout = &detail_layout(row, cursor);
        il_row_cnt = write_fields(row, cursor.sheet_row, *layout);
    } else {
        if (!is_fixed) start_rows(row, cursor);
        if (rendering_.is_nested && row == 0) {
            // The footer and summary of a nested report without rows stay blank, but keep their room.
            for (n_dwr_field& field : invo_fields) lay_out(field, row, 0);
        } else {
            const int nested_rows = is_fixed ? 0 : of_dynamic_horisontal_layout(row, cursor.sheet_row);
            layout_ = measured_layout();
            il_row_cnt = std::max(nested_rows, write_fields(row, cursor.sheet_row, layout_));
        }
    }

    if (!rendering_.is_nested) {
        of_set_row_height(cursor.sheet_row, *layout);
    } else if (il_row_cnt > 0) {
        // The band around it sets the heights, once it knows every boundary.
        cursor.y += invo_hgrid.end_of(il_row_cnt);
        invo_hgrid.hand_back();
    }
    cursor.sheet_row += il_row_cnt;
}

const n_dwr_band::RowLayout& n_dwr_band::detail_layout(int row, const Cursor& cursor) {
    // A band of the outermost report lays out its own rows only, so these are all that its splits come from.
    const Coordinate band_height = rendering_.report.grid().row_height(row);
    if (!places_are_fixed_) {
        field_places_.clear();
        for (const n_dwr_field& field : invo_fields) field_places_.push_back(field.down(row));
        places_are_fixed_ = std::ranges::all_of(invo_fields, &n_dwr_field::has_fixed_place);
    }
    const auto is_alike = [&](const KnownLayout& known) {
        return known.band_height == band_height &&
               std::ranges::equal(known.field_places, field_places_, [](const Extent& a, const Extent& b) {
                   return a.from == b.from && a.to == b.to;
               });
    };
    if (const auto found = std::ranges::find_if(known_layouts_, is_alike); found != known_layouts_.end()) {
        ii_band_height = band_height;
        return found->layout;
    }

    start_rows(row, cursor);
    of_dynamic_horisontal_layout(row, cursor.sheet_row);
    // Heights that grow with their contents may give every line its own; those are not worth keeping.
    constexpr std::size_t most_known_layouts = 64;
    if (known_layouts_.size() == most_known_layouts) {
        layout_ = measured_layout();
        return layout_;
    }
    return known_layouts_.emplace_back(band_height, field_places_, measured_layout()).layout;
}

n_dwr_band::RowLayout n_dwr_band::measured_layout() const {
    RowLayout layout;
    layout.field_rows.reserve(invo_fields.size());
    for (const n_dwr_field& field : invo_fields)
        layout.field_rows.push_back(invo_hgrid.of_get_pos(field.row_edges));
    for (int position = 1; position < invo_hgrid.of_get_split_count(); ++position)
        layout.row_heights.push_back(invo_hgrid.of_get_col_width(position));
    return layout;
}

void n_dwr_band::start_rows(int row, const Cursor& cursor) {
    cursor.outer_rows ? invo_hgrid.restart_inside(*cursor.outer_rows, cursor.y) : invo_hgrid.restart();
    for (n_dwr_field& field : invo_fields) field.row_edges = {};
    if (is_detail_) ii_band_height = rendering_.report.grid().row_height(row);
    if (ii_band_height <= 0) return;

    if (rendering_.options.ib_keep_band_height) add_edges(invo_hgrid, {0, ii_band_height});
    if (is_detail_ && rendering_.is_grid_style) common_bottom_ = invo_hgrid.of_add_split(ii_band_height);
}

/// Also writes the nested reports, since where they end decides the rest. Gives the sheet rows that they
/// took.
int n_dwr_band::of_dynamic_horisontal_layout(int row, int sheet_row) {
    Growth growth;
    int nested_rows = 0;
    for (std::span waiting{std::as_const(reports_)};; waiting = waiting.subspan(1)) {
        for (n_dwr_field& field : invo_fields) {
            if (field.row_edges.from != 0 || lies_below_any(field, waiting)) continue;
            lay_out(field, row, growth.shift_at(field.placement().designed_down().from));
        }
        if (waiting.empty()) return nested_rows;

        NestedReport& report = *waiting.front();
        const Extent designed = report.placement().designed_down();
        const Coordinate shift = growth.shift_at(designed.from);
        const Cursor end = report.of_process_nested(row, {sheet_row, designed.from + shift, &invo_hgrid});
        growth.add(designed.to, std::max(shift, end.y - designed.to));
        nested_rows = std::max(nested_rows, end.sheet_row - sheet_row);
    }
}

void n_dwr_band::lay_out(n_dwr_field& field, int row, Coordinate shift) {
    if (ii_band_height <= 0) return;
    if (field.placement().designed_down().from > ii_band_height + invo_hgrid.tolerance()) return;

    const Extent down = field.down(row);
    field.row_edges.from = invo_hgrid.of_add_split(down.from + shift);
    field.row_edges.to = common_bottom_ > 0 ? common_bottom_ : invo_hgrid.of_add_split(down.to + shift);
}

/// Gives the sheet rows down to the lowest field that it wrote.
int n_dwr_band::write_fields(int row, int sheet_row, const RowLayout& layout) {
    int used_rows = 0;
    for (std::size_t i = 0; i < invo_fields.size(); ++i) {
        n_dwr_field& field = invo_fields[i];
        if (!field.of_get_visible(row)) continue;
        const auto columns = field.columns(row);
        const auto& rows = layout.field_rows[i];
        if (!columns || !rows) continue;

        field.write(row, {sheet_row + rows->first, sheet_row + rows->last}, *columns);
        used_rows = std::max(used_rows, rows->last + 1);
        if (rendering_.after_field) rendering_.after_field();
    }
    return used_rows;
}

void n_dwr_band::of_set_row_height(int sheet_row, const RowLayout& layout) const {
    const double units_per_point = rendering_.units.of_get_cur_coef_y();
    const int measured_rows = std::min(il_row_cnt, static_cast<int>(layout.row_heights.size()));
    for (int i = 0; i < measured_rows; ++i) {
        const double points = static_cast<double>(layout.row_heights[i]) / units_per_point;
        if (rendering_.sheet.of_set_row_height(sheet_row + i, points) == outside_sheet) {
            throw Interruption::sheet_full;
        }
    }
}

}  // namespace sheetwright
