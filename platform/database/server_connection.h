#pragma once

// The connection to a server's database that `open_server_database` makes. Its work stands in files by job:
// connecting, the session, requests and transactions in server_database.cpp; the save marks and their asking
// in server_marks.cpp; the shop's preparation in server_preparation.cpp; the catalogue that the translator
// reads, and the translations kept, in server_catalogue.cpp.

#include <libpq-fe.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/database/server_database.h"
#include "platform/database/server_start.h"
#include "platform/database/translation.h"

// The run time's own: nothing of it is seen outside the run time.
#pragma GCC visibility push(hidden)

namespace rt::server_connection {

/// Every desk takes this lock of the server's for a transaction, which so writes alone: "SHOP".
constexpr long long write_lock = 0x53484F50;

struct Clearing {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultHandle = std::unique_ptr<PGresult, Clearing>;
struct Finishing {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using ConnectionHandle = std::unique_ptr<PGconn, Finishing>;

/// The server's codes (SQLSTATE) of a statement that it ended at one of the desk's bounds: a wait for a lock,
/// and the statement's own.
constexpr std::string_view lock_not_available = "55P03";
constexpr std::string_view query_canceled = "57014";
/// The server's code of a write refused by a standby or a read-only session.
constexpr std::string_view read_only_transaction = "25006";

/// A bound as the operator is told it, in seconds.
std::string shown_seconds(std::chrono::milliseconds bound);

/// The error of a wait of the desk's own that ran out, or of a refusal that the desk tells in its own words,
/// as a window shows it after words of its own, such as "数据保存失败": which wait or refusal it was on a
/// line of its own, and the server's words, where there are any, on the next.
DatabaseError wait_ran_out(const std::string& which, const std::string& server_words = "");

/// A request that the server refused, with its code of the reason.
class ServerRefusal : public DatabaseError {
public:
    ServerRefusal(const std::string& words, std::string state, std::string said)
        : DatabaseError(words), state(std::move(state)), said(std::move(said)) {}
    std::string state;
    /// The server's own words for it, without the statement and where in it.
    std::string said;
};

/// A request whose answer did not come: the connection was found lost, or the answer took longer than its
/// bound and the desk gave the connection up.
class ConnectionLost : public DatabaseError {
public:
    ConnectionLost(const std::string& words, bool timed_out) : DatabaseError(words), timed_out(timed_out) {}
    /// The server may still be working on the request, or be holding the transaction that it belongs to.
    bool timed_out;
};

/// A bound as the server's settings take it, in milliseconds.
std::string milliseconds(std::chrono::seconds bound);

/// A save's mark and the server's time of it, as its ticket holds them: 32 hexadecimal digits, ":" and the
/// seconds since 1970.
struct SaveMark {
    std::string mark;
    std::string saved;
    /// The advisory lock that the save's transaction holds, by the mark's first 64 bits: as one number, and
    /// in the two halves that pg_locks shows.
    std::string key, high, low;
    /// The lease of the telling of its answer (`Connection::SaveAnswer`): a session's advisory lock of the
    /// same halves as two signed numbers, which pg_locks tells from the save's own by its `objsubid` of 2.
    std::string lease_first, lease_second;
    /// What an asking holds, shared, beside the save's lock while it reads under it (`hold_as_asking`): the
    /// mark's first 64 bits inverted, as one number and in pg_locks' halves.
    std::string asking_key, asking_high, asking_low;
};

/// The mark and time that a ticket holds; none for a text that is no ticket.
std::optional<SaveMark> read_ticket(std::string_view ticket);

/// A mark that no other save shares, from the system's random source.
std::string new_mark();

/// Throws unless the server answered a COMMIT as one: a transaction that had failed ends in a rollback, which
/// the server reports as no error.
void require_committed(const PGresult* answer);

class ServerDatabase : public Connection {
public:
    /// libpq's options, each keyword with its value.
    using Options = std::vector<std::pair<std::string, std::string>>;
    /// One of the servers that a connection's options name, as libpq tries them in turn: a host name that
    /// leads to several addresses is one of these for each, with its address as `hostaddr`.
    struct ServerInList {
        std::string host, hostaddr, port;
        /// Which of the hosts that the options name it is, from 1.
        std::size_t number = 1;
        /// One of the several addresses that its host name leads to.
        bool of_several = false;
    };

    // server_database.cpp

    ServerDatabase(std::string_view connection_string, std::chrono::milliseconds patience,
                   const ServerSchema* schema, std::string application_name);

    /// A connection to another database with the options of `desk`'s own but for where it goes, to ask a save
    /// after there: it prepares nothing. A database that holds no shop has no `shop_identity`.
    ServerDatabase(const ServerDatabase& desk, const std::string& host, const std::string& port,
                   const std::string& name);

    Changes run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows) override;
    void begin() override;
    void commit() override;
    void rollback() override;

    ServerStatement statement(std::string_view sql, std::span<const SqlArgument> arguments);
    int process() const;
    std::string setting(const std::string& name);

    /// Read when the desk first connected.
    std::string shop_identity() override { return shop_identity_; }

    /// Read when the desk first connected: a copy of the database has another oid, a copy of the server's
    /// files (a standby) the same system identifier and oid.
    std::string database_instance() override { return instance_; }
    std::string database_address() override { return address_; }

    // server_marks.cpp

    /// The transaction's mark and the server's time of it: its row tells whether it was stored, and its lock
    /// which session, should one still hold the transaction, is to be ended first.
    std::string commit_ticket() override;
    bool is_commit_ticket(const std::string& ticket) override;
    bool stored_after_all(const std::string& ticket) override;
    MarkSeen look_for_mark(const std::string& ticket, const std::string& asked_as) override;
    std::unique_ptr<Connection> reach(const std::string& address, const std::string& name) override;
    std::optional<std::string> name_on_this_server(const std::string& instance) override;
    SaveAnswer ask_after(const std::string& ticket, const std::string& asked_as) override;
    SaveAnswer keep_gone(const std::string& ticket, const std::string& asked_as) override;
    void told_not_stored(const std::string& ticket, const std::string& asked_as, bool gone) override;
    void reconnect_within(std::chrono::seconds trying_for) override;

    /// Outside the lock of saves, which a mark old enough to go belongs to no longer. The marks, the answers
    /// kept under them and how far the deletions have gone change in one statement, so that an asker sees
    /// all or none.
    void delete_old_marks(std::span<const std::string> kept) override;

    /// The records of those desks were named "host=… port=… dbname=… user=…" by the connection's parts:
    /// the database is this one where its port and name are this one's.
    bool named_before_identity(const std::string& address) override;

private:
    // server_database.cpp

    bool connected() const { return connection_ && PQstatus(connection_.get()) == CONNECTION_OK; }

    /// "host=… port=… dbname=…" as libpq reached the database.
    void read_address();

    /// The database's instance: the server's system identifier and the database's oid.
    static constexpr const char* instance_question =
        "SELECT system_identifier || '/' || (SELECT oid FROM pg_database WHERE datname = current_database()) "
        "FROM pg_control_system()";

    std::string words() const;

    /// libpq is in the middle of a request, or of connecting, while the watcher of long waits is told of it:
    /// whatever reached for the connection then would tangle both, or change what the waiting call relies on.
    static void refuse_from_inside_a_wait();

    /// A new connection, with the bounds of the desk's where nothing that libpq reads sets its own: the
    /// connection string, a service's section, the environment. Each address of each server that the options
    /// name is given the bound for connecting from when libpq reached it, until the desk's first statement
    /// on it is answered, and then left for the next; the refusal then says what each said.
    void connect();

    enum class Reached { connected, refused, timed_out };
    /// Begins a connection by `options`, libpq's keywords and values in turn, the later winning.
    void start_connecting(const Options& options, bool expand_dbname);
    /// Drives the connection begun until it is made or refused, or the deadline has passed, which is asked
    /// again after each step of libpq's.
    Reached finish_connecting(const std::function<std::chrono::steady_clock::time_point()>& deadline);
    /// Drives connections begun with `options` through `servers`, as libpq tries them in turn, giving each
    /// `bound` seconds (0 for none) from when it was reached until the first statement is answered: from one
    /// whose bound runs out, a new connection goes on to the rest. Of `target_session_attrs=prefer-standby`,
    /// a first pass asks for a standby and a second for any server, as libpq makes them. Throws what each
    /// said where none took the connection, `ServerNotAnswering` where one of them never answered.
    void connect_in_turn(const Options& options, bool expand_dbname, std::span<const ServerInList> servers,
                         std::size_t hosts, int bound, bool prefer_standby, std::string said);
    /// The first statement on a connection that libpq has made, answered by `answer_by`: false where it was
    /// not, and the connection is given up.
    bool first_answered(std::chrono::steady_clock::time_point answer_by);

    /// libpq hands the server's notices and warnings here rather than write them to standard error, which the
    /// operator never sees: the code that tells of a request says what of them matters.
    static void hear_notice(void* desk, const PGresult* notice);

    void set_up_session(std::chrono::steady_clock::time_point answer_by);

    /// Throws the server's words for a failure.
    ResultHandle checked(ResultHandle result);

    /// Waits for the connection's socket until `deadline`, and tells the wait's watcher while it waits; false
    /// once the deadline has passed.
    bool socket_ready(short events, std::chrono::steady_clock::time_point deadline);

    /// Waits for the connection's socket until the answer's deadline, and gives the connection up after it.
    void wait_for(short events, std::chrono::steady_clock::time_point deadline);

    /// Sends a request and waits a bounded time for its answer, an answer's bound or until `answer_by`; of
    /// several results the first failure or else the last. Throws `ConnectionLost` when no answer came, and
    /// the server's words for a failure.
    ResultHandle exchange(const std::function<int(PGconn*)>& send,
                          std::optional<std::chrono::steady_clock::time_point> answer_by = std::nullopt);

    /// A statement, or several separated by ";", without values.
    ResultHandle command(const std::string& sql);
    ResultHandle command(const std::string& sql, std::span<const char* const> values);

    /// The first field of the first row; "" without one.
    std::string ask(const std::string& sql, std::span<const char* const> values = {});

    /// After the connection was lost the call that found it failed; this one connects again, unless it
    /// belongs to the transaction that the server rolled back then, which ends only with a rollback or
    /// commit: a statement of it run on a new connection would be stored on its own.
    void reconnect_if_lost();

    void start_transaction();
    Changes run_once(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows);

    /// A stopped clock of the desk's is what `getdate()` answers on the server too.
    void follow_server_clock();

    ResultHandle execute(const sql::Translation& translation, std::span<const SqlArgument> arguments);
    static std::int64_t deliver(PGresult* result, const std::vector<sql::Column>& columns, RowSink* rows);

    // server_marks.cpp

    /// What the asker finds of a save's mark.
    struct MarkFound {
        bool there = false;
        /// The save is surely later than every mark that the shop's starts have deleted: its ticket's
        /// seconds are rounded, so its time lies within half a second of them.
        bool after_marks_gone = false;
        /// The server replays another's transactions, and may lack a mark that the other holds.
        bool in_recovery = false;
        /// For a save answered as not stored before this asking: when, in seconds since 1970, and to which
        /// asking.
        std::string answered;
        std::string answered_to;
        /// When an operator was told that answer, in seconds since 1970; empty where nobody was.
        std::string told;
        /// That answer is the verdict that the save's database was gone (`keep_gone`).
        bool gone = false;
        /// That answer was kept for this very ticket, mark and time alike.
        bool answered_this_ticket = false;
        /// That answer, never told, is another session's to tell now (`SaveAnswer::shown_now`).
        bool shown_now = false;
    };

    /// A new connection, tried again for a while: a server that restarts is back within seconds. Made to ask
    /// after a save.
    void connect_within(std::chrono::seconds bound);

    /// Whether the transaction of `ticket` was stored, as the asking named `asked_as` learns it on this
    /// connection, made again at the first try where it was lost.
    SaveAnswer asked_after(const std::string& ticket, const std::string& asked_as);

    /// Ends the session that still holds the save's transaction, should one, its commit unsent or unread:
    /// ended, it rolls back. Another desk's asking that holds the save's lock while it reads is waited for
    /// instead, under the session's bound for a lock, since it is no save. Throws, with what the server said
    /// of it, where one still holds it after the bound.
    void end_holder(const SaveMark& save);

    /// Takes the save's lock, in the transaction begun, as an asking: marked as one first, so that another
    /// desk's `end_holder` never takes it for the save itself.
    void hold_as_asking(const SaveMark& save);

    /// What the server tells of the save's mark; with its lock taken first, so that the read sees whatever
    /// its transaction did, which has ended by then. A save surely not stored has that answer kept under its
    /// mark in the same transaction, with the name of the asking, unless it was answered before: from then on
    /// the save's commit, should it still arrive, is refused.
    MarkFound mark_under_lock(const SaveMark& save, const std::string& asked_as);

    /// Keeps the answer "not stored" under the save's mark and its lock where this database lacks both the
    /// mark and an answer, with `told` the time that an operator was told it where `told`, and as the verdict
    /// that the save's database was gone where `gone`; an answer kept already keeps its first telling and its
    /// kind. Gives what it holds then.
    SaveAnswer keep_answer(const std::string& ticket, const std::string& asked_as, bool told, bool gone);

    /// Whether this session holds the lease of telling the save's answer, taking it where no session
    /// holds it. Never waits.
    bool take_lease(const SaveMark& save);
    /// Whether any session of this database holds it.
    bool leased(const SaveMark& save);
    /// Lets it go, where this session holds it, once its telling is kept.
    void end_lease(const SaveMark& save);

    /// The instance and the shop of a new session, which must be the shop's that the desk first reached.
    void read_instance();

    // server_preparation.cpp

    server_start::Contents look();

    /// Writes what the database lacks, as one transaction that begins once every other desk has finished
    /// its own, so that it sees, the server's catalogue included, whatever those wrote. A failure ends the
    /// connection, and the lock with it.
    void prepare(const ServerSchema* schema);

    /// Takes the lock that saves take for the session, for which the waiting is longer than theirs.
    void wait_for_other_desks();

    void bring_up_to_date(const server_start::Contents& found, const ServerSchema* schema);

    /// The script with the shop's schema written in where it names the shop's own objects, so that its
    /// functions find them in a session of any search_path.
    std::string in_shops_schema(std::span<const unsigned char> script);

    /// A table of the shop's made before its rows were numbered gains the column, which numbers them in the
    /// order in which they lie, the nearest to that of their insertion that the server still knows, and the
    /// index that reads them so: in the transaction that brings the shop up to date, every table or none.
    void number_rows_as_inserted();

    // server_catalogue.cpp

    /// Runs a definition and remembers the view or procedure that it creates, both or neither.
    void define(std::string_view sql, const sql::Translation& translation);

    /// The statement that created a view or procedure; "" when there is none.
    std::string definition_of(const std::string& name, const char* kind);

    sql::Catalog catalog();
    std::vector<sql::Column> columns_of(const std::string& table);
    bool keeps_order(const std::string& table);
    static std::string cache_key(std::string_view sql, std::span<const SqlArgument> arguments);
    const sql::Translation& translated(std::string_view sql, std::span<const SqlArgument> arguments);

    std::string connection_string_;
    std::string application_name_;
    std::string shop_identity_;
    std::string instance_;
    /// "host=… port=… dbname=…" and its parts, as libpq reached the database.
    std::string address_, port_, dbname_;
    /// For a connection to another database: libpq's options, in place of the connection string's.
    Options options_;
    /// None after the desk gave it up.
    ConnectionHandle connection_;
    /// The addresses that the latest connection found silent, by `host`, `hostaddr` and `port`, with what the
    /// desk said of each: a connection to another database that is made soon after, for a record that names
    /// one of them, leaves it out rather than wait on it a second time.
    std::map<std::string, std::string> silent_;
    std::chrono::steady_clock::time_point silent_remembered_until_;
    /// For a connection to another database: the desk's silent addresses, which it leaves out.
    std::map<std::string, std::string> left_out_;
    /// Whether this desk has deleted the old marks, which it does once.
    bool marks_deleted_ = false;
    std::chrono::milliseconds patience_;
    /// The mark of the transaction that was started last, and the server's time of it in seconds since 1970.
    std::string mark_, saved_;
    /// Between `begin` and `commit` or `rollback`, whether or not the server still holds it.
    bool in_transaction_ = false;
    std::optional<DateTime> clock_set_to_;
    /// What the server said besides its answer during the latest request, one a line.
    std::string notices_;
    std::unordered_map<std::string, sql::Translation> translations_;
};

}  // namespace rt::server_connection

#pragma GCC visibility pop
