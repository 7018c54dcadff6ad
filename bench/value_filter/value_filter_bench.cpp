#include <algorithm>
#include <limits>

#include "bench/support/large_table.h"
#include "bench/support/measure.h"
#include "gridkit/filters/value_lists.h"

using namespace rt;

namespace {

/// The value list's rows: each value as shown and as the filter writes it.
constexpr const char* value_list = R"(report()
    column(name=col_data type=char(50))
    column(name=col_filterdata type=char(50)))";

}  // namespace

/// The value filter lists the distinct values of a column: a text distinct in every row, and an amount
/// in its display format, of which many rows share one.
int main() {
    const bench::LargeTable table;
    DataStore grid;
    table.set_up(grid);
    bench::require(grid.retrieve() == table.rows(), "retrieve");
    DataStore first_quarter;
    (void)first_quarter.create(grid.describe("DataWindow.Syntax").str());
    bench::require(grid.rows_copy(1, table.rows() / 4, first_quarter), "copy");

    DataStore values;
    bench::require(values.create(value_list) == "", "value list");
    const gridkit::ValueColumn codes{.name = "code", .type = "char(20)"};
    const gridkit::ValueColumn amounts{.name = "amount_1", .type = "decimal(2)", .format = "#,##0.00"};
    const auto list = [&](Grid& source) {
        gridkit::list_column_values(source, codes, values);
        bench::require(values.row_count() == source.row_count(), "distinct codes");
        gridkit::list_column_values(source, amounts, values);
        bench::require(values.row_count() > 0, "amounts");
    };

    // In turns, so that a busy spell of the machine does not fall on one side of the ratio.
    double quarter = std::numeric_limits<double>::infinity(), whole = quarter;
    for (int round = 0; round < 3; ++round) {
        quarter = std::min(quarter, bench::cpu_seconds(
                                        "value list of a quarter", [&] { list(first_quarter); }, {}, 4));
        whole = std::min(whole, bench::cpu_seconds(
                                    "value list", [&] { list(grid); }, {}, 4));
    }
    bench::report("value_filter_growth", whole / quarter);
}
