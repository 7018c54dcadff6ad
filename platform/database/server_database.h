#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/connection.h"

namespace rt {

/// Connects to a PostgreSQL database through libpq; `connection_string` is libpq's, "key=value ..." or a
/// URI, and the password comes from where libpq looks for it. It takes the server's dialect and gives the
/// same answers as the embedded database. A transaction waits at most `patience` for another desk's. An
/// empty database is made ready for a shop's schema; `was_empty` tells whether it holds no tables of the
/// shop's. Throws `DatabaseError` with
/// the server's words when the server cannot be reached, refuses the login, or holds tables but not the
/// shop's functions.
///
/// A call that finds the connection lost fails with the server's words; the next one connects again.
std::unique_ptr<Connection> open_server_database(std::string_view connection_string,
                                                 bool* was_empty = nullptr,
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
