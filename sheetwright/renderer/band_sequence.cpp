/*
 * Creates the bands that are switched on and writes them in report order while it walks through
 * the rows. Each group remembers the row at which its next group begins, and this drives both the
 * trailers and the headers. In each step, close_groups must run before open_groups, because the
 * latter moves that row on. All output goes through one cursor, which each band moves below
 * itself.
 */
#include "sheetwright/renderer/band_sequence.h"

#include <algorithm>
#include <string>

#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {

using namespace rt;

namespace {

void write_band(n_dwr_band* band, int row, Cursor& cursor) {
    if (band) band->of_process_row(row, cursor);
}

std::string group_header(int level) {
    return "DataWindow.Header." + std::to_string(level);
}

}  // namespace

// The initializers call of_addband, which uses rendering_ and invo_bands, so both must stay
// declared before the band pointers.
BandSequence::BandSequence(const Rendering& rendering)
    : rendering_(rendering),
      ii_rows_per_detail(std::max(rendering.report.number("DataWindow", "Rows_Per_Detail"), 1)),
      header_(of_addband(rendering.options.ib_header, BandKind::header)),
      detail_(of_addband(rendering.options.ib_detail, BandKind::detail)),
      footer_(of_addband(rendering.options.ib_footer, BandKind::footer)),
      summary_(of_addband(rendering.options.ib_summary, BandKind::summary)) {
    for (int level = 1, levels = of_groupcount(); level <= levels; ++level) {
        groups_.push_back({of_addband(rendering.options.ib_group_header, BandKind::group_header, level),
                           of_addband(rendering.options.ib_group_trailer, BandKind::group_trailer, level),
                           rendering.report.of_describe(group_header(level), "NewPage") == "yes"});
    }
}

n_dwr_band* BandSequence::of_addband(Boolean wanted, BandKind kind, int level) {
    // A deque does not move its elements when it grows at the end, so the pointers kept in
    // header_, groups_ and the others stay valid. A vector would break them.
    return wanted ? &invo_bands.emplace_back(rendering_, kind, level) : nullptr;
}

int BandSequence::of_groupcount() const {
    // Asks for level 1, 2 and so on until a height is not a number; that level does not exist.
    int count = 0;
    while (is_number(rendering_.report.of_describe(group_header(count + 1), "Height"))) ++count;
    return count;
}

n_dwr_band* BandSequence::of_getband(const Text& name) {
    // Objects of both layers go into the header band, so they are dropped when the header is
    // switched off, whatever their own option says.
    if (name == "foreground") return rendering_.options.ib_foreground ? header_ : nullptr;
    if (name == "background") return rendering_.options.ib_background ? header_ : nullptr;
    const auto found = std::ranges::find(invo_bands, name.str(), &n_dwr_band::name);
    return found == invo_bands.end() ? nullptr : &*found;
}

void BandSequence::write(Cursor& cursor, const std::function<void(int)>& after_step) {
    // Makes every level begin at row 1, also when write is called again.
    for (Group& group : groups_) group.il_groupchangerow = 1;

    const int end = rendering_.report.of_rowcount() + 1;
    // The last step is always at end, one past the last row. Ten rows with three per detail give
    // the steps 1, 4, 7, 10 and 11.
    for (int row = 1;; row = std::min(row + ii_rows_per_detail, end)) {
        // Must be asked before open_groups moves the change rows on. On a new page the order is
        // trailers, footer, page header, group headers, detail.
        const bool new_page = row > 1 && row < end && of_is_newpage(row);
        if (row > 1) close_groups(row, new_page, cursor);
        if (row == end || new_page) write_band(footer_, row - 1, cursor);
        if (row == 1 || (new_page && rendering_.options.ib_group_pageheader))
            write_band(header_, row, cursor);
        if (row < end) open_groups(row, new_page, cursor);
        // The final step has no row of its own, so the summary is written for the last row, or for
        // 0 when there are none.
        row < end ? write_band(detail_, row, cursor) : write_band(summary_, row - 1, cursor);

        if (after_step) after_step(row);
        if (row == end) return;
    }
}

bool BandSequence::of_is_newpage(int row) const {
    // Without group headers there are no pages either.
    return std::ranges::any_of(groups_, [row](const Group& group) {
        return group.header && group.starts_page && group.il_groupchangerow == row;
    });
}

void BandSequence::close_groups(int row, bool new_page, Cursor& cursor) {
    // A group that begins on the last row gets no page break.
    const bool breaks_page =
        new_page && rendering_.options.ib_group_pagebreak && row < rendering_.report.of_rowcount();
    // Goes from the innermost group outwards, so that trailers nest inside those of the outer
    // groups.
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        if (!group->trailer || !group->trailer->is_enabled()) continue;
        // The trailer belongs to the group that has just ended, hence row - 1. A new page closes
        // every level, even one whose group goes on.
        if (new_page || row == group->il_groupchangerow) group->trailer->of_process_row(row - 1, cursor);
        if (breaks_page) rendering_.sheet.of_add_h_pagebreak(cursor.sheet_row);
    }
}

void BandSequence::open_groups(int row, bool new_page, Cursor& cursor) {
    const ReportSource& report = rendering_.report;
    for (int level = 1; level <= std::ssize(groups_); ++level) {
        Group& group = groups_[level - 1];
        const bool begins = row == group.il_groupchangerow;
        // A new page repeats the header of a group that continues, but only a group that really
        // begins looks for its next change.
        if (begins || new_page) write_band(group.header, row, cursor);
        if (begins) {
            const int next = report.grid().find_group_change(row + 1, level);
            // With ten rows and groups starting at 1 and 6, row 1 stores 6 and row 6 stores 11. As
            // 11 is also the final step, the last group still gets its trailer.
            group.il_groupchangerow = next > 0 ? next : report.of_rowcount() + 1;
        }
    }
}

}  // namespace sheetwright
