#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/transaction.h"

namespace support {

/// Each row as "a|b|c": null is NULL, numbers have no trailing zeros ("12.5", "100"), and a datetime at
/// midnight is its date.
using Rows = std::vector<std::string>;
/// The rows of every table that has any.
using Snapshot = std::map<std::string, Rows>;

/// A value as it stands in `Rows`.
std::string cell_text(const rt::Value& value);

/// A test's own way into the database, beside the application's `sqlca`: it sees only what has been
/// committed, and it can make the application's statements fail. What it cannot run throws.
class TestDatabase {
public:
    /// The words of every failure that it causes.
    static constexpr const char* failure_text = "the test made this fail";
    /// The box in which the host shows such a failure when a read ends a script.
    static constexpr const char* failed_read = "数据库操作未能完成：\nthe test made this fail";

    TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    /// Disconnects `sqlca`. Fails the test when a failure was arranged and never happened.
    ~TestDatabase();

    /// Connects itself and `sqlca` to the file.
    void connect(const std::filesystem::path& file);
    /// Puts `sqlca` on another connection to the same database, such as one through a relay.
    void connect_application(std::unique_ptr<rt::Connection> application);
    /// The file that it is connected to.
    const std::filesystem::path& database_file() const { return file_; }
    /// Opens its own connection again, which a stopped server has ended; the application's finds that by
    /// itself.
    void reconnect_own();
    /// Closes both connections, which a forked process must not inherit.
    void disconnect();

    /// Runs statements separated by ";" and commits them.
    void given(std::string_view script);
    template <class... A>
    Rows rows(std::string_view select, const A&... values) {
        return rows_of(own_.select(select, values...));
    }
    /// The one row that the SELECT must deliver.
    template <class... A>
    std::string row(std::string_view select, const A&... values) {
        return only_row(rows(select, values...));
    }
    int count(std::string_view table);
    /// For "nothing was written".
    Snapshot snapshot();

    // One failure at a time, counted from now; it happens once.

    /// From 1, reads included.
    void fail_statement(int number);
    /// From 1, counting INSERT, UPDATE, DELETE and the commit.
    void fail_write(int number);
    /// The first one whose text holds `part`, without regard to case.
    void fail_statement_containing(std::string_view part);
    void fail_commit();
    /// From 1, counting everything that the database is asked: statements, the start of a transaction and its
    /// commit. `mishap` runs first.
    void fail_request(
        int number, std::function<void()> mishap = [] {});
    /// Counts as `fail_request` does: `mishap` runs before that request, which then goes on to the database
    /// and meets whatever the mishap did, such as a connection ended or a server stopped.
    void before_request(int number, std::function<void()> mishap);
    /// Ends the server's process behind the application's connection, as the server's administrator can, and
    /// waits until it has gone. On the test server alone.
    void end_application_connection();
    /// Whether the arranged failure has happened; if not, it is called off. Ends a loop over `fail_write`.
    bool failure_happened();

    /// The next commit loses its answer: it is stored, or rolled back where `stored` is false, and then
    /// throws `UnknownOutcome` as a commit whose answer never came. Asked after, the database cannot be
    /// reached until `answer_lost_commit`. Much quicker than a relay that cuts a server's answer.
    void lose_commit_answer(bool stored);
    /// From now on the database tells the outcome of the commit whose answer was lost, once.
    void answer_lost_commit();

    /// What the application has run, with "commit" for its commits.
    const std::vector<std::string>& statements() const;
    /// How SQLite runs the statement at that place of `statements()`, as the embedded database translates it
    /// with the values that it ran with: a line for each step, such as "SEARCH hykb USING INDEX ...".
    std::string query_plan(std::size_t statement) const;
    /// The steps of the statements from that place of `statements()` on that read a table other than by the
    /// bounds of an index: whole, or from one end to the first row that fits. Each as "step | statement".
    /// The plans are the embedded database's; over the test server, whose plans its benchmarks hold, none.
    Rows unindexed_reads(std::size_t first) const;

private:
    struct Plan;
    class FailingConnection;

    static Rows rows_of(const rt::Result& result);
    static std::string only_row(const Rows& rows);

    std::filesystem::path file_;
    rt::Transaction own_;
    /// Belongs to `own_`.
    rt::Connection* own_connection_ = nullptr;
    /// The connection behind `sqlca`, which belongs to it.
    rt::Connection* application_connection_ = nullptr;
    std::unique_ptr<Plan> plan_;
};

}  // namespace support
