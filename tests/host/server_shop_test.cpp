#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "host/desk/desk.h"
#include "host/shop.h"
#include "host_interface/database/transaction.h"
#include "host_interface/host/globals.h"
#include "platform/database/server_database.h"
#include "platform/widgets/application.h"
#include "tests/support/environment.h"
#include "tests/support/server_relay.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

namespace host {
namespace {

using testing::HasSubstr;

/// A shop on the server as desks meet it when they start.
class ServerShop : public testing::Test {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }

    /// What tells one shop from another made of it twice or in part: its tables, and its demo's rows.
    std::string shop_of(const std::filesystem::path& file) {
        return support::on_test_server_run(
            file,
            "select (select count(*) from pg_class where relnamespace = 'public'::regnamespace) || ' ' || "
            "(select count(*) from hykb) || ' ' || (select count(*) from hykxfmx) || ' ' || "
            "(select count(*) from payment_methods) || ' ' || "
            "(select count(*) from server_definitions) || ' ' || "
            "obj_description('server_definitions'::regclass)");
    }

    support::TemporaryFolder folder;
};

TEST(ServerShopName, IsTheDatabasesNameAndItsServer) {
    const struct {
        const char* address;
        const char* shown;
    } cases[] = {
        {"host=shop-server port=5432 dbname=shop", "shop（shop-server:5432）"},
        {"host=127.0.0.1 port=5433 dbname=shop_restored", "shop_restored（127.0.0.1:5433）"},
        {"host=::1 port=5432 dbname=shop", "shop（[::1]:5432）"},
        {"host=/var/run/postgresql port=5432 dbname=汽修店", "汽修店（本机，端口 5432）"},
    };
    for (const auto& [address, shown] : cases) EXPECT_EQ(server_shop_name(address), shown) << address;
}

/// The status line follows the server that a reconnection reaches: of a connection string of several hosts,
/// the next once the first can no longer be reached.
TEST_F(ServerShop, TheStatusLineFollowsTheServerThatAReconnectionReaches) {
    const std::filesystem::path file = folder / "followed.db";
    const std::string direct = support::new_test_server_database(file);
    const std::string database = support::on_test_server_run(file, "select current_database()");
    auto first = std::make_unique<support::ServerRelay>(support::test_server_socket());
    const support::ServerRelay second{support::test_server_socket()};
    const auto port_of = [](const std::string& through) {
        const std::size_t at = through.rfind(" port=") + 6;
        return through.substr(at, through.find(' ', at) - at);
    };
    const std::string ports[] = {port_of(first->through(direct)), port_of(second.through(direct))};
    const std::string both = direct + " host=127.0.0.1,127.0.0.1 port=" + ports[0] + "," + ports[1] +
                             " sslmode=disable gssencmode=disable";
    const rt::Application application{"test", rt::Application::Display::offscreen};
    Desk desk{open_server_shop(both, NewShop::empty)};
    desk.follow_server();
    EXPECT_THAT(desk.main_window().status().str(),
                testing::EndsWith("账套：" + database + "（127.0.0.1:" + ports[0] + "）"));
    // Its port closed and its connections cut: the next read finds the connection gone, the one after
    // reaches the second host.
    first.reset();
    for (int read = 0; read < 2 && !rt::sqlca().select("select 1 from hykb").ok(); ++read) {
    }
    EXPECT_THAT(desk.main_window().status().str(),
                testing::EndsWith("账套：" + database + "（127.0.0.1:" + ports[1] + "）"));
    rt::sqlca().connect(nullptr);
}

/// The desk's status bar names the shop by the database that the desk is on, never by the words that led it
/// there, such as a service's name.
TEST_F(ServerShop, IsNamedByItsDatabaseAndServerHoweverTheConnectionNamedIt) {
    const std::filesystem::path file = folder / "named.db";
    const std::string direct = support::new_test_server_database(file);
    const std::string database = support::on_test_server_run(file, "select current_database()");
    const support::ServerRelay relay{support::test_server_socket()};
    const std::string by_address = relay.through(direct);
    const std::size_t port_at = by_address.rfind(" port=") + 6;
    const std::string port = by_address.substr(port_at, by_address.find(' ', port_at) - port_at);
    const std::filesystem::path services = folder / "services.conf";
    std::ofstream{services} << "[shop]\nhost=localhost\nport=" << port << "\ndbname=" << database << "\n";
    const support::VariableFor service_file{"PGSERVICEFILE", services.c_str()};
    const struct {
        const char* how;
        std::string connection;
        std::string shown;
    } cases[] = {
        {"by a service",
         "service=shop user=" + support::on_test_server_run(file, "select current_user") +
             " sslmode=disable gssencmode=disable",
         database + "（localhost:" + port + "）"},
        {"by an address", by_address, database + "（127.0.0.1:" + port + "）"},
    };
    for (const auto& [how, connection, shown] : cases) {
        SCOPED_TRACE(how);
        std::string named;
        ASSERT_NO_THROW(named = open_server_shop(connection, NewShop::empty));
        EXPECT_EQ(named, shown);
        rt::sqlca().connect(nullptr);
    }
}

TEST_F(ServerShop, DesksStartedAtOnceOnAnEmptyDatabaseAllComeUpOnOneShop) {
    const std::filesystem::path alone = folder / "alone.db";
    open_server_shop(support::new_test_server_database(alone), NewShop::demo);
    rt::sqlca().connect(nullptr);
    const std::string one_shop = shop_of(alone);

    constexpr int rounds = 5;
    constexpr int desks = 5;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::filesystem::path file = folder / ("round" + std::to_string(round) + ".db");
        const std::string connection = support::new_test_server_database(file);
        int start[2];
        int said[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(said), 0);
        (void)std::fflush(nullptr);
        std::vector<pid_t> started;
        for (int desk = 0; desk < desks; ++desk) {
            started.push_back(fork());
            if (started.back() != 0) continue;
            alarm(120);
            close(start[1]);
            char ignored = 0;
            (void)!read(start[0], &ignored, 1);  // until the parent lets all go at once
            try {
                open_server_shop(connection, NewShop::demo);
                rt::sqlca().connect(nullptr);
                _exit(0);
            } catch (const std::exception& error) {
                const std::string words = std::string{error.what()} + '\n';
                (void)!write(said[1], words.data(), words.size());
                _exit(1);
            }
        }
        close(start[1]);
        close(start[0]);
        close(said[1]);
        int came_up = 0;
        for (const pid_t desk : started) {
            int ending = -1;
            waitpid(desk, &ending, 0);
            came_up += WIFEXITED(ending) && WEXITSTATUS(ending) == 0;
        }
        std::string words(4096, '\0');
        words.resize(std::max<ssize_t>(read(said[0], words.data(), words.size()), 0));
        close(said[0]);
        EXPECT_EQ(came_up, desks) << words;
        EXPECT_EQ(shop_of(file), one_shop);
    }
}

TEST_F(ServerShop, OfAnEarlierVersionGainsTheIndexesAddedSinceOnceAndThenStartsBesideASave) {
    const std::filesystem::path file = folder / "shop.db";
    const std::string connection = support::new_test_server_database(file);
    open_server_shop(connection, NewShop::empty);
    // As a desk left it that knew no version of the shop's tables, before the uses were indexed by number.
    support::on_test_server_run(file,
                                "drop index count_uses_by_number; "
                                "comment on table server_definitions is 'shop support 3'");
    open_server_shop(connection, NewShop::empty);
    EXPECT_THAT(
        rt::sqlca().execute("create index count_uses_by_number on hykxfmx (cz_id)").error_text().str(),
        HasSubstr("already exists"));
    rt::sqlca().rollback();
    const std::string up_to_date = support::test_server_catalog(file);

    // Another desk is in the middle of a save, which holds the uses; were a start to wait for it, it would
    // fail after its patience.
    rt::Transaction other;
    other.connect(rt::open_server_database(connection));
    rt::UnitOfWork saving{other};
    saving.execute("delete from hykxfmx");
    EXPECT_NO_THROW(open_server_shop(connection, NewShop::empty));
    EXPECT_TRUE(saving.commit());
    EXPECT_EQ(support::test_server_catalog(file), up_to_date);
    rt::sqlca().connect(nullptr);
}

TEST_F(ServerShop, ASaveWaitsBehindADeskThatVanishedInItsSaveUntilTheServerEndsThatDesk) {
    const std::filesystem::path file = folder / "shop.db";
    const std::string connection = support::new_test_server_database(file);
    open_server_shop(connection, NewShop::empty);
    rt::Transaction vanishing_desk;
    vanishing_desk.connect(rt::open_server_database(connection));
    rt::UnitOfWork vanishing{vanishing_desk};
    vanishing.execute("update payment_methods set namez = namez");

    bool stored = false;
    std::string told;
    std::thread waiting{[&] {
        rt::UnitOfWork work{rt::sqlca()};
        work.execute("update payment_methods set namez = namez + '!'");
        stored = work.commit();
        told = work.error_text().str();
    }};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (support::on_test_server_run(file,
                                       "select count(*) from pg_locks where locktype = 'advisory' and not "
                                       "granted and database = (select oid from pg_database where datname = "
                                       "current_database())") == "0" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    // Its last word comes a while after the shop's desk began to wait, and the server ends it so long after
    // that: within the wait of the shop's desk, though later than a vanished desk holds the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds{500});
    vanishing.execute("update payment_methods set namez = namez");
    waiting.join();
    EXPECT_TRUE(stored) << told;
    EXPECT_FALSE(vanishing.commit());
    EXPECT_EQ(support::on_test_server_run(file, "select count(*) from payment_methods where namez like '%!'"),
              support::on_test_server_run(file, "select count(*) from payment_methods"));
    rt::sqlca().connect(nullptr);
}

}  // namespace
}  // namespace host
