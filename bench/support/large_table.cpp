/*
 * Builds a database file of generated rows in a temporary folder and offers two ways to read it:
 * through a grid bound to `sqlca`, and through SQLite's own calls. The create, insert and select
 * statements and the grid's definition all take their columns from table_columns, so their order
 * agrees. The constructor connects `sqlca` before it fills the table, and raw_read opens the same
 * file again, read-only.
 */
#include "bench/support/large_table.h"

#include <sqlite3.h>

#include <array>
#include <memory>
#include <random>

#include "bench/support/measure.h"
#include "platform/database/embedded_database.h"

namespace bench {
namespace {

using namespace rt;

constexpr int text_count = 7;
constexpr int amount_count = 10;

struct TableColumn {
    std::string name;
    std::string sql_type;
    std::string grid_type;
};

// row_values gives its values by position in this order: 1 code, 7 texts, 2 datetimes and 10
// amounts, 20 in all. A column added here needs a value at the same place there.
std::vector<TableColumn> table_columns() {
    std::vector<TableColumn> columns{{"code", "varchar(20)", "char(20)"}};
    for (int i = 1; i <= text_count; ++i)
        columns.push_back({"text_" + std::to_string(i), "varchar(20)", "char(20)"});
    for (const char* name : {"opened", "closed"}) columns.push_back({name, "datetime", "datetime"});
    for (int i = 1; i <= amount_count; ++i) {
        columns.push_back({"amount_" + std::to_string(i), "decimal(18,2)", "decimal(2)"});
    }
    return columns;
}

/// One item for each column, separated by commas.
std::string listed(const std::function<std::string(const TableColumn&)>& item) {
    std::string list;
    for (const TableColumn& column : table_columns()) list += (list.empty() ? "" : ", ") + item(column);
    return list;
}

std::string select_all() {
    return "select " + listed(&TableColumn::name) + " from jobs";
}

/// From two to six characters.
std::string chinese_text(std::minstd_rand& random) {
    constexpr std::array words{"保养", "轮胎", "机油", "钣金", "喷漆", "洗车", "刹车", "滤芯",
                               "张伟", "王芳", "李娜", "陈杰", "现金", "挂账", "大众", "丰田"};
    std::string text;
    for (auto count = random() % 3 + 1; count > 0; --count) text += words[random() % words.size()];
    return text;
}

std::vector<Value> row_values(int row, std::minstd_rand& random) {
    // The literal is too large for a 32-bit int, so the sum is made in a wider type: row 5 gives
    // WX20240000005.
    std::vector<Value> values{"WX" + std::to_string(20'240'000'000 + row)};
    for (int i = 0; i < text_count; ++i) values.emplace_back(chinese_text(random));
    // Forty rows share a day and the hours run from 8 to 17: row 45 opens on the second day at
    // 13:45:45 and closes at the same time a day later.
    const DateTime opened{Date{2020, 1, 1} + row / 40, Time{8 + row % 10, row % 60, row % 59}};
    values.insert(values.end(), {opened, DateTime{opened.date() + 1, opened.time()}});
    for (int i = 0; i < amount_count; ++i) values.emplace_back(Decimal::from_units(random() % 1'000'000, 2));
    return values;
}

void fill_table(int rows) {
    UnitOfWork work{sqlca()};
    work.execute("create table jobs (" + listed([](const auto& c) { return c.name + ' ' + c.sql_type; }) +
                 ')');
    const std::string insert = "insert into jobs (" + listed(&TableColumn::name) + ") values (" +
                               listed([](const auto& c) { return ':' + c.name; }) + ')';
    const std::vector<TableColumn> columns = table_columns();
    std::minstd_rand random;
    for (int row = 0; row < rows; ++row) {
        std::vector<SqlArgument> arguments;
        for (Value& value : row_values(row, random)) {
            // The size before the push is the index of this value's column: the first value meets
            // an empty list and takes the name `code`.
            arguments.push_back({columns[arguments.size()].name, std::move(value)});
        }
        sqlca().run(insert, arguments);
    }
    require(work.commit(), "filling the table");
}

/// Gives the number of rows.
int read_raw(sqlite3_stmt* statement) {
    int rows = 0;
    for (const int columns = sqlite3_column_count(statement); sqlite3_step(statement) == SQLITE_ROW; ++rows) {
        // All of the table's types are stored as text.
        for (int i = 0; i < columns; ++i) {
            sqlite3_column_text(statement, i);
            sqlite3_column_bytes(statement, i);
        }
    }
    // Rewinds the statement, so that the next run of the same function starts at the first row
    // again.
    sqlite3_reset(statement);
    return rows;
}

}  // namespace

LargeTable::LargeTable(int rows) : rows_(rows) {
    sqlca().connect(open_embedded_database(folder_ / "bench.db"));
    fill_table(rows);
}

LargeTable::~LargeTable() {
    // The body runs before the members are destroyed, so `sqlca` is taken off the file while
    // folder_ still exists.
    sqlca().connect(nullptr);
}

std::string LargeTable::definition() {
    std::string text = "report(style=grid)\ntable(retrieve=\"" + select_all() + "\")\n";
    for (const TableColumn& column : table_columns()) {
        text += "column(name=" + column.name + " type=" + column.grid_type + " heading=\"" + column.name +
                '"' + (column.name.starts_with("amount") ? " format=\"#,##0.00\")\n" : ")\n");
    }
    for (int i = 1; i <= amount_count; ++i) {
        const std::string number = std::to_string(i);
        text += "compute(name=sum_" + number + " band=summary under=amount_" + number +
                " expression=\"sum(amount_" + number + " for all)\" format=\"#,##0.00\")\n";
    }
    return text;
}

void LargeTable::set_up(Grid& grid) const {
    const Text error = grid.create(definition());
    require(error.is_empty(), error.str());
    grid.set_trans_object(sqlca());
}

std::function<void()> LargeTable::raw_read() const {
    struct Reader {
        sqlite3* database = nullptr;
        sqlite3_stmt* statement = nullptr;
        // The statement goes first, since sqlite3_close refuses a connection that still has one.
        // Both calls accept null.
        ~Reader() {
            sqlite3_finalize(statement);
            sqlite3_close(database);
        }
    };
    // std::function needs a callable that can be copied, so copies share one reader, which closes
    // with the last of them. They share its statement too, and the connection has no mutex: run
    // them from one thread at a time.
    const auto reader = std::make_shared<Reader>();
    sqlite3_open_v2((folder_ / "bench.db").c_str(), &reader->database,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const int status =
        sqlite3_prepare_v2(reader->database, select_all().c_str(), -1, &reader->statement, nullptr);
    require(status == SQLITE_OK, sqlite3_errmsg(reader->database));
    return [reader, rows = rows_] { require(read_raw(reader->statement) == rows, "raw read"); };
}

double LargeTable::raw_read_seconds() const {
    // The file is opened and the statement prepared before the timing begins, so only the reading
    // is measured.
    return cpu_seconds("raw read", raw_read());
}

}  // namespace bench
