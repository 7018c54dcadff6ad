/*
 * Stacks all bands of the body into one list of strips and answers questions about position by
 * binary search in it. `body` rebuilds the list when `version` has changed and drops the pages at
 * the same time, so `pages` calls it before it trusts what it kept. The searches rely on tops,
 * bottoms and rows never decreasing down the list, which the order in `stack_rows` ensures. While
 * strips or pages are being made, a flag gives expressions that ask for them a provisional answer
 * instead of starting over.
 */
#include "platform/grid/layout/grid_layout.h"

#include <algorithm>

#include "platform/grid/grid_model.h"
#include "platform/grid/layout/band_layout.h"
#include "platform/grid/layout/pagination.h"
#include "platform/grid/scoped_value.h"

namespace rt {
namespace {

/// Stacks the rows from `first` to `last` with the groups of that level and of those inside it.
template <class Add>
void stack_rows(const GridModel& model, int level, expression::RowRange rows, const Add& add) {
    const Definition& definition = model.definition();
    if (level > std::ssize(definition.groups)) {
        // Lines are counted from the start of the group. With three rows per detail, a group of
        // rows 4 to 8 gets lines at 4 and 7.
        for (int row = rows.first; row <= rows.last; row += definition.rows_per_detail) {
            add({BandKind::detail}, row);
        }
        return;
    }
    // No step in the loop head: each pass goes on after the last row of the group it stacked.
    // Without rows it adds nothing.
    for (int row = rows.first; row <= rows.last;) {
        const expression::RowRange group = model.values().group_rows(row, level);
        add({BandKind::group_header, level}, group.first);
        stack_rows(model, level + 1, group, add);
        add({BandKind::group_trailer, level}, group.last);
        row = group.last + 1;
    }
}

}  // namespace

Strip GridLayout::header(int row) const {
    return strip({BandKind::header}, row, 0);
}

Strip GridLayout::footer(int row) const {
    return strip({BandKind::footer}, row, 0);
}

std::span<const Strip> GridLayout::body() const {
    // An expression that decides a height has asked again during stacking. It gets no strips, and
    // `row_height` then falls back to the designed height.
    if (stacking_) return {};
    if (const std::uint64_t now = version(); version_ != now) {
        const ScopedValue stacking{stacking_, true};
        body_ = stack_body();
        pages_.clear();
        version_ = now;
    }
    return body_;
}

int GridLayout::body_height() const {
    const auto strips = body();
    return strips.empty() ? 0 : strips.back().bottom();
}

std::span<const Strip> GridLayout::body_between(int top, int bottom) const {
    const auto strips = body();
    // A strip that ends at `top` or begins at `bottom` is left out. With strips at 0 to 10, 10 to
    // 30 and 30 to 40, the stretch from 10 to 30 gives only the second. A strip without height
    // that lies exactly at `top` is left out too.
    const auto first = std::ranges::upper_bound(strips, top, {}, &Strip::bottom);
    return {first, std::ranges::lower_bound(first, strips.end(), bottom, {}, &Strip::top)};
}

std::optional<Strip> GridLayout::find(BandId band, int row) const {
    const auto strips = body();
    if (strips.empty()) return std::nullopt;
    // The summary is always stacked last, so the row does not matter.
    if (band.kind == BandKind::summary) return strips.back();
    if (row < 1 || row > model_.row_count()) return std::nullopt;
    switch (band.kind) {
        case BandKind::detail: break;
        case BandKind::group_header: row = model_.values().group_rows(row, band.level).first; break;
        case BandKind::group_trailer: row = model_.values().group_rows(row, band.level).last; break;
        default: return std::nullopt;
    }
    // Starts at the last strip whose row is not beyond the one wanted and goes up to the nearest
    // of that band. In this way row 6 finds the line that begins with row 4 when three rows stand
    // side by side.
    for (auto at = std::ranges::upper_bound(strips, row, {}, &Strip::row); at != strips.begin();) {
        if ((--at)->band == band) return *at;
    }
    return std::nullopt;
}

int GridLayout::whole_height() const {
    return header(1).height + body_height() + footer(model_.row_count()).height;
}

int GridLayout::row_height(int row) const {
    const Band& detail = model_.definition().detail;
    const auto line = detail.auto_height ? find(detail.id, row) : std::nullopt;
    return line ? line->height : detail.height;
}

std::span<const Page> GridLayout::pages() const {
    static const Page provisional;
    if (stacking_ || paginating_) return {&provisional, 1};
    // Called for its effect: it clears `pages_` if the grid has changed.
    body();
    if (pages_.empty() && model_.definition().style == ReportStyle::graph) {
        // The chart of all rows fills one page.
        pages_ = {Page{0, body_height(), {1, model_.row_count()}}};
    } else if (pages_.empty()) {
        const ScopedValue paginating{paginating_, true};
        pages_ = paginate(model_);
    }
    return pages_;
}

int GridLayout::page_of(int row) const {
    const auto all = pages();
    const int nearest = std::min(row, model_.row_count());
    // A page on which no row begins ends with the same last row as the page before, so it is
    // passed over. With last rows 3, 3 and 7, row 3 is on page 1 and row 4 on page 3.
    const auto found = std::ranges::lower_bound(all, nearest, {}, [](const Page& p) { return p.rows.last; });
    return found == all.end() ? 1 : static_cast<int>(found - all.begin()) + 1;
}

const Page& GridLayout::page(int number) const {
    return pages()[std::clamp(number, 1, page_count()) - 1];
}

Strip GridLayout::strip(BandId band, int row, int top) const {
    const Band& designed = *model_.definition().find_band(band);
    return {band, row, top, designed.auto_height ? lay_out_band(model_, band, row).height : designed.height};
}

std::vector<Strip> GridLayout::stack_body() const {
    std::vector<Strip> strips;
    strips.reserve(model_.row_count() + 1);
    const auto add = [&](BandId band, int row) {
        // Each strip begins where the one before ends, so the body has no gaps.
        strips.push_back(strip(band, row, strips.empty() ? 0 : strips.back().bottom()));
    };
    stack_rows(model_, 1, {1, model_.row_count()}, add);
    // Added even without rows, so a stacked body is never empty.
    add({BandKind::summary}, model_.row_count());
    return strips;
}

std::uint64_t GridLayout::version() const {
    // Scripts reach into the nested reports of a composite's one row, and its height must follow them.
    std::uint64_t sum = model_.data_version();
    if (model_.row_count() != 1) return sum;
    for (const ReportObject& object : model_.definition().objects) {
        if (object.kind != ObjectKind::report) continue;
        // The factor makes the order of the reports count. In a plain sum, versions 3 and 5 would
        // look the same as 4 and 4, and the change would go unnoticed.
        sum = sum * 1'000'003 + model_.children().nested(object, 1).model().data_version();
    }
    return sum;
}

}  // namespace rt
