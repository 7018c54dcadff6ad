/*
 * Gives a test two connections to one database: its own, which prepares data, and the
 * application's, which sits in the global `rt::sqlca()` behind a wrapper. The wrapper and the
 * fixture share one `Plan`. The fixture's methods write into it which request is to fail or which
 * commit is to lose its answer, and the wrapper consults it before it forwards statements and
 * commits. The plan also records what the application sent, from which the query plans are later
 * worked out. `connect` has to come before `given`, which uses the test's own connection.
 */
#include "tests/support/test_database.h"

#include <regex>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/database/embedded_database.h"
#include "platform/database/server_database.h"
#include "platform/database/server_functions.h"
#include "platform/database/target.h"
#include "platform/database/translation.h"
#include "tests/support/test_server.h"

namespace support {
namespace {

// Stands for a commit in the recorded statements, and is the word by which the conditions below
// recognise one.
constexpr std::string_view commit_statement = "commit";

// Whatever does not start with `select`, after blanks and opening parentheses, counts as a write,
// so `commit` is one too. Expects lower case, which `Plan::pass` provides.
bool is_write(std::string_view statement) {
    const auto start = statement.find_first_not_of(" \t\r\n(");
    return start != statement.npos && !statement.substr(start).starts_with("select");
}

/// The server's dialect has no way to ask for them.
std::vector<std::string> table_names(const std::filesystem::path& file) {
    if (on_test_server()) return test_database_tables(file);
    std::vector<std::string> names;
    // Captures nothing, as SQLite takes a plain function pointer, so the vector travels through
    // the untyped argument. Returning 0 lets the listing go on.
    const auto add_name = [](void* to, int, char** fields, char**) {
        static_cast<std::vector<std::string>*>(to)->push_back(rt::folded(fields[0]));
        return 0;
    };
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    const int status = sqlite3_exec(
        database, "select name from sqlite_schema where type = 'table' and name not like 'sqlite%'", add_name,
        &names, nullptr);
    // Closes before the status is judged, so that the handle is released when the listing failed
    // as well.
    sqlite3_close(database);
    return status == SQLITE_OK ? names
                               : throw std::runtime_error("cannot list the tables of " + file.string());
}

}  // namespace

// What the test has arranged and what the application has sent. At most one failure is arranged at
// a time, and it is used up when it happens.
struct TestDatabase::Plan {
    /// Is asked about each statement, in lower case, until it says yes.
    std::function<bool(std::string_view)> fails;
    // Whether a begin is recorded and put to `fails` like a statement; otherwise it goes straight
    // to the database.
    bool counts_begin = false;
    /// The request that `fails` picks goes on to the database all the same.
    bool passes_on = false;
    // Stays true after the failure until the next `arrange`.
    bool happened = false;
    // In the order of sending, the failed ones included, and spelt as sent. `arguments` has an
    // entry at the same index for each.
    std::vector<std::string> statements;
    /// Those of each statement; none for a commit or a begin.
    std::vector<std::vector<rt::SqlArgument>> arguments;
    /// Whether the next commit, whose answer is lost, is stored.
    std::optional<bool> loses_answer;
    /// The outcome of the commit whose answer was lost, until it has been told.
    std::optional<bool> lost_outcome;
    // While false, asking after the lost commit throws `UnknownOutcome`, as if the database could
    // not be reached.
    bool tells_lost_outcome = false;

    // An earlier condition that was never met fails the test here; a null `test` only clears. The
    // flags are reset too, so callers set theirs after this call.
    void arrange(std::function<bool(std::string_view)> test) {
        if (fails) ADD_FAILURE() << "the failure that was arranged before never happened";
        fails = std::move(test);
        counts_begin = passes_on = happened = false;
    }

    void pass(std::string_view statement, std::span<const rt::SqlArgument> values = {}) {
        // Recorded before the condition is asked, so that a request that fails is in the list as
        // well.
        statements.emplace_back(statement);
        arguments.emplace_back(values.begin(), values.end());
        if (!fails || !fails(rt::folded(statement))) return;
        // Cleared before the throw, so the failure strikes once and the application's second
        // attempt goes through.
        fails = nullptr;
        happened = true;
        if (!passes_on) throw rt::DatabaseError(failure_text);
    }
};

// Owns the real connection but only refers to the plan, which therefore has to outlive it.
class TestDatabase::FailingConnection : public rt::Connection {
public:
    FailingConnection(std::unique_ptr<Connection> real, Plan& plan) : real_(std::move(real)), plan_(plan) {}

    rt::Changes run(std::string_view sql, std::span<const rt::SqlArgument> arguments,
                    rt::RowSink* rows) override {
        // The plan comes first: a statement that it fails never reaches the database.
        plan_.pass(sql, arguments);
        return real_->run(sql, arguments, rows);
    }
    void begin() override {
        if (plan_.counts_begin) plan_.pass("begin");
        real_->begin();
    }
    // A failure arranged for the commit comes before a lost answer: `pass` throws while
    // `loses_answer` is still set, so the next commit loses its answer instead.
    void commit() override {
        plan_.pass(commit_statement);
        // Taken out of the plan, so that one commit alone is affected. Whether it is then stored
        // or rolled back, the caller gets the same `UnknownOutcome`.
        const std::optional<bool> stored = std::exchange(plan_.loses_answer, std::nullopt);
        if (!stored) return real_->commit();
        *stored ? real_->commit() : real_->rollback();
        plan_.lost_outcome = stored;
        plan_.tells_lost_outcome = false;
        throw rt::UnknownOutcome("不知道刚才的存盘是否已经完成：the test lost the answer to the commit");
    }
    void rollback() override { real_->rollback(); }
    // The ticket has to be asked for before the commit, which clears `loses_answer`; afterwards
    // the real connection would answer.
    std::string commit_ticket() override {
        return plan_.loses_answer ? std::string{lost_ticket} : real_->commit_ticket();
    }
    // For the lost commit the answer goes through stages: `UnknownOutcome` until
    // `answer_lost_commit`, then the outcome once. Asking again after that is an error, as the
    // outcome has been taken out.
    bool stored_after_all(const std::string& ticket) override {
        if (ticket != lost_ticket) return real_->stored_after_all(ticket);
        if (!plan_.lost_outcome) throw rt::DatabaseError("no commit of the test's lost its answer");
        if (!plan_.tells_lost_outcome) throw rt::UnknownOutcome("the test keeps the database out of reach");
        return *std::exchange(plan_.lost_outcome, std::nullopt);
    }
    std::string shop_identity() override { return real_->shop_identity(); }
    std::string database_instance() override { return real_->database_instance(); }
    std::string database_address() override { return real_->database_address(); }
    MarkSeen look_for_mark(const std::string& ticket, const std::string& asked_as) override {
        return real_->look_for_mark(ticket, asked_as);
    }
    void reconnect_within(std::chrono::seconds trying_for) override { real_->reconnect_within(trying_for); }
    std::unique_ptr<Connection> reach(const std::string& address, const std::string& name) override {
        return real_->reach(address, name);
    }
    std::optional<std::string> name_on_this_server(const std::string& instance) override {
        return real_->name_on_this_server(instance);
    }
    SaveAnswer ask_after(const std::string& ticket, const std::string& asked_as) override {
        // The lost ticket is the test's invention, so it is answered from the plan and not put to
        // the real connection.
        if (ticket == lost_ticket) return {stored_after_all(ticket), {}};
        return real_->ask_after(ticket, asked_as);
    }
    SaveAnswer keep_gone(const std::string& ticket, const std::string& asked_as) override {
        return real_->keep_gone(ticket, asked_as);
    }
    void told_not_stored(const std::string& ticket, const std::string& asked_as, bool gone) override {
        real_->told_not_stored(ticket, asked_as, gone);
    }
    void delete_old_marks(std::span<const std::string> kept) override { real_->delete_old_marks(kept); }
    bool named_before_identity(const std::string& address) override {
        return real_->named_before_identity(address);
    }
    bool is_commit_ticket(const std::string& ticket) override {
        return ticket == lost_ticket || real_->is_commit_ticket(ticket);
    }

private:
    static constexpr std::string_view lost_ticket = "the test's lost commit";

    std::unique_ptr<Connection> real_;
    Plan& plan_;
};

// Writes values so that expectations stay short: the decimal 30.00 becomes 30 and 12.50 becomes
// 12.5, and a moment at midnight shows its date alone.
std::string cell_text(const rt::Value& value) {
    if (value.is_null()) return "NULL";
    if (const auto* moment = value.get_if<rt::DateTime>()) {
        return moment->time() == rt::Time{} ? moment->date().str() : moment->str();
    }
    std::string text = value.text().str();
    // Without the look for a point, a decimal written as 100 would lose its zeros and become 1.
    if (value.type() == rt::ValueType::decimal && text.find('.') != text.npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

TestDatabase::TestDatabase() : plan_(std::make_unique<Plan>()) {}

// The application's connection goes first, as its wrapper refers to the plan. The last call
// reports an arranged failure that never happened, unless `failure_happened` has withdrawn it.
TestDatabase::~TestDatabase() {
    if (plan_->loses_answer) ADD_FAILURE() << "the commit that was to lose its answer never came";
    rt::sqlca().connect(nullptr);
    plan_->arrange(nullptr);
}

void TestDatabase::connect(const std::filesystem::path& file) {
    file_ = file;
    reconnect_own();
    connect_application(open_test_database(file));
}

void TestDatabase::connect_application(std::unique_ptr<rt::Connection> application) {
    // The bare pointer is taken before the move, because `end_application_connection` needs the
    // real connection and not the wrapper.
    application_connection_ = application.get();
    rt::sqlca().connect(std::make_unique<FailingConnection>(std::move(application), *plan_));
}

// `own_` keeps the connection; `own_connection_` merely points at it and is renewed along with it.
void TestDatabase::reconnect_own() {
    auto connection = open_test_database(file_);
    own_connection_ = connection.get();
    own_.connect(std::move(connection));
}

void TestDatabase::disconnect() {
    // Cleared together with the connections they point into, so that neither pointer outlives its
    // target.
    own_connection_ = application_connection_ = nullptr;
    own_.connect(nullptr);
    rt::sqlca().connect(nullptr);
}

// Runs the script as a whole or not at all. It uses the test's own connection, so nothing of it is
// recorded or counted towards an arranged failure.
void TestDatabase::given(std::string_view script) {
    own_connection_->begin();
    try {
        rt::run_script(*own_connection_, script);
    } catch (...) {
        own_connection_->rollback();
        throw;
    }
    own_connection_->commit();
}

int TestDatabase::count(std::string_view table) {
    return std::stoi(row("select count(*) from " + std::string{table}));
}

Snapshot TestDatabase::snapshot() {
    // A password's digest is salted anew each time it is made, so two equal stores differ in it.
    static const std::regex digest{R"(\$argon2[^|]*)"};
    Snapshot all;
    for (const std::string& table : table_names(file_)) {
        Rows held = rows("select * from " + table);
        // The pattern stops at the bar that `rows_of` puts between columns, so the columns after a
        // digest are still compared.
        for (std::string& row : held) row = std::regex_replace(row, digest, "<digest>");
        // Empty tables are left out, so a snapshot of an empty database is itself empty.
        if (!held.empty()) all[table] = std::move(held);
    }
    return all;
}

// Commits are passed over without being counted: with 2, the sequence update, commit, update fails
// at the second update.
void TestDatabase::fail_statement(int number) {
    plan_->arrange(
        [number](std::string_view sql) mutable { return sql != commit_statement && --number == 0; });
}

// Reads are not counted but a commit is: with 2, the sequence select, update, commit fails at the
// commit.
void TestDatabase::fail_write(int number) {
    plan_->arrange([number](std::string_view sql) mutable { return is_write(sql) && --number == 0; });
}

void TestDatabase::fail_statement_containing(std::string_view part) {
    // The part is folded because the plan offers statements in lower case.
    plan_->arrange([part = rt::folded(part)](std::string_view sql) { return sql.find(part) != sql.npos; });
}

void TestDatabase::fail_commit() {
    plan_->arrange([](std::string_view sql) { return sql == commit_statement; });
}

// Counts reads, writes, begins and commits alike, so 1 can be the begin of a transaction. The
// mishap runs just before the request would go to the database.
void TestDatabase::fail_request(int number, std::function<void()> mishap) {
    plan_->arrange([number, mishap = std::move(mishap)](std::string_view) mutable {
        if (--number == 0) mishap();
        return number == 0;
    });
    // Set after `arrange`, which resets it.
    plan_->counts_begin = true;
}

// The same count and mishap, but the request then goes on to the database and meets whatever the
// mishap has changed.
void TestDatabase::before_request(int number, std::function<void()> mishap) {
    fail_request(number, std::move(mishap));
    plan_->passes_on = true;
}

void TestDatabase::end_application_connection() {
    const int process = rt::server_process(*application_connection_);
    // PostgreSQL waits up to 10000 milliseconds for the process to end, so the session is normally
    // gone when this returns.
    on_test_server_run(file_, "select pg_terminate_backend(" + std::to_string(process) + ", 10000)");
}

// Also withdraws a failure that has not come. A test can thus raise the number of `fail_request`
// until this gives false, which means that the action has fewer requests.
bool TestDatabase::failure_happened() {
    plan_->fails = nullptr;
    return plan_->happened;
}

// Holds for the next commit that gets past the plan; the destructor fails the test if none came.
void TestDatabase::lose_commit_answer(bool stored) {
    plan_->loses_answer = stored;
}

void TestDatabase::answer_lost_commit() {
    plan_->tells_lost_outcome = true;
}

const std::vector<std::string>& TestDatabase::statements() const {
    return plan_->statements;
}

// Translates the recorded statement again, with its recorded arguments, and asks SQLite for the
// steps, one to a line. An index past the recorded statements throws.
std::string TestDatabase::query_plan(std::size_t statement) const {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can give a handle even when opening fails, so it is owned before the result is looked
    // at.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database{raw, sqlite3_close};
    if (opened != SQLITE_OK) throw std::runtime_error("cannot open " + file_.string());
    // Has to precede the statements below, as SQLite resolves function names while preparing.
    rt::sql::add_server_functions(raw);
    const auto ask = [&](const std::string& sql, const std::function<void(sqlite3_stmt*)>& row,
                         const std::string& name = {}) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(raw) + (": " + sql));
        }
        if (!name.empty()) sqlite3_bind_text(prepared, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(prepared) == SQLITE_ROW) row(prepared);
        sqlite3_finalize(prepared);
    };
    const auto text = [](sqlite3_stmt* row, int column) {
        return std::string{reinterpret_cast<const char*>(sqlite3_column_text(row, column))};
    };
    // The statements here read tables only, whose columns SQLite knows with their declared types.
    const rt::sql::Catalog catalog{
        .target = rt::sql::file_target(), .columns = [&](const std::string& table) {
            std::vector<rt::sql::Column> columns;
            const auto add_column = [&](sqlite3_stmt* row) {
                // The `pk` column holds a position within the primary key, counted from 1, and 0
                // outside it, so every part of a composite key is marked.
                columns.push_back(
                    {text(row, 0), rt::sql::declared_type(text(row, 1)), sqlite3_column_int(row, 2) != 0});
            };
            ask("select name, type, pk from pragma_table_info(?1)", add_column, table);
            return columns;
        }};
    const auto translation =
        rt::sql::translate(plan_->statements.at(statement), plan_->arguments.at(statement), catalog);
    std::string steps;
    // Column 3 holds the step's description. Parameters may stay unbound, since explaining does
    // not execute the statement.
    ask("explain query plan " + translation.sql, [&](sqlite3_stmt* row) { steps += text(row, 3) + '\n'; });
    return steps;
}

// `first` is an index into `statements()`, so that a test can pass over what was sent before the
// action it examines. On the server the result is empty, because the plans are SQLite's.
Rows TestDatabase::unindexed_reads(std::size_t first) const {
    Rows reads;
    if (on_test_server()) return reads;
    for (std::size_t i = first; i < plan_->statements.size(); ++i) {
        const std::string& statement = plan_->statements[i];
        if (statement == commit_statement || statement == "begin") continue;
        std::istringstream plan{query_plan(i)};
        // What a subquery gives, such as the one row of the server's clock, is no table.
        std::vector<std::string> subqueries{"CONSTANT ROW"};
        for (std::string step; std::getline(plan, step);) {
            for (const std::string_view kind : {"CO-ROUTINE ", "MATERIALIZE "}) {
                // Collected while reading on, so that a later scan of that name is not taken for
                // one of a table.
                if (step.starts_with(kind)) subqueries.push_back(step.substr(kind.size()));
            }
            // `SCAN tyres` is reported, and so is a scan that walks a whole index, while `SCAN
            // CONSTANT ROW` is not.
            const bool whole = step.starts_with("SCAN ") &&
                               std::ranges::find(subqueries, step.substr(5)) == subqueries.end();
            // Without the bounds in brackets, a search for the least or greatest walks from one end.
            const bool unbounded = step.starts_with("SEARCH ") &&
                                   (step.find(" USING ") == std::string::npos || !step.ends_with(")"));
            if (whole || unbounded) reads.push_back(step + " | " + statement);
        }
    }
    return reads;
}

Rows TestDatabase::rows_of(const rt::Result& result) {
    // Throws, so that a failed query cannot pass for one that found no rows.
    if (!result.ok()) throw rt::DatabaseError(result.error_text().str());
    Rows all;
    for (const rt::Record& record : result) {
        std::string& line = all.emplace_back();
        for (int i = 0; i < record.size(); ++i) line += (i > 0 ? "|" : "") + cell_text(record[i]);
    }
    return all;
}

std::string TestDatabase::only_row(const Rows& rows) {
    // Marks the test as failed but lets it run on, with the first row or an empty text.
    if (rows.size() != 1) ADD_FAILURE() << "one row was expected, not " << testing::PrintToString(rows);
    return rows.empty() ? "" : rows.front();
}

}  // namespace support
