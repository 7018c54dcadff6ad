#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/connection.h"

namespace rt {

/// The version of the support that this desk writes, which rises with each change of server_upgrades.sql. The
/// mark on a shop's database names the version that the last desk to bring it up to date wrote there.
inline constexpr int server_support_version = 10;

/// The tables that the driver keeps in a database of the server for its statements, beside a program's own.
inline constexpr std::string_view server_support_tables[] = {
    "server_definitions", "server_pinyin", "server_identities",   "server_saves",
    "server_marks_gone",  "server_shop",   "server_saves_refused"};

/// How long a shop keeps the mark of each save, by the server's clock. The shop keeps the newest time of a
/// mark deleted: a save of that time or before, whose mark is missing, cannot be told from one never stored.
inline constexpr std::chrono::days save_marks_kept{90};

/// What a program keeps in a database of the server besides the driver's support, at a version of its own.
/// `make` and `upgrade` run their statements in the transaction that brings the database up to date, which
/// they neither begin nor end.
struct ServerSchema {
    /// Rises with each change that `upgrade` makes to tables that an earlier version wrote.
    int version = 0;
    /// Writes the program's tables into a database that holds none.
    std::function<void(Connection&)> make;
    /// Brings the tables that an earlier version wrote to this one; it may find some of its work done.
    std::function<void(Connection&)> upgrade;
};

/// How long a desk waits on a server, which may stop answering or vanish, and a server on a desk.
namespace server_bounds {
using std::chrono::seconds;
/// For a connection to each address to be made, the login taken and the desk's first statement answered
/// (libpq's `connect_timeout`).
inline constexpr seconds connecting{5};
/// For the server to run a statement, after which it ends it (`statement_timeout`): room for a year's report
/// or a shop's upgrade on a busy server.
inline constexpr seconds statement{30};
/// For the answer to a request, after which the desk gives the connection up: the server's own bound and
/// the way back.
inline constexpr seconds answer{35};
/// For a session that holds a transaction, and so the write lock, to send its next statement, after which
/// the server ends it (`idle_in_transaction_session_timeout`): a desk that vanished in a save frees the lock.
inline constexpr seconds idle_in_transaction{5};
/// For the save of another desk to end, or for data that another session holds to be freed (`lock_timeout`):
/// longer than a vanished desk holds the lock, with room for a busy server, so that a save that waits behind
/// such a desk gets its turn.
inline constexpr seconds other_desks_save = idle_in_transaction + seconds{5};
/// For data sent to be acknowledged (`tcp_user_timeout`), and for keepalives to find a silent connection
/// dead (`keepalives_idle`, then `keepalives_count` probes `keepalives_interval` apart).
inline constexpr seconds unacknowledged{10};
inline constexpr seconds keepalive_idle{5};
inline constexpr seconds keepalive_interval{2};
inline constexpr int keepalive_count = 3;
}  // namespace server_bounds

/// Connects to a PostgreSQL database through libpq; `connection_string` is libpq's, "key=value ..." or a
/// URI, and the password comes from where libpq looks for it. It takes the server's dialect and gives the
/// same answers as the embedded database. A transaction waits at most `patience` for another desk's, and a
/// statement as long for data that another session holds. The
/// session shows itself to the server's administrator as `application_name`. The bounds of `server_bounds`
/// hold unless the connection string, a service's section or the environment sets libpq's own.
///
/// A database that holds nothing of its own, in any schema, is given the support and, with `schema`, the
/// program's tables; one whose mark is older than the desk's is brought up to date; both once, by one desk
/// at a time, and whole or not at all. A start that finds the database as this desk would leave it writes
/// nothing and takes no lock. Throws `DatabaseError`, in Chinese with the server's words as `server_refusal`
/// gives them, when the server cannot be reached or refuses the login, when the database holds something of
/// another program's and not the support, and when a newer desk's mark stands on it.
///
/// A read outside a transaction, or the start of a transaction, that finds the connection lost is sent again
/// once on a new connection, since nothing of it was stored. A statement inside a transaction fails with the
/// server's words, and so does the transaction; the next call connects again. A new connection whose session
/// does not take the bounds is closed, and the call that made it fails. Where one of the desk's own waits
/// runs out (for another desk's save, for data that another session holds, for a statement, for an answer),
/// the error begins with a line break and says in Chinese which wait it was; the server's words, where kept,
/// stand on a line of their own, without the statement that they are about.
///
/// Each transaction writes a random mark of its own into the shop's database, by which a commit whose answer
/// is lost is asked after on a new connection, once no session holds the transaction any more: it returns
/// when the transaction was stored, fails when it was not, and throws `UnknownOutcome` when the server cannot
/// be asked, or when the server reached is in recovery and lacks the mark, which its primary may hold. The
/// answer "not stored" is kept under the mark (`Connection::ask_after`), and the save's commit, should it
/// arrive later, is refused. The marks older than `save_marks_kept`, and the answers kept with them, are
/// deleted once a desk's start has asked its records (`Connection::delete_old_marks`), or else before its
/// first save; a save whose mark is missing and which may be as old as the newest mark deleted, such as after
/// the server's clock ran ahead, throws `DatabaseError` saying that it cannot be known, whose time the caller
/// names. The shop's identity, written with its support, names it in `Connection::shop_identity`.
///
/// `Connection::reach` connects to another database with the desk's own options, its service file's and the
/// environment's included, but the server and database given in place of the string's (`host`, `hostaddr`,
/// `port`, `dbname`, `service` left out), and writes nothing there but the answer that it asks. Where those
/// options require encryption (`sslmode` require or stronger), it connects to no socket folder but the desk's
/// own, since libpq never encrypts there, nor to a host that is no plain name or address, and throws
/// `DatabaseError` saying so.
///
/// Each wait that grows long is told to the watcher of long waits (`watch_long_waits`) while it lasts, with
/// what it is for and its bound; a call on the connection from inside the watcher faults and changes nothing.
std::unique_ptr<Connection> open_server_database(
    std::string_view connection_string, const ServerSchema* schema = nullptr,
    std::chrono::milliseconds patience = server_bounds::other_desks_save,
    const std::string& application_name = "shop_host");

/// The refusal of a server's database, in Chinese, naming the connection string with its password masked,
/// in the words given and masked as well.
DatabaseError server_refusal(std::string_view connection_string, std::string_view words);

/// A statement of the dialect as the server runs it: its SQL, with $1, $2... for the texts of the values,
/// where none is null. For a program that reads the same database through libpq itself.
struct ServerStatement {
    std::string sql;
    std::vector<std::optional<std::string>> values;
};
/// `connection` must be one that `open_server_database` made.
ServerStatement server_statement(Connection& connection, std::string_view sql,
                                 std::span<const SqlArgument> arguments);

/// The server's process that serves the connection now, as the server's own views name it; another after the
/// connection was made again. `connection` must be one that `open_server_database` made.
int server_process(Connection& connection);

/// A setting of the session that serves the connection now, as the server reports it (`SHOW`), such as "30s"
/// for `statement_timeout`: what a desk's session runs under. `connection` must be one that
/// `open_server_database` made.
std::string server_setting(Connection& connection, const std::string& name);

/// The connection string as it may be shown: any password in it is masked, in the way that libpq reads it
/// and in the way that it was perhaps meant.
std::string shown_connection_string(std::string_view connection_string);
/// Words about the connection, such as libpq's, as they may be shown: with what `shown_connection_string`
/// masks masked in them too.
std::string shown_server_words(std::string_view words, std::string_view connection_string);

}  // namespace rt
