#include <thread>

#include "platform/database/kept_saves.h"
#include "platform/database/server_database.h"
#include "platform/values/clock.h"
#include "tests/platform/database/database_fixture.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/server_relay.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using Loss = support::ServerRelay::CommitLoss;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

/// A shop on a server of the test's own, and a desk on it through a relay that loses what it is told to. The
/// operator's save puts 100.00 on the balance.
class RelayedShop {
public:
    RelayedShop() {
        run_script(*support::open_test_database(file),
                   "create table cards (balance decimal(18,2)); "
                   "insert into cards values (0)");
        auto made = open_server_database(relay.through(support::test_server_database(file)));
        connection = made.get();
        desk.connect(std::move(made));
    }

    bool recharge() {
        UnitOfWork work{desk};
        work.execute("update cards set balance = balance + 100");
        return work.commit();
    }

    /// What the operator is told by the save that asks first after an earlier one whose outcome is unknown.
    std::string told_by_the_next_recharge() {
        try {
            (void)recharge();
            return "nothing";
        } catch (const OutcomeLearnt& learnt) {
            return std::string{learnt.stored ? "stored: " : "not stored: "} + learnt.what();
        } catch (const UnknownOutcome& unknown) {
            return std::string{"unknown: "} + unknown.what();
        }
    }

    std::string balance() { return support::on_test_server_run(file, "select balance from cards"); }

    const support::TemporaryFolder folder;
    const fs::path file = folder / "shop.db";
    support::ServerRelay relay{support::test_server_socket()};
    Transaction desk;
    Connection* connection = nullptr;
};

/// A server's clock set ahead by more than marks are kept and put right: a desk started meanwhile has deleted
/// every mark, and a save from before is never told not stored, while one after the clock is right still is.
TEST(ServerClockSetAhead, ASaveWhoseMarkADeskDeletedMeanwhileIsToldAsNotKnowableAndALaterOneAsItIs) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server_on_a_shifted_clock();
    RelayedShop shop;

    // Stored, and its ticket kept, as a desk that lost the answer keeps it.
    shop.connection->begin();
    shop.connection->run("update cards set balance = balance + 100", {}, nullptr);
    const std::string ticket = shop.connection->commit_ticket();
    shop.connection->commit();

    support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
    {
        const auto started = open_server_database(support::test_server_database(shop.file));
        started->begin();
        started->rollback();
    }
    ASSERT_EQ(support::on_test_server_run(shop.file, "select count(*) from server_saves"), "0")
        << "the desk started on the clock ahead deletes every mark before its first save";
    support::set_own_test_server_clock_ahead(std::chrono::seconds{0});

    EXPECT_THAT([&] { (void)shop.connection->stored_after_all(ticket); },
                testing::ThrowsMessage<DatabaseError>(HasSubstr("无法知道它是否存上")));
    EXPECT_EQ(shop.balance(), "100.00");

    // Later than the newest mark deleted by more than a ticket's rounding.
    std::this_thread::sleep_for(std::chrono::seconds{2});
    shop.relay.lose_next_commit(Loss::request_dropped_and_cut);
    EXPECT_FALSE(shop.recharge());
    EXPECT_TRUE(shop.recharge());
    EXPECT_EQ(shop.balance(), "200.00");
}

/// The commit's answer is lost, and while the desk asks after it another desk on a clock set ahead deletes
/// its mark: the save, which is stored, is told as one that can never be known, never as one that failed.
TEST(ServerClockSetAhead, AMarkDeletedWhileTheCommitIsAskedAfterIsToldAsNotKnowableNotAsFailed) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server_on_a_shifted_clock();
    RelayedShop shop;
    shop.relay.lose_next_commit(Loss::answer_dropped_and_cut, std::chrono::seconds{3});
    std::thread other_desk{[&] {
        while (!shop.relay.commit_lost()) std::this_thread::sleep_for(std::chrono::milliseconds{10});
        support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
        const auto started = open_server_database(support::test_server_database(shop.file));
        started->begin();
        started->rollback();
        support::set_own_test_server_clock_ahead(std::chrono::seconds{0});
    }};
    std::string told = "nothing";
    const std::time_t sent = std::time(nullptr);
    try {
        (void)shop.recharge();
    } catch (const UnknownOutcome& unknown) {
        told = unknown.what();
    }
    other_desk.join();
    EXPECT_THAT(told, HasSubstr("的结果无法向数据库服务器查明，本机不再等它"));
    EXPECT_THAT(told, testing::AnyOf(HasSubstr("（" + local_time_text(sent) + " 发出）"),
                                     HasSubstr("（" + local_time_text(sent + 1) + " 发出）")))
        << "the time that it was sent, not that of the asking's end";
    EXPECT_THAT(told, HasSubstr("无法知道它是否存上"));
    EXPECT_EQ(shop.balance(), "100.00");
    EXPECT_FALSE(shop.desk.has_unsettled_save()) << "given up, not asked again";
}

/// A desk started on a server whose clock is ahead by more than marks are kept, holding its own record of a
/// save that was stored: the records are asked before the old marks go.
TEST(ServerClockSetAhead, AStartAsksItsRecordsBeforeItDeletesTheOldMarks) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server_on_a_shifted_clock();
    RelayedShop shop;
    const fs::path records = shop.folder / "records";
    shop.connection->begin();
    shop.connection->run("update cards set balance = balance + 100", {}, nullptr);
    (void)SaveRecords{records, shop.connection->shop_identity(), shop.connection->database_instance(),
                      shop.connection->database_address()}
        .write({.ticket = shop.connection->commit_ticket(), .what = "会员充值"});
    shop.connection->commit();

    support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
    Transaction desk;
    desk.connect(open_server_database(shop.relay.through(support::test_server_database(shop.file))));
    desk.keep_save_records_in(records);
    const std::vector<std::string> told = support::told_words(desk.take_up_earlier_saves());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("「会员充值」已经存上了"));
    EXPECT_EQ(support::on_test_server_run(shop.file, "select count(*) from server_saves"), "1")
        << "kept while its record was still to be told";
    Transaction next;
    next.connect(open_server_database(support::test_server_database(shop.file)));
    next.keep_save_records_in(records);
    EXPECT_TRUE(next.take_up_earlier_saves().empty());
    support::set_own_test_server_clock_ahead(std::chrono::seconds{0});
    EXPECT_EQ(support::on_test_server_run(shop.file, "select count(*) from server_saves"), "0")
        << "deleted once its record had ended";
}

/// A session that holds a save and ends by itself between the asker's read of the locks and its request to
/// end it: the server answers that request as for one that would not end. A stand-in for the moment ends the
/// holder itself and answers so.
TEST(ServerHolder, AHolderThatEndedByItselfBeforeItWasEndedCountsAsEnded) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    const support::TemporaryFolder folder;
    const fs::path file = folder / "shop.db";
    run_script(*support::open_test_database(file), "create table cards (balance decimal(18,2))");
    const auto holder = open_server_database(support::test_server_database(file));
    holder->begin();
    holder->run("insert into cards values (100)", {}, nullptr);
    const std::string ticket = holder->commit_ticket();
    support::on_test_server_run(
        file,
        "create function public.pg_terminate_backend(pid integer, timeout bigint) "
        "returns boolean language plpgsql as $$ begin "
        "perform pg_catalog.pg_terminate_backend(pid, timeout); return false; end $$");
    const auto asker = open_server_database(support::test_server_database(file) +
                                            " options='-c search_path=public,pg_catalog'");
    EXPECT_FALSE(asker->stored_after_all(ticket));
    EXPECT_EQ(support::on_test_server_run(file, "select count(*) from cards"), "0");
}

/// The asker's new connection reaches a standby, as one of several servers of a connection string may: one
/// that lacks the save's mark may be behind its primary, and the outcome is still being asked; promoted, it
/// tells.
TEST(ServerStandby, AStandbyTellsASaveStoredByItsMarkAndNeverNotStoredForLackingIt) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server();
    RelayedShop shop;
    support::TestStandby standby;

    // Stored on the primary, its answer lost, and asked after on the standby before it replays the save.
    standby.pause_replay();
    shop.relay.lose_next_commit(Loss::answer_dropped_and_cut);
    shop.relay.lead_to(standby.socket());
    EXPECT_THAT([&] { (void)shop.recharge(); },
                testing::ThrowsMessage<UnknownOutcome>(HasSubstr("连上的数据库服务器正在恢复")));
    EXPECT_EQ(shop.balance(), "100.00");
    standby.resume_replay();
    EXPECT_THAT(shop.told_by_the_next_recharge(), StartsWith("stored: "));
    EXPECT_EQ(standby.run(shop.file, "select balance from cards"), "100.00");

    // Never stored, and asked after on the standby, which has replayed all there is.
    shop.relay.lead_to(support::test_server_socket());
    standby.run(shop.file,
                "select pg_terminate_backend(pid) from pg_stat_activity where pid <> pg_backend_pid() "
                "and backend_type = 'client backend'");
    {
        UnitOfWork work{shop.desk};
        work.execute("update cards set balance = balance + 100");
        shop.relay.lead_to(standby.socket());
        shop.relay.lose_next_commit(Loss::request_dropped_and_cut);
        EXPECT_THAT([&] { (void)work.commit(); },
                    testing::ThrowsMessage<UnknownOutcome>(HasSubstr("连上的数据库服务器正在恢复")));
    }
    standby.resume_replay();
    EXPECT_THAT(shop.told_by_the_next_recharge(), StartsWith("unknown: "));

    standby.promote();
    EXPECT_THAT(shop.told_by_the_next_recharge(), StartsWith("not stored: "));
    EXPECT_TRUE(shop.recharge());
    EXPECT_EQ(standby.run(shop.file, "select balance from cards"), "200.00");
}

/// A start where the way to the shop leads to a standby, or to a server whose sessions take no writes, is
/// refused in the desk's words before it writes anything, the start's own deletion of old marks included.
TEST(ServerStandby, AStartOnAStandbyOrAReadOnlyServerIsRefusedInTheDesksWordsAndWritesNothing) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server();
    RelayedShop shop;
    // A mark older than those kept, which a start on the primary deletes.
    support::on_test_server_run(
        shop.file, "insert into server_saves values (repeat('0', 32), now() - interval '400 days')");
    const std::string marks = support::on_test_server_run(shop.file, "select count(*) from server_saves");
    support::TestStandby standby;
    shop.relay.lead_to(standby.socket());

    const struct {
        const char* server;
        std::string connection;
        const char* told;
    } cases[] = {
        {"a standby", shop.relay.through(support::test_server_database(shop.file)), "是备用服务器"},
        {"a read-only server",
         support::test_server_database(shop.file) + " options='-c default_transaction_read_only=on'",
         "只许读取"},
    };
    for (const auto& [server, connection, told] : cases) {
        SCOPED_TRACE(server);
        EXPECT_THAT([&] { (void)open_server_database(connection); },
                    testing::ThrowsMessage<DatabaseError>(AllOf(
                        StartsWith("无法使用数据库服务器"), HasSubstr(told), HasSubstr("商店的主服务器"),
                        testing::Not(HasSubstr("read-only transaction")))));
    }
    EXPECT_EQ(support::on_test_server_run(shop.file, "select count(*) from server_saves"), marks);
}

/// A failover: the desk's session on the primary ends, and its next connection reaches a standby. It reads
/// there as before; a save stores nothing, and the reason, which no statement of the save tells, is the
/// transaction's for the window to show.
TEST(ServerStandby, ASaveOnAConnectionLedToAStandbyTellsWhyAndStoresNothing) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server();
    RelayedShop shop;
    support::TestStandby standby;
    shop.relay.lead_to(standby.socket());
    support::on_test_server_run(shop.file, "select pg_terminate_backend(" +
                                               std::to_string(server_process(*shop.connection)) + ", 10000)");

    EXPECT_EQ(shop.desk.select("select balance from cards").value().text(), "0.00");
    EXPECT_FALSE(shop.recharge());
    EXPECT_EQ(shop.desk.commit_failure().str(),
              "\n连上的数据库服务器是备用服务器，或者只许读取，什么也不能存在上面，再等也存不上。"
              "各台电脑都要连接商店的主服务器，请检查本机的连接串。");
    EXPECT_EQ(shop.balance(), "0.00");
    EXPECT_EQ(support::on_test_server_run(shop.file, "select count(*) from server_saves"), "0");
}

}  // namespace
}  // namespace rt
