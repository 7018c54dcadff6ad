/*
 * Turns a server's address into libpq connection text and reads such text back into its parts.
 * Writing quotes a value where it must, so that libpq's parser, which is asked first when reading,
 * gives back the same value. Only when that parser yields nothing is the text cut by hand at its
 * keywords, in the fixed order host, port, dbname, user. Nothing here connects or keeps state
 * between calls.
 */
#include "platform/database/server_address.h"

#include <libpq-fe.h>

#include <memory>
#include <string_view>

#include "host_interface/database/connection.h"

namespace rt {
namespace {

/// A value as libpq reads it back: quoted where it is empty or holds a space, a quote or a backslash.
std::string quoted(const std::string& value) {
    // An empty value must be quoted too: libpq skips blanks after "=", so a bare "port= dbname=x"
    // would take "dbname=x" as the port.
    if (!value.empty() && value.find_first_of(" \t\n\r\f\v'\\") == std::string::npos) return value;
    std::string written = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\') written += '\\';
        written += c;
    }
    return written + "'";
}

/// The part between `key` and `next`, or the rest where `next` is not found after it.
std::string between(const std::string& address, std::string_view key, std::string_view next) {
    const std::size_t from = address.find(key);
    if (from == std::string::npos) return {};
    const std::size_t begin = from + key.size();
    const std::size_t end = next.empty() ? std::string::npos : address.find(next, begin);
    return address.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::optional<ServerAddress> as_written_before(const std::string& address) {
    if (!address.starts_with("host=") || address.find(" port=") == std::string::npos) return std::nullopt;
    ServerAddress parts{.host = between(address, "host=", " port="),
                        .port = between(address, " port=", " dbname="),
                        .dbname = between(address, " dbname=", "")};
    // "dbname=my shop user=desk" first gives the name "my shop user=desk"; the last " user=" is at
    // 7, so the user is "desk" and the name is cut to "my shop". The user is copied out before the
    // cut drops it.
    if (const std::size_t user = parts.dbname.rfind(" user="); user != std::string::npos) {
        parts.user = parts.dbname.substr(user + 6);
        parts.dbname.resize(user);
    }
    return parts;
}

}  // namespace

std::string written_address(const ServerAddress& parts) {
    return "host=" + quoted(parts.host) + " port=" + quoted(parts.port) + " dbname=" + quoted(parts.dbname);
}

std::optional<ServerAddress> address_parts(const std::string& address) {
    PQconninfoOption* options = nullptr;
    try {
        options = PQconninfoParse(address.c_str(), nullptr);
    } catch (const DatabaseError&) {
        // Without the client library there is no server to reach either; the address is still shown.
    }
    if (!options) return as_written_before(address);
    const std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> freed{options, PQconninfoFree};
    ServerAddress parts;
    bool has_host = false;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        // libpq lists every keyword it knows, with a null value for those the text did not set.
        if (!option->val) continue;
        const std::string_view keyword = option->keyword;
        if (keyword == "host") {
            parts.host = option->val;
            has_host = true;
        }
        if (keyword == "port") parts.port = option->val;
        if (keyword == "dbname") parts.dbname = option->val;
        if (keyword == "user") parts.user = option->val;
    }
    // A flag rather than an empty `parts.host` decides, since "host=''" does name a host.
    if (!has_host) return std::nullopt;
    return parts;
}

std::string server_in_words(const std::string& host, const std::string& port) {
    if (host.starts_with('/')) return "本机的数据库服务器（" + host + "，端口 " + port + "）";
    return "数据库服务器 " + host + "（端口 " + port + "）";
}

}  // namespace rt
