// A band's set-up: which objects it takes.

#include "sheetwright/renderer/band.h"

#include <algorithm>

namespace sheetwright {

using namespace rt;

namespace {

std::string band_name(BandKind kind, int level) {
    // Must keep the order of BandKind, whose value is the index. Level 2 of a group header gives
    // "header.2"; level 0 adds no number.
    constexpr const char* names[] = {"header", "header.", "detail", "trailer.", "summary", "footer"};
    return names[static_cast<int>(kind)] + (level > 0 ? std::to_string(level) : "");
}

}  // namespace

n_dwr_band::n_dwr_band(const Rendering& rendering, BandKind kind, int level)
    : rendering_(rendering),
      is_band_name(band_name(kind, level)),
      is_detail_(kind == BandKind::detail),
      ii_band_height(rendering.report.number("DataWindow." + is_band_name, "Height")),
      invo_hgrid(rendering.units.tolerance()) {
    // Puts the band's full height into the row grid before any field arrives, so a band keeps its
    // height even where no object lies. N splits bound N - 1 rows.
    if (!is_detail_ && is_enabled() && rendering.options.ib_keep_band_height) {
        add_edges(invo_hgrid, {0, ii_band_height});
        il_row_cnt = invo_hgrid.of_get_split_count() - 1;
    }
}

bool n_dwr_band::of_add_field(std::string_view name) {
    const ReportSource& report = rendering_.report;
    // A band without height answers true as well, so its objects do not count as left out.
    if (!is_enabled() || report.of_describe(name, "Visible") == "0") return true;

    const Text type = report.of_describe(name, "Type");
    if (type == "column") return add_field(name, FieldKind::column);
    if (type == "compute") return add_field(name, FieldKind::compute);
    if (type == "text") return add_field(name, FieldKind::text);
    return type == "report" && add_report(name);
}

bool n_dwr_band::add_field(std::string_view name, FieldKind kind) {
    const int row_in_detail = is_detail_ ? std::max(rendering_.report.number(name, "Row_In_Detail"), 1) : 1;
    // Built in place because its placement is needed for the check, and taken out again if it does
    // not fit. Adding and removing at the end of a deque leaves references to the other fields
    // valid.
    n_dwr_field& field = invo_fields.emplace_back(rendering_, name, kind, row_in_detail);
    if (!has_room_for(field.placement())) {
        invo_fields.pop_back();
        return false;
    }
    // Columns and rows are claimed only after the room check, so that a refused field does not
    // split them.
    field.claim_columns();
    field.row_edges = claim_rows(field.placement());
    return true;
}

bool n_dwr_band::add_report(std::string_view name) {
    auto report = std::make_unique<NestedReport>(rendering_, name);
    const Placement& placement = report->placement();
    if (!report->of_createnestedservice() || !has_room_for(placement)) return false;
    add_edges(rendering_.columns, placement.designed_across());
    claim_rows(placement);

    const auto top = [](const auto& each) { return each->placement().designed_down().from; };
    // Finds the place behind all reports with the same or a higher top edge: with tops 10 and 40
    // present, another 40 goes last. Equal ones thus keep the order in which they came.
    const auto place = std::ranges::upper_bound(reports_, top(report), {}, top);
    reports_.insert(place, std::move(report));
    return true;
}

bool n_dwr_band::has_room_for(const Placement& placement) const {
    const Extent across = placement.designed_across();
    // A detail band takes everything, as its height is known only per row. Elsewhere, with a
    // tolerance of 5 and a height of 100, an object 4 wide is refused, and so is one that starts
    // at 106, while one that starts at 105 is taken.
    return is_detail_ || (across.to - across.from >= invo_hgrid.tolerance() &&
                          placement.designed_down().from <= ii_band_height + invo_hgrid.tolerance());
}

Edges n_dwr_band::claim_rows(const Placement& placement) {
    // Detail rows are laid out for each line, so no fixed edges are kept for them.
    if (is_detail_) return {};
    const Edges edges = add_edges(invo_hgrid, placement.designed_down());
    il_row_cnt = invo_hgrid.of_get_split_count() - 1;
    return edges;
}

}  // namespace sheetwright
