#include <libpq-fe.h>

#include "bench/support/measure.h"
#include "bench/support/repair_year.h"
#include "host/shop.h"
#include "host_interface/grid/grid.h"
#include "platform/database/server_database.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/test_server.h"

using namespace rt;

namespace {

/// The shop's database as libpq alone reads it.
class RawServer {
public:
    explicit RawServer(const std::string& connection) : connection_(PQconnectdb(connection.c_str())) {
        bench::require(PQstatus(connection_) == CONNECTION_OK, PQerrorMessage(connection_));
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;
    ~RawServer() { PQfinish(connection_); }

    /// Runs the statement as the layer translates it, reading every field of every row as text. Gives the
    /// number of rows.
    int read(const ServerStatement& statement) {
        std::vector<const char*> values;
        for (const auto& value : statement.values) values.push_back(value ? value->c_str() : nullptr);
        PGresult* result = PQexecParams(connection_, statement.sql.c_str(), static_cast<int>(values.size()),
                                        nullptr, values.data(), nullptr, nullptr, 0);
        bench::require(PQresultStatus(result) == PGRES_TUPLES_OK, PQresultErrorMessage(result));
        const int rows = PQntuples(result), fields = PQnfields(result);
        std::size_t bytes = 0;
        for (int row = 0; row < rows; ++row) {
            for (int field = 0; field < fields; ++field) {
                if (!PQgetisnull(result, row, field))
                    bytes += PQgetlength(result, row, field) + *PQgetvalue(result, row, field);
            }
        }
        bench::require(bytes > 0, "the raw read's fields");
        PQclear(result);
        return rows;
    }

private:
    PGconn* connection_;
};

}  // namespace

int main() {
    host::load_application();
    support::use_own_test_server();
    const TemporaryFolder folder;
    const std::string connection = support::test_server_database(folder / "shop.db");
    host::open_server_shop(connection, host::NewShop::empty);
    bench::fill_repair_year();
    constexpr int orders = bench::repair_orders;
    // A server that has been in use knows how its tables are filled, from the analysis that it runs by
    // itself.
    support::on_test_server_run(folder / "shop.db", "analyze");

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
    const ServerStatement translated = server_statement(*open_server_database(connection), select, arguments);
    RawServer raw_server{connection};
    const auto raw = [&] { bench::require(raw_server.read(translated) == orders, "the raw read"); };

    // The server's work counts on both sides, so the time is the time that passes, and the two take turns in
    // pairs. Both sessions leave the server's planner to its own settings, its parallel workers among them.
    bench::report(
        "server_query_vs_raw",
        bench::wall_ratio("archive query on the server against libpq's read of its translated select", query,
                          raw, [&] { archive.reset(); }));
    sqlca().connect(nullptr);
}
