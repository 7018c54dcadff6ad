#include <signal.h>

#include <clocale>
#include <cstdlib>
#include <thread>

#include "host_interface/database/long_wait.h"
#include "platform/database/kept_saves.h"
#include "platform/database/save_outcomes.h"
#include "platform/database/server_address.h"
#include "platform/database/server_database.h"
#include "platform/objects/scheduler.h"
#include "platform/values/clock.h"
#include "tests/platform/database/database_fixture.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/server_relay.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

double seconds_since(steady_clock::time_point start) {
    return std::chrono::duration<double>(steady_clock::now() - start).count();
}

/// What only a server can do to a desk: lose it in the middle of a save.
class Server : public DatabaseTest {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }

    void kill_the_desks_connections() {
        support::on_test_server_run(file,
                                    "select pg_terminate_backend(pid) from pg_stat_activity where datname = "
                                    "current_database() and pid <> pg_backend_pid()");
    }

    std::string jars() { return shown(db.select("select code, a from jars order by id")); }

    /// Waits, for a few seconds at most, until a session other than the test's own holds a lock in the test's
    /// database that the question finds in pg_locks, or until one waits for a lock.
    void wait_for_lock(const std::string& question) {
        const auto deadline = steady_clock::now() + std::chrono::seconds{10};
        while (support::on_test_server_run(file,
                                           "select count(*) from pg_locks where pid <> pg_backend_pid() "
                                           // Other tests' sessions lock in their own databases.
                                           "and database = (select oid from pg_database where datname = "
                                           "current_database()) and " +
                                               question) == "0") {
            ASSERT_LT(steady_clock::now(), deadline) << "no session came to " << question;
            std::this_thread::sleep_for(std::chrono::milliseconds{20});
        }
    }

    /// Another program, as the server's administrator, holds what its statement locks for seconds.
    std::thread hold(const std::string& locking, const std::string& held) {
        std::thread holder{[this, locking] {
            support::on_test_server_run(file, "begin; " + locking + "; select pg_sleep(3); commit");
        }};
        wait_for_lock(held);
        return holder;
    }

    const std::string before = "A1 |9.50;b2|10.00;007|null";
};

TEST_F(Server, ALostConnectionFailsTheSaveWholeWithTheServersWordsAndTheNextActionWorks) {
    for (const bool at_commit : {false, true}) {
        SCOPED_TRACE(at_commit ? "lost before the commit" : "lost before a statement");
        UnitOfWork work{db};
        work.execute("update jars set a = a + 1");
        if (!at_commit) kill_the_desks_connections();
        work.execute("insert into jars (code) values ('new')");
        if (at_commit) kill_the_desks_connections();
        EXPECT_FALSE(work.commit());
        // The desk's words first, for the operator; the server's below them, for whoever mends it.
        EXPECT_THAT(work.error_text().str(),
                    AllOf(StartsWith("\n与数据库服务器的连接中断了。\n"), HasSubstr("terminat")));
        EXPECT_FALSE(db.is_open());
        EXPECT_EQ(jars(), before) << "the next statement connects again and finds nothing of the save";
    }
    UnitOfWork work{db};
    work.execute("update jars set a = 1 where n = 1");
    EXPECT_TRUE(work.commit());
}

// A script that writes without a unit of work holds the transaction open from its first write to its commit.
TEST_F(Server, AWriteAfterTheConnectionWasLostInATransactionIsNotStoredOutsideIt) {
    ASSERT_TRUE(db.execute("update jars set a = a + 1").ok());
    kill_the_desks_connections();
    EXPECT_FALSE(db.execute("update jars set a = 5 where n = 1").ok());
    EXPECT_FALSE(db.execute("insert into jars (code) values ('new')").ok())
        << "the transaction that it belonged to is gone";
    EXPECT_FALSE(db.commit().ok());
    EXPECT_EQ(jars(), before);
    ASSERT_TRUE(db.execute("update jars set a = 1 where n = 1").ok());
    EXPECT_TRUE(db.commit().ok());
}

TEST_F(Server, AReadOrAStartThatFindsTheConnectionLostIsSentAgainOnceOnANewConnection) {
    kill_the_desks_connections();
    EXPECT_EQ(jars(), before);
    kill_the_desks_connections();
    {
        UnitOfWork work{db};
        work.execute("update jars set a = 1 where n = 1");
        EXPECT_TRUE(work.commit()) << work.error_text().str();
    }
    EXPECT_EQ(shown(db.select("select a from jars where n = 1")), "1.00");
}

/// A desk started on the database of the file that begins a save and gives it up: a desk that takes up no
/// records deletes the old marks before its first save.
void save_nothing_on_a_new_desk(const fs::path& file) {
    const auto desk = open_server_database(support::test_server_database(file));
    desk->begin();
    desk->rollback();
}

/// A desk whose way to the server loses what the test says.
class ServerRelayed : public Server {
protected:
    void SetUp() override {
        Server::SetUp();
        if (IsSkipped()) return;
        relay.emplace(support::test_server_socket());
        auto connection = open_server_database(relay->through(support::test_server_database(file)));
        desk_connection = connection.get();
        desk.connect(std::move(connection));
    }

    /// The bounds of the desk's session, as the server reports them.
    std::string bounds() {
        std::string settings;
        for (const char* name : {"statement_timeout", "idle_in_transaction_session_timeout", "lock_timeout"})
            settings += (settings.empty() ? "" : " ") + server_setting(*desk_connection, name);
        return settings;
    }

    /// The save that the operator makes: 30.00 onto the first jar.
    bool save(Transaction& on) {
        UnitOfWork work{on};
        work.execute("update jars set a = a + 30 where n = 1");
        return work.commit();
    }

    std::string first_jar() { return shown(db.select("select a from jars where n = 1")); }

    std::optional<support::ServerRelay> relay;
    Connection* desk_connection = nullptr;
    Transaction desk;
};

TEST_F(ServerRelayed, EverySessionOfTheDeskHasItsBoundsAndOneThatCannotBeGivenThemIsClosed) {
    const std::string desks_bounds = "30s 5s 10s";
    EXPECT_EQ(bounds(), desks_bounds);
    // As a server that does not know one of the settings: none of them holds then.
    relay->rewrite_next_query("client_connection_check_interval", "client_connection_check_intervals");
    kill_the_desks_connections();
    const Result refused = desk.select("select count(*) from jars");
    ASSERT_TRUE(relay->query_rewritten());
    EXPECT_FALSE(refused.ok());
    EXPECT_THAT(refused.error_text().str(), HasSubstr("client_connection_check_intervals"));
    EXPECT_EQ(desk.select("select count(*) from jars").value().text(), "3") << "the next call connects again";
    EXPECT_EQ(bounds(), desks_bounds);
}

TEST_F(ServerRelayed, AStatementThatTheServerEndsAtItsBoundIsToldSo) {
    // The desk's own bound, made shorter where it sets it, so that the test need not wait for it.
    relay->rewrite_next_query(
        "statement_timeout = " + std::to_string(std::chrono::milliseconds{server_bounds::statement}.count()),
        "statement_timeout = 300");
    kill_the_desks_connections();
    ASSERT_EQ(first_jar(), "9.50");
    ASSERT_EQ(desk.select("select count(*) from jars").value().text(), "3");
    ASSERT_TRUE(relay->query_rewritten());
    std::thread holder =
        hold("lock table jars", "relation = 'jars'::regclass and mode = 'AccessExclusiveLock' and granted");
    const Result ended = desk.select("select count(*) from jars");
    holder.join();
    EXPECT_THAT(ended.error_text().str(),
                AllOf(StartsWith("\n数据库服务器没有在限定的时间（30 秒）内完成这一步，请稍后再试。\n"),
                      Not(HasSubstr("ERROR")), Not(HasSubstr("jars"))));
    EXPECT_EQ(first_jar(), "9.50");
}

struct LostCommit {
    const char* name;
    support::ServerRelay::CommitLoss loss;
    /// How long the server cannot be reached after the commit.
    std::chrono::milliseconds unreachable_for;
    /// What the desk tells: stored, not stored, or neither.
    std::optional<bool> stored;
};

void PrintTo(const LostCommit& lost, std::ostream* out) {
    *out << lost.name;
}

class CommitAnswerLost : public ServerRelayed, public testing::WithParamInterface<LostCommit> {};

TEST_P(CommitAnswerLost, TheDeskTellsWhatIsSoAndStoresTheSaveOnce) {
    using Loss = support::ServerRelay::CommitLoss;
    const LostCommit& lost = GetParam();
    relay->lose_next_commit(lost.loss, lost.unreachable_for);
    const auto start = steady_clock::now();
    if (!lost.stored) {
        std::string followed;
        {
            UnitOfWork work{desk};
            work.on_commit([&] { followed += "stored"; });
            work.on_rollback([&] { followed += "as before"; });
            work.execute("update jars set a = a + 30 where n = 1");
            try {
                (void)work.commit();
                ADD_FAILURE() << "an outcome that the desk cannot know is told as known";
            } catch (const UnknownOutcome& unknown) {
                EXPECT_THAT(unknown.what(), AllOf(HasSubstr("不知道刚才的存盘是否已经完成"),
                                                  HasSubstr("查明之前本机不再存盘")));
            }
            EXPECT_EQ(followed, "as before") << "a save that no window holds is not taken for stored";
            EXPECT_TRUE(work.failed());
        }
        EXPECT_FALSE(desk.is_open());
        EXPECT_TRUE(desk.has_unsettled_save());
        // However often the operator saves again, nothing is stored while the server cannot be asked.
        for (int press = 0; press < 2; ++press) {
            try {
                (void)save(desk);
                ADD_FAILURE() << "a save was made while an earlier one's outcome is unknown";
            } catch (const UnknownOutcome& still) {
                EXPECT_THAT(still.what(), HasSubstr("还在向数据库服务器查问"));
            }
        }
        EXPECT_FALSE(desk.is_open());
        EXPECT_EQ(first_jar(), "39.50");
        relay->stop_refusing();
        try {
            (void)save(desk);
            ADD_FAILURE() << "the save that learnt the earlier one's outcome was made too";
        } catch (const OutcomeLearnt& learnt) {
            EXPECT_TRUE(learnt.stored);
            EXPECT_THAT(learnt.what(), HasSubstr("已经存上"));
        }
        EXPECT_EQ(followed, "as before") << "a save that no window holds shows nothing of a late outcome";
        EXPECT_EQ(first_jar(), "39.50");
        EXPECT_FALSE(desk.has_unsettled_save());
        EXPECT_TRUE(save(desk)) << "the desk saves as usual once it is told";
        EXPECT_EQ(first_jar(), "69.50");
        return;
    }
    EXPECT_EQ(save(desk), *lost.stored);
    EXPECT_TRUE(relay->commit_lost());
    const double waited = seconds_since(start);
    const bool cut = lost.loss == Loss::answer_dropped_and_cut || lost.loss == Loss::request_dropped_and_cut;
    const double bound = server_bounds::answer.count() + server_bounds::connecting.count();
    EXPECT_LT(waited, (cut ? 3 : bound) + std::chrono::duration<double>(lost.unreachable_for).count())
        << "seconds";
    EXPECT_EQ(first_jar(), *lost.stored ? "39.50" : "9.50");
    // As told: a save that failed is made again, one that was stored is not.
    if (!*lost.stored) {
        EXPECT_TRUE(save(desk));
    }
    EXPECT_EQ(first_jar(), "39.50");
    EXPECT_TRUE(save(desk)) << "the desk works on";
    EXPECT_EQ(first_jar(), "69.50");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CommitAnswerLost,
    testing::Values(
        LostCommit{"AnswerDroppedAndConnectionCut",
                   support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                   {},
                   true},
        LostCommit{"AnswerNeverComes", support::ServerRelay::CommitLoss::answer_dropped_and_held, {}, true},
        LostCommit{"CommitNeverReachesTheServer", support::ServerRelay::CommitLoss::request_held, {}, false},
        // The earlier session still holds its transaction, within the server's bound for an idle one: the
        // desk ends it, and so learns that nothing of it is stored.
        LostCommit{
            "CommitCutOffOnItsWay", support::ServerRelay::CommitLoss::request_dropped_and_cut, {}, false},
        // The desk tries for an answer's bound to reach the server again, as one that restarts.
        LostCommit{"ServerUnreachableForAMoment", support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                   std::chrono::seconds{2}, true},
        LostCommit{"ServerUnreachableAfterwards", support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                   support::ServerRelay::for_ever, std::nullopt}),
    [](const testing::TestParamInfo<LostCommit>& info) { return std::string{info.param.name}; });

/// Hears what the desk tells of its long waits, as the desk's panel would, and reaches for the database each
/// time, as a script that ran meanwhile would.
class WaitsHeard : public LongWaitWatcher {
public:
    explicit WaitsHeard(std::function<void()> reach)
        : reach_(std::move(reach)), before_(watch_long_waits(this)) {}
    WaitsHeard(const WaitsHeard&) = delete;
    WaitsHeard& operator=(const WaitsHeard&) = delete;
    ~WaitsHeard() override { watch_long_waits(before_); }

    struct Told {
        double at;
        std::string what;
        double left;
    };

    void waiting(const std::string& what, steady_clock::time_point until) override {
        told.push_back(
            {seconds_since(start), what, std::chrono::duration<double>(until - steady_clock::now()).count()});
        try {
            reach_();
            ++reached;
        } catch (const Fault&) {
            ++refused;
        }
    }
    void ended() override { ends.push_back(seconds_since(start)); }

    /// What it was told, one entry for each errand in turn.
    std::vector<std::string> errands() const {
        std::vector<std::string> named;
        for (const Told& each : told)
            if (named.empty() || named.back() != each.what) named.push_back(each.what);
        return named;
    }

    steady_clock::time_point start = steady_clock::now();
    std::vector<Told> told;
    std::vector<double> ends;
    int reached = 0, refused = 0;

private:
    std::function<void()> reach_;
    LongWaitWatcher* before_;
};

// A commit whose answer never comes, and a server that cannot be reached afterwards: 35 s for the answer and
// as long again for a connection, which an operator who saw nothing would take for a hung desk.
TEST_F(ServerRelayed, ALongWaitIsToldWithinASecondWithWhatItIsForAndHowLongItMayStillTake) {
    relay->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_held,
                            support::ServerRelay::for_ever);
    WaitsHeard heard{[&] { (void)desk.select("select count(*) from jars"); }};
    std::string outcome;
    try {
        (void)save(desk);
    } catch (const UnknownOutcome& unknown) {
        outcome = unknown.what();
    }
    const double waited = seconds_since(heard.start);
    ASSERT_FALSE(heard.told.empty());
    EXPECT_GT(heard.told.front().at, 0.3);
    EXPECT_LT(heard.told.front().at, 1.0) << "seconds before the wait was told";
    EXPECT_THAT(heard.errands(), testing::ElementsAre("提交存盘", "重新连接数据库服务器，查问存盘的结果"));
    double gap = 0;
    for (std::size_t i = 1; i < heard.told.size(); ++i) {
        const auto& [at, what, left] = heard.told[i];
        gap = std::max(gap, at - heard.told[i - 1].at);
        // The answer's bound counts down from the commit on, to the moment at which the desk gives it up.
        if (what == "提交存盘") {
            EXPECT_LE(left, heard.told[i - 1].left) << "at " << at;
            EXPECT_NEAR(left + at, server_bounds::answer.count(), 0.5) << "at " << at;
        }
    }
    EXPECT_LT(gap, 0.25) << "seconds without a word to the watcher, whose windows paint only then";
    const auto reconnecting =
        std::ranges::find(heard.told, "重新连接数据库服务器，查问存盘的结果", &WaitsHeard::Told::what);
    ASSERT_NE(reconnecting, heard.told.end());
    EXPECT_NEAR(reconnecting->left, server_bounds::answer.count(), 1.0);
    EXPECT_LT(heard.told.back().left, 1.0);
    EXPECT_THAT(heard.ends, testing::ElementsAre(testing::Ge(heard.told.back().at)));
    EXPECT_NEAR(heard.ends.front(), waited, 0.1);
    // The statement that a script would have run meanwhile was refused before it reached libpq.
    EXPECT_EQ(heard.reached, 0);
    EXPECT_EQ(heard.refused, static_cast<int>(heard.told.size()));
    // The desk's words lead, libpq's stand below them.
    EXPECT_THAT(outcome,
                AllOf(HasSubstr("数据库服务器 35 秒没有回应"),
                      testing::ContainsRegex("无法重新连接数据库服务器。\n[^\n]*(server|connection)"),
                      Not(HasSubstr("无法重新连接数据库服务器。\n无法重新连接数据库服务器。"))));
    relay->stop_refusing();
    EXPECT_EQ(first_jar(), "39.50") << "the connection was used as before once the wait was over";
}

TEST_F(ServerRelayed, AConnectionThatStopsInASaveIsGivenUpWithinItsBoundAndFreesTheLockForAnotherDesk) {
    UnitOfWork work{desk};
    work.execute("update jars set a = a + 30 where n = 1");
    relay->hold_connections();
    double frozen_for = 0;
    std::thread frozen{[&] {
        const auto start = steady_clock::now();
        work.execute("update jars set a = a + 30 where n = 2");
        frozen_for = seconds_since(start);
        EXPECT_FALSE(work.commit());
    }};

    // A patience longer than the bound of a session that holds the lock and says nothing.
    Transaction other;
    other.connect(support::open_test_database(file, std::chrono::seconds{8}));
    const auto start = steady_clock::now();
    EXPECT_TRUE(save(other));
    EXPECT_LT(seconds_since(start), server_bounds::idle_in_transaction.count() + 2) << "seconds";
    frozen.join();

    EXPECT_GE(frozen_for, server_bounds::answer.count() - 1);
    EXPECT_LT(frozen_for, server_bounds::answer.count() + 3);
    EXPECT_THAT(work.error_text().str(), HasSubstr("秒没有回应"));
    EXPECT_EQ(first_jar(), "39.50") << "only the other desk's save is stored";
    EXPECT_TRUE(save(desk)) << "the desk connects again";
    EXPECT_EQ(first_jar(), "69.50");
}

/// A commit whose answer is lost is asked after by the save's mark on a new connection: its row means stored,
/// and no row, once the session that held the save is ended, not stored.
TEST_F(ServerRelayed, ALostCommitIsToldByItsMarkOnceNoSessionHoldsTheSave) {
    using Loss = support::ServerRelay::CommitLoss;
    const struct {
        const char* name;
        Loss loss;
        bool stored;
        const char* jar;
    } cases[] = {
        {"stored, its answer dropped", Loss::answer_dropped_and_cut, true, "39.50"},
        {"held on its way, its session left in the save", Loss::request_dropped_and_cut, false, "39.50"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        relay->lose_next_commit(test.loss);
        UnitOfWork work{desk};
        work.execute("update jars set a = a + 30 where n = 1");
        const std::string mark = desk_connection->commit_ticket().substr(0, 32);
        EXPECT_EQ(work.commit(), test.stored) << work.error_text().str();
        EXPECT_TRUE(relay->commit_lost());
        EXPECT_FALSE(desk.has_unsettled_save()) << "one way or the other";
        EXPECT_EQ(first_jar(), test.jar);
        EXPECT_EQ(
            support::on_test_server_answer(file, "select count(*) from server_saves where mark = $1", {mark}),
            test.stored ? "1" : "0");
    }
    EXPECT_TRUE(save(desk));
    EXPECT_EQ(first_jar(), "69.50");
}

/// A commit on its way for longer than another desk takes to ask after its save: the session that holds the
/// save is ended before the mark is looked for, so that the commit, once it arrives, stores nothing, as told.
TEST_F(ServerRelayed, ACommitThatArrivesAfterItsSaveWasToldNotStoredStoresNothing) {
    relay->lose_next_commit(support::ServerRelay::CommitLoss::request_held);
    desk_connection->begin();
    desk_connection->run("update jars set a = a + 30 where n = 1", {}, nullptr);
    const std::string ticket = desk_connection->commit_ticket();
    std::string committed;
    std::thread committing{[&] {
        try {
            desk_connection->commit();
            committed = "stored";
        } catch (const rt::CommitAnswerLost&) {
            // The desk asks where its connection leads now, as its transaction does.
            desk_connection->reconnect_within(std::chrono::seconds{10});
            committed = desk_connection->ask_after(ticket, "the desk's asking").stored ? "stored after all"
                                                                                       : "这次存盘没有存上";
        } catch (const DatabaseError& failed) {
            committed = failed.what();
        }
    }};
    const auto deadline = steady_clock::now() + std::chrono::seconds{10};
    while (!relay->commit_lost() && steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    ASSERT_TRUE(relay->commit_lost());

    const bool stored = open_server_database(support::test_server_database(file))->stored_after_all(ticket);
    relay->let_held_through();
    committing.join();
    EXPECT_FALSE(stored) << "nothing was committed when the other desk asked";
    EXPECT_THAT(committed, HasSubstr("这次存盘没有存上")) << "the desk that sent it learns the same";
    EXPECT_EQ(first_jar(), "9.50");
    EXPECT_EQ(support::on_test_server_answer(file, "select count(*) from server_saves where mark = $1",
                                             {ticket.substr(0, 32)}),
              "0");
    EXPECT_TRUE(save(desk)) << "the desk works on";
    EXPECT_EQ(first_jar(), "39.50");
}

/// A process stopped in its tracks, as by a machine that stalls, for as long as the object lives.
class Stalled {
public:
    explicit Stalled(int process) : process_(process) { kill(process_, SIGSTOP); }
    Stalled(const Stalled&) = delete;
    Stalled& operator=(const Stalled&) = delete;
    ~Stalled() { kill(process_, SIGCONT); }

private:
    int process_;
};

// The server's notices never reach standard error, which the operator does not see: what matters of them is
// told in the desk's words.
TEST_F(Server, ASessionThatHoldsTheSaveAndCannotBeEndedIsToldInTheDesksWordsAndNothingGoesToStandardError) {
    const auto holder = open_server_database(support::test_server_database(file));
    holder->begin();
    holder->run("update jars set a = a + 30 where n = 1", {}, nullptr);
    const std::string ticket = holder->commit_ticket();
    const int held_by = server_process(*holder);
    const auto asker = open_server_database(support::test_server_database(file));
    std::string told;
    testing::internal::CaptureStderr();
    {
        // It cannot act on the server's request to end.
        const Stalled stalled{held_by};
        try {
            (void)asker->stored_after_all(ticket);
            ADD_FAILURE() << "told while a session still holds the save";
        } catch (const UnknownOutcome& unknown) {
            told = unknown.what();
        }
    }
    // As one that the shop's administrator put on a table.
    support::on_test_server_run(
        file,
        "create function warned() returns trigger language plpgsql as $$ begin raise "
        "warning 'a warning of the server'; return new; end $$; create trigger warned "
        "before update on jars for each row execute function warned()");
    asker->run("update jars set a = 1 where n = 2", {}, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(told, AllOf(HasSubstr("数据库服务器上还有一个会话持有这次存盘"),
                            HasSubstr("等了 " + std::to_string(server_bounds::idle_in_transaction.count()) +
                                      " 秒它仍未结束"),
                            HasSubstr("\nbackend with PID " + std::to_string(held_by)),
                            Not(HasSubstr("a session of the server"))));
    EXPECT_FALSE(asker->stored_after_all(ticket)) << "asked again once the session has ended";
}

/// A missing mark means not stored only for a save surely after the newest mark that the shop's starts have
/// deleted; of one before it, nothing can be known.
TEST_F(ServerRelayed, AMissingMarkIsNotStoredOnlyForASaveSurelyAfterTheNewestMarkDeleted) {
    desk_connection->begin();
    desk_connection->run("update jars set a = a + 30 where n = 1", {}, nullptr);
    const std::string stored = desk_connection->commit_ticket();
    desk_connection->commit();
    const std::string mark = stored.substr(0, 32), never_written = "0123456789abcdef0123456789abcdef";
    const auto ticket = [](const std::string& of, long long at) { return of + ":" + std::to_string(at); };
    const auto told = [&](const std::string& asked) -> std::string {
        try {
            return desk_connection->stored_after_all(asked) ? "stored" : "not stored";
        } catch (const DatabaseError& error) {
            return error.what();
        }
    };
    const long long now =
        std::stoll(support::on_test_server_run(file, "select extract(epoch from now())::bigint"));
    const long long kept = std::chrono::seconds{save_marks_kept}.count();
    EXPECT_EQ(told(ticket(never_written, now - kept - 3600)), "not stored") << "a new shop has deleted none";

    // A start deletes the marks older than they are kept, outside any save, and keeps the newest time of
    // them: here three quarters past a whole second, which a ticket's rounded seconds may fall either side
    // of.
    const std::string days = std::to_string(save_marks_kept.count());
    support::on_test_server_run(file,
                                "insert into server_saves values "
                                "('old', date_trunc('second', now()) - interval '" +
                                    days +
                                    " days 1 hour' + interval '0.75 s'), "
                                    "('older', now() - interval '" +
                                    days +
                                    " days 2 hours'), "
                                    "('recent', now() - interval '" +
                                    days + " days' + interval '1 hour')");
    save_nothing_on_a_new_desk(file);
    EXPECT_EQ(
        support::on_test_server_run(
            file, "select string_agg(mark, ',') from server_saves where mark in ('old', 'older', 'recent')"),
        "recent");
    const std::string newest_gone =
        "select floor(extract(epoch from through))::bigint from server_marks_gone";
    const long long gone = std::stoll(support::on_test_server_run(file, newest_gone));
    EXPECT_NEAR(gone, now - kept - 3600, 2) << "the newest mark deleted";

    const struct {
        const char* name;
        std::string ticket;
        std::string told;
    } cases[] = {
        {"stored", stored, "stored"},
        {"stored, asked after by a time before the deletions", ticket(mark, gone - 3600), "stored"},
        {"never written, before the newest mark deleted", ticket(never_written, gone - 3600),
         "无法知道它是否存上"},
        {"never written, in its second", ticket(never_written, gone), "无法知道它是否存上"},
        {"never written, perhaps before it by the rounding", ticket(never_written, gone + 1),
         "无法知道它是否存上"},
        {"never written, surely after it", ticket(never_written, gone + 2), "not stored"},
        {"never written, just now", ticket(never_written, now), "not stored"},
        {"not a mark", "4242:725", "存盘的记号不对"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_THAT(told(test.ticket), HasSubstr(test.told));
    }
    EXPECT_THAT(told(ticket(never_written, gone)), HasSubstr("无法知道它是否存上"));

    // A mark deleted later, written by a clock that was behind, leaves the newest time where it was; the
    // answers "not stored" kept above, as old as the marks that go, go with them and move it on to the
    // newest of them, so that a second asking of such a save cannot be told "not stored" again.
    support::on_test_server_run(file,
                                "insert into server_saves values ('oldest', now() - interval '1 year')");
    save_nothing_on_a_new_desk(file);
    EXPECT_EQ(std::stoll(support::on_test_server_run(file, newest_gone)), gone + 2);
    EXPECT_THAT(told(ticket(never_written, gone + 2)), HasSubstr("无法知道它是否存上"));
}

/// The desks before the shop kept how far its deletions went deleted the marks older than they were kept:
/// an upgraded shop takes it that they went so far by a right clock.
TEST_F(ServerRelayed, AShopUpgradedFromDesksThatKeptNoCountOfDeletedMarksTakesThemAsFarAsMarksAreKept) {
    const std::string support_mark = "shop support " + std::to_string(server_support_version);
    const std::string comment =
        support::on_test_server_run(file, "select obj_description('server_definitions'::regclass)");
    ASSERT_THAT(comment, StartsWith(support_mark));
    support::on_test_server_run(
        file, "drop table server_marks_gone; comment on table server_definitions is 'shop support " +
                  std::to_string(server_support_version - 1) + comment.substr(support_mark.size()) + "'");
    (void)open_server_database(support::test_server_database(file));
    const long long now =
        std::stoll(support::on_test_server_run(file, "select extract(epoch from now())::bigint"));
    const long long kept = std::chrono::seconds{save_marks_kept}.count();
    const std::string never_written = "0123456789abcdef0123456789abcdef:";
    EXPECT_THAT(
        [&] { (void)desk_connection->stored_after_all(never_written + std::to_string(now - kept - 60)); },
        testing::ThrowsMessage<DatabaseError>(HasSubstr("无法知道它是否存上")));
    EXPECT_FALSE(desk_connection->stored_after_all(never_written + std::to_string(now - kept + 60)));
}

/// The records of a machine's saves follow the shop, however a desk names its server, and never another.
TEST_F(ServerRelayed, EverySpellingOfTheShopsAddressFindsItsRecordsAndAnotherShopNeverAsksThem) {
    const std::string direct = support::test_server_database(file);
    const std::string by_name = relay->through(direct) + " host=localhost";
    const std::string identity = desk_connection->shop_identity();
    ASSERT_FALSE(identity.empty());
    EXPECT_EQ(open_server_database(by_name)->shop_identity(), identity);
    EXPECT_EQ(open_server_database(direct)->shop_identity(), identity);

    // A save recorded through 127.0.0.1 and stored, its desk ended before it learnt so.
    const fs::path records = folder / "records";
    desk_connection->begin();
    desk_connection->run("update jars set a = a + 30 where n = 1", {}, nullptr);
    (void)SaveRecords{records, identity}.write({.ticket = desk_connection->commit_ticket(), .what = "一罐"});
    desk_connection->commit();
    // One of another shop on the same server.
    const fs::path other_shop = folder / "other.db";
    const std::string other_identity =
        open_server_database(support::new_test_server_database(other_shop))->shop_identity();
    ASSERT_NE(other_identity, identity);
    const auto other_connection = open_server_database(support::test_server_database(other_shop));
    other_connection->begin();
    (void)SaveRecords{records, other_identity, other_connection->database_instance(),
                      other_connection->database_address()}
        .write({.ticket = other_connection->commit_ticket(), .what = "另一个"});
    other_connection->rollback();

    Transaction by_another_name;
    by_another_name.connect(open_server_database(by_name));
    by_another_name.keep_save_records_in(records);
    const std::vector<std::string> told = support::told_words(by_another_name.take_up_earlier_saves());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("「一罐」已经存上了"));
    EXPECT_TRUE(by_another_name.take_up_earlier_saves().empty());

    Transaction on_the_other;
    on_the_other.connect(support::open_test_database(other_shop));
    on_the_other.keep_save_records_in(records);
    const std::vector<std::string> other_told = support::told_words(on_the_other.take_up_earlier_saves());
    ASSERT_EQ(other_told.size(), 1U);
    EXPECT_THAT(other_told[0], HasSubstr("「另一个」没有存上"));

    // A restored backup is the same shop.
    const fs::path restored = folder / "restored.db";
    support::restore_test_server_backup(file, restored);
    EXPECT_EQ(open_server_database(support::test_server_database(restored))->shop_identity(), identity);
}

/// A crash before a save's log reached the disk, its commit still on the way: the server gives the save's
/// transaction number again after its start, and the save is told not stored all the same.
TEST(ServerCrash, ASaveLostInACrashIsToldNotStoredThoughItsTransactionNumberIsGivenAgain) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server();
    const support::TemporaryFolder folder;
    const fs::path file = folder / "own.db";
    run_script(*support::open_test_database(file), "create table jars (code varchar(4), a decimal(18,2))");
    // The log of what has not committed stays in the server's memory until the crash.
    support::on_test_server_run(file, "alter system set wal_writer_delay = '10s'");
    support::on_test_server_run(file, "alter system set bgwriter_lru_maxpages = 0");
    support::on_test_server_run(file, "select pg_reload_conf()");

    support::ServerRelay relay{support::test_server_socket()};
    auto connection = open_server_database(relay.through(support::test_server_database(file)));
    Connection& server = *connection;
    Transaction desk;
    desk.connect(std::move(connection));
    desk.keep_save_records_in(folder / "records");
    relay.lose_next_commit(support::ServerRelay::CommitLoss::request_dropped_and_cut,
                           support::ServerRelay::for_ever);
    UnitOfWork work{desk};
    work.execute("insert into jars (code, a) values ('x', 100)");
    const std::string process = std::to_string(server_process(server));
    std::string number, given_again;
    std::thread crash{[&] {
        const auto deadline = steady_clock::now() + std::chrono::seconds{10};
        while (!relay.commit_lost() && steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        number = support::on_test_server_run(
            file, "select backend_xid from pg_stat_activity where pid = " + process);
        support::crash_own_test_server();
        support::start_own_test_server();
        given_again = support::on_test_server_run(file, "select pg_current_xact_id()");
        relay.stop_refusing();
    }};
    const bool stored = work.commit();
    crash.join();
    EXPECT_FALSE(number.empty());
    EXPECT_EQ(given_again, number) << "the hazard: the lost save's number is another's now";
    EXPECT_FALSE(stored) << "told not stored";
    EXPECT_THAT(work.error_text().str(), HasSubstr("已向数据库服务器查明：这次存盘没有存上。"));
    EXPECT_FALSE(desk.has_unsettled_save());
    const fs::path records = folder / "records" / SaveRecords{{}, server.shop_identity()}.folder();
    const auto kept = [&] {
        return std::ranges::count_if(fs::directory_iterator{records},
                                     [](const auto& entry) { return entry.path().extension() == ".save"; });
    };
    EXPECT_EQ(kept(), 1) << "until the window has told it";
    (void)run_posted_work();
    EXPECT_EQ(kept(), 0);
    EXPECT_EQ(desk.select("select count(*) from jars").value().text(), "0");
}

/// libpq's words in German, as on a machine set up in that language, while it lives.
class LibpqInGerman {
public:
    LibpqInGerman() : messages_(std::setlocale(LC_MESSAGES, nullptr)) {
        if (const char* language = std::getenv("LANGUAGE")) language_ = language;
        setenv("LANGUAGE", "de", 1);
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    LibpqInGerman(const LibpqInGerman&) = delete;
    LibpqInGerman& operator=(const LibpqInGerman&) = delete;
    ~LibpqInGerman() {
        if (language_) {
            setenv("LANGUAGE", language_->c_str(), 1);
        } else {
            unsetenv("LANGUAGE");
        }
        // gettext forgets the German words it has looked up only when the locale changes, and setting the
        // one in force is no change.
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, messages_.c_str());
    }

private:
    std::string messages_;
    std::optional<std::string> language_;
};

// The bound is named from what the desk knows, not from libpq's words, which come in the machine's language.
TEST(ServerOpening, AServerThatTakesTheConnectionAndNeverLetsTheDeskInIsToldWithinItsBound) {
    const LibpqInGerman german;
    const support::SilentListener silent;
    // One that says a first word late in the bound: the bound still holds from the start of the try.
    const support::SilentListener declining{std::chrono::milliseconds{1300}};
    const struct {
        const support::SilentListener& server;
        std::string given;
        int seconds;
    } cases[] = {{silent, "", server_bounds::connecting.count()}, {declining, " connect_timeout=3", 3}};
    for (const auto& [server, given, seconds] : cases) {
        SCOPED_TRACE(seconds);
        const auto start = steady_clock::now();
        std::string told;
        try {
            open_server_database("host=127.0.0.1 port=" + std::to_string(server.port()) + " dbname=shop" +
                                 given);
        } catch (const DatabaseError& error) {
            told = error.what();
        }
        const double waited = seconds_since(start);
        // libpq had not finished its words when the desk gave up ("… failed:"): they would say nothing.
        EXPECT_THAT(told, testing::EndsWith("：\n数据库服务器没有在限定的时间（" + std::to_string(seconds) +
                                            " 秒）内接受连接。"));
        EXPECT_GT(waited, seconds - 0.2) << "seconds";
        EXPECT_LT(waited, seconds + 2) << "seconds";
    }
}

// Each of several hosts is given its bound and left for the next; the refusal after them all says what each
// said, the silent one in the desk's words, the refusing one in libpq's.
TEST(ServerOpening, SeveralHostsOfWhichNoneLetsTheDeskInAreEachToldWithWhatTheySaid) {
    const support::SilentListener silent;
    int nobody = 0;
    {
        const support::SilentListener closed_again;
        nobody = closed_again.port();
    }
    std::string told;
    try {
        open_server_database("host=127.0.0.1,127.0.0.1 port=" + std::to_string(silent.port()) + "," +
                             std::to_string(nobody) + " dbname=shop connect_timeout=2");
    } catch (const DatabaseError& error) {
        told = error.what();
    }
    EXPECT_THAT(told, HasSubstr("2 台数据库服务器都没能连上"));
    EXPECT_THAT(told, HasSubstr("\n数据库服务器 127.0.0.1（端口 " + std::to_string(silent.port()) +
                                "）没有在限定的时间（2 秒）内接受连接。\n"));
    EXPECT_THAT(told, HasSubstr("port " + std::to_string(nobody) + " failed"))
        << "libpq's words of the second";
}

// A record's address as the desk writes it and as earlier desks did, read as libpq reads it.
TEST(ServerAddresses, AreReadAsLibpqReadsThemAndAsEarlierDesksWroteThem) {
    const struct {
        std::string address;
        ServerAddress parts;
        std::string in_words;
    } cases[] = {
        {"host=shop-server port=5432 dbname=shop",
         {"shop-server", "5432", "shop", ""},
         "数据库服务器 shop-server（端口 5432）上的数据库 shop"},
        {"host=shop-server port=5432 dbname=shop sslmode=disable",
         {"shop-server", "5432", "shop", ""},
         "数据库服务器 shop-server（端口 5432）上的数据库 shop"},
        {written_address({"/var/run/postgresql", "5432", "汽修 店's", ""}),
         {"/var/run/postgresql", "5432", "汽修 店's", ""},
         "本机的数据库服务器（/var/run/postgresql，端口 5432）上的数据库 汽修 店's"},
        {"host=h port=5433 dbname=my shop",
         {"h", "5433", "my shop", ""},
         "数据库服务器 h（端口 5433）上的数据库 my shop"},
        {"host=h port=5433 dbname=my shop user=shop",
         {"h", "5433", "my shop", "shop"},
         "数据库服务器 h（端口 5433）上的数据库 my shop"},
        {"host=a,b port=5432,5433 dbname=shop",
         {"a,b", "5432,5433", "shop", ""},
         "数据库服务器 a,b（端口 5432,5433）上的数据库 shop"},
    };
    for (const auto& [address, parts, in_words] : cases) {
        SCOPED_TRACE(address);
        const std::optional<ServerAddress> read = address_parts(address);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->host, parts.host);
        EXPECT_EQ(read->port, parts.port);
        EXPECT_EQ(read->dbname, parts.dbname);
        EXPECT_EQ(read->user, parts.user);
        EXPECT_EQ(database_in_words(address), in_words);
    }
    EXPECT_EQ(written_address({"shop-server", "5432", "shop", ""}), "host=shop-server port=5432 dbname=shop")
        << "as every earlier record of a plain name holds it";
    // A database's name may hold what libpq would read as a setting of its own, such as another host.
    for (const std::string dbname : {"shop host=elsewhere", "shop' host=elsewhere", "", "a\\b"}) {
        SCOPED_TRACE(dbname);
        const std::optional<ServerAddress> read =
            address_parts(written_address({"shop-server", "5432", dbname, ""}));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->host, "shop-server");
        EXPECT_EQ(read->dbname, dbname);
    }
}

TEST(ServerWords, MaskThePasswordAsLibpqReadsItAndAsItWasMeant) {
    const struct {
        const char* connection;
        const char* shown;
        const char* words;
        const char* masked_words;
    } cases[] = {
        {"host=h password=se cret dbname=shop", "host=h password=*** dbname=shop",
         "missing \"=\" after \"cret\" in connection info string",
         "missing \"=\" after \"***\" in connection info string"},
        {"password = 'it''s \\' x' user=shop", "password = *** user=shop", "", ""},
        {"postgresql://shop:se%ZZcret@server/shop", "postgresql://shop:***@server/shop",
         "invalid percent-encoded token: \"se%ZZcret\"", "invalid percent-encoded token: \"***\""},
        {"postgresql://shop:s%40t@server/shop", "postgresql://shop:***@server/shop", "for s@t", "for ***"},
        {"postgresql://server/shop?user=shop&password=secret&sslmode=require",
         "postgresql://server/shop?user=shop&password=***&sslmode=require", "", ""},
        {"host=h user=shop", "host=h user=shop", "role \"shop\" does not exist",
         "role \"shop\" does not exist"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(shown_connection_string(test.connection), test.shown);
        EXPECT_EQ(shown_server_words(test.words, test.connection), test.masked_words) << test.connection;
    }
}

TEST(ServerOpening, ShowsItselfToTheServersAdministratorAsTheDeskAndItsOperator) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    const support::TemporaryFolder folder;
    const auto desk = open_server_database(support::test_server_database(folder / "shop.db"), nullptr,
                                           std::chrono::seconds{5}, "shop_host 007");
    EXPECT_EQ(support::on_test_server_run(folder / "shop.db",
                                          "select application_name from pg_stat_activity where pid = " +
                                              std::to_string(server_process(*desk))),
              "shop_host 007");
}

TEST(ServerStopped, ASaveFailsWholeAReadFailsAndBothWorkOnceItIsBack) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::use_own_test_server();
    const support::TemporaryFolder folder;
    Transaction desk;
    desk.connect(support::open_test_database(folder / "own.db"));
    ASSERT_TRUE(desk.execute("create table jars (code varchar(4), a decimal(18,2))").ok());
    ASSERT_TRUE(desk.commit().ok());

    UnitOfWork work{desk};
    work.execute("insert into jars (code, a) values ('x', 1)");
    support::stop_own_test_server();
    work.execute("insert into jars (code, a) values ('y', 2)");
    EXPECT_FALSE(work.commit());
    EXPECT_FALSE(work.error_text().str().empty());

    const Result refused = desk.select("select count(*) from jars");
    EXPECT_FALSE(refused.ok()) << "a read that fails is no empty one";
    EXPECT_THROW((void)refused.found(), DatabaseError);

    support::start_own_test_server();
    EXPECT_EQ(desk.select("select count(*) from jars").value().text(), "0");
    // After a restart the first read, and the first save, are sent again on a new connection.
    for (const char* first : {"a read", "a save"}) {
        SCOPED_TRACE(first);
        support::stop_own_test_server();
        support::start_own_test_server();
        if (first == std::string_view{"a read"}) {
            EXPECT_TRUE(desk.select("select count(*) from jars").ok());
        } else {
            UnitOfWork work{desk};
            work.execute("insert into jars (code, a) values ('w', 0)");
            EXPECT_TRUE(work.commit()) << work.error_text().str();
        }
    }
    UnitOfWork again{desk};
    again.execute("insert into jars (code, a) values ('z', 3)");
    EXPECT_TRUE(again.commit());
    EXPECT_EQ(desk.select("select sum(a) from jars").value().text(), "3.00");
}

TEST_F(Server, ASaveWaitingBehindADeskThatVanishedInItsSaveGetsItsTurnOnceTheServerEndsThatDesk) {
    UnitOfWork vanishing{db};
    vanishing.execute("update jars set a = a + 1 where n = 1");
    // With the desk's own patience.
    Transaction other;
    other.connect(open_server_database(support::test_server_database(file)));
    bool stored = false;
    std::string told;
    std::thread waiting{[&] {
        UnitOfWork work{other};
        work.execute("update jars set a = a + 30 where n = 1");
        stored = work.commit();
        told = work.error_text().str();
    }};
    wait_for_lock("locktype = 'advisory' and not granted");
    // Its last word comes after the other began to wait, and the server ends it so long after that.
    vanishing.execute("update jars set a = a + 1 where n = 2");
    waiting.join();
    EXPECT_TRUE(stored) << told;
    EXPECT_FALSE(vanishing.commit());
    EXPECT_EQ(jars(), "A1 |39.50;b2|10.00;007|null");
}

TEST_F(Server, AShopMadeBeforeItsRowsWereNumberedGainsTheirOrderWholeOrNotAtAll) {
    db.connect(nullptr);
    support::on_test_server_run(file,
                                "alter table jars drop column server_order; alter table lids drop column "
                                "server_order; comment on table server_definitions is 'shop support 2'");
    const auto numbered = [&] {
        return support::on_test_server_run(
            file,
            "select count(*) from pg_attribute where attname = 'server_order' and attrelid in "
            "('jars'::regclass, 'lids'::regclass)");
    };
    {
        // Another program reads the table that comes second for longer than the desk waits.
        std::thread reading = hold("lock table lids in access share mode",
                                   "relation = 'lids'::regclass and mode = 'AccessShareLock' and granted");
        EXPECT_THROW(
            open_server_database(support::test_server_database(file), nullptr, std::chrono::seconds{1}),
            DatabaseError);
        reading.join();
    }
    EXPECT_EQ(numbered(), "0") << "no table gains its order alone";
    EXPECT_EQ(support::on_test_server_run(file, "select obj_description('server_definitions'::regclass)"),
              "shop support 2");
    db.connect(support::open_test_database(file));
    EXPECT_EQ(numbered(), "2");
}

TEST_F(Server, AWaitOfTheDesksOwnThatRunsOutIsToldInTheShopsWordsWithoutTheStatement) {
    // Patient for a second, rather than the desk's ten.
    Transaction impatient;
    impatient.connect(support::open_test_database(file, std::chrono::seconds{1}));
    const struct {
        const char* held;
        std::function<std::thread()> hold;
        const char* told;
    } cases[] = {
        {"a card's row by another program",
         [&] {
             return hold("select * from jars where n = 1 for update",
                         "relation = 'jars'::regclass and mode = 'RowShareLock' and granted");
         },
         "\n所需的数据正被另一台电脑或另一个程序占用，等了 1 秒仍未放开，请稍后再试。\n"},
        {"the table by another program",
         [&] {
             return hold("lock table jars",
                         "relation = 'jars'::regclass and mode = 'AccessExclusiveLock' and granted");
         },
         "\n所需的数据正被另一台电脑或另一个程序占用，等了 1 秒仍未放开，请稍后再试。\n"},
        {"the lock of saves by another desk",
         [&] {
             return std::thread{[&] {
                 UnitOfWork saving{db};
                 saving.execute("update jars set a = 0 where n = 2");
                 std::this_thread::sleep_for(std::chrono::seconds{2});
                 EXPECT_TRUE(saving.commit());
             }};
         },
         "\n另一台电脑正在保存，等了 1 秒仍未保存完，请稍后再试。\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.held);
        std::thread holder = test.hold();
        if (std::string_view{test.held}.ends_with("another desk"))
            wait_for_lock("locktype = 'advisory' and granted");
        UnitOfWork work{impatient};
        work.execute("update jars set a = a + 1 where n = 1");
        EXPECT_FALSE(work.commit());
        const std::string told = work.error_text().str();
        EXPECT_THAT(told, AllOf(StartsWith(test.told), Not(HasSubstr("ERROR")), Not(HasSubstr("LINE")),
                                Not(HasSubstr("CONTEXT")), Not(HasSubstr("jars"))));
        EXPECT_EQ(std::ranges::count(told, '\n'), 2) << "the server's words on a line of their own: " << told;
        holder.join();
    }
    EXPECT_EQ(jars(), "A1 |9.50;b2|0.00;007|null");
}

TEST_F(Server, ATextWithTheCharacterZeroIsRefusedAndNeverStoredCut) {
    const Text cut{std::string{"a\0b", 3}};
    EXPECT_THAT(db.execute("update jars set code = :code where n = 1", cut).error_text().str(),
                HasSubstr("0x00"));
    EXPECT_EQ(jars(), before);
}

TEST_F(Server, ASecondDeskWaitsItsTurnAndThenStoresOnTopOfTheFirst) {
    Transaction other;
    other.connect(support::open_test_database(file, std::chrono::seconds{5}));
    UnitOfWork first{db};
    first.execute("update jars set a = a + 1 where n = 2");
    std::thread later{[&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{200});
        EXPECT_TRUE(first.commit());
    }};
    UnitOfWork second{other};  // waits for the first
    second.execute("update jars set a = a * 2 where n = 2");
    EXPECT_TRUE(second.commit());
    later.join();
    EXPECT_EQ(shown(db.select("select a from jars where n = 2")), "22.00");
}

TEST_F(Server, AShopMadeBeforeItsRowsWereNumberedKeepsTheirOrderFromTheNextDeskOn) {
    db.connect(nullptr);
    // As such a shop holds its rows: the first one updated, which the server then put last.
    support::on_test_server_run(
        file,
        "alter table jars drop column server_order; alter table lids drop column "
        "server_order; update jars set a = 1 where n = 1; "
        "comment on table server_definitions is 'shop support 2'; "
        "create table notes (line text); insert into notes values ('another program''s')");
    db.connect(support::open_test_database(file));
    EXPECT_EQ(support::on_test_server_answer(
                  file,
                  "select string_agg(c.relname || ' ' || coalesce(i.indexname, '-'), ',' order by c.relname) "
                  "from pg_attribute a join pg_class c on c.oid = a.attrelid and c.relkind = 'r' "
                  "left join pg_indexes i on i.tablename = c.relname and i.indexdef like '%(server_order)' "
                  "where a.attname = 'server_order'"),
              "jars jars order,lids lids order")
        << "the shop's own tables alone, each with its order's index";
    const std::string lying = "b2|10.00;007|null;A1 |1.00";
    EXPECT_EQ(shown(db.select("select code, a from jars")), lying);
    ASSERT_TRUE(db.execute("update jars set a = 2 where n = 2").ok());
    ASSERT_TRUE(db.execute("insert into jars (code, a) values ('new', 3)").ok());
    ASSERT_TRUE(db.commit().ok());
    EXPECT_EQ(shown(db.select("select code, a from jars")), "b2|2.00;007|null;A1 |1.00;new|3.00");
    EXPECT_EQ(shown(db.select("select * from lids where code = 'zz'")), "zz|76.5");
}

// As a restore, the server's own analysis of a table or another program's session runs them: the texts hold
// what GBK lacks, backslashes and the brackets of a pattern.
TEST_F(Server, TheSupportsFunctionsAnswerAlikeInASessionOfAnySearchPathAndStringSyntax) {
    ASSERT_TRUE(db.execute("create table cases (n int, t varchar(20), p varchar(20))").ok());
    const std::pair<const char*, const char*> cases[] = {
        {"80·05", "80_05"}, {"博世·中国", "%·%"}, {"a\\b", "a\\b"},       {"a\\b ", "a[\\]B"},
        {"x[y]", "x[[]y]"}, {"😀 한", "%😀%"},      {"Ab-c^", "a[a-c]-C^"}, {"$.*", "[^$]%"},
    };
    for (int n = 0; const auto& [text, pattern] : cases)
        ASSERT_TRUE(db.execute("insert into cases (n, t, p) values (:n, :t, :p)", ++n, text, pattern).ok());
    ASSERT_TRUE(db.commit().ok());
    const std::string each_case =
        "select string_agg(concat_ws(' ', public.server_like(t, p), encode(public.server_key(t), 'hex'), "
        "public.server_replace(t, p, 'r'), public.pinyin_initials(t)), ',' order by n) from public.cases";
    const std::string as_the_desk = support::on_test_server_answer(file, each_case);
    ASSERT_THAT(as_the_desk, AllOf(HasSubstr("t ff01f600"), HasSubstr("f 242e2a")));

    int sessions = 0;
    for (const char* session : {"set search_path = ''", "set standard_conforming_strings = off",
                                "set search_path = pg_catalog; set standard_conforming_strings = off"}) {
        EXPECT_EQ(support::on_test_server_answer(file, std::string{session} + "; " + each_case), as_the_desk)
            << session;
        EXPECT_NO_THROW(support::on_test_server_run(
            file, std::string{session} + "; insert into public.jars (code) values ('s" +
                      std::to_string(++sessions) + "'); analyze public.jars"))
            << session;
    }
    EXPECT_EQ(shown(db.select("select id, code from jars where code like 's%'")), "4|s1;5|s2;6|s3")
        << "each numbered by the identity's count";
}

// Its functions as an earlier desk wrote them found one another by the session's search_path alone.
TEST_F(Server, AShopMadeByAnEarlierDeskGainsFunctionsThatWorkInAnySession) {
    db.connect(nullptr);
    support::on_test_server_run(
        file,
        "create or replace function server_key(t text) returns bytea language plpgsql "
        "immutable strict as $$ begin return server_key_by_character(t); end $$; "
        "comment on table server_definitions is 'shop support 3'");
    const std::string analysis = "set search_path = ''; analyze public.jars";
    ASSERT_THROW(support::on_test_server_run(file, analysis), DatabaseError);
    db.connect(support::open_test_database(file));
    EXPECT_NO_THROW(support::on_test_server_run(file, analysis));
    EXPECT_EQ(shown(db.select("select code from jars where code = 'b2 '")), "b2");
}

TEST_F(Server, AReadWithoutOrderByTakesTheOrderOfInsertionFromAnIndexRatherThanSortTheTable) {
    ASSERT_TRUE(db.execute("create table big (k int, t varchar(10))").ok());
    ASSERT_TRUE(db.execute("insert into big (k, t) values (1, 'one')").ok());
    for (int have = 1; have < 30'000; have *= 2)
        ASSERT_TRUE(db.execute("insert into big (k, t) select k + :have, t from big", have).ok());
    ASSERT_TRUE(db.commit().ok());
    support::on_test_server_run(file, "analyze big");
    const auto plan = [&](const std::string& select) {
        const std::string translated =
            server_statement(*open_server_database(support::test_server_database(file)), select, {}).sql;
        return support::on_test_server_answer(file, "explain " + translated);
    };
    for (const char* select : {"select top 1 k from big", "select top 5 t, k from big where k > 100"})
        EXPECT_THAT(plan(select), AllOf(HasSubstr("Index Scan using \"big order\""), Not(HasSubstr("Sort"))))
            << select;
    EXPECT_EQ(shown(db.select("select top 1 k from big")), "1");
}

TEST(ServerOpening, RefusesInChineseWithTheServersWordsAndShowsNoPassword) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    support::TemporaryFolder folder;
    const std::string shop = support::test_server_database(folder / "shop.db");
    support::on_test_server_run(
        folder / "other.db", "drop table server_definitions, server_pinyin; create table notes (line text)");
    const std::string other = support::test_server_database(folder / "other.db");

    const std::pair<std::string, std::string> refusals[] = {
        {"host=" + folder.path().string() + " password=hunter2 dbname=shop", "No such file"},
        {shop + " user=nobody_here password=hunter2", "nobody_here"},
        {other, "不属于商店"},
        {"postgresql://desk:hunter2@/shop?host=" + folder.path().string(), "No such file"},
        // libpq's own words name the password as it reads it.
        {"postgresql://desk:hun%ZZter2@/shop", "percent-encoded"},
        {"host=" + folder.path().string() + " password=hunter2 ter2 dbname=shop", "missing \"=\""},
    };
    for (const auto& [connection, words] : refusals) {
        EXPECT_THAT([&] { open_server_database(connection); },
                    testing::ThrowsMessage<DatabaseError>(
                        AllOf(HasSubstr("数据库服务器"), HasSubstr(words), Not(HasSubstr("hunter2")),
                              Not(HasSubstr("ter2\"")), Not(HasSubstr("hun%ZZ")))))
            << connection;
    }
    EXPECT_NO_THROW(open_server_database(shop));
}

TEST(ServerOpening, GivesAShopMadeByAnEarlierDeskWhatItsStatementsNeed) {
    if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    const support::TemporaryFolder folder;
    const std::string shop = support::test_server_database(folder / "shop.db");
    // As an earlier desk left it: no function to write decimals through, a clock to the microsecond, no mark.
    support::on_test_server_run(folder / "shop.db",
                                "drop function server_places(numeric, integer); "
                                "create or replace function server_now() returns timestamp language sql "
                                "as $$ select clock_timestamp()::timestamp $$; "
                                "comment on table server_definitions is null");

    Transaction desk;
    desk.connect(open_server_database(shop));
    ASSERT_TRUE(desk.execute("create table counts (uses decimal(18,0), bought decimal(18,2))").ok());
    ASSERT_TRUE(
        desk.execute("insert into counts (uses, bought) values (:u, :b)", Decimal::parse("4.00").value(), 4)
            .ok());
    EXPECT_EQ(desk.select("select cast(uses as varchar) from counts").value().text(), "4");
    EXPECT_EQ(desk.select("select cast(bought as varchar) from counts").value().text(), "4.00");
    for (int read = 0; read < 3; ++read) {
        const DateTime moment = desk.select("select getdate() from sysobjects").value().datetime();
        EXPECT_EQ(moment.time().microsecond() % 1000, 0) << moment.str();
    }
}

}  // namespace
}  // namespace rt
