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
inline constexpr int server_support_version = 4;

/// The tables that the driver keeps in a database of the server for its statements, beside a program's own.
inline constexpr std::string_view server_support_tables[] = {"server_definitions", "server_pinyin",
                                                             "server_identities"};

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

/// Connects to a PostgreSQL database through libpq; `connection_string` is libpq's, "key=value ..." or a
/// URI, and the password comes from where libpq looks for it. It takes the server's dialect and gives the
/// same answers as the embedded database. A transaction waits at most `patience` for another desk's.
///
/// A database that holds nothing of its own, in any schema, is given the support and, with `schema`, the
/// program's tables; one whose mark is older than the desk's is brought up to date; both once, by one desk
/// at a time, and whole or not at all. A start that finds the database as this desk would leave it writes
/// nothing and takes no lock. Throws `DatabaseError`, in Chinese with the server's words, when the server
/// cannot be reached or refuses the login, when the database holds something of another program's and not
/// the support, and when a newer desk's mark stands on it.
///
/// A call that finds the connection lost fails with the server's words; the next one connects again.
std::unique_ptr<Connection> open_server_database(std::string_view connection_string,
                                                 const ServerSchema* schema = nullptr,
                                                 std::chrono::milliseconds patience = std::chrono::seconds{
                                                     5});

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

/// The connection string as it may be shown: any password in it is masked.
std::string shown_connection_string(std::string_view connection_string);

}  // namespace rt
