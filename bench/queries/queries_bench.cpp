#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "bench/support/measure.h"
#include "bench/support/repair_year.h"
#include "host/shop.h"
#include "host_interface/grid/grid.h"
#include "platform/database/server_functions.h"
#include "platform/database/storage.h"
#include "platform/database/target.h"
#include "platform/database/translation.h"
#include "platform/files/temporary_folder.h"

using namespace rt;

namespace {

/// The shop's file as SQLite's own interface reads it, with the functions that translated statements call.
class RawFile {
public:
    explicit RawFile(const std::filesystem::path& file) {
        bench::require(sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                       nullptr) == SQLITE_OK,
                       "opening the shop's file");
        sql::add_server_functions(database_);
    }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    ~RawFile() {
        sqlite3_finalize(statement_);
        sqlite3_close(database_);
    }

    /// Prepares the statement as the layer translates it, with these arguments bound.
    void prepare(const std::string& select, std::span<const SqlArgument> arguments) {
        const sql::Catalog catalog{.target = sql::file_target(),
                                   .columns = [this](const std::string& table) { return columns_of(table); }};
        const sql::Translation translation = sql::translate(select, arguments, catalog);
        bench::require(
            sqlite3_prepare_v2(database_, translation.sql.c_str(), -1, &statement_, nullptr) == SQLITE_OK,
            sqlite3_errmsg(database_));
        for (std::size_t i = 0; i < translation.parameters.size(); ++i) {
            sql::bind_value(statement_, static_cast<int>(i + 1), arguments[translation.parameters[i]].value);
        }
    }

    /// Steps through the rows, reading every column as it is stored. Gives the number of rows.
    int read() {
        int rows = 0;
        for (const int columns = sqlite3_column_count(statement_); sqlite3_step(statement_) == SQLITE_ROW;
             ++rows) {
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(statement_, i) == SQLITE_TEXT) {
                    sqlite3_column_text(statement_, i);
                    sqlite3_column_bytes(statement_, i);
                } else {
                    sqlite3_column_double(statement_, i);
                }
            }
        }
        sqlite3_reset(statement_);
        return rows;
    }

private:
    /// A table's columns as its declaration types them; the archive reads no view.
    std::vector<sql::Column> columns_of(const std::string& table) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database_, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        std::vector<sql::Column> columns;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto text = [&](int i) {
                return reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            };
            columns.push_back({text(0), sql::declared_type(text(1)), sqlite3_column_int(statement, 2) != 0});
        }
        sqlite3_finalize(statement);
        return columns;
    }

    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

int main() {
    host::load_application();
    const TemporaryFolder folder;
    host::open_shop(folder / "shop.db", host::NewShop::empty);
    bench::fill_repair_year();
    constexpr int orders = bench::repair_orders;

    DataStore archive{"dw_repair_search_dangan_list"};
    archive.set_trans_object(sqlca());
    const Date start{2023, 1, 1};
    const Date end{2024, 1, 1};
    const auto query = [&] {
        bench::require(archive.retrieve(start, end, "%%", "%%") == orders, "the archive's query");
    };

    const std::string select = archive.describe("DataWindow.Table.Select").str();
    const std::vector<SqlArgument> arguments{
        {"dates", start}, {"datee", end}, {"as_ywcode", "%%"}, {"as_cp", "%%"}};
    RawFile file{folder / "shop.db"};
    file.prepare(select, arguments);
    const auto raw = [&] { bench::require(file.read() == orders, "the raw read"); };

    // The layer's own read of the same SELECT, without a grid: what the grid adds, and what the layer does.
    const auto layer = [&] {
        bench::CountingSink sink;
        sqlca().run(select, arguments, &sink);
        bench::require(sink.rows == orders, "the layer's read");
    };
    // In turns, so that a busy spell of the machine does not fall on one side of the ratio.
    double raw_seconds = std::numeric_limits<double>::infinity(), query_seconds = raw_seconds;
    for (int round = 0; round < 3; ++round) {
        raw_seconds = std::min(raw_seconds,
                               bench::cpu_seconds("raw read of the archive's translated select", raw, {}, 5));
        bench::cpu_seconds("the layer's read of the archive's select", layer, {}, 5);
        query_seconds = std::min(query_seconds, bench::cpu_seconds(
                                                    "archive query", query, [&] { archive.reset(); }, 5));
    }
    bench::report("query_vs_raw", query_seconds / raw_seconds);
    sqlca().connect(nullptr);
}
