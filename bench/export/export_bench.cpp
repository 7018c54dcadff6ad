#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "bench/support/large_table.h"
#include "bench/support/measure.h"
#include "host_interface/objects/registry.h"
#include "platform/objects/library_loader.h"
#include "platform/widgets/application.h"

using namespace rt;

namespace {

const std::filesystem::path folder = OUTPUT_FOLDER;

/// The table with its headings and nothing else.
void retrieve(Grid& grid, const bench::LargeTable& table) {
    const std::string with_sums = bench::LargeTable::definition();
    bench::require(grid.create(with_sums.substr(0, with_sums.find("compute("))).is_empty(), "definition");
    grid.set_trans_object(sqlca());
    bench::require(grid.retrieve() == table.rows(), "retrieve");
}

void save(Grid& grid) {
    const Any result = call_function("uf_save_dw_as_excel", {grid, (folder / "export.xls").string()});
    bench::require(result.value().whole() == 1, "export");
}

double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// No value of the table has a comma or a quote.
void write_csv(const Grid& grid) {
    std::ofstream csv{folder / "export.csv"};
    const auto columns = to_long(grid.describe("DataWindow.Column.Count")).value();
    for (int row = 0; row <= grid.row_count(); ++row) {
        for (int column = 1; column <= columns; ++column) {
            const Text text = row == 0 ? grid.describe("#" + std::to_string(column) + ".Name")
                                       : grid.item(row, column).text();
            csv << text.str() << (column < columns ? ',' : '\n');
        }
    }
    bench::require(csv.flush().good(), "writing the CSV file");
}

double quarter_table_seconds() {
    const bench::LargeTable table{15'000};
    DataStore grid;
    retrieve(grid, table);
    return bench::cpu_seconds("export of 15,000 rows", [&] { save(grid); });
}

}  // namespace

int main() {
    const Application application{"export_bench", Application::Display::offscreen};
    load_library("sheetwright");
    create_directories(folder);
    const double quarter = quarter_table_seconds();

    const bench::LargeTable table;
    DataStore grid;
    retrieve(grid, table);
    save(grid);
    // What came before needed less, so this is the peak of retrieving and exporting the table once.
    const double peak = peak_mib();

    const double whole = bench::cpu_seconds("export of 60,000 rows", [&] { save(grid); });
    bench::report("export_vs_raw", whole / table.raw_read_seconds());
    bench::report("export_growth", whole / quarter);
    bench::report("export_peak_mib", peak);
    write_csv(grid);
}
