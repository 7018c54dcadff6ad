/*
 * Supplies the sample values that fuzz targets work with, fills a grid from them, and turns a
 * broken promise into an exception. The samples lie in one static array, so the span handed out
 * stays valid, and filling a grid walks that array once for each column.
 */
#include "tests/fuzz/material.h"

#include <limits>
#include <stdexcept>

#include "platform/grid/grid_model.h"

namespace fuzz {

using namespace rt;

std::span<const Value> sample_values() {
    using Whole = std::numeric_limits<std::int64_t>;
    using Real = std::numeric_limits<double>;
    // clang-format off
    static const Value values[] = {
        null, true,
        "", "张三 it's 100%~\t😀", "-12.5", "2024-02-29 08:30", Text{null},
        0, -7, Whole::min(), Whole::max(), Long{null},
        76.5_dec, -0.005_dec, 999999999999999999.995_dec, Decimal{null},
        0.1, -Real::max(), Real::denorm_min(), Real::infinity(), Real::quiet_NaN(),
        Date{1, 1, 1}, Date{9999, 12, 31}, Time{0, 0}, Time{23, 59, 59},
        DateTime{{2024, 2, 29}, {14, 5}}, DateTime{null}, Blob{"\xff\x01"}};
    // clang-format on
    return values;
}

void fill_with_samples(Grid& grid, std::string_view definition) {
    require(grid.create(definition) == "", "the sample grid is well-formed");
    int number = 0;
    for (const Column& column : grid.model().definition().columns) {
        ++number;
        int row = 0;
        for (const Value& value : sample_values()) {
            if (value.type() != column.type.value) continue;
            // Rows count from 1 again in each column, so one is added only past the longest column
            // so far: two dates after five texts add none.
            if (++row > grid.row_count()) grid.insert_row();
            grid.set_item(row, number, value);
        }
    }
}

void require(bool holds, std::string_view promise) {
    if (!holds) throw std::logic_error("it is not true that " + std::string{promise});
}

}  // namespace fuzz
