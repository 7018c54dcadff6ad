#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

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

/// The other half of the floor: a file of that size written in large blocks, as plainly as it can be.
double plain_write_seconds(std::uintmax_t size) {
    const std::vector<char> block(std::size_t{1} << 16, 'x');
    return bench::cpu_seconds("plain write", [&] {
        std::ofstream file{folder / "plain.bin", std::ios::binary};
        for (std::uintmax_t left = size; left > 0;) {
            const auto part = static_cast<std::streamsize>(std::min<std::uintmax_t>(left, block.size()));
            file.write(block.data(), part);
            left -= part;
        }
        bench::require(file.flush().good(), "plain write");
    });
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

}  // namespace

int main() {
    const Application application{"export_bench", Application::Display::offscreen};
    load_library("sheetwright");
    create_directories(folder);

    const bench::LargeTable table;
    DataStore grid;
    retrieve(grid, table);
    save(grid);
    const double peak = peak_mib();

    // The whole of an export as the operator waits for it: from the database to the file.
    DataStore afresh;
    retrieve(afresh, table);
    const auto retrieve_and_save = [&] {
        bench::require(afresh.retrieve() == table.rows(), "retrieve");
        save(afresh);
    };

    DataStore first_quarter;
    (void)first_quarter.create(grid.describe("DataWindow.Syntax").str());
    bench::require(grid.rows_copy(1, table.rows() / 4, first_quarter), "copy");

    // In turns, so that a busy spell of the machine does not fall on one side of a ratio. The whole table
    // comes last: its workbook is the one that stays.
    const std::uintmax_t workbook_size = file_size(folder / "export.xls");
    double raw = std::numeric_limits<double>::infinity(), plain_write = raw, quarter = raw, whole = raw,
           process = raw;
    for (int round = 0; round < 3; ++round) {
        raw = std::min(raw, table.raw_read_seconds());
        plain_write = std::min(plain_write, plain_write_seconds(workbook_size));
        process =
            std::min(process, bench::cpu_seconds(
                                  "retrieve and export", retrieve_and_save, [&] { afresh.reset(); }, 4));
        quarter = std::min(quarter, bench::cpu_seconds(
                                        "export of a quarter", [&] { save(first_quarter); }, {}, 4));
        whole = std::min(whole, bench::cpu_seconds(
                                    "export", [&] { save(grid); }, {}, 4));
    }
    bench::report("export_vs_raw", whole / raw);
    bench::report("export_growth", whole / quarter);
    bench::report("export_peak_mib", peak);
    bench::report("export_vs_floor", process / (raw + plain_write));
    write_csv(grid);
}
