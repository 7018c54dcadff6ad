#include "gridkit/word_export/bands.h"

#include <optional>
#include <utility>

#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/units.h"

namespace gridkit {

using namespace rt;

namespace {

Long row_height(const Grid& grid, long row) {
    return to_long(evaluate(grid, "RowHeight()", row));
}

/// Layout units in the report's units, as the heights of its bands and rows.
Long in_report_units(const Grid& grid, int units) {
    return units == 0 ? Long{0} : uf_zhuanhuan("0", ask(grid, "DataWindow.Units"), units, "y");
}

/// What the page's body begins with before its first row: the headers that the print shows again of the
/// groups that go on from the page before, and the end of a row taller than a page.
Long carried_over(const Grid& grid, long page) {
    const int number = static_cast<int>(page);
    return in_report_units(grid, grid.repeated_headers_height(number) + grid.carried_over(number));
}

/// The height of the bands above `band` that every page prints before its body: the page's header.
Long page_header_height(const BandTable& bands, std::string_view band) {
    Long height = 0;
    for (std::size_t i = 0; i < bands.names.size() && bands.names[i] != band; ++i) {
        if (bands.names[i] != "detail" && !is_group_band(bands.names[i])) height = height + bands.heights[i];
    }
    return height;
}

/// Where a page puts a band, below the top of its body.
struct OnPage {
    long page = 0;
    Long offset;
};

/// For a group's trailer: where it stands when what its row prints runs on past the row's page, as the end
/// of a row taller than a page does, or the trailers that the row's page has no room for. The print then
/// closes the row on a later page, and the page begins with what runs on. Nothing when the row's page holds
/// the trailer.
std::optional<OnPage> trailer_run_on(const Grid& grid, const BandTable& bands, std::string_view band,
                                     long row) {
    if (!band.starts_with("trailer") || !is_group_band(band)) return {};
    const long page = page_of(grid, row);
    const long pages = to_long(evaluate(grid, "pagecount()", 1)).or_zero();
    // What each page after the row's shows of it, up to the page where the next row begins.
    const long next_row_page = row < grid.row_count() ? page_of(grid, row + 1) : pages;
    std::vector<Long> shown;
    for (long on = page + 1; on <= std::min(next_row_page, pages); ++on) {
        const int carried = grid.carried_over(static_cast<int>(on));
        if (carried == 0) break;
        shown.push_back(in_report_units(grid, carried));
    }
    if (shown.empty()) return {};

    // The row's run ends with the trailer and those of the groups around it that the row closes.
    Long to_end = 0, own_height = 0;
    bool from_band = false;
    for (std::size_t i = 0; i < bands.names.size(); ++i) {
        const std::string& name = bands.names[i];
        if (name == band) {
            from_band = true;
            own_height = bands.heights[i];
        }
        if (from_band && name.starts_with("trailer") && is_group_band(name) &&
            prints_for_row(grid, name, row))
            to_end = to_end + bands.heights[i];
    }
    // From the end of the run back to the page that holds the trailer, which no page cuts; within half its
    // height, as the report's units round the grid's.
    const Long slack{own_height.or_zero() / 2};
    for (std::size_t index = shown.size(); index-- > 0;) {
        if (to_end <= shown[index] + slack) {
            const long on = page + 1 + static_cast<long>(index);
            const Long top = shown[index] > to_end ? shown[index] - to_end : Long{0};
            return OnPage{on, page_header_height(bands, band) +
                                  in_report_units(grid, grid.repeated_headers_height(static_cast<int>(on))) +
                                  top};
        }
        to_end = to_end - shown[index];
    }
    return {};
}

}  // namespace

void put_in_page_order(BandTable& bands) {
    std::vector<std::string>& band = bands.names;
    bands.detail = 0;
    for (std::size_t i = 0; i < band.size(); ++i) {
        if (band[i] == "detail") bands.detail = static_cast<int>(i) + 1;
    }
    // Indexes below count from 1, as the band table's readers do.
    const auto at = [&](int i) -> std::string& { return band.at(i - 1); };
    const int count = static_cast<int>(band.size());

    // Group headers that were listed after the detail band move before it.
    if (bands.detail > 0) {
        for (int i = bands.detail + 1; i <= count; ++i) {
            if (!at(i).starts_with('h')) continue;
            std::string header = at(i);
            for (int j = i; j >= bands.detail + 1; --j) at(j) = at(j - 1);
            at(bands.detail) = header;
            ++bands.detail;
        }
    }

    // The footer goes last, the summary before it, and the trailers between them and the detail band turn
    // innermost first. A report without a footer behind its detail band keeps its order.
    int footer = 0, summary = 0;
    for (int i = bands.detail + 2; bands.detail > 0 && i <= count; ++i) {
        if (at(i) == "footer") {
            footer = i;
            summary = i - 1;
        }
    }
    if (footer > 0) {
        for (int i = footer; i <= count - 1; ++i) at(i) = at(i + 1);
        for (int i = summary; 2 * i <= count - 1 + summary; ++i)
            std::swap(at(i), at(count - 1 - i + summary));
        at(count - 1) = "summary";
        at(count) = "footer";
    }
}

void uf_bandsheight(const Grid& grid, BandTable& bands) {
    bands.names.clear();
    for (std::string& name : split_at_tabs(ask(grid, "DataWindow.Bands"))) {
        if (name != "background" && name != "foreground" && !name.empty())
            bands.names.push_back(std::move(name));
    }
    put_in_page_order(bands);
    bands.heights.clear();
    for (const std::string& name : bands.names)
        bands.heights.push_back(ask_long(grid, "DataWindow." + name + ".Height"));
}

int group_level(std::string_view band) {
    const std::size_t point = band.rfind('.');
    if (!is_group_band(band) || point == band.npos) return 0;
    int level = 0;
    for (const char digit : band.substr(point + 1)) level = level * 10 + (digit - '0');
    return level;
}

bool prints_for_row(const Grid& grid, std::string_view band, long row) {
    const int level = group_level(band);
    if (level == 0) return true;
    const auto opens_group = [&](long at) {
        return grid.find_group_change(static_cast<int>(at), level) == at;
    };
    if (band.starts_with("header")) return opens_group(row);
    if (band.starts_with("trailer")) return row >= grid.row_count() || opens_group(row + 1);
    return true;
}

Long repeated_header_offset(const Grid& grid, const BandTable& bands, std::string_view band,
                            const RepeatedGroupHeader& again) {
    // Under the page's header, where the print shows the headers again.
    return in_report_units(grid, again.top) + page_header_height(bands, band);
}

long page_of(const Grid& grid, long row) {
    return to_long(evaluate(grid, "page()", row)).or_zero();
}

Long band_offset(Grid& grid, const BandTable& bands, const std::string& band, long row,
                 const std::function<void(long page)>* to_page) {
    const bool per_row = band == "detail" || is_group_band(band);
    const int count = static_cast<int>(bands.names.size());
    long first = 1;
    // What runs on from the pages before: the end of a row taller than a page.
    Long carried = 0;
    if (to_page) {
        if (band != "summary") {
            grid.scroll_to_row(static_cast<int>(row));
            if (per_row) {
                if (const std::optional<OnPage> later = trailer_run_on(grid, bands, band, row)) {
                    (*to_page)(later->page);
                    return later->offset;
                }
                const long page = page_of(grid, row);
                (*to_page)(page);
                carried = carried_over(grid, page);
            }
        } else {
            grid.scroll_to_row(grid.row_count());
            const long last_page = to_long(evaluate(grid, "pagecount()", 1)).or_zero();
            carried = carried_over(grid, last_page);
            if (last_page != page_of(grid, grid.row_count())) {
                // No row begins on the summary's page: it stands under the header and what runs on.
                return carried + page_header_height(bands, band);
            }
        }
        // The scroll has put the grid on the printed page of the row.
        first = ask_long(grid, "datawindow.firstRowOnpage").or_zero();
    }

    Long offset = carried;
    for (int i = 0; i < count && bands.names[i] != band; ++i) {
        const std::string& above = bands.names[i];
        if (!prints_for_row(grid, above, row)) continue;
        offset = offset + (above == "detail" ? row_height(grid, row) : bands.heights[i]);
    }
    if (per_row || band == "summary") {
        // The rows above on the page, each with the headers of the groups it opens and the trailers of those
        // it closes.
        for (long r = first; r < row; ++r) {
            offset = offset + row_height(grid, r);
            for (int i = 0; i < count; ++i) {
                if (is_group_band(bands.names[i]) && prints_for_row(grid, bands.names[i], r))
                    offset = offset + bands.heights[i];
            }
        }
    }
    return offset;
}

}  // namespace gridkit
