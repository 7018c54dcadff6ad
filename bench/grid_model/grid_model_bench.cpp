/*
 * Times retrieving, sorting and filtering a large table in a grid, and reports each as a ratio to
 * the table's raw read.
 */
#include <functional>

#include "bench/support/large_table.h"
#include "bench/support/measure.h"

using namespace rt;

int main() {
    const bench::LargeTable table;
    DataStore grid;
    table.set_up(grid);

    const auto retrieve = [&] { bench::require(grid.retrieve() == table.rows(), "retrieve"); };
    // Filtering is given this step too, since the sort measured before it leaves the grid in
    // another order.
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
        // The ten sums are read within the timed step, so what they cost after filtering counts as
        // well.
        for (int i = 1; i <= 10; ++i)
            bench::require(grid.item(1, "sum_" + std::to_string(i)).decimal() > 0, "sum");
    };

    // Each in turns with the raw read, so that the machine's slower processors and moments fall on both sides
    // of the ratio.
    const std::function<void()> raw = table.raw_read();
    bench::report("retrieve_vs_raw", bench::cpu_ratio("retrieve", retrieve, raw, [&] { grid.reset(); }));
    bench::report("sort_vs_raw", bench::cpu_ratio("sort", sort, raw, start_afresh));
    bench::report("filter_vs_raw", bench::cpu_ratio("filter", filter, raw, start_afresh));
}
