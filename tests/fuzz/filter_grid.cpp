/*
 * Supplies what fuzz targets for filters share: a sample grid with columns of several types, a way
 * to split an input, and a filter run that checks the number of rows.
 */
#include "tests/fuzz/filter_grid.h"

#include "tests/fuzz/material.h"

namespace fuzz {

using namespace rt;

namespace {

constexpr std::string_view definition = R"report(
report(style=grid)
column(name=c type=char(20) heading="名称")
column(name=n type=long heading="数量")
column(name=a type=decimal(2) heading="金额" format="#,##0.00")
column(name=d type=date heading="日期")
column(name=t type=time heading="时间")
column(name=dt type=datetime heading="时刻")
)report";

}  // namespace

void fill_filter_grid(Grid& grid) {
    fill_with_samples(grid, definition);
}

// Keeps empty pieces: "a,,b" split at the comma gives three, and an empty input gives one. The
// pieces point into the input, which must outlive them.
std::vector<std::string_view> pieces(std::string_view input, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = input.find(separator);
        parts.push_back(input.substr(0, end));
        if (end == std::string_view::npos) return parts;
        input.remove_prefix(end + 1);
    }
}

// Returns false if the filter is refused. The count before includes rows that an earlier filter
// has already hidden, since the new filter may bring them back.
bool filters_rows(Grid& grid, const Text& filter) {
    const int rows = grid.row_count() + grid.filtered_count();
    if (!grid.set_filter(filter)) return false;
    allowing_faults([&] { grid.filter(); });
    require(grid.row_count() + grid.filtered_count() == rows, "filtering loses no row");
    return true;
}

}  // namespace fuzz
