#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/server_database.h"
#include "platform/values/clock.h"
#include "tests/support/server_relay.h"
#include "tests/support/shop_records.h"
#include "tests/support/test_server.h"

// Who may speak for a record of a save at a desk's start: another shop's database found where the record's
// database was is no witness of it, and a mark or an answer that a record still asks after outlives the old
// marks.

namespace rt {
namespace {

using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

class RecordRules : public support::ShopRecords {
protected:
    /// The name of the database of the file on the server.
    static std::string name_of(const fs::path& file) {
        const std::string address =
            open_server_database(support::test_server_database(file))->database_address();
        return address.substr(address.rfind(" dbname=") + 8);
    }

    /// Renames a database of the server, which no session may be on.
    void rename(const std::string& from, const std::string& to) {
        support::on_test_server_run(
            admin, "select pg_terminate_backend(pid) from pg_stat_activity where datname = '" + from +
                       "' and pid <> pg_backend_pid()");
        support::on_test_server_run(admin, "alter database \"" + from + "\" rename to \"" + to + "\"");
    }

    /// A database of another shop, with an identity of its own.
    std::string other_shop() {
        const std::string made = support::new_test_server_database(other);
        (void)open_server_database(made);
        return made;
    }

    fs::path other = folder / "other.db";
    fs::path admin = folder / "admin.db";
};

/// A record of another server whose address now leads to another shop's database: that database tells
/// nothing of the save, whether it lacks the save's mark or holds a mark of the same digits.
TEST_F(RecordRules, AnotherShopsDatabaseAtTheRecordsAddressIsAnotherServerThatCannotBeAsked) {
    const std::string at_the_address = open_server_database(other_shop())->database_address();
    for (const bool holds_the_mark : {false, true}) {
        SCOPED_TRACE(holds_the_mark ? "it holds the mark" : "it lacks the mark");
        fs::remove_all(records);
        const std::string ticket = stored_save(shop, "一罐", "2026-12-30 18:00:00",
                                               std::pair{std::string{"1/16384"}, at_the_address}, false);
        if (holds_the_mark) {
            support::on_test_server_answer(other, "insert into server_saves values ($1, now())",
                                           {ticket.substr(0, 32)});
        }
        {
            Transaction desk;
            const std::vector<EarlierSaveTold> told =
                told_at_start(desk, support::test_server_database(shop));
            ASSERT_EQ(told.size(), 1U);
            EXPECT_THAT(told[0].words, HasSubstr("那个地址上现在是另一台数据库服务器"));
            EXPECT_THAT(told[0].words, Not(HasSubstr("已经存上了")));
            EXPECT_THAT(told[0].words, Not(HasSubstr("换过了")));
            EXPECT_EQ(told[0].kind, EarlierSaveTold::Kind::unknown);
            EXPECT_TRUE(told[0].end_asking) << "the operator may end it once told what to look for";
        }
        const std::vector<fs::path> left = record_files();
        ASSERT_EQ(left.size(), 1U) << "kept for the next start";
        EXPECT_TRUE(left[0].string().ends_with(".save")) << left[0];
    }
    EXPECT_EQ(jar(shop), "0.00");
}

/// The database that a record was sent to dropped, and another shop's database made under its name: the
/// record is told as of a database deleted, never as one whose name holds another of the shop's.
TEST_F(RecordRules, AnotherShopsDatabaseUnderTheDroppedOnesNameIsNoneOfTheShops) {
    support::copy_test_server_database(shop, copy);
    (void)stored_save(copy, "一罐", "2026-12-30 18:00:00", {}, false);
    const std::string dropped = name_of(copy);
    support::drop_test_server_database(copy);
    (void)other_shop();
    const std::string others = name_of(other);
    rename(others, dropped);

    {
        Transaction desk;
        const std::vector<std::string> told = start_on(desk, shop);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], Not(HasSubstr("本店的另一个数据库")));
        EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
        EXPECT_THAT(told[0], HasSubstr("那个数据库已经从服务器上删除了"));
        EXPECT_THAT(told[0], HasSubstr("请在店里查看这次存盘是否已经存上"));
    }
    rename(dropped, others);
}

/// The shop's name given to another shop's database while a desk runs: the desk's reconnection reaches that
/// database, which is refused, and nothing is stored there.
TEST_F(RecordRules, AReconnectionThatReachesAnotherShopsDatabaseIsRefusedAndStoresNothingThere) {
    (void)other_shop();
    rt::run_script(*support::open_test_database(other),
                   "create table jars (n int, a decimal(18,2)); insert into jars values (1, 0)");
    const std::string shop_name = name_of(shop), others = name_of(other);
    Transaction desk;
    desk.connect(open_server_database(support::test_server_database(shop)));
    const auto save = [&]() -> std::string {
        try {
            UnitOfWork work{desk};
            if (const Result ran = work.execute("update jars set a = a + 30 where n = 1"); !ran.ok())
                return ran.error_text().str();
            return work.commit() ? "stored" : desk.commit_failure().str();
        } catch (const DatabaseError& failed) {
            return failed.what();
        }
    };
    ASSERT_EQ(save(), "stored");
    // The desk's session ends with the renaming.
    rename(shop_name, shop_name + "_old");
    rename(others, shop_name);
    std::string told = save();
    // The first save may learn only that its session has ended.
    if (told.find("不是本店的数据库") == std::string::npos) told = save();
    EXPECT_THAT(told, HasSubstr("不是本店的数据库，本机不在上面存盘也不向它查问"));
    EXPECT_THAT(save(), HasSubstr("不是本店的数据库")) << "refused at every try";
    desk.connect(nullptr);
    rename(shop_name, others);
    rename(shop_name + "_old", shop_name);
    EXPECT_EQ(jar(other), "0.00") << "nothing stored in another shop's database";
    EXPECT_EQ(jar(shop), "30.00");
}

/// A server's clock ahead by more than marks are kept at a start whose record cannot be asked yet (its
/// connection cut as it asks): the start's deletion of old marks spares the mark that the record still asks
/// after, and once the clock is right the save is told stored.
class RecordRulesOnAShiftedClock : public support::OwnTestServerOnAShiftedClock, public RecordRules {
protected:
    /// A desk started through the relay, with its records in `in`, on a server clock ahead by more than
    /// marks are kept, whose connection is cut as it asks: what it tells, which keeps the save unsettled.
    std::vector<std::string> start_cut_as_it_asks(Transaction& desk, support::ServerRelay& relay,
                                                  const std::string& through_relay, const fs::path& in) {
        support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
        desk.connect(open_server_database(through_relay));
        desk.keep_save_records_in(in);
        relay.rewrite_next_query("BEGIN", "SELECT pg_terminate_backend(pg_backend_pid())");
        const std::vector<std::string> told = support::told_words(desk.take_up_earlier_saves());
        EXPECT_TRUE(relay.query_rewritten());
        EXPECT_EQ(told.size(), 1U);
        for (const std::string& words : told) EXPECT_THAT(words, HasSubstr("的结果还在向数据库服务器查问"));
        EXPECT_TRUE(desk.has_unsettled_save());
        return told;
    }
};

TEST_F(RecordRulesOnAShiftedClock, AMarkThatARecordKeptUnsettledAtAStartAsksAfterOutlivesTheOldMarks) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string through_relay = relay.through(support::test_server_database(shop));
    (void)save_on(through_relay, "一罐");
    ASSERT_EQ(jar(shop), "30.00");
    ASSERT_EQ(record_files().size(), 1U);

    Transaction desk;
    ASSERT_EQ(start_cut_as_it_asks(desk, relay, through_relay, records).size(), 1U);
    EXPECT_EQ(support::on_test_server_run(shop, "select count(*) from server_saves"), "1")
        << "its mark outlives the start";
    EXPECT_EQ(record_files().size(), 1U);
    support::set_own_test_server_clock_ahead(std::chrono::seconds{0});

    try {
        desk.ask_after_unsettled_save();
        ADD_FAILURE() << "the outcome was not told";
    } catch (const OutcomeLearnt& learnt) {
        EXPECT_TRUE(learnt.stored) << learnt.what();
        EXPECT_THAT(learnt.what(), HasSubstr("「一罐」已经存上了"));
        EXPECT_FALSE(record_files().empty()) << "kept until the operator was told";
        EXPECT_EQ(desk.outcome_told(), "");
    } catch (const UnknownOutcome& unknown) {
        ADD_FAILURE() << "a stored save told as one not known: " << unknown.what();
    }
    EXPECT_FALSE(desk.has_unsettled_save());
    EXPECT_TRUE(record_files().empty());
    EXPECT_EQ(jar(shop), "30.00");
}

/// The same for a save answered not stored at a start, the other record of which (a folder copied to another
/// user) a later start on a clock ahead keeps unsettled: the answer kept for it outlives the old marks, and
/// the copy is told that the save was not stored and was told so before.
TEST_F(RecordRulesOnAShiftedClock,
       AnAnswerThatASecondRecordKeptUnsettledAtAStartAsksAfterOutlivesTheOldMarks) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string through_relay = relay.through(support::test_server_database(shop));
    (void)save_on(through_relay, "一罐", "2026-12-30 18:00:00", {}, false);
    const fs::path copied = folder / "copied records";
    fs::copy(records, copied, fs::copy_options::recursive);
    {
        Transaction first;
        const std::vector<std::string> told = support::told_words(told_at_start(first, through_relay));
        ASSERT_EQ(told.size(), 1U);
        ASSERT_THAT(told[0], HasSubstr("「一罐」没有存上。请重新存盘。"));
    }
    const std::string answers = "select count(*) from server_saves_refused";
    ASSERT_EQ(support::on_test_server_run(shop, answers), "1");

    Transaction desk;
    ASSERT_EQ(start_cut_as_it_asks(desk, relay, through_relay, copied).size(), 1U);
    EXPECT_EQ(support::on_test_server_run(shop, answers), "1") << "its answer outlives the start";
    support::set_own_test_server_clock_ahead(std::chrono::seconds{0});

    try {
        desk.ask_after_unsettled_save();
        ADD_FAILURE() << "the outcome was not told";
    } catch (const OutcomeLearnt& learnt) {
        EXPECT_FALSE(learnt.stored) << learnt.what();
        EXPECT_THAT(learnt.what(), HasSubstr("「一罐」没有存上。这个结果已在 "));
        EXPECT_THAT(learnt.what(), Not(HasSubstr("请重新存盘")));
        EXPECT_EQ(desk.outcome_told(), "");
    } catch (const UnknownOutcome& unknown) {
        ADD_FAILURE() << "a save answered not stored told as one not known: " << unknown.what();
    }
    EXPECT_FALSE(desk.has_unsettled_save());
    EXPECT_TRUE(record_files(copied).empty());
    EXPECT_EQ(jar(shop), "0.00");
}

/// Records of saves sent to other servers that never answer, each relay taking connections and holding them
/// as a server that was stopped, and a record of the shop's own asked after them.
class SilentServers : public RecordRules {
protected:
    /// Relays that take every connection and never answer.
    static std::vector<std::unique_ptr<support::ServerRelay>> silent_relays(int count) {
        std::vector<std::unique_ptr<support::ServerRelay>> relays;
        for (int i = 0; i < count; ++i) {
            relays.push_back(std::make_unique<support::ServerRelay>(support::test_server_socket()));
            relays.back()->refuse_connections(support::ServerRelay::Refusal::never_answered);
        }
        return relays;
    }
    /// A record of a save, never committed, sent to another server through `relay`, at `when`.
    void sent_through(const support::ServerRelay& relay, const std::string& what, const std::string& when) {
        const std::string address = port_of(relay.through(support::test_server_database(shop)));
        (void)stored_save(
            shop, what, when,
            std::pair{std::string{"1/16384"}, "host=127.0.0.1 port=" + address + " dbname=shop"}, false);
    }
    /// The shop's own record, never committed, asked after the others.
    void own_record_last() { (void)stored_save(shop, "自家", "2999-12-31 23:59:59", {}, false); }

    static std::string port_of(const std::string& connection) {
        const std::size_t at = connection.find("port=") + 5;
        return connection.substr(at, connection.find(' ', at) - at);
    }
    /// What the start told of the save named `what`.
    static std::string told_of(const std::vector<EarlierSaveTold>& told, const std::string& what) {
        for (const EarlierSaveTold& one : told)
            if (one.words.find("「" + what + "」") != std::string::npos) return one.words;
        return "";
    }
};

/// A server that took no connection is tried once in a start: a second record of another save sent there
/// makes no connection of its own and is told with the words that the first was told.
TEST_F(SilentServers, AreEachTriedOnceInAStartAndTheirSecondRecordIsToldWithTheFirstsWords) {
    const auto relays = silent_relays(1);
    sent_through(*relays[0], "一罐", "2026-12-30 18:00:00");
    sent_through(*relays[0], "两罐", "2026-12-30 18:01:00");
    own_record_last();
    Transaction desk;
    const std::vector<EarlierSaveTold> told =
        told_at_start(desk, support::test_server_database(shop) + " connect_timeout=2");
    ASSERT_EQ(told.size(), 3U);
    EXPECT_EQ(relays[0]->connections(), 1) << "the silent server reached once in the start";
    const std::string silence = "数据库服务器没有在限定的时间（2 秒）内接受连接。";
    for (const char* what : {"一罐", "两罐"}) {
        SCOPED_TRACE(what);
        EXPECT_THAT(told_of(told, what), HasSubstr("本机连不上那个数据库，无法向它查问：\n" + silence));
    }
    EXPECT_THAT(told_of(told, "自家"), HasSubstr("「自家」没有存上。请重新存盘。"));
}

/// A host of the desk's own connection string that never answered its start is not tried again for a record
/// of a save sent there: the record is told what the start found.
TEST_F(SilentServers, AHostThatTheStartsOwnConnectionFoundSilentIsNotTriedAgainForARecord) {
    const auto relays = silent_relays(1);
    support::ServerRelay good{support::test_server_socket()};
    sent_through(*relays[0], "一罐", "2026-12-30 18:00:00");
    const std::string direct = support::test_server_database(shop);
    const std::string silent_port = port_of(relays[0]->through(direct));
    Transaction desk;
    const std::vector<EarlierSaveTold> told =
        told_at_start(desk, direct + " host=127.0.0.1,127.0.0.1 port=" + silent_port + "," +
                                port_of(good.through(direct)) + " sslmode=disable connect_timeout=2");
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(relays[0]->connections(), 1) << "the silent host reached once in the start";
    EXPECT_THAT(told_of(told, "一罐"),
                HasSubstr("本机连不上那个数据库，无法向它查问：\n数据库服务器 127.0.0.1（端口 " +
                          silent_port + "）没有在限定的时间（2 秒）内接受连接。"));
}

/// A start reaches other servers within one bound for all of them: once it is spent, the records of the
/// servers not yet tried are told that this start's time for them ran out, make no connection, and the start
/// goes on to the shop's own record.
TEST_F(SilentServers, AreReachedWithinOneBoundForAllAndTheRestAreToldItRanOut) {
    // Each is given five seconds, and three of them spend the start's bound for all.
    const auto relays = silent_relays(4);
    for (std::size_t i = 0; i < relays.size(); ++i)
        sent_through(*relays[i], "罐" + std::to_string(i), "2026-12-30 18:0" + std::to_string(i) + ":00");
    own_record_last();
    Transaction desk;
    const auto began = std::chrono::steady_clock::now();
    const std::vector<EarlierSaveTold> told =
        told_at_start(desk, support::test_server_database(shop) + " connect_timeout=5");
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds{60});
    ASSERT_EQ(told.size(), relays.size() + 1);
    const std::string ran_out = "本机这一次查问别的数据库服务器的时间已经用完，下一次再向它查问。";
    std::size_t tried = 0;
    while (tried < relays.size() && relays[tried]->connections() > 0) ++tried;
    EXPECT_GE(tried, 1U);
    EXPECT_LT(tried, relays.size()) << "the bound for all was never spent";
    for (std::size_t i = 0; i < relays.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string words = told_of(told, "罐" + std::to_string(i));
        EXPECT_EQ(relays[i]->connections(), i < tried ? 1 : 0);
        if (i < tried) {
            EXPECT_THAT(words, HasSubstr("没有在限定的时间（5 秒）内接受连接。"));
        } else {
            EXPECT_THAT(words, HasSubstr(ran_out));
        }
    }
    EXPECT_THAT(told_of(told, "自家"), HasSubstr("「自家」没有存上。请重新存盘。"));
}

}  // namespace
}  // namespace rt
