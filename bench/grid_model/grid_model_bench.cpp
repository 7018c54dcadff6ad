#include <algorithm>
#include <limits>

#include "bench/support/large_table.h"
#include "bench/support/measure.h"

using namespace rt;

int main() {
    const bench::LargeTable table;
    DataStore grid;
    table.set_up(grid);

    const auto retrieve = [&] { bench::require(grid.retrieve() == table.rows(), "retrieve"); };
    const auto start_afresh = [&] {
        table.set_up(grid);
        retrieve();
    };
    const auto sort = [&] {
        bench::require(grid.set_sort("text_1 A, amount_1 D"), "sort");
        grid.sort();
    };
    const auto filter = [&] {
        bench::require(grid.set_filter("amount_1 >= 5000 and text_2 <> '保养'"), "filter");
        grid.filter();
        for (int i = 1; i <= 10; ++i)
            bench::require(grid.item(1, "sum_" + std::to_string(i)).decimal() > 0, "sum");
    };

    // In turns, so that a busy spell of the machine does not fall on one side of the ratio.
    double raw = std::numeric_limits<double>::infinity(), retrieved = raw;
    for (int round = 0; round < 3; ++round) {
        raw = std::min(raw, table.raw_read_seconds());
        retrieved = std::min(retrieved, bench::cpu_seconds("retrieve", retrieve, [&] { grid.reset(); }));
    }
    bench::report("retrieve_vs_raw", retrieved / raw);
    bench::report("sort_vs_raw", bench::cpu_seconds("sort", sort, start_afresh) / raw);
    bench::report("filter_vs_raw", bench::cpu_seconds("filter", filter, start_afresh) / raw);
}
