// Connecting to a server's database: the options that libpq reads, from the desk, the connection string, a
// service's section and the environment; the servers that they name, address by address; and the bound of
// each, as libpq keeps it when it connects by itself, from when it was reached until the desk's first
// statement is answered.

#include <libpq-fe.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/database/long_waits.h"
#include "platform/database/server_address.h"
#include "platform/database/server_connection.h"

namespace rt::server_connection {
namespace {

using Clock = std::chrono::steady_clock;
using Options = ServerDatabase::Options;
using ServerInList = ServerDatabase::ServerInList;

/// How long the addresses that a desk's connection found silent are left out of its connections to other
/// databases: long enough for a start's asking after its records, short enough that a running desk tries
/// again a server that has come back.
constexpr std::chrono::seconds silence_remembered{60};

/// libpq's options of a connection that were given a value, by whichever way: the desk's, the connection
/// string's, a service file's or the environment's.
Options options_of(PGconn* connection) {
    PQconninfoOption* const options = PQconninfo(connection);
    if (!options) throw DatabaseError("out of memory");
    Options given;
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val) given.emplace_back(option->keyword, option->val);
    PQconninfoFree(options);
    return given;
}

const std::string* found(const Options& options, std::string_view keyword) {
    const auto at = std::ranges::find(options, keyword, &Options::value_type::first);
    return at == options.end() ? nullptr : &at->second;
}

std::string option(const Options& options, std::string_view keyword) {
    const std::string* value = found(options, keyword);
    return value ? *value : "";
}

/// The options that libpq would connect with, begun with `given`: what they leave unset is taken from a
/// service's section and the environment, as libpq does. libpq resolves them only as it begins a connection,
/// and begins none whose options it cannot take: it is given one of those, and reaches no server.
Options resolved_options(Options given, bool expand_dbname) {
    // No mode of encryption is called so, and the last value of a keyword holds.
    given.emplace_back("gssencmode", "none that libpq knows");
    std::vector<const char*> keywords, values;
    for (const auto& [keyword, value] : given) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    const ConnectionHandle probe{PQconnectStartParams(keywords.data(), values.data(), expand_dbname ? 1 : 0)};
    if (!probe) throw DatabaseError("out of memory");
    Options resolved = options_of(probe.get());
    std::erase_if(resolved, [](const auto& option) { return option.first == "gssencmode"; });
    return resolved;
}

/// The desk's own bounds for a session's socket and for connecting, each given where nothing that libpq
/// reads sets it.
Options desks_bounds() {
    using namespace server_bounds;
    return {{"connect_timeout", std::to_string(connecting.count())},
            {"keepalives", "1"},
            {"keepalives_idle", std::to_string(keepalive_idle.count())},
            {"keepalives_interval", std::to_string(keepalive_interval.count())},
            {"keepalives_count", std::to_string(keepalive_count)},
            {"tcp_user_timeout", milliseconds(unacknowledged)}};
}

/// The bound for connecting to each address, in seconds, read from `connect_timeout` as libpq reads it: a
/// whole number, at least 2, or 0 for none. Throws for a value that libpq would refuse.
int connecting_bound(const Options& options) {
    const std::string* given = found(options, "connect_timeout");
    if (!given) return static_cast<int>(server_bounds::connecting.count());
    const char* const text = given->c_str();
    char* end = nullptr;
    errno = 0;
    const long bound = std::strtol(text, &end, 10);
    while (end != text && *end == ' ') ++end;
    if (end == text || *end != '\0' || errno == ERANGE || bound < INT_MIN || bound > INT_MAX)
        throw DatabaseError("连接设置里的 connect_timeout（" + *given +
                            "）不是一个整数，请检查本机的连接串。");
    // libpq waits two seconds at the least.
    return bound > 0 ? std::max(static_cast<int>(bound), 2) : 0;
}

/// `count` bounds of `bound` seconds after `from`; none where `bound` is 0 or where that lies beyond what the
/// clock can tell.
Clock::time_point bounds_after(Clock::time_point from, int bound, std::size_t count) {
    if (bound <= 0) return Clock::time_point::max();
    const long long room =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::time_point::max() - from).count();
    if (count > static_cast<unsigned long long>(room / bound)) return Clock::time_point::max();
    return from + std::chrono::seconds{static_cast<long long>(bound) * static_cast<long long>(count)};
}

/// A value of libpq's that may be a list, separated by ",", as libpq splits it.
std::vector<std::string> listed(const std::string& value) {
    std::vector<std::string> items{""};
    for (const char c : value) {
        if (c == ',') {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    return items;
}

/// The servers that the options name, paired as libpq pairs hosts, addresses and ports. Empty where the
/// lists do not pair, which libpq refuses in its own words, or one of them leaves a server to libpq's
/// defaults, which the options of one server alone would take from the environment.
std::vector<ServerInList> servers_in(const Options& options) {
    const std::vector<std::string> hosts = listed(option(options, "host")),
                                   addresses = listed(option(options, "hostaddr")),
                                   ports = listed(option(options, "port"));
    const std::size_t count = std::max(hosts.size(), addresses.size());
    const auto pairs = [&](const std::vector<std::string>& list) {
        return list.size() == count || (list.size() == 1 && list[0].empty());
    };
    if (!pairs(hosts) || !pairs(addresses) || !(ports.size() == 1 || ports.size() == count)) return {};
    std::vector<ServerInList> servers;
    for (std::size_t i = 0; i < count; ++i) {
        ServerInList server{.host = hosts.size() == count ? hosts[i] : "",
                            .hostaddr = addresses.size() == count ? addresses[i] : "",
                            .port = ports[ports.size() == count ? i : 0],
                            .number = i + 1};
        if ((server.host.empty() && server.hostaddr.empty()) || server.port.empty()) return {};
        servers.push_back(std::move(server));
    }
    return servers;
}

/// The addresses that libpq connects to for `name` at `port`, in its order: none where it leads to none, or
/// to one that cannot be written back.
std::vector<std::string> addresses_of(const std::string& name, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* first = nullptr;
    if (getaddrinfo(name.c_str(), port.c_str(), &hints, &first) != 0) return {};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> freed{first, freeaddrinfo};
    std::vector<std::string> addresses;
    for (const addrinfo* one = first; one; one = one->ai_next) {
        char written[NI_MAXHOST];
        if (getnameinfo(one->ai_addr, one->ai_addrlen, written, sizeof written, nullptr, 0, NI_NUMERICHOST) !=
            0)
            return {};
        addresses.emplace_back(written);
    }
    return addresses;
}

/// The servers as libpq tries them, address by address: a host name that leads to several addresses stands
/// for one server at each of them, in libpq's order, so that each is given its bound. Any other is left to
/// libpq, which says in its words where a name leads nowhere.
std::vector<ServerInList> by_address(const std::vector<ServerInList>& servers) {
    std::vector<ServerInList> each;
    for (const ServerInList& server : servers) {
        const bool name =
            server.hostaddr.empty() && !server.host.starts_with('/') && !server.host.starts_with('@');
        std::vector<std::string> addresses =
            name ? addresses_of(server.host, server.port) : std::vector<std::string>{};
        if (addresses.size() < 2) {
            each.push_back(server);
            continue;
        }
        for (std::string& address : addresses) {
            each.push_back(server);
            each.back().hostaddr = std::move(address);
            each.back().of_several = true;
        }
    }
    return each;
}

/// `options` with `servers` as the lists that libpq tries in turn; `had_addresses` where the options gave
/// `hostaddr`, which the list then replaces even where it gives none.
Options with_servers(Options options, std::span<const ServerInList> servers, bool had_addresses) {
    const auto add = [&](const char* keyword, std::string ServerInList::*part, bool always) {
        std::string joined;
        bool any = always;
        for (std::size_t i = 0; i < servers.size(); ++i) {
            (joined += i > 0 ? "," : "") += servers[i].*part;
            any = any || !(servers[i].*part).empty();
        }
        if (any) options.emplace_back(keyword, joined);
    };
    add("host", &ServerInList::host, false);
    add("hostaddr", &ServerInList::hostaddr, had_addresses);
    add("port", &ServerInList::port, false);
    return options;
}

/// An address of a server as the desk remembers that it was silent.
std::string silence_key(const ServerInList& server) {
    return server.host + "\n" + server.hostaddr + "\n" + server.port;
}

/// Which of `servers` a connection that libpq is making is on, as far as it names one at or after `since`,
/// the one it was on before: libpq only moves on in its list.
std::size_t server_on(std::span<const ServerInList> servers, std::size_t since, PGconn* connection) {
    const char *host = PQhost(connection), *port = PQport(connection), *address = PQhostaddr(connection);
    if (!host || !port) return since;
    for (std::size_t i = since; i < servers.size(); ++i) {
        const ServerInList& server = servers[i];
        if ((server.host.empty() ? server.hostaddr : server.host) == host && server.port == port &&
            (!server.of_several || (address && server.hostaddr == address)))
            return i;
    }
    return since;
}

/// A server in the operator's words, with its address where its name leads to several.
std::string in_words(const ServerInList& server) {
    const std::string host = server.host.empty() ? server.hostaddr : server.host;
    if (!server.of_several) return server_in_words(host, server.port);
    return "数据库服务器 " + host + "（" + server.hostaddr + "，端口 " + server.port + "）";
}

/// libpq's words after a connection that ran out of its bound, without the line that it begins before a
/// server has said anything ("… failed:"), nor the line ends after them.
std::string finished_words(std::string said, bool timed_out) {
    if (timed_out && said.ends_with(':')) {
        const std::size_t line = said.rfind('\n');
        said.erase(line == std::string::npos ? 0 : line + 1);
    }
    while (said.ends_with('\n')) said.pop_back();
    return said;
}

}  // namespace

void ServerDatabase::connect() {
    refuse_from_inside_a_wait();
    silent_.clear();
    // A connection to another database goes by the options that the desk's own was made with.
    const bool own = options_.empty();
    Options given =
        own ? Options{{"application_name", application_name_}, {"dbname", connection_string_}} : options_;
    const Options resolved = own ? resolved_options(given, true) : options_;
    if (own) {
        // Before the connection string, expanded from "dbname", though only where nothing sets them.
        Options bounds = desks_bounds();
        std::erase_if(bounds, [&](const auto& bound) { return found(resolved, bound.first) != nullptr; });
        given.insert(given.begin() + 1, bounds.begin(), bounds.end());
    }
    // After the string: every text that the desk sends and reads is UTF-8.
    given.emplace_back("client_encoding", "UTF8");
    const int bound = connecting_bound(resolved);
    const std::vector<ServerInList> named = servers_in(resolved);
    std::vector<ServerInList> servers = by_address(named);
    // What the desk found silent a moment ago is not waited on again.
    std::string said;
    std::erase_if(servers, [&](const ServerInList& server) {
        const auto silent = left_out_.find(silence_key(server));
        if (silent == left_out_.end()) return false;
        (said += said.empty() ? "" : "\n") += silent->second;
        silent_.insert(*silent);
        return true;
    });
    if (!said.empty() && servers.empty()) throw ServerNotAnswering(wait_ran_out(said).what());
    // Where the options give addresses, the lists of each connection in turn take their place.
    if (found(resolved, "hostaddr")) given.emplace_back("hostaddr", option(resolved, "hostaddr"));
    connect_in_turn(given, own, servers, std::max<std::size_t>(named.size(), 1), bound,
                    option(resolved, "target_session_attrs") == "prefer-standby", std::move(said));
    silent_remembered_until_ = Clock::now() + silence_remembered;
    try {
        read_instance();
    } catch (const DatabaseError&) {
        connection_.reset();
        throw;
    }
}

void ServerDatabase::start_connecting(const Options& options, bool expand_dbname) {
    std::vector<const char*> keywords, values;
    for (const auto& [keyword, value] : options) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    connection_.reset(PQconnectStartParams(keywords.data(), values.data(), expand_dbname ? 1 : 0));
    if (!connection_) throw DatabaseError("out of memory");
    PQsetNoticeReceiver(connection_.get(), &ServerDatabase::hear_notice, this);
}

ServerDatabase::Reached ServerDatabase::finish_connecting(
    const std::function<Clock::time_point()>& deadline) {
    for (PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
         polling != PGRES_POLLING_OK && PQstatus(connection_.get()) != CONNECTION_BAD;
         polling = PQconnectPoll(connection_.get())) {
        if (polling == PGRES_POLLING_FAILED) break;
        if (!socket_ready(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline()))
            return Reached::timed_out;
    }
    return PQstatus(connection_.get()) == CONNECTION_OK ? Reached::connected : Reached::refused;
}

bool ServerDatabase::first_answered(Clock::time_point answer_by) {
    // A session without the desk's bounds could wait for ever, or hold the lock of saves for ever: it is
    // given up.
    try {
        if (PQsetnonblocking(connection_.get(), 1) != 0) throw DatabaseError(words());
        set_up_session(answer_by);
        return true;
    } catch (const ConnectionLost& lost) {
        connection_.reset();
        if (lost.timed_out) return false;
        throw;
    } catch (const DatabaseError& error) {
        connection_.reset();
        throw DatabaseError(std::string{"数据库服务器不接受本机会话的设置，已断开连接：\n"} + error.what());
    }
}

void ServerDatabase::connect_in_turn(const Options& options, bool expand_dbname,
                                     std::span<const ServerInList> servers, std::size_t hosts, int bound,
                                     bool prefer_standby, std::string said) {
    // libpq moves on by itself from a server that refuses, or that target_session_attrs passes over, but
    // connected step by step it leaves bounds to its caller, and the desk's first statement is no part of
    // it. So the connection is watched for the server and the address that it is on, each is given the bound
    // from when libpq reached it, and one whose bound runs out is left for a new connection to the rest of
    // the list, which libpq goes on judging itself. Of prefer-standby, libpq would begin its second pass on
    // that rest alone: the desk makes both passes over the whole list.
    const bool several = servers.size() > 1;
    const std::size_t tries = std::max<std::size_t>(servers.size(), 1);
    const int passes = prefer_standby ? 2 : 1;
    const bool had_addresses = found(options, "hostaddr") != nullptr;
    ServerWait connecting{"连接数据库服务器", bounds_after(Clock::now(), bound, tries * passes),
                          ServerWait::Words::unless_enclosed};
    const auto tell = [&](const std::string& line) { (said += said.empty() ? "" : "\n") += line; };
    bool silent = false;
    std::string silence;
    std::size_t last_tried = 0;
    for (int pass = 1; pass <= passes; ++pass) {
        Options passing = options;
        if (prefer_standby) passing.emplace_back("target_session_attrs", pass == 1 ? "standby" : "any");
        bool to_the_end = false;
        for (std::size_t first = 0; first < tries;) {
            start_connecting(
                servers.empty() ? passing : with_servers(passing, servers.subspan(first), had_addresses),
                expand_dbname);
            std::size_t at = first;
            auto reached_at = Clock::now();
            std::optional<ServerInWait> naming;
            const auto follow = [&] {
                // The most that is still to wait: this one's bound, and as many for each after it.
                const std::size_t after = tries - at - 1 + (pass < passes ? tries : 0);
                connecting.bound_by(bounds_after(reached_at, bound, after + 1));
                if (servers.empty()) return;
                naming.reset();
                naming.emplace(hosts > 1 ? "正在连接第 " + std::to_string(servers[at].number) + " 台（共 " +
                                               std::to_string(hosts) + " 台）：" + in_words(servers[at])
                                         : "正在连接" + in_words(servers[at]));
            };
            follow();
            const auto deadline = [&] {
                if (!servers.empty()) {
                    if (const std::size_t now_at = server_on(servers, at, connection_.get()); now_at != at) {
                        at = now_at;
                        reached_at = Clock::now();
                        follow();
                    }
                }
                return bounds_after(reached_at, bound, 1);
            };
            Reached reached = finish_connecting(deadline);
            bool logged_in = false;
            if (reached == Reached::connected) {
                const auto answer_by = bound > 0 ? deadline() : Clock::now() + server_bounds::answer;
                if (first_answered(answer_by)) return;
                reached = Reached::timed_out;
                logged_in = true;
            }
            if (connection_) {
                // libpq's words of the servers that it left before this one, and of this one where it
                // refused.
                if (const std::string libpq_said = finished_words(words(), reached == Reached::timed_out);
                    !libpq_said.empty())
                    tell(libpq_said);
                connection_.reset();
            }
            last_tried = at;
            if (reached == Reached::refused) {
                // Refused, libpq has gone through the rest of the list itself, or has stopped where it would
                // connecting by itself, such as after a failed login.
                to_the_end = last_tried + 1 >= tries;
                break;
            }
            const std::string what = logged_in
                                         ? "接受了登录，却没有在限定的时间（" + std::to_string(bound) +
                                               " 秒）内回答本机的第一个请求。"
                                         : "没有在限定的时间（" + std::to_string(bound) + " 秒）内接受连接。";
            if (servers.empty()) {
                silence = "数据库服务器" + what;
            } else {
                const std::string line = in_words(servers[at]) + what;
                silent_.emplace(silence_key(servers[at]), line);
                if (several) {
                    tell(line);
                } else {
                    silence = "数据库服务器" + what;
                }
            }
            silent = true;
            first = at + 1;
            to_the_end = first >= tries;
        }
        // Stopped before the end of the list, libpq would make no second pass either.
        if (!to_the_end) break;
    }
    if (!several) {
        if (silent) throw ServerNotAnswering(wait_ran_out(silence, said).what());
        throw DatabaseError(said);
    }
    // Where libpq stopped before the end of the list, what the servers tried said is all there is to tell.
    const std::string heading =
        last_tried + 1 < servers.size() ? ""
        : hosts > 1                     ? "连接设置里的 " + std::to_string(hosts) + " 台数据库服务器都没能连上，它们各自的情况："
                                        : server_in_words(servers[0].host, servers[0].port) + "的 " +
                          std::to_string(servers.size()) + " 个地址都没能连上，它们各自的情况：";
    // Tried again at once, the silent one would take its bound again.
    const std::string told = heading.empty() ? said : heading + "\n" + said;
    if (silent) throw ServerNotAnswering(wait_ran_out(told).what());
    throw DatabaseError(told);
}

}  // namespace rt::server_connection
