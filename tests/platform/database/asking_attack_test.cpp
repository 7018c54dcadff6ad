#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "host_interface/database/long_wait.h"
#include "host_interface/database/transaction.h"
#include "platform/database/server_database.h"
#include "platform/objects/scheduler.h"
#include "tests/support/disk_faults.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/server_relay.h"
#include "tests/support/shop_records.h"
#include "tests/support/test_server.h"

// The asking after a save of unknown outcome, cut at each of its statements, at a start and in a running
// desk, and the desk ended there or going on: whatever is cut, each record is told once it is read, a stored
// save is never told not stored, a save not stored is told so to one record of it alone, and nothing is
// stored twice.

namespace rt {
namespace {

namespace fs = std::filesystem;
using Loss = support::ServerRelay::CommitLoss;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class AskingAttack : public support::ShopRecords {
protected:
    /// The records folder copied before any asking, as a folder copied to another user's home leaves it.
    void copy_records() { fs::copy(records, copied, fs::copy_options::recursive); }

    std::string answers_kept() {
        return support::on_test_server_run(shop, "select count(*) from server_saves_refused");
    }

    /// A save of the jar pressed in the desk: what it told.
    static std::string press(Transaction& desk) {
        try {
            UnitOfWork work{desk};
            work.execute("update jars set a = a + 30 where n = 1");
            return work.commit() ? "stored anew" : "refused: " + desk.commit_failure().str();
        } catch (const OutcomeLearnt& learnt) {
            return std::string{learnt.stored ? "stored: " : "not stored: "} +
                   (learnt.calls_for_a_look ? "[to look into] " : "") + learnt.what();
        } catch (const UnknownOutcome& unknown) {
            return std::string{"unknown: "} + unknown.what();
        }
    }

    /// The words of `told` that tell the outcome of the save `what` ("「…」"), as `outcome` words it.
    static std::vector<std::string> telling(const std::vector<std::string>& told, const std::string& what,
                                            const std::string& outcome) {
        std::vector<std::string> found;
        for (const std::string& words : told)
            if (words.find(what + outcome) != std::string::npos) found.push_back(words);
        return found;
    }

    fs::path copied = folder / "copied records";
};

/// Where a start's asking is cut: the statement that never reaches the server, or whose answer is lost, or
/// the answer of the asking's own commit lost. A record sent to the shop's database at another address is
/// first looked for at the desk's; one sent to the desk's very address is asked under the mark's lock at
/// once.
TEST_F(AskingAttack, AStartCutAtAnyStatementOfItsAskingTellsEachRecordOnceReadAndNotStoredToOneRecordAlone) {
    using Cut = support::ServerRelay::Cut;
    const struct {
        const char* at;
        bool sent_to_the_desks_address;
        Cut cut = Cut::before_the_server;
    } cuts[] = {
        {"asked_by = $3", false},
        {"pg_terminate_backend(held.pid", true},
        {"BEGIN", true},
        {"SELECT pg_advisory_xact_lock($1::bigint)", true},
        {"pg_is_in_recovery()", true},
        {"INSERT INTO server_saves_refused", true},
        {"COMMIT", true},
        {nullptr, true},
        {"WITH gone AS", true},
        {"WITH gone AS", true, Cut::after_the_server},
    };
    for (const auto& cut : cuts) {
        for (const bool read : {false, true}) {
            SCOPED_TRACE(std::string{cut.at ? cut.at : "the answer to the asking's commit lost"} +
                         (cut.cut == Cut::after_the_server ? ", its answer lost" : "") +
                         (read ? ", its boxes read" : ", the desk ended before its boxes were read"));
            fs::remove_all(records);
            fs::remove_all(copied);
            support::on_test_server_run(shop, "delete from server_saves_refused; update jars set a = 0.00");
            support::ServerRelay relay{support::test_server_socket()};
            const std::string direct = support::test_server_database(shop);
            const std::string through = relay.through(direct);
            const std::string sent_to = cut.sent_to_the_desks_address ? through : direct;
            (void)save_on(sent_to, "存上的", "2026-12-30 18:00:00", {}, true);
            (void)save_on(sent_to, "没存上的", "2026-12-30 18:05:00", {}, false);
            copy_records();

            std::vector<std::string> told;
            {
                Transaction first;
                first.connect(open_server_database(through));
                first.keep_save_records_in(records);
                if (cut.at) {
                    relay.cut_at_next(cut.at, 0, cut.cut);
                } else {
                    relay.lose_next_commit(Loss::answer_dropped_and_cut);
                }
                std::vector<EarlierSaveTold> asked;
                try {
                    asked = first.take_up_earlier_saves();
                } catch (const DatabaseError&) {
                    // The start is refused: nothing of it was shown.
                }
                ASSERT_TRUE(cut.at ? relay.cut_made() : relay.commit_lost());
                for (const std::string& words : support::words_unread(asked)) {
                    EXPECT_THAT(words, Not(HasSubstr("告诉过"))) << "each record is its own asking's";
                    EXPECT_THAT(words, Not(HasSubstr("「存上的」没有存上")));
                }
                if (read) told = support::told_words(asked);
            }
            for (const fs::path& in : {records, copied}) {
                Transaction next;
                for (std::string& words : support::told_words(told_at_start(next, through, in)))
                    told.push_back(std::move(words));
            }

            EXPECT_THAT(telling(told, "「存上的」", "已经存上了"), testing::SizeIs(2)) << "once a record";
            EXPECT_THAT(telling(told, "「存上的」", "没有存上"), IsEmpty());
            const std::vector<std::string> not_stored = telling(told, "「没存上的」", "没有存上");
            EXPECT_THAT(not_stored, testing::UnorderedElementsAre(
                                        testing::AllOf(HasSubstr("请重新存盘"), Not(HasSubstr("告诉过"))),
                                        testing::AllOf(HasSubstr("告诉过"), Not(HasSubstr("请重新存盘")))))
                << testing::PrintToString(told);
            EXPECT_THAT(record_files(), IsEmpty());
            EXPECT_THAT(record_files(copied), IsEmpty());
            Transaction last;
            EXPECT_THAT(start_on(last, shop), IsEmpty());
            EXPECT_EQ(jar(shop), "30.00");
        }
    }
}

/// A running desk's save whose commit's answer is lost, stored or not, and the asking that follows it cut
/// where the table says, before the server runs the statement or after: the press tells nothing settled; the
/// desk's next press, or the next desk's start where this one ends, tells the outcome as the record's own,
/// and the record lives until it is read.
TEST_F(AskingAttack, ARunningDesksAskingCutAtAnyStatementLeavesTheSaveToBeToldRightOnceAndStoredOnce) {
    using Cut = support::ServerRelay::Cut;
    const struct {
        const char* at;
        /// Of the statements that hold it, those that pass first: the save's own.
        int passing;
        Cut cut;
    } cuts[] = {
        {"pg_terminate_backend(held.pid", 0, Cut::before_the_server},
        {"pg_terminate_backend(held.pid", 0, Cut::after_the_server},
        {"BEGIN", 0, Cut::before_the_server},
        {"SELECT pg_advisory_xact_lock($1::bigint)", 0, Cut::before_the_server},
        {"pg_is_in_recovery()", 0, Cut::before_the_server},
        {"INSERT INTO server_saves_refused", 0, Cut::before_the_server},
        {"COMMIT", 1, Cut::before_the_server},
        {"COMMIT", 1, Cut::after_the_server},
    };
    // A stored save's asking keeps no answer, and commits nothing of its own.
    const auto asked_so = [](const std::string& at, bool stored) {
        return !stored || (at != "INSERT INTO server_saves_refused" && at != "COMMIT");
    };
    for (const auto& cut : cuts) {
        for (const bool stored : {true, false}) {
            if (!asked_so(cut.at, stored)) continue;
            for (const bool ended : {true, false}) {
                SCOPED_TRACE(std::string{cut.at} +
                             (cut.cut == Cut::after_the_server ? ", its answer lost" : "") +
                             (stored ? ", stored" : ", not stored") +
                             (ended ? ", the desk ended" : ", the desk going on"));
                fs::remove_all(records);
                support::on_test_server_run(shop,
                                            "delete from server_saves_refused; update jars set a = 0.00");
                support::ServerRelay relay{support::test_server_socket()};
                const std::string through = relay.through(support::test_server_database(shop));
                auto desk = std::make_unique<Transaction>();
                (void)told_at_start(*desk, through);
                relay.lose_next_commit(stored ? Loss::answer_dropped_and_cut : Loss::request_dropped_and_cut);
                std::string first;
                {
                    UnitOfWork work{*desk};
                    work.execute("update jars set a = a + 30 where n = 1");
                    relay.cut_at_next(cut.at, cut.passing, cut.cut);
                    try {
                        first = work.commit() ? "stored anew" : "refused: " + desk->commit_failure().str();
                    } catch (const UnknownOutcome& unknown) {
                        first = std::string{"unknown: "} + unknown.what();
                    }
                }
                ASSERT_TRUE(relay.commit_lost());
                ASSERT_TRUE(relay.cut_made());
                EXPECT_THAT(first, StartsWith("unknown: "));
                ASSERT_EQ(record_files().size(), 1U);

                std::string told;
                if (ended) {
                    desk.reset();
                    Transaction next;
                    const std::vector<std::string> words = support::told_words(told_at_start(next, through));
                    ASSERT_EQ(words.size(), 1U);
                    told = words[0];
                } else {
                    told = press(*desk);
                    EXPECT_EQ(record_files().size(), 1U) << "until the operator has read it";
                    EXPECT_EQ(desk->outcome_told(), "");
                    EXPECT_THAT(told, StartsWith(stored ? "stored: " : "not stored: "));
                }
                EXPECT_THAT(told, HasSubstr(stored ? "已经存上了" : "没有存上"));
                EXPECT_THAT(told, Not(HasSubstr(stored ? "没有存上" : "已经存上了")));
                EXPECT_THAT(told, Not(HasSubstr("告诉过")));
                if (!stored) {
                    EXPECT_THAT(told, HasSubstr("请重新存盘"));
                }
                EXPECT_THAT(record_files(), IsEmpty());
                EXPECT_EQ(jar(shop), stored ? "30.00" : "0.00");
            }
        }
    }
}

/// The box that told a save not stored, to save it again, closed on a full disk, which takes no line in the
/// record though it removes the record, and with the connection lost at a statement of the telling, as a
/// server restarted while the box was open leaves it: the shop keeps the telling all the same, so that a link
/// to the record in another folder, a backup made of links, is never told to save it again. Where the server
/// takes no connection either, the record stays, and the operator is told that it will be.
TEST_F(AskingAttack, ATellingCutOnItsWayToTheShopFromAFullDiskIsKeptThereForALinkOfTheRecord) {
    using Cut = support::ServerRelay::Cut;
    const struct {
        const char* at;
        Cut cut;
        bool server_refuses = false;
    } cuts[] = {
        {"BEGIN", Cut::before_the_server},
        {"SELECT pg_advisory_xact_lock($1::bigint)", Cut::before_the_server},
        {"INSERT INTO server_saves_refused AS kept", Cut::before_the_server},
        {"INSERT INTO server_saves_refused AS kept", Cut::after_the_server},
        {"COMMIT", Cut::before_the_server},
        {"BEGIN", Cut::before_the_server, true},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(std::string{cut.at} + (cut.cut == Cut::after_the_server ? ", its answer lost" : "") +
                     (cut.server_refuses ? ", the server then refusing connections" : ""));
        fs::remove_all(records);
        fs::remove_all(copied);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        support::ServerRelay relay{support::test_server_socket()};
        const std::string through = relay.through(support::test_server_database(shop));
        (void)save_on(through, "一罐", "2026-12-30 18:00:00", {}, false);
        const fs::path file = record_files()[0];
        fs::create_directories(copied / file.parent_path().filename());
        fs::create_hard_link(file, copied / file.parent_path().filename() / file.filename());

        Transaction first;
        const std::vector<EarlierSaveTold> told = told_at_start(first, through);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0].words, HasSubstr("「一罐」没有存上。请重新存盘。"));
        std::string trouble;
        {
            const support::FailingDisk full{support::FailingDisk::Call::write, ENOSPC, 0};
            relay.cut_at_next(cut.at, 0, cut.cut);
            if (cut.server_refuses) relay.refuse_connections(support::ServerRelay::Refusal::closed_at_once);
            trouble = told[0].after_told();
            ASSERT_TRUE(relay.cut_made());
            relay.stop_refusing();
        }
        if (cut.server_refuses) {
            // Kept nowhere: the record stays, to keep it in the shop at the next start, and says so.
            EXPECT_EQ(record_files(), std::vector{file});
            EXPECT_THAT(trouble, HasSubstr("给出它的数据库没能记下"));
            EXPECT_THAT(trouble, HasSubstr("记录留在：\n" + file.string()));
            EXPECT_THAT(trouble, HasSubstr("请不要照它再存一次"));
            continue;
        }
        EXPECT_THAT(record_files(), IsEmpty());
        EXPECT_EQ(trouble, "");

        Transaction of_the_link;
        const std::vector<std::string> told_to_the_link =
            support::told_words(told_at_start(of_the_link, through, copied));
        ASSERT_EQ(told_to_the_link.size(), 1U);
        EXPECT_THAT(told_to_the_link[0], HasSubstr("告诉过"));
        EXPECT_THAT(told_to_the_link[0], Not(HasSubstr("请重新存盘")));
        EXPECT_THAT(record_files(copied), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

class AskingAttackOnOwnServer : public support::OwnTestServer, public AskingAttack {};

/// The port of a connection string through a relay.
std::string port_of(const std::string& connection) {
    const std::size_t at = connection.rfind(" port=") + 6;
    return connection.substr(at, connection.find(' ', at) - at);
}

/// The database `direct` as a connection string of two hosts, through the relays in turn, that asks for the
/// one that takes writes.
std::string through_both(const std::string& direct, const support::ServerRelay& first,
                         const support::ServerRelay& second) {
    return direct + " host=127.0.0.1,127.0.0.1 port=" + port_of(first.through(direct)) + "," +
           port_of(second.through(direct)) +
           " target_session_attrs=read-write sslmode=disable gssencmode=disable";
}

/// What a desk's waits told the watcher, each once.
class WaitsNamed : public LongWaitWatcher {
public:
    WaitsNamed() : before_(watch_long_waits(this)) {}
    WaitsNamed(const WaitsNamed&) = delete;
    WaitsNamed& operator=(const WaitsNamed&) = delete;
    ~WaitsNamed() override { watch_long_waits(before_); }

    void waiting(const std::string& what, std::chrono::steady_clock::time_point) override {
        if (told.empty() || told.back() != what) told.push_back(what);
    }
    void ended() override {}

    std::vector<std::string> told;

private:
    LongWaitWatcher* before_;
};

/// The README's two hosts with target_session_attrs=read-write, of which the first never lets the desk in: a
/// server stopped, which takes the connection and never answers; a machine switched off, whose handshake
/// never completes; a standby, which libpq passes over. A start connects to the second within the bound, and
/// the wait names each host that it waits for.
TEST_F(AskingAttackOnOwnServer, AStartMovesOnFromAFirstHostThatNeverLetsItInToTheSecond) {
    using Silence = support::SilentListener::Silence;
    const support::TestStandby standby;
    const support::SilentListener stopped, switched_off{Silence::in_the_handshake};
    support::ServerRelay to_primary{support::test_server_socket()};
    const std::string direct = support::test_server_database(shop);
    const std::string primary_port = port_of(to_primary.through(direct));
    const std::string standby_at = standby.database(shop);
    const struct {
        const char* name;
        std::string host, port;
        bool silent;
    } cases[] = {
        {"a server stopped", "127.0.0.1", std::to_string(stopped.port()), true},
        {"a machine switched off", "127.0.0.1", std::to_string(switched_off.port()), true},
        {"a standby", standby.socket().parent_path().string(), port_of(standby_at), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string both = direct + " host=" + test.host + ",127.0.0.1 port=" + test.port + "," +
                                 primary_port +
                                 " target_session_attrs=read-write sslmode=disable gssencmode=disable "
                                 "connect_timeout=2";
        const WaitsNamed waits;
        std::unique_ptr<Connection> desk;
        ASSERT_NO_THROW(desk = open_server_database(both));
        EXPECT_THAT(desk->database_address(), HasSubstr("host=127.0.0.1 port=" + primary_port + " "));
        if (!test.silent) continue;
        EXPECT_THAT(waits.told,
                    testing::Contains("连接数据库服务器\n正在连接第 1 台（共 2 台）：数据库服务器 " +
                                      test.host + "（端口 " + test.port + "）"));
    }
}

/// Three hosts: the first refuses, which libpq passes over by itself, the second never answers. The
/// connection is watched for the host that it is on: the second is named in the wait, given its bound from
/// when it was reached and reached once, and the third is then connected to.
TEST_F(AskingAttackOnOwnServer, AStartGivesEachHostItsBoundFromWhenLibpqReachedIt) {
    support::ServerRelay stopped{support::test_server_socket()};
    stopped.refuse_connections(support::ServerRelay::Refusal::never_answered);
    int nobody = 0;
    {
        const support::SilentListener closed_again;
        nobody = closed_again.port();
    }
    support::ServerRelay to_primary{support::test_server_socket()};
    const std::string direct = support::test_server_database(shop);
    const std::string primary_port = port_of(to_primary.through(direct));
    const std::string silent_port = port_of(stopped.through(direct));
    const std::string three = direct + " host=127.0.0.1,127.0.0.1,127.0.0.1 port=" + std::to_string(nobody) +
                              "," + silent_port + "," + primary_port +
                              " sslmode=disable gssencmode=disable connect_timeout=2";
    const WaitsNamed waits;
    std::unique_ptr<Connection> desk;
    ASSERT_NO_THROW(desk = open_server_database(three));
    EXPECT_THAT(desk->database_address(), HasSubstr("host=127.0.0.1 port=" + primary_port + " "));
    EXPECT_THAT(
        waits.told,
        testing::Contains("连接数据库服务器\n正在连接第 2 台（共 3 台）：数据库服务器 127.0.0.1（端口 " +
                          silent_port + "）"));
    EXPECT_EQ(stopped.connections(), 1);
}

/// A running desk whose commit's answer is lost while the first of its two hosts stops answering, or lets it
/// log in and then never answers, as a pooler in front of a server that stopped: its reconnection leaves that
/// host after its bound, reaches the second, the same database, and learns there that the save was stored.
TEST_F(AskingAttackOnOwnServer, ARunningDesksReconnectionMovesOnFromAHostThatNeverAnswersAndLearnsThere) {
    using Refusal = support::ServerRelay::Refusal;
    const std::string direct = support::test_server_database(shop);
    int saves = 0;
    for (const Refusal refusal : {Refusal::never_answered, Refusal::silent_after_login}) {
        SCOPED_TRACE(refusal == Refusal::never_answered ? "never answered" : "silent after its login");
        support::ServerRelay first{support::test_server_socket()}, second{support::test_server_socket()};
        Transaction desk;
        ASSERT_THAT(told_at_start(desk, through_both(direct, first, second) + " connect_timeout=2"),
                    IsEmpty());
        std::vector<std::string> reached;
        desk.follow_address([&](const std::string& address) { reached.push_back(address); });

        first.lose_next_commit(Loss::answer_dropped_and_cut, support::ServerRelay::for_ever, refusal);
        const std::string told = press(desk);
        ++saves;
        ASSERT_TRUE(first.commit_lost());
        EXPECT_THAT(told, StartsWith("stored"));
        EXPECT_THAT(told, Not(HasSubstr("[to look into]")));
        ASSERT_THAT(reached, testing::SizeIs(1));
        EXPECT_THAT(reached[0], HasSubstr("port=" + port_of(second.through(direct))));
        // Its record ends once the window's words of a stored save have been read: after its script.
        EXPECT_THAT(record_files(), testing::SizeIs(1));
        EXPECT_TRUE(rt::run_posted_work());
        EXPECT_THAT(record_files(), IsEmpty());
        EXPECT_EQ(jar(shop), std::to_string(30 * saves) + ".00");
    }
}

/// A running desk whose reconnection after a lost commit reaches, as the first of its hosts, a standby
/// promoted while its primary runs, which lacks the save that the primary stored: the save is told stored
/// where it was sent, and that the database the desk now works on lacks it; nothing is stored again.
TEST_F(AskingAttackOnOwnServer,
       ASaveStoredWhereItWasSentIsToldSoWhenTheReconnectionReachedADatabaseThatLacksIt) {
    support::TestStandby standby;
    support::ServerRelay to_primary{support::test_server_socket()}, to_standby{standby.socket()};
    const std::string direct = support::test_server_database(shop);
    const std::string both = through_both(direct, to_standby, to_primary);
    Transaction desk;
    const std::vector<EarlierSaveTold> none = told_at_start(desk, both);
    ASSERT_THAT(none, IsEmpty());
    std::vector<std::string> reached;
    desk.follow_address([&](const std::string& address) { reached.push_back(address); });
    standby.promote();

    to_primary.lose_next_commit(Loss::answer_dropped_and_cut);
    const std::string told = press(desk);
    ASSERT_TRUE(to_primary.commit_lost());
    ASSERT_THAT(reached, testing::SizeIs(1));
    EXPECT_THAT(reached[0], HasSubstr(port_of(to_standby.through(direct))))
        << "the reconnection reached the standby";
    EXPECT_THAT(told, StartsWith("stored: [to look into] "));
    EXPECT_THAT(told, HasSubstr("已经存上了，存在它发往的"));
    EXPECT_THAT(told, HasSubstr("里没有这次存盘"));
    EXPECT_EQ(record_files().size(), 1U) << "until the operator has read it";
    EXPECT_EQ(desk.outcome_told(), "");
    EXPECT_THAT(record_files(), IsEmpty());
    EXPECT_EQ(jar(shop), "30.00");
    EXPECT_EQ(standby.run(shop, "select a from jars"), "0.00") << "nothing stored again";
}

/// A running desk whose asking after a lost commit was cut, so that its connection is lost, asks again at
/// the next press while the primary takes no connection and the connection string's second host, a standby
/// promoted beside it, does: the standby, which lacks the save, is never taken for the database that it was
/// sent to, and once the primary is back the save is told stored there.
TEST_F(AskingAttackOnOwnServer,
       AnAskingOnALostConnectionNeverTakesWhereItsReconnectionLeadsForWhereTheSaveWasSent) {
    support::TestStandby standby;
    support::ServerRelay to_primary{support::test_server_socket()}, to_standby{standby.socket()};
    const std::string direct = support::test_server_database(shop);
    const std::string both = through_both(direct, to_primary, to_standby);
    Transaction desk;
    (void)told_at_start(desk, both);
    std::vector<std::string> reached;
    desk.follow_address([&](const std::string& address) { reached.push_back(address); });
    standby.promote();

    to_primary.lose_next_commit(Loss::answer_dropped_and_cut);
    std::string first;
    {
        UnitOfWork work{desk};
        work.execute("update jars set a = a + 30 where n = 1");
        to_primary.cut_at_next("pg_terminate_backend(held.pid");
        try {
            first = work.commit() ? "stored anew" : "refused";
        } catch (const UnknownOutcome& unknown) {
            first = std::string{"unknown: "} + unknown.what();
        }
    }
    ASSERT_TRUE(to_primary.commit_lost());
    ASSERT_TRUE(to_primary.cut_made());
    EXPECT_THAT(first, StartsWith("unknown: "));

    to_primary.refuse_connections(support::ServerRelay::Refusal::port_closed);
    const std::string meanwhile = press(desk);
    EXPECT_THAT(meanwhile, StartsWith("unknown: "));
    EXPECT_THAT(meanwhile, Not(HasSubstr("没有存上")));
    EXPECT_EQ(standby.run(shop, "select count(*) from server_saves_refused"), "0")
        << "the standby was not asked";
    // The press's asking reconnected to the second host, and the status line names it.
    ASSERT_THAT(reached, testing::SizeIs(1));
    EXPECT_THAT(reached[0], HasSubstr(port_of(to_standby.through(direct))));

    to_primary.stop_refusing();
    const std::string learnt = press(desk);
    EXPECT_THAT(learnt, StartsWith("stored: [to look into] "));
    EXPECT_THAT(learnt, HasSubstr("已经存上了，存在它发往的"));
    EXPECT_EQ(desk.outcome_told(), "");
    EXPECT_THAT(record_files(), IsEmpty());
    EXPECT_EQ(jar(shop), "30.00");
    EXPECT_EQ(standby.run(shop, "select a from jars"), "0.00") << "nothing stored again";
}

class AskingAttackOnAShiftedClock : public support::OwnTestServerOnAShiftedClock, public AskingAttack {};

/// A start under a server clock ahead, whose asking's commit answer is lost: the answer "not stored" is
/// kept, and spared by the start's deletion of old marks, which deletes a later save's mark and so moves the
/// horizon past the save. The kept answer still tells the save: not stored, to the record that it was given
/// to, and answered before, to the record's copy.
TEST_F(AskingAttackOnAShiftedClock,
       AnAnswerSparedByTheDeletionOfOldMarksTellsTheSaveThoughTheHorizonPassedIt) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string through = relay.through(support::test_server_database(shop));
    (void)save_on(through, "一罐", "2026-12-30 18:00:00", {}, false);
    copy_records();
    support::on_test_server_run(
        shop,
        "insert into server_saves values ('0123456789abcdef0123456789abcdef', now() + interval '2 seconds')");

    support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
    Transaction desk;
    desk.connect(open_server_database(through));
    desk.keep_save_records_in(records);
    relay.lose_next_commit(Loss::answer_dropped_and_cut);
    const std::vector<std::string> told = support::told_words(desk.take_up_earlier_saves());
    ASSERT_TRUE(relay.commit_lost());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("的结果还在向数据库服务器查问"));
    ASSERT_EQ(answers_kept(), "1") << "spared";
    ASSERT_EQ(support::on_test_server_run(shop, "select count(*) from server_saves"), "0")
        << "the later save's mark deleted";
    support::set_own_test_server_clock_ahead(std::chrono::seconds{0});

    try {
        desk.ask_after_unsettled_save();
        ADD_FAILURE() << "the outcome was not told";
    } catch (const OutcomeLearnt& learnt) {
        EXPECT_FALSE(learnt.stored);
        EXPECT_THAT(learnt.what(), HasSubstr("「一罐」没有存上。"));
        EXPECT_THAT(learnt.what(), HasSubstr("请重新存盘"));
        EXPECT_THAT(learnt.what(), Not(HasSubstr("告诉过")));
        EXPECT_EQ(desk.outcome_told(), "");
    } catch (const UnknownOutcome& unknown) {
        ADD_FAILURE() << "a save that the shop holds the answer of told as one not known: " << unknown.what();
    }
    EXPECT_THAT(record_files(), IsEmpty());

    Transaction of_the_copy;
    const std::vector<std::string> told_to_the_copy =
        support::told_words(told_at_start(of_the_copy, through, copied));
    ASSERT_EQ(told_to_the_copy.size(), 1U);
    EXPECT_THAT(told_to_the_copy[0], HasSubstr("「一罐」没有存上。这个结果已在 "));
    EXPECT_THAT(told_to_the_copy[0], Not(HasSubstr("请重新存盘")));
    EXPECT_THAT(record_files(copied), IsEmpty());
    EXPECT_EQ(jar(shop), "0.00");
}

}  // namespace
}  // namespace rt
