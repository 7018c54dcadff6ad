#pragma once

#include <filesystem>
#include <string>

namespace host {

/// What a database that has to be created holds besides the tables.
enum class NewShop { empty, demo };

/// Connects `sqlca` to the shop in `file`. A missing file is created, whole or not at all; one that exists is
/// used as it is. Throws `rt::DatabaseError`, naming the file, when it cannot be made or read or is not a
/// shop's database.
void open_shop(const std::filesystem::path& file, NewShop contents);

/// Connects `sqlca` to the shop on a PostgreSQL server, by libpq's connection string or URI. A database that
/// holds nothing of its own, in any schema, gets the shop's tables with `contents`, and a shop of an earlier
/// version what was added since: once, by one of the desks that start together, whole or not at all. Throws
/// `rt::DatabaseError`, in Chinese with the server's words and with any password masked, when the server
/// cannot be reached or refuses the login, and when the database holds another program's objects or a shop
/// of a newer version. The server's administrator sees the session as `application_name`. Gives the shop as
/// the operator is shown it (`server_shop_name`), however the connection string named it.
std::string open_server_shop(const std::string& connection_string, NewShop contents,
                             const std::string& application_name = "shop_host");

/// A database on a server as the operator knows it, from its address ("host=… port=… dbname=…", as
/// `rt::Connection::database_address` gives it): its name and its server, "shop（127.0.0.1:5432）", or
/// "shop（本机，端口 5432）" where the desk reaches the server through a socket of this machine.
std::string server_shop_name(const std::string& database_address);

/// Registers the host's classes, functions and report definitions and loads the libraries. Faults,
/// naming it, when one is missing or cannot be loaded. Calling it again does no harm.
void load_application();

}  // namespace host
