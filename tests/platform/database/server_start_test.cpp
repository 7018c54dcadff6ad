/*
 * Starts desks on databases of a real server and compares what the database holds before and
 * after, to show which starts make or upgrade the shop, which refuse it and which write nothing.
 * The fixture hands each start a schema whose callbacks count their runs and leave rows behind, so
 * a test can check both the counters and the table. Tests read the catalog and the shop's mark
 * through a separate server session, so the desk under test does not vouch for itself. Where a
 * case depends on timing or on a server's odd answer, a second desk holds a save open, or a relay
 * alters one query on its way.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "host_interface/database/transaction.h"
#include "platform/database/embedded_database.h"
#include "platform/database/server_database.h"
#include "tests/support/environment.h"
#include "tests/support/server_relay.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

namespace rt {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

/// What a desk's start does to a database of the server: what it writes, and where it writes nothing.
class ServerStart : public testing::Test {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }

    /// A program's tables at a version, which counts the times that it makes and upgrades them.
    ServerSchema schema(int version) {
        // The callbacks capture the fixture, so a schema must not outlive the test. The counters
        // belong to the fixture too and run on over every database that a test makes, whichever
        // schema counted.
        return {.version = version,
                .make =
                    [this](Connection& connection) {
                        // Counted before the script runs, so an attempt whose script fails or is
                        // rolled back counts as well.
                        ++made;
                        // Making leaves one row and each upgrade adds one, so the number of rows
                        // is one plus the upgrades that were stored.
                        run_script(connection,
                                   "create table uses (n int, at datetime); insert uses values (1, null)");
                    },
                .upgrade =
                    [this](Connection& connection) {
                        ++upgraded;
                        run_script(connection, "insert uses values (2, null)");
                    }};
    }

    std::string catalog() { return support::test_server_catalog(file); }

    // The mark is the comment on the table server_definitions. The cast to regclass fails where
    // that table does not exist, so this can be asked only once a start has made the shop.
    std::string mark() {
        return support::on_test_server_run(file, "select obj_description('server_definitions'::regclass)");
    }

    /// This desk's version of the support, and its mark before a program's version.
    const std::string version = std::to_string(server_support_version);
    const std::string support_mark = "shop support " + version;

    // Declared before the path built from it, since members are initialised in the order of their
    // declaration.
    support::TemporaryFolder folder;
    std::filesystem::path file = folder / "shop.db";
    int made = 0;
    int upgraded = 0;
};

// Each case puts one foreign object into a new database and expects the refusal to name it. In the
// last case the table is named and not the extension, which by itself does not make a database
// another program's.
TEST_F(ServerStart, ADatabaseThatHoldsAnythingOfAnotherProgramsIsRefusedAndLeftAsItWas) {
    const struct {
        const char* holds;
        const char* named;
    } cases[] = {
        {"create schema app; create table app.orders (n int); create view app.open_orders as select n from "
         "app.orders",
         "table app.orders"},
        {"create sequence lone", "sequence lone"},
        {"create function answer() returns int language sql as 'select 42'", "function answer()"},
        {"create type mood as enum ('calm', 'cross')", "type mood"},
        {"create schema waiting", "schema waiting"},
        {"create extension citext; create table notes (line citext)", "table notes"},
    };
    for (const auto& [holds, named] : cases) {
        SCOPED_TRACE(holds);
        const std::string connection = support::new_test_server_database(file);
        support::on_test_server_run(file, holds);
        // Taken after the foreign objects are in place, so the comparison below shows anything
        // that a refused start left behind.
        const std::string before = catalog();
        const ServerSchema shop = schema(1);
        // A null schema stands for a start that brings no program's tables; it must refuse a
        // foreign database just as one with a schema does.
        for (const ServerSchema* given : {&shop, static_cast<const ServerSchema*>(nullptr)}) {
            EXPECT_THAT([&] { open_server_database(connection, given); },
                        testing::ThrowsMessage<DatabaseError>(AllOf(
                            HasSubstr("无法使用数据库服务器"), HasSubstr("不属于商店"), HasSubstr(named))));
        }
        EXPECT_EQ(made, 0);
        EXPECT_EQ(catalog(), before);
    }
}

TEST_F(ServerStart, ADatabaseAsCreatedbMakesItOrWithAnExtensionIsEmptyAndGetsTheShopOnce) {
    for (const char* holds : {"", "create extension citext"}) {
        SCOPED_TRACE(holds);
        // The counter runs on from the case before, and the check below expects exactly one making
        // for this database.
        made = 0;
        const std::string connection = support::new_test_server_database(file);
        if (*holds) support::on_test_server_run(file, holds);
        const ServerSchema shop = schema(1);
        Transaction desk;
        desk.connect(open_server_database(connection, &shop));
        EXPECT_EQ(desk.select("select count(*) from uses").value().text(), "1");
        // The second start finds the shop made: the counter stays at one and the mark is
        // unchanged.
        desk.connect(open_server_database(connection, &shop));
        EXPECT_EQ(made, 1);
        EXPECT_EQ(mark(), support_mark + " schema 1");
    }
}

// Every text that the desk sends and reads is UTF-8, whatever the machine or the connection asks for.
TEST_F(ServerStart, TheDesksEncodingHoldsOverTheEnvironmentsTheConnectionStringsAndAServiceFiles) {
    // The cases keep only the pointer from c_str(), so this path must live as long as they do.
    const std::filesystem::path services = folder / "services.conf";
    std::ofstream{services} << "[gbk]\nclient_encoding=GBK\n";
    const struct {
        const char* variable;
        const char* value;
        const char* given;
    } cases[] = {{"PGCLIENTENCODING", "GBK", ""},
                 {"PGCLIENTENCODING", nullptr, " client_encoding=GBK"},
                 {"PGSERVICEFILE", services.c_str(), " service=gbk"}};
    for (const auto& [variable, value, given] : cases) {
        // A null value is replaced before it is appended, because building a string from a null
        // pointer is undefined.
        SCOPED_TRACE(std::string{variable} + "=" + (value ? value : "") + given);
        const std::string connection = support::new_test_server_database(file) + given;
        {
            const support::VariableFor set{variable, value};
            const ServerSchema shop = schema(1);
            // The shop's support, made here, holds Chinese of its own.
            std::unique_ptr<Connection> opened;
            ASSERT_NO_THROW(opened = open_server_database(connection, &shop));
            // Taken before the move, which leaves the pointer null. The reference stays good while
            // the desk holds the connection.
            Connection& session = *opened;
            Transaction desk;
            desk.connect(std::move(opened));
            ASSERT_TRUE(desk.execute("create table tyres (名称 varchar(10))").ok());
            ASSERT_TRUE(desk.execute("insert tyres values ('轮胎')").ok());
            ASSERT_TRUE(desk.commit().ok());
            EXPECT_EQ(desk.select("select 名称 from tyres where 名称 = '轮胎'").value().text(), "轮胎");
            EXPECT_EQ(server_setting(session, "client_encoding"), "UTF8");
        }
        // Reading back through the same session proves little, as a wrong encoding can be undone
        // on the way back. The server's own count tells: two characters give 轮胎2, while their six
        // UTF-8 bytes taken for GBK would be stored as three.
        EXPECT_EQ(support::on_test_server_run(file, "select \"名称\" || length(\"名称\") from tyres"),
                  "轮胎2")
            << "as the server holds it";
    }
}

// Walks one database through marks older than, equal to and newer than the desk's, so each step
// depends on the mark that the step before left.
TEST_F(ServerStart, ADeskOfANewerMarkBringsTheShopUpToDateOnceAndOneOfAnOlderMarkRefusesIt) {
    const std::string connection = support::new_test_server_database(file);
    const ServerSchema first = schema(1);
    const ServerSchema second = schema(2);
    open_server_database(connection, &first);

    open_server_database(connection, &second);
    EXPECT_EQ(mark(), support_mark + " schema 2");
    // Taken after the upgrade, as the baseline for the two starts below, one with the same schema
    // and one with none.
    const std::string upgraded_once = catalog();
    open_server_database(connection, &second);
    open_server_database(connection);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(catalog(), upgraded_once) << "a start that finds the shop up to date writes nothing";

    // The mark now says schema 2 and this desk brings schema 1. The refusal gives both versions as
    // support and schema joined by a dot, the shop's ending in .2 and the desk's in .1.
    EXPECT_THAT(
        [&] { open_server_database(connection, &first); },
        testing::ThrowsMessage<DatabaseError>(AllOf(HasSubstr("较新版本"), HasSubstr(version + ".2"),
                                                    HasSubstr(version + ".1"), HasSubstr("更新本程序"))));
    // Here the schema's version equals the desk's and only the support's is higher, which is
    // enough for a refusal.
    support::on_test_server_run(file, "comment on table server_definitions is 'shop support 40 schema 2'");
    const std::string newer_support = catalog();
    EXPECT_THAT([&] { open_server_database(connection, &second); },
                testing::ThrowsMessage<DatabaseError>(AllOf(HasSubstr("40.2"), HasSubstr(version + ".2"))));
    // Without a schema the desk has only its support's version to tell, so no schema number
    // follows it.
    EXPECT_THAT([&] { open_server_database(connection); },
                testing::ThrowsMessage<DatabaseError>(
                    AllOf(HasSubstr("40"), HasSubstr("本程序的版本是 " + version))));
    EXPECT_EQ(catalog(), newer_support);

    // A mark of a desk that knew no program's versions, and no mark at all, are older than any desk's.
    for (const char* earlier : {"'shop support 2'", "null"}) {
        // Setting the comment to null removes it, which leaves the table without a mark.
        support::on_test_server_run(file, std::string{"comment on table server_definitions is "} + earlier);
        open_server_database(connection, &second);
        EXPECT_EQ(mark(), support_mark + " schema 2");
    }
    // One upgrade from the second schema's first start and one for each of the two earlier marks
    // make three; with the row from the making, the table holds four.
    EXPECT_EQ(upgraded, 3);
    Transaction desk;
    desk.connect(open_server_database(connection, &second));
    EXPECT_EQ(desk.select("select count(*) from uses").value().text(), "4");
}

TEST_F(ServerStart, AStartWhileAnotherDeskSavesWritesNothingAndWaitsForNothing) {
    const std::string connection = support::new_test_server_database(file);
    const ServerSchema shop = schema(1);
    open_server_database(connection, &shop);
    const std::string before = catalog();

    Transaction other;
    other.connect(open_server_database(connection, &shop));
    UnitOfWork saving{other};
    // The update keeps its locks until the commit below, so the start in between runs while the
    // save is open.
    saving.execute("update uses set at = getdate()");
    // Were the start to wait for the save's locks it would fail after its patience.
    Transaction desk;
    desk.connect(open_server_database(connection, &shop, std::chrono::milliseconds{200}));
    EXPECT_EQ(desk.select("select count(*) from uses").value().text(), "1");
    EXPECT_TRUE(saving.commit());
    EXPECT_EQ(catalog(), before);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(upgraded, 0);
}

// Only the wait that runs out is told as another desk's preparing; whatever else ends it is the server's to
// tell, in the language of the server's machine.
TEST_F(ServerStart, AStartWhoseWaitForAnotherDeskIsEndedOtherwiseIsToldInTheServersWords) {
    for (const char* ending : {"pg_cancel_backend", "pg_terminate_backend"}) {
        SCOPED_TRACE(ending);
        const std::string connection = support::new_test_server_database(file);
        const ServerSchema shop = schema(1);
        Transaction other;
        other.connect(open_server_database(connection, &shop));
        // An older desk's mark, which the start brings up to date once the save before it has ended.
        support::on_test_server_run(file, "comment on table server_definitions is 'shop support 3 schema 1'");
        // The save left open here is what keeps the start waiting, long enough for the test to end
        // that wait from outside.
        UnitOfWork saving{other};
        saving.execute("update uses set at = getdate()");

        std::string told;
        // The thread writes the words and the test reads them only after the join, so they need no
        // lock.
        std::thread starting{[&] {
            try {
                open_server_database(connection, &shop);
            } catch (const DatabaseError& error) {
                told = error.what();
            }
        }};
        // Only this test's database: other tests' desks wait for their own start locks on the same server.
        const std::string waiting =
            " from pg_locks where locktype = 'advisory' and not granted and "
            "database = (select oid from pg_database where datname = current_database())";
        // If the start never comes to wait, the loop still ends after twenty seconds, and the
        // checks on the words below fail instead of the test hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{20};
        while (support::on_test_server_run(file, "select count(*)" + waiting) == "0" &&
               std::chrono::steady_clock::now() < deadline) {
            // The save stays busy, so that the server does not end it as a vanished desk's on a slow start.
            EXPECT_TRUE(saving.select("select 1").ok());
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
        }
        support::on_test_server_run(file, std::string{"select "} + ending + "(pid)" + waiting);
        starting.join();
        // The assertion on this prefix stops the test on a mismatch, so cutting the prefix off
        // below stays within the string.
        const std::string refused = "无法使用数据库服务器（" + shown_connection_string(connection) + "）：";
        ASSERT_THAT(told, testing::StartsWith(refused));
        EXPECT_THAT(told, Not(HasSubstr("另一台电脑")));
        // A lost connection is told as lost, in the desk's words, with the server's below them.
        if (std::string_view{ending} == "pg_terminate_backend") {
            EXPECT_THAT(
                told.substr(refused.size()),
                AllOf(testing::StartsWith("\n与数据库服务器的连接中断了。\n"), HasSubstr("terminat")));
        }
        // The other desk's save is untouched by the start's end, and the mark is still the old
        // one, so the interrupted start stored no upgrade.
        EXPECT_TRUE(saving.commit());
        EXPECT_EQ(mark(), "shop support 3 schema 1");
    }
}

TEST_F(ServerStart, AShopCountsAsMadeOnlyWhereTheServerCommitsItAndTheStartFreesItsLock) {
    support::ServerRelay relay{support::test_server_socket()};
    ServerSchema shop = schema(1);
    // A copy of the plain callback. Each case wraps this one and puts it back afterwards, so
    // wrappers neither pile up nor outlive the loop variables that they refer to.
    const auto make = shop.make;
    // As a server would answer a transaction that failed unseen, or a lock that it no longer holds.
    const std::pair<const char*, const char*> answers[] = {
        {"COMMIT", "ROLLBACK"},
        {"pg_advisory_unlock(", "pg_advisory_unlock_shared("},
    };
    for (const auto& [asked, answered] : answers) {
        SCOPED_TRACE(asked);
        const std::string connection = support::new_test_server_database(file);
        const std::string before = catalog();
        // The relay is armed only after the tables are made, so the query it alters is one that
        // the start sends afterwards. A COMMIT turned into ROLLBACK is answered without an error
        // though nothing is stored; the shared unlock returns false, as the session holds no such
        // shared lock.
        shop.make = [&, asked, answered](Connection& database) {
            make(database);
            relay.rewrite_next_query(asked, answered);
        };
        EXPECT_THROW(open_server_database(relay.through(connection), &shop), DatabaseError);
        EXPECT_TRUE(relay.query_rewritten());
        if (std::string_view{asked} == "COMMIT") {
            EXPECT_EQ(catalog(), before) << "nothing is stored";
        } else {
            EXPECT_EQ(mark(), support_mark + " schema 1") << "stored, and the lock freed with the connection";
        }
        shop.make = make;
        Transaction desk;
        // Goes straight to the server with one second's patience, so it would fail if the refused
        // start still held its lock. After the lost commit it makes the shop anew; after the
        // failed unlock it finds the shop made.
        desk.connect(open_server_database(connection, &shop, std::chrono::seconds{1}));
        UnitOfWork work{desk};
        work.execute("update uses set at = getdate()");
        EXPECT_TRUE(work.commit()) << work.error_text().str();
    }
}

}  // namespace
}  // namespace rt
