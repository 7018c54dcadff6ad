#pragma once

#include <optional>
#include <string>

// A database's address as the desk names it, in a record of a save and for its status line: "host=… port=…
// dbname=…", libpq's keywords, each value quoted as libpq reads a connection string where it must be.

namespace rt {

/// The parts of an address that the desk reads.
struct ServerAddress {
    /// As libpq takes them: a host or a socket folder, or a list of them separated by ",", and so the ports.
    std::string host, port, dbname;
    /// Named by the records of desks before the shop's identity, which ended their address with it.
    std::string user;
};

/// "host=… port=… dbname=…" of `parts`, without the user.
std::string written_address(const ServerAddress& parts);

/// The parts of an address, read by libpq's own parser: a further keyword is no part of the name before it,
/// a quoted value may hold spaces, and a list stays a list. One that libpq cannot read, such as a name with a
/// space as the desk wrote it before it quoted, is read as it was written then: the host up to " port=",
/// the port up to " dbname=", and the name the rest, up to a last " user=". None for a text with no host.
std::optional<ServerAddress> address_parts(const std::string& address);

/// The server at `host` and `port` in the operator's words: "数据库服务器 shop-server（端口 5432）", or
/// "本机的数据库服务器（/var/run/postgresql，端口 5432）" for a socket folder.
std::string server_in_words(const std::string& host, const std::string& port);

}  // namespace rt
