#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "host_interface/database/long_wait.h"
#include "platform/database/server_database.h"
#include "tests/platform/database/database_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/named_addresses.h"
#include "tests/support/server_relay.h"

// A desk connects wherever libpq by itself connects with the same options: each address of each host has its
// bound, from when libpq reached it until the desk's first statement is answered, and the bounds are the
// ones that the user set, wherever libpq reads them from.

namespace rt {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using testing::HasSubstr;

/// What the desk's waits told the watcher, each once.
class WaitsTold : public LongWaitWatcher {
public:
    WaitsTold() : before_(watch_long_waits(this)) {}
    WaitsTold(const WaitsTold&) = delete;
    WaitsTold& operator=(const WaitsTold&) = delete;
    ~WaitsTold() override { watch_long_waits(before_); }

    void waiting(const std::string& what, steady_clock::time_point) override {
        if (told.empty() || told.back() != what) told.push_back(what);
    }
    void ended() override {}

    std::vector<std::string> told;

private:
    LongWaitWatcher* before_;
};

class ServerConnecting : public DatabaseTest {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        direct = support::test_server_database(file);
    }

    /// What a start on `connection` came to: the desk, or the words that refused it, and how long it took.
    struct Opened {
        std::unique_ptr<Connection> desk;
        std::string refused;
        double seconds = 0;
    };
    static Opened open(const std::string& connection) {
        Opened opened;
        const auto start = steady_clock::now();
        try {
            opened.desk = open_server_database(connection);
        } catch (const DatabaseError& error) {
            opened.refused = error.what();
        }
        opened.seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
        return opened;
    }

    static std::string port_of(const std::string& connection) {
        const std::size_t at = connection.rfind(" port=") + 6;
        return connection.substr(at, connection.find(' ', at) - at);
    }

    /// A port of the loopback where nothing listens, which refuses every connection.
    static std::string nobody() {
        const support::SilentListener closed_again;
        return std::to_string(closed_again.port());
    }

    static constexpr const char* plain = " sslmode=disable gssencmode=disable";
    std::string direct;
};

/// A name that leads to two addresses, the first of which never answers: that address is given its bound
/// and left for the second, as libpq gives each, and the wait names the address. Where neither answers, the
/// refusal says what each did.
TEST_F(ServerConnecting, EachAddressOfANameHasABoundOfItsOwn) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string port = port_of(relay.through(direct));
    const support::SilentListener silent{"127.0.0.2", std::stoi(port)};
    const support::NameOfAddresses name{"shop-server.invalid", {"127.0.0.2", "127.0.0.1"}};
    const std::string named =
        direct + " host=shop-server.invalid port=" + port + plain + " connect_timeout=2";
    {
        const WaitsTold waits;
        const Opened opened = open(named);
        ASSERT_TRUE(opened.desk) << opened.refused;
        EXPECT_THAT(opened.desk->database_address(),
                    HasSubstr("host=shop-server.invalid port=" + port + " "));
        EXPECT_THAT(waits.told,
                    testing::Contains("连接数据库服务器\n正在连接数据库服务器 shop-server.invalid（"
                                      "127.0.0.2，端口 " +
                                      port + "）"));
        EXPECT_EQ(relay.connections(), 1);
    }
    relay.refuse_connections(support::ServerRelay::Refusal::never_answered);
    const Opened opened = open(named);
    EXPECT_FALSE(opened.desk);
    EXPECT_THAT(opened.refused, HasSubstr("数据库服务器 shop-server.invalid（端口 " + port +
                                          "）的 2 个地址都没能连上，它们各自的情况："));
    for (const char* address : {"127.0.0.2", "127.0.0.1"}) {
        EXPECT_THAT(opened.refused, HasSubstr("数据库服务器 shop-server.invalid（" + std::string{address} +
                                              "，端口 " + port + "）没有在限定的时间（2 秒）内接受连接。"));
    }
    EXPECT_LT(opened.seconds, 12) << "two bounds of two seconds";
}

/// Of prefer-standby, libpq looks for a standby first and then takes any server: a primary before a host
/// that never answers is connected to on the second pass.
TEST_F(ServerConnecting, PreferStandbyTakesThePrimaryOnItsSecondPassOverASilentHost) {
    support::ServerRelay relay{support::test_server_socket()};
    const support::SilentListener silent;
    const std::string port = port_of(relay.through(direct));
    const Opened opened =
        open(direct + " host=127.0.0.1,127.0.0.1 port=" + port + "," + std::to_string(silent.port()) + plain +
             " target_session_attrs=prefer-standby connect_timeout=2");
    ASSERT_TRUE(opened.desk) << opened.refused;
    EXPECT_THAT(opened.desk->database_address(), HasSubstr("port=" + port + " "));
}

/// A host that lets the desk log in and then never answers, a pooler in front of a stopped server, has made
/// no connection: the desk's first statement there runs out within the host's bound, and the next host is
/// connected to; a host alone is told so, naming the wait.
TEST_F(ServerConnecting, AHostThatLetsTheDeskLogInAndNeverAnswersIsLeftWithinItsBound) {
    support::ServerRelay muted{support::test_server_socket()}, good{support::test_server_socket()};
    muted.refuse_connections(support::ServerRelay::Refusal::silent_after_login);
    const std::string muted_port = port_of(muted.through(direct)), good_port = port_of(good.through(direct));
    {
        const WaitsTold waits;
        const Opened opened = open(direct + " host=127.0.0.1,127.0.0.1 port=" + muted_port + "," + good_port +
                                   plain + " connect_timeout=2");
        ASSERT_TRUE(opened.desk) << opened.refused;
        EXPECT_THAT(opened.desk->database_address(), HasSubstr("port=" + good_port + " "));
        EXPECT_THAT(waits.told,
                    testing::Contains("连接数据库服务器\n正在连接第 1 台（共 2 台）：数据库服务器 "
                                      "127.0.0.1（端口 " +
                                      muted_port + "）"));
        EXPECT_EQ(muted.connections(), 1);
    }
    const Opened alone = open(muted.through(direct) + " connect_timeout=2");
    EXPECT_FALSE(alone.desk);
    EXPECT_THAT(alone.refused,
                HasSubstr("\n数据库服务器接受了登录，却没有在限定的时间（2 秒）内回答本机的第一个请求。"));
    EXPECT_LT(alone.seconds, 10) << "well within an answer's bound";
}

/// A bound that, multiplied by the number of hosts, no int holds: the hosts that refuse are left and the
/// last one connected to, as libpq does.
TEST_F(ServerConnecting, AHugeBoundForConnectingLeavesNoHostUntried) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string port = port_of(relay.through(direct));
    const struct {
        const char* bound;
        int refusing;
    } cases[] = {{"1073741824", 1}, {"999999999", 2}};
    for (const auto& [bound, refusing] : cases) {
        SCOPED_TRACE(bound);
        std::string hosts = "127.0.0.1", ports = port;
        for (int i = 0; i < refusing; ++i) {
            hosts = "127.0.0.1," + hosts;
            ports = nobody() + "," + ports;
        }
        const Opened opened =
            open(direct + " host=" + hosts + " port=" + ports + plain + " connect_timeout=" + bound);
        ASSERT_TRUE(opened.desk) << opened.refused;
        EXPECT_THAT(opened.desk->database_address(), HasSubstr("port=" + port + " "));
    }
}

/// The bound for connecting that the user set, wherever libpq reads it: the environment, a service's
/// section, the connection string over both; the desk's own only where nothing sets one.
TEST_F(ServerConnecting, TheBoundForConnectingIsTheUsersWhereverLibpqReadsIt) {
    const support::SilentListener silent;
    const fs::path services = folder / "services.conf";
    std::ofstream{services} << "[shop]\nconnect_timeout=3\n";
    const support::VariableFor service_file{"PGSERVICEFILE", services.c_str()};
    const std::string at_silent = "host=127.0.0.1 port=" + std::to_string(silent.port()) + " dbname=shop";
    const struct {
        const char* environment;
        std::string given;
        int seconds;
    } cases[] = {{"3", "", 3}, {nullptr, " service=shop", 3}, {"3", " connect_timeout=2", 2}};
    for (const auto& [environment, given, seconds] : cases) {
        SCOPED_TRACE(given);
        const support::VariableFor timeout{"PGCONNECT_TIMEOUT", environment};
        const Opened opened = open(at_silent + given);
        EXPECT_THAT(opened.refused, HasSubstr("数据库服务器没有在限定的时间（" + std::to_string(seconds) +
                                              " 秒）内接受连接。"));
        EXPECT_LT(opened.seconds, seconds + 4);
    }
}

/// A session's socket has the keepalives and the bound for unacknowledged data that a service's section
/// sets, and the desk's own where nothing does.
TEST_F(ServerConnecting, TheSocketsBoundsAreAServicesWhereItSetsThem) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string port = port_of(relay.through(direct));
    const fs::path services = folder / "services.conf";
    std::ofstream{services} << "[shop]\nkeepalives_idle=7\ntcp_user_timeout=4321\n";
    const support::VariableFor service_file{"PGSERVICEFILE", services.c_str()};
    // The desk's socket to the relay, of those of the process.
    const auto socket_to_relay = [&] {
        for (const auto& entry : fs::directory_iterator{"/proc/self/fd"}) {
            const int descriptor = std::stoi(entry.path().filename().string());
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
                peer.sin_family == AF_INET && ntohs(peer.sin_port) == std::stoi(port))
                return descriptor;
        }
        return -1;
    };
    const auto option = [](int socket, int name) {
        int value = 0;
        socklen_t length = sizeof value;
        return getsockopt(socket, IPPROTO_TCP, name, &value, &length) == 0 ? value : -1;
    };
    const struct {
        const char* given;
        int idle, unacknowledged;
    } cases[] = {{" service=shop", 7, 4321},
                 {"", static_cast<int>(server_bounds::keepalive_idle.count()),
                  static_cast<int>(std::chrono::milliseconds{server_bounds::unacknowledged}.count())}};
    for (const auto& [given, idle, unacknowledged] : cases) {
        SCOPED_TRACE(given);
        const Opened opened = open(relay.through(direct) + given);
        ASSERT_TRUE(opened.desk) << opened.refused;
        const int socket = socket_to_relay();
        ASSERT_GE(socket, 0);
        EXPECT_EQ(option(socket, TCP_KEEPIDLE), idle);
        EXPECT_EQ(option(socket, TCP_USER_TIMEOUT), unacknowledged);
    }
}

}  // namespace
}  // namespace rt
