/*
 * Gives each database file of a test a PostgreSQL database of its own on a throwaway server, and
 * drives that server through its command-line programs and through libpq. The first need of the
 * server picks it for the whole process: the test run's shared one where that answers, otherwise
 * one started in a folder named after the process. What is shared is that choice and its map from
 * absolute file paths to database names, so wishes for an own server or a shifted clock must come
 * before the first database. New databases are copied from templates that programs running at once
 * make under a lock. When the process ends, an own server goes with its folder, while on a shared
 * one just this process's databases are dropped.
 */
#include "tests/support/test_server.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/database/embedded_database.h"
#include "platform/database/server_database.h"

namespace support {
namespace {

namespace fs = std::filesystem;

constexpr const char* programs = "/usr/lib/postgresql/15/bin/";
constexpr const char* administrator = "postgres";
/// Holds the server's tables of its own, from which each empty database is made.
constexpr const char* blank_template = "shop_blank";

// Makes one shell word of any text. A quote inside closes the quoting, stands escaped and opens it
// again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string shell = "'";
    for (const char c : word) shell += c == '\'' ? std::string{"'\\''"} : std::string{c};
    return shell + "'";
}

/// Runs a command of the server's programs, as its own user where the tests run as root, with the
/// environment's settings given ("NAME=value ...") besides its own.
void run_as_server(const std::string& command, const fs::path& log, const std::string& environment = "") {
    // PostgreSQL's server programs refuse to run as root, so root hands the command to the
    // administrator's account.
    const std::string as_user = geteuid() == 0 ? "runuser -u " + std::string{administrator} + " -- " : "";
    // The settings follow runuser, so that a preloaded library reaches pg_ctl and the server it
    // starts, not runuser itself. Output is appended, which keeps the words of earlier commands in
    // the same log.
    const std::string line = as_user + (environment.empty() ? "" : "env " + environment + " ") + programs +
                             command + " >>" + quoted(log.string()) + " 2>&1";
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("the test server failed: " + line + " (see " + log.string() + ")");
}

// A host that begins with a slash is, to libpq, the folder of a Unix socket. No port is named, so
// callers that mean the standby append theirs.
std::string connection_string(const fs::path& folder, const std::string& database) {
    return "host=" + quoted(folder.string()) + " user=" + administrator + " dbname=" + quoted(database) +
           " connect_timeout=10";
}

/// Makes the folder, which the server's own user may then write in.
void make_server_folder(const fs::path& folder) {
    fs::create_directories(folder);
    if (geteuid() == 0) {
        const std::string owner = "chown " + std::string{administrator} + " " + quoted(folder.string());
        if (std::system(owner.c_str()) != 0)
            throw std::runtime_error("cannot give the test server its folder " + folder.string());
    }
}

// One libpq session of the administrator's. A connection that fails does not throw in the
// constructor: connected() tells it, and otherwise the first run() throws.
class Administration {
public:
    // Notices, such as the one for dropping a database that does not exist, would otherwise be
    // printed to the test's error output.
    explicit Administration(const std::string& connection) : connection_(PQconnectdb(connection.c_str())) {
        PQsetNoticeProcessor(
            connection_, [](void*, const char*) {}, nullptr);
    }
    // libpq wants PQfinish for a connection that failed as well, since the object is allocated
    // either way.
    ~Administration() { PQfinish(connection_); }
    Administration(const Administration&) = delete;
    Administration& operator=(const Administration&) = delete;

    bool connected() const { return PQstatus(connection_) == CONNECTION_OK; }

    /// The first fields of the rows, one a line; "" without one.
    std::string run(const std::string& sql, const std::vector<std::string>& values = {}) {
        // Holds pointers into the caller's strings, which outlive the call below.
        std::vector<const char*> bound;
        for (const std::string& value : values) bound.push_back(value.c_str());
        // Without values the text goes as a simple query, which may hold several statements; with
        // values libpq takes a single one, and the server infers the types of $1, $2 and so on.
        PGresult* result = values.empty()
                               ? PQexec(connection_, sql.c_str())
                               : PQexecParams(connection_, sql.c_str(), static_cast<int>(bound.size()),
                                              nullptr, bound.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        std::string first;
        // Rows "a", "b" and "c" give "a\nb\nc". A NULL reads as "", just as no row does, so a
        // caller that must tell them apart has to do so in its SQL.
        for (int row = 0; status == PGRES_TUPLES_OK && row < PQntuples(result); ++row)
            first += (row ? "\n" : "") + std::string{PQgetvalue(result, row, 0)};
        // Copied before PQclear, which frees the result's own text; throwing after it leaves no
        // result behind.
        const std::string error = PQresultErrorMessage(result);
        PQclear(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw rt::DatabaseError(error);
        return first;
    }

private:
    PGconn* connection_;
};

fs::path shared_folder() {
    return fs::temp_directory_path() / SHOP_TEST_SERVER_NAME;
}

// The server that this process works on, and the databases it has made there. It is destroyed as a
// static object when the program ends normally.
struct Server {
    fs::path folder;
    // True for a server that this process started, and so may stop and remove; false for the
    // shared one, which other programs may be using.
    bool own = false;
    /// Each file's database.
    std::map<fs::path, std::string> databases;
    // Rises and is not set back, so a name such as test_4711_3 is not given again after its
    // database is dropped.
    int made = 0;

    ~Server() {
        try {
            if (own) {
                stop_test_server(folder);
                return;
            }
            // A database cannot be dropped from a session on it, hence the connection to postgres.
            // The force option ends sessions that a test left open.
            Administration administration{connection_string(folder, "postgres")};
            for (const auto& [file, name] : databases)
                administration.run("drop database if exists \"" + name + "\" with (force)");
        } catch (const std::exception&) {
            // The run's server is thrown away with its folder.
        }
    }

    // For statements about whole databases; initdb makes the postgres database, so it is there
    // before any test database.
    std::string maintenance() const { return connection_string(folder, "postgres"); }
};

// Apart from server(), so that refuse_once_chosen can look at the choice without making it.
std::optional<Server>& server_slot() {
    static std::optional<Server> server;
    return server;
}

// Read when the server is chosen; setting it later changes nothing for this process.
bool wants_own_server = false;
// Read at each start of the own server, so a restart keeps the shifted clock.
bool wants_shifted_clock = false;

/// The file whose seconds the own server's clock runs ahead by, where it runs on a shifted clock.
fs::path clock_shift_file(const fs::path& folder) {
    return folder / "clock_shift";
}

void write_clock_shift(const fs::path& folder, std::chrono::seconds ahead) {
    const fs::path shift = clock_shift_file(folder);
    // Renamed into place, so that the server reads the seconds before or after, never half of them.
    const fs::path draft = shift.string() + ".draft";
    {
        // The block closes the stream before the rename. The file holds one signed number and a
        // newline: two minutes behind is "-120".
        std::ofstream written{draft, std::ios::trunc};
        written << ahead.count() << '\n';
        if (!written.flush()) throw std::runtime_error("cannot write " + draft.string());
    }
    fs::rename(draft, shift);
}

// The first call chooses, later ones return the same server. A shared server counts as there when
// it accepts a connection; its folder alone is not enough.
Server& server() {
    auto& slot = server_slot();
    if (slot) return *slot;
    slot.emplace();
    if (!wants_own_server && Administration{connection_string(shared_folder(), "postgres")}.connected()) {
        slot->folder = shared_folder();
        return *slot;
    }
    // The process number keeps apart programs that start servers of their own at the same time.
    slot->folder = fs::temp_directory_path() / ("shop_test_server_" + std::to_string(getpid()));
    start_test_server(slot->folder);
    slot->own = true;
    return *slot;
}

/// The settings of a test server whose socket is in the folder. Thrown away at the end, so nothing is synced;
/// no port, only the socket in the folder.
std::string server_options(const fs::path& folder) {
    return "-c listen_addresses='' -c unix_socket_directories=" + folder.string() +
           " -c fsync=off -c full_page_writes=off -c max_connections=300";
}

/// Starts the server made in the folder.
void run_server(const fs::path& folder) {
    const std::string options = server_options(folder);
    std::string environment;
    if (wants_shifted_clock) {
        // Where the server's own user may read it, as it may not a build folder in root's home.
        const fs::path shim = folder / "shifted_clock.so";
        fs::copy_file(SHOP_TEST_SHIFTED_CLOCK, shim, fs::copy_options::overwrite_existing);
        // Written only when missing, so a shift set earlier outlives a stop and start; a new
        // server begins at zero.
        if (!fs::exists(clock_shift_file(folder))) write_clock_shift(folder, std::chrono::seconds{0});
        environment = "LD_PRELOAD=" + quoted(shim.string()) +
                      " SHOP_TEST_CLOCK_SHIFT=" + quoted(clock_shift_file(folder).string());
    }
    // With -w the command returns once the server takes connections. The options pass two shells:
    // quoted() brings listen_addresses='' whole through the first, and the one that pg_ctl uses
    // reads the '' as an empty value.
    run_as_server("pg_ctl -w -D " + quoted((folder / "data").string()) + " -l " +
                      quoted((folder / "server.log").string()) + " -o " + quoted(options) + " start",
                  folder / "commands.log", environment);
}

/// Makes the template under a lock, so that programs that run at once make it once.
void make_template(const std::string& name, const std::function<void(const std::string&)>& fill) {
    // Advisory locks count within one database, so all programs take this one on the maintenance
    // database. It belongs to the session, which must therefore stay open until the unlock.
    Administration administration{server().maintenance()};
    administration.run("select pg_advisory_lock(1)");
    try {
        // The final name appears only with the rename, after fill has succeeded, so finding it
        // means a complete template. A draft that an interrupted program left is dropped and made
        // anew.
        if (administration.run("select count(*) from pg_database where datname = '" + name + "'") == "0") {
            const std::string draft = name + "_draft";
            administration.run("drop database if exists \"" + draft + "\"");
            // The blank template starts from PostgreSQL's bare template0 and every other one from
            // the blank, which must therefore be made first.
            const std::string base = name == blank_template ? "template0" : blank_template;
            administration.run("create database \"" + draft + "\" template \"" + base + "\"");
            // The filler has to close its connections before it returns: the server renames no
            // database that a session is connected to.
            fill(connection_string(server().folder, draft));
            administration.run("alter database \"" + draft + "\" rename to \"" + name + "\"");
        }
    } catch (...) {
        administration.run("select pg_advisory_unlock(1)");
        throw;
    }
    administration.run("select pg_advisory_unlock(1)");
}

// Opening the database is the whole work. The connection returned is discarded at the end of the
// statement, so none is left to hinder the rename.
void fill_blank(const std::string& connection) {
    rt::open_server_database(connection);
}

}  // namespace

// Just the exact word "server" chooses the server; unset or anything else means database files.
bool on_test_server() {
    const char* chosen = std::getenv("SHOP_TEST_DATABASE");
    return chosen && std::string_view{chosen} == "server";
}

fs::path shared_test_server_folder() {
    return shared_folder();
}

// Stopping first clears away what an earlier run left in the folder, since initdb refuses a data
// folder that is not empty. The folder must exist before the first command, whose log lies in it.
void start_test_server(const fs::path& folder) {
    stop_test_server(folder);
    make_server_folder(folder);
    const fs::path log = folder / "commands.log";
    const std::string data = quoted((folder / "data").string());
    // The C locale sorts by bytes, so the order of texts does not depend on the machine's language
    // settings.
    run_as_server("initdb --no-sync --no-instructions -A trust -U " + std::string{administrator} +
                      " -E UTF8 --locale=C -D " + data,
                  log);
    run_server(folder);
}

// Also fits a folder that does not exist or whose server has died: a leftover postmaster.pid makes
// pg_ctl fail, which is ignored. The immediate mode skips the final checkpoint, pointless for data
// about to be removed.
void stop_test_server(const fs::path& folder) {
    if (fs::exists(folder / "data" / "postmaster.pid")) {
        try {
            run_as_server("pg_ctl -w -D " + quoted((folder / "data").string()) + " -m immediate stop",
                          folder / "commands.log");
        } catch (const std::runtime_error&) {
            // It was no longer running.
        }
    }
    // The error code keeps a failed removal from throwing, as destructors call this.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

/// The server is chosen once in a process; a test that wants another than the one chosen says so rather than
/// run on the wrong one.
void refuse_once_chosen(bool shifted) {
    // Before any choice all pass. After it a shared server is refused, and an own one passes if
    // its clock is of the kind asked for, so several fixtures in one process may ask alike.
    const auto& chosen = server_slot();
    if (chosen && (!chosen->own || shifted != wants_shifted_clock)) {
        throw std::logic_error("this test needs a server of its own" +
                               std::string{shifted ? " on a shifted clock" : ""} +
                               ", and this process already uses another: run it alone, as ctest does");
    }
}

void use_own_test_server() {
    // Passing the present setting means that the clock is no ground for refusal: an own server on
    // a shifted clock serves here too.
    refuse_once_chosen(wants_shifted_clock);
    wants_own_server = true;
}

void use_own_test_server_on_a_shifted_clock() {
    // Checked before the flags change, since the check compares with the clock that the chosen
    // server was started with.
    refuse_once_chosen(true);
    wants_own_server = true;
    wants_shifted_clock = true;
}

void set_own_test_server_clock_ahead(std::chrono::seconds ahead) {
    if (!wants_shifted_clock) throw std::logic_error("the server runs on the machine's clock");
    // Starts the server if none has been chosen yet, so the folder for the file exists.
    write_clock_shift(server().folder, ahead);
}

// The fast mode ends the sessions and writes everything out before the server stops. Folder and
// map stay, so connection strings given out earlier work again after the restart.
void stop_own_test_server() {
    Server& own = server();
    if (!own.own) throw std::logic_error("only a server of the program's own may be stopped");
    run_as_server("pg_ctl -w -D " + quoted((own.folder / "data").string()) + " -m fast stop",
                  own.folder / "commands.log");
}

// Not start_test_server, which would empty the folder and lose the databases.
void start_own_test_server() {
    run_server(server().folder);
}

void crash_own_test_server() {
    Server& own = server();
    if (!own.own) throw std::logic_error("only a server of the program's own may be stopped");
    // The immediate mode leaves out the checkpoint, so the next start recovers from the server's
    // write-ahead log.
    run_as_server("pg_ctl -w -D " + quoted((own.folder / "data").string()) + " -m immediate stop",
                  own.folder / "commands.log");
}

std::string test_server_database(const fs::path& file, const std::string& template_name,
                                 const std::function<void(const std::string&)>& fill) {
    Server& on = server();
    // The key is the absolute path as spelled, not a normalized one: a.db and ./a.db stand for two
    // databases. For a file already known the template arguments have no effect.
    const fs::path key = fs::absolute(file);
    if (const auto found = on.databases.find(key); found != on.databases.end())
        return connection_string(on.folder, found->second);

    make_template(blank_template, fill_blank);
    const std::string base = template_name.empty() ? blank_template : template_name;
    if (!template_name.empty()) make_template(template_name, fill);
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++on.made);
    Administration{on.maintenance()}.run("create database \"" + name + "\" template \"" + base + "\"");
    // Noted after the creation has succeeded, so a failed one leaves the file without a database
    // and the next call tries again.
    on.databases[key] = name;
    return connection_string(on.folder, name);
}

std::string new_test_server_database(const fs::path& file) {
    Server& on = server();
    Administration administration{on.maintenance()};
    // A file not yet known gets an empty name here, which tells the next line that there is
    // nothing to drop.
    std::string& name = on.databases[fs::absolute(file)];
    if (!name.empty()) administration.run("drop database \"" + name + "\" with (force)");
    name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++on.made);
    administration.run("create database \"" + name + "\"");
    return connection_string(on.folder, name);
}

std::unique_ptr<rt::Connection> open_test_database(const fs::path& file, std::chrono::milliseconds patience) {
    if (!on_test_server()) return rt::open_embedded_database(file, patience);
    return rt::open_server_database(test_server_database(file), nullptr, patience);
}

std::vector<std::string> test_database_tables(const fs::path& file) {
    const std::string connection = test_server_database(file);
    Administration database{connection};
    // Without any table string_agg gives NULL, which arrives as "" and makes the list empty.
    const std::string names = database.run(
        "select string_agg(c.relname, ',' order by c.relname) from pg_class c join pg_namespace n on "
        "n.oid = c.relnamespace where n.nspname = 'public' and c.relkind = 'r'");
    std::vector<std::string> tables;
    // For "a,bc" the first comma is at 1 and gives "a"; from 2 none is found, min() turns that
    // into the length 4 and gives "bc"; from is then 5 and the loop ends.
    for (std::size_t from = 0; from < names.size();) {
        const std::size_t comma = std::min(names.find(',', from), names.size());
        tables.push_back(names.substr(from, comma - from));
        from = comma + 1;
    }
    std::erase_if(tables, [](const std::string& table) {
        return std::ranges::find(rt::server_support_tables, table) != std::end(rt::server_support_tables);
    });
    return tables;
}

std::string test_server_plan(const fs::path& file, const std::string& sql,
                             const std::vector<std::string>& values) {
    Administration database{test_server_database(file)};
    // This holds for the session, so the EXPLAIN must run on the same one. It makes sequential
    // scans costly rather than forbidden: a table without a fitting index still shows one. EXPLAIN
    // itself does not run the statement.
    database.run("set enable_seqscan = off");
    return database.run("explain " + sql, values);
}

// Meant for comparing two calls. The letter keeps apart objects of different catalogs with equal
// numbers, xmin changes when a catalog row is rewritten, and the sorting makes equal contents
// equal strings.
std::string test_server_catalog(const fs::path& file) {
    return on_test_server_run(
        file,
        "select string_agg(entry, ',' order by entry) from ("
        "select 'c' || oid || ':' || xmin as entry from pg_class union all select 'p' || oid || ':' || xmin "
        "from pg_proc "
        "union all select 't' || oid || ':' || xmin from pg_type "
        "union all select 'n' || oid || ':' || xmin from pg_namespace "
        "union all select 'd' || objoid || ':' || xmin || description from pg_description) entries");
}

// The session ends with the call, so a SET or an open transaction does not carry over to the next;
// TestServerSession is for that.
std::string on_test_server_run(const fs::path& file, const std::string& sql) {
    return Administration{test_server_database(file)}.run(sql);
}

std::string on_test_server_answer(const fs::path& file, const std::string& sql,
                                  const std::vector<std::string>& values) {
    return Administration{test_server_database(file)}.run(sql, values);
}

// Keeps libpq and the class above out of the header.
struct TestServerSession::Open {
    explicit Open(const std::string& connection) : session(connection) {}
    Administration session;
};

TestServerSession::TestServerSession(const fs::path& file)
    : open_(std::make_unique<Open>(test_server_database(file))) {}

// Defined here because unique_ptr needs the complete Open to destroy it.
TestServerSession::~TestServerSession() = default;

std::string TestServerSession::run(const std::string& sql) {
    return open_->session.run(sql);
}

void restore_test_server_backup(const fs::path& file, const fs::path& restored) {
    const std::string from = test_server_database(file);
    Server& on = server();
    const auto replaced = on.databases.find(fs::absolute(restored));
    const bool in_its_place = replaced != on.databases.end();
    // A database that is replaced keeps its name, so connection strings already given out lead to
    // the restored one.
    const std::string name = in_its_place
                                 ? replaced->second
                                 : "test_" + std::to_string(getpid()) + "_" + std::to_string(++on.made);
    const std::string backup = (on.folder / (name + ".dump")).string();
    const fs::path log = on.folder / (name + ".log");
    try {
        // Dumped before anything is dropped, so a file can also be restored onto itself.
        run_as_server("pg_dump -Fc -f " + quoted(backup) + " -d " + quoted(from), log);
        Administration administration{on.maintenance()};
        if (in_its_place) administration.run("drop database \"" + name + "\" with (force)");
        // From template0, so that the restore meets no objects that the dump would create again.
        administration.run("create database \"" + name + "\" template template0");
        on.databases[fs::absolute(restored)] = name;
        // Without --exit-on-error pg_restore would go on past a failed statement. The name is
        // noted before this, so a half restored database is still dropped at the end.
        run_as_server("pg_restore --exit-on-error -d " + quoted(connection_string(on.folder, name)) + " " +
                          quoted(backup),
                      log);
    } catch (const std::runtime_error& failure) {
        std::ifstream words{log};
        throw std::runtime_error(failure.what() + std::string{"\n"} +
                                 std::string{std::istreambuf_iterator<char>{words}, {}});
    }
    fs::remove(backup);
}

void copy_test_server_database(const fs::path& file, const fs::path& copy) {
    (void)test_server_database(file);
    // The call above has made the database if there was none, so at() finds its name.
    Server& on = server();
    const std::string from = on.databases.at(fs::absolute(file));
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(++on.made);
    Administration administration{on.maintenance()};
    // The server copies no database that a session is connected to; the ended ones go within moments.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    for (;;) {
        // Repeated in every round, because the request only signals the sessions and a client may
        // connect again meanwhile.
        administration.run("select pg_terminate_backend(pid) from pg_stat_activity where datname = $1",
                           {from});
        try {
            administration.run("create database \"" + name + "\" template \"" + from + "\"");
            break;
        } catch (const rt::DatabaseError&) {
            // Any refusal is retried, whatever its cause; after ten seconds the last one reaches
            // the caller.
            if (std::chrono::steady_clock::now() >= deadline) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds{100});
        }
    }
    on.databases[fs::absolute(copy)] = name;
}

void drop_test_server_database(const fs::path& file) {
    Server& on = server();
    const auto found = on.databases.find(fs::absolute(file));
    // A file without a database is no error. The entry goes after the drop, so a failed drop
    // leaves it for the cleanup at the end.
    if (found == on.databases.end()) return;
    Administration{on.maintenance()}.run("drop database \"" + found->second + "\" with (force)");
    on.databases.erase(found);
}

// PostgreSQL ends the socket's name with the port, here its default, as server_options sets none.
fs::path test_server_socket() {
    return server().folder / ".s.PGSQL.5432";
}

namespace {

// Opens no network port, as server_options turns TCP off; it tells the standby's socket from the
// primary's.
constexpr int standby_port = 5433;

/// Waits a few seconds at most for the question to be answered "t".
void wait_for(const std::function<std::string()>& asked, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    // "t" is how the server writes a true boolean. The question is asked at once and then every 20
    // ms; what it throws ends the wait.
    while (asked() != "t") {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the standby never " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
}

}  // namespace

// Asking for the folder already starts the server where none was chosen. The standby lies within
// the primary's folder, so it is removed with that at the latest.
TestStandby::TestStandby() : folder_(server().folder / "standby") {
    const Server& primary = server();
    if (!primary.own) throw std::logic_error("a standby is made of a server of the program's own");
    make_server_folder(folder_);
    const fs::path log = folder_ / "commands.log";
    const std::string data = quoted((folder_ / "data").string());
    // At once, rather than after the server's next checkpoint.
    run_as_server("pg_basebackup --no-sync --checkpoint=fast -X stream -R -D " + data + " -h " +
                      quoted(primary.folder.string()) + " -U " + administrator,
                  log);
    // As many connections as its primary takes, which a standby needs.
    const std::string options = server_options(folder_) + " -c port=" + std::to_string(standby_port);
    run_as_server("pg_ctl -w -t 30 -D " + data + " -l " + quoted((folder_ / "server.log").string()) + " -o " +
                      quoted(options) + " start",
                  log);
}

TestStandby::~TestStandby() {
    // Within pg_ctl's own bound of a minute.
    stop_test_server(folder_);
}

fs::path TestStandby::socket() const {
    return folder_ / (".s.PGSQL." + std::to_string(standby_port));
}

// The standby copies the whole server, so a database has the same name on both. Unlike
// test_server_database this makes none, as a standby takes no writes.
std::string TestStandby::database(const fs::path& file) const {
    const auto found = server().databases.find(fs::absolute(file));
    if (found == server().databases.end()) throw std::logic_error("no database stands for " + file.string());
    return connection_string(folder_, found->second) + " port=" + std::to_string(standby_port);
}

std::string TestStandby::run(const fs::path& file, const std::string& sql) const {
    return Administration{database(file)}.run(sql);
}

void TestStandby::pause_replay() {
    // Catches up first, since a paused standby would not get to what the server has written so
    // far.
    resume_replay();
    Administration standby{connection_string(folder_, "postgres") + " port=" + std::to_string(standby_port)};
    standby.run("select pg_wal_replay_pause()");
    // The pause is only requested by the call before; replay has stopped once the state reads
    // paused.
    wait_for([&] { return standby.run("select pg_get_wal_replay_pause_state() = 'paused'"); },
             "paused its replay");
}

void TestStandby::resume_replay() {
    Administration standby{connection_string(folder_, "postgres") + " port=" + std::to_string(standby_port)};
    standby.run("select pg_wal_replay_resume()");
    // Fixes the goal at this moment, so writes that follow do not prolong the wait. Replay must
    // run again before it, or a paused standby would not reach the goal.
    const std::string written = Administration{server().maintenance()}.run("select pg_current_wal_lsn()");
    wait_for(
        [&] {
            // With a goal of 0/3000148, a replay at 0/3000060 answers "f" and one at 0/3000148
            // "t". The position is NULL before anything was replayed, which counts as not yet.
            return standby.run("select coalesce(pg_last_wal_replay_lsn() >= $1::pg_lsn, false)", {written});
        },
        "replayed what the server wrote");
}

void TestStandby::promote() {
    Administration standby{connection_string(folder_, "postgres") + " port=" + std::to_string(standby_port)};
    // Waits up to ten seconds for the recovery to end; running out of time gives "f".
    if (standby.run("select pg_promote(true, 10)") != "t")
        throw std::runtime_error("the standby was not promoted");
}

}  // namespace support
