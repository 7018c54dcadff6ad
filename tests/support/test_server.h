#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host_interface/database/connection.h"

/// With SHOP_TEST_DATABASE=server the tests work on a throwaway PostgreSQL server instead of database files.
/// A test run starts one server for all its test programs (`shop_test_server start`); a program run by hand
/// starts its own. It listens on a socket in its folder alone, and runs as an unprivileged user where the
/// tests run as root. Each database file of a test stands for a database of its own on that server, made
/// from a template and dropped when the program ends.
namespace support {

bool on_test_server();

/// The folder of the server that the programs of a test run share.
std::filesystem::path shared_test_server_folder();

/// Starts a server in the folder, which it empties first; `stop_test_server` stops it and removes the folder.
void start_test_server(const std::filesystem::path& folder);
void stop_test_server(const std::filesystem::path& folder);

/// The connection string of the database that stands for the file; the first call makes it, from the
/// template of that name, which `fill` makes the first time through a connection string of its own.
std::string test_server_database(const std::filesystem::path& file, const std::string& template_name = "",
                                 const std::function<void(const std::string&)>& fill = {});

/// The connection string of a database that stands for the file from now on, in place of any before, made as
/// `createdb` makes one: from the server's own template, with nothing of a shop's.
std::string new_test_server_database(const std::filesystem::path& file);

/// The database of the file: the file itself, or on the server the database that stands for it, made empty.
std::unique_ptr<rt::Connection> open_test_database(const std::filesystem::path& file,
                                                   std::chrono::milliseconds patience = std::chrono::seconds{
                                                       5});

/// The names of the tables that hold the shop's data, in lower case.
std::vector<std::string> test_database_tables(const std::filesystem::path& file);

/// Runs a statement of the server's own on the database of the file, as its administrator, for faults; gives
/// the first fields of its rows, one a line.
std::string on_test_server_run(const std::filesystem::path& file, const std::string& sql);
/// The same for a statement with arguments ($1, $2...).
std::string on_test_server_answer(const std::filesystem::path& file, const std::string& sql,
                                  const std::vector<std::string>& values = {});

/// Every object of the database of the file, with the transaction that last wrote it, and every comment: what
/// a start that writes nothing leaves as it was.
std::string test_server_catalog(const std::filesystem::path& file);

/// A session of the administrator's on the database of the file, open while the object lives, so that what a
/// statement of it takes, such as a transaction's locks, is held until a later statement lets it go.
class TestServerSession {
public:
    explicit TestServerSession(const std::filesystem::path& file);
    ~TestServerSession();
    TestServerSession(const TestServerSession&) = delete;
    TestServerSession& operator=(const TestServerSession&) = delete;

    /// Runs a statement of the server's own in the session, as `on_test_server_run` does.
    std::string run(const std::string& sql);

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

/// Backs the database of the first file up with `pg_dump -Fc` and restores it with `pg_restore` into a new
/// database, which then stands for the second file; where the second file has a database already, the
/// restore takes its place, under its name. Throws, with the programs' words, when either reports an error.
void restore_test_server_backup(const std::filesystem::path& file, const std::filesystem::path& restored);

/// Makes a database from the database of the first file as its template, as `createdb -T` does, which then
/// stands for the second file. The sessions connected to the first are ended first, as the server requires.
void copy_test_server_database(const std::filesystem::path& file, const std::filesystem::path& copy);

/// Drops the database of the file, which then stands for none until it is asked for again.
void drop_test_server_database(const std::filesystem::path& file);

/// The socket file of the server that the databases are on.
std::filesystem::path test_server_socket();

/// The server's plan for a statement in its own SQL on the database of the file, with $1, $2... bound to the
/// values, where it may use no sequential scan that an index can spare.
std::string test_server_plan(const std::filesystem::path& file, const std::string& sql,
                             const std::vector<std::string>& values);

/// Makes this program start a server of its own, which it may stop and start; call it before any database is
/// made. The server of a whole test run is shared by programs that run at once.
void use_own_test_server();
/// Stops the program's own server; `start_own_test_server` starts it again on the same databases.
void stop_own_test_server();
void start_own_test_server();
/// Stops the program's own server at once, as a crash does: what it had not yet written out of its memory is
/// lost.
void crash_own_test_server();

/// Makes this program start a server of its own, as `use_own_test_server` does, whose clock of the calendar
/// `set_own_test_server_clock_ahead` moves while it runs, as a server's clock that was set wrong and is put
/// right; its clocks of intervals are left alone.
void use_own_test_server_on_a_shifted_clock();
/// Sets the own server's clock ahead of this machine's by `ahead` (behind where negative), at once for every
/// process of it; zero puts it right.
void set_own_test_server_clock_ahead(std::chrono::seconds ahead);

/// A standby of the program's own server: a copy made with `pg_basebackup -R`, which replays what the server
/// writes, started on a port of its own on a socket in a folder of its own. Stopped and removed with the
/// object.
class TestStandby {
public:
    TestStandby();
    ~TestStandby();
    TestStandby(const TestStandby&) = delete;
    TestStandby& operator=(const TestStandby&) = delete;

    /// The socket file on which it takes connections.
    std::filesystem::path socket() const;
    /// The connection string of its copy of the database that stands for the file.
    std::string database(const std::filesystem::path& file) const;
    /// Runs a statement of the server's own on its copy of the database of the file, as its administrator;
    /// gives the first fields of its rows, one a line.
    std::string run(const std::filesystem::path& file, const std::string& sql) const;

    /// Stops replaying, once it has replayed everything that the server has written so far.
    void pause_replay();
    /// Replays again, and returns once it has replayed everything that the server has written so far.
    void resume_replay();
    /// Ends its recovery: from now on it is a server of its own, which takes writes.
    void promote();

private:
    std::filesystem::path folder_;
};

/// A base of a fixture that stops and starts the server, listed before the bases that make databases: it
/// has the program start a server of its own where the tests run on one.
struct OwnTestServer {
    OwnTestServer() {
        if (on_test_server()) use_own_test_server();
    }
};

/// The same, whose server's clock `set_own_test_server_clock_ahead` moves.
struct OwnTestServerOnAShiftedClock {
    OwnTestServerOnAShiftedClock() {
        if (on_test_server()) use_own_test_server_on_a_shifted_clock();
    }
};

}  // namespace support
