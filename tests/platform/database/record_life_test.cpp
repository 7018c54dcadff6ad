#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/kept_saves.h"
#include "platform/database/server_database.h"
#include "platform/objects/scheduler.h"
#include "platform/values/clock.h"
#include "tests/support/disk_faults.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/file_contents.h"
#include "tests/support/server_relay.h"
#include "tests/support/shop_records.h"
#include "tests/support/test_server.h"

// A record of a save whose outcome a desk never learnt lives until an operator has been shown that outcome:
// a start that ends before, however it ends, leaves it, and the next start tells it again as the answer
// that was its own; only another record of the same save hears that it was answered before.

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class RecordLife : public support::ShopRecords {
protected:
    /// The records folder copied before any asking, as a folder copied to another user's home leaves it.
    void copy_records() { fs::copy(records, copied, fs::copy_options::recursive); }

    std::string answers_kept() {
        return support::on_test_server_run(shop, "select count(*) from server_saves_refused");
    }
    /// When the shop keeps that an operator was told the save's answer, in seconds by its clock; "" for
    /// never.
    std::string told_in_the_shop() {
        return support::on_test_server_run(
            shop, "select floor(extract(epoch from told))::bigint from server_saves_refused");
    }

    /// A save not stored whose record a start asks after and then ends before its box is closed: the answer
    /// is kept for that record, and the record left for the next start.
    void answered_to_a_start_that_ends_early() {
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
        Transaction ended_early;
        ASSERT_EQ(
            support::words_unread(told_at_start(ended_early, support::test_server_database(shop))).size(),
            1U);
    }

    fs::path copied = folder / "copied records";
};

/// A records folder that refuses every change while it lives, as a home mounted read-only or one moved from
/// another user's without `chown -R` does: for root too, whom permissions do not stop.
class UnchangeableFolder {
public:
    explicit UnchangeableFolder(fs::path folder) : folder_(std::move(folder)) {
        if (::geteuid() == 0) {
            EXPECT_EQ(std::system(("chattr +i '" + folder_.string() + "'").c_str()), 0);
        } else {
            fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
    UnchangeableFolder(const UnchangeableFolder&) = delete;
    UnchangeableFolder& operator=(const UnchangeableFolder&) = delete;
    ~UnchangeableFolder() {
        if (::geteuid() == 0) (void)std::system(("chattr -i '" + folder_.string() + "'").c_str());
        fs::permissions(folder_, fs::perms::owner_all);
    }

private:
    fs::path folder_;
};

/// The folder's own name for the shop's records, under another user's records folder.
fs::path moved_to(const fs::path& file, const fs::path& other_records) {
    fs::create_directories(other_records / file.parent_path().filename());
    return other_records / file.parent_path().filename() / file.filename();
}

/// Once an operator closed the box that told a save not stored, to save it again, no record of it is told so
/// again: one that could not be removed says that it was told, or failing that the shop does. The shop keeps
/// the first telling and its time, which the next start that reads the record keeps there too where the shop
/// refused it, so that a copy of the record, whose asking is its own, hears when it was told.
TEST_F(RecordLife, ARecordThatOutlivesTheBoxThatToldItToSaveAgainIsNeverToldSoAgain) {
    const struct {
        const char* name;
        /// The record itself takes no line either.
        bool record_refuses;
        /// The shop keeps no telling.
        bool shop_refuses;
    } cases[] = {
        {"the records folder refuses the removal", false, false},
        {"the record refuses its line too: the shop decides", true, false},
        {"the shop refuses the telling: the record decides", false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        fs::remove_all(copied);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        if (test.shop_refuses)
            support::on_test_server_run(
                shop,
                "create function refuse_telling() returns trigger language plpgsql as $$ begin "
                "raise exception 'no telling here'; end $$; "
                "create trigger refuse_telling before update on server_saves_refused "
                "for each row execute function refuse_telling()");
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
        ASSERT_EQ(record_files().size(), 1U);
        const fs::path file = record_files()[0];
        copy_records();
        {
            const UnchangeableFolder read_only{file.parent_path()};
            Transaction first;
            const std::vector<EarlierSaveTold> told =
                told_at_start(first, support::test_server_database(shop));
            ASSERT_EQ(told.size(), 1U);
            EXPECT_THAT(told[0].words, HasSubstr("「一罐」没有存上。请重新存盘。"));
            std::optional<support::FailingDisk> refusing;
            if (test.record_refuses) refusing.emplace(support::FailingDisk::Call::write, EROFS, 0);
            // The box closed.
            const std::string trouble = told[0].after_told();
            if (test.shop_refuses) {
                // Not kept where the answer is: the record stays, to keep it there at the next start.
                EXPECT_THAT(trouble, HasSubstr("给出它的数据库没能记下"));
                EXPECT_THAT(trouble, HasSubstr("no telling here"));
                EXPECT_THAT(trouble, HasSubstr("记录留在：\n" + file.string()));
                EXPECT_THAT(trouble, HasSubstr("下次启动时本机先在那个数据库里记下，不会再请您重新存盘"));
            } else {
                EXPECT_THAT(trouble, HasSubstr("本机没能删去这次存盘的记录"));
                // What undoes the folder's refusal, on a line of its own: the mode of a user's folder, or the
                // attribute that root set, which no mode undoes.
                EXPECT_THAT(trouble, HasSubstr((::geteuid() == 0 ? "\nchattr -i " : "\nchmod u+rwX ") +
                                               file.parent_path().string() + "\n再启动。"));
                EXPECT_THAT(trouble, HasSubstr("以后不会再请您重新存盘"));
            }
            EXPECT_EQ(support::content_of(file).find("\ntold=") != std::string::npos, !test.record_refuses);
        }
        if (test.shop_refuses) support::on_test_server_run(shop, "drop function refuse_telling() cascade");
        ASSERT_EQ(record_files().size(), 1U);
        const std::string first_told = told_in_the_shop();
        EXPECT_EQ(first_told.empty(), test.shop_refuses);
        // The next start, which keeps the telling again, a second later.
        std::this_thread::sleep_for(std::chrono::milliseconds{1100});

        Transaction next;
        const std::vector<std::string> told_again = start_on(next, shop);
        ASSERT_EQ(told_again.size(), 1U);
        EXPECT_THAT(told_again[0], HasSubstr("「一罐」没有存上。这个结果已在 "));
        EXPECT_THAT(told_again[0], HasSubstr("告诉过操作员"));
        EXPECT_THAT(told_again[0], Not(HasSubstr("没有存上。请重新存盘")));
        EXPECT_THAT(record_files(), IsEmpty()) << "ended once told";
        // The first telling's time, or where the shop refused it, the next start's.
        const std::string kept = test.shop_refuses ? told_in_the_shop() : first_told;
        ASSERT_NE(kept, "") << "kept in the shop by the record's next start";

        Transaction of_the_copy;
        const std::vector<std::string> told_to_the_copy =
            support::told_words(told_at_start(of_the_copy, support::test_server_database(shop), copied));
        ASSERT_EQ(told_to_the_copy.size(), 1U);
        EXPECT_THAT(told_to_the_copy[0],
                    HasSubstr("「一罐」没有存上。这个结果已在 " + local_time_text(std::stoll(kept)) +
                              " 告诉过用这次存盘的另一份记录"));
        EXPECT_THAT(record_files(copied), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// Another file of a save's record, whatever it is, once the first was told to save it again: a link to the
/// same file (a backup made of links), and one of two records that a start asked under one name and left
/// with its box open, moved to another user's folder afterwards, where its file is still its own.
TEST_F(RecordLife, AnotherFileOfARecordToldToSaveAgainHearsThatItWasToldAndWhen) {
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "a hard link to the record"
                            : "a second record moved after its box was left open");
        fs::remove_all(records);
        fs::remove_all(copied);
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
        const fs::path file = record_files()[0];
        if (linked) {
            fs::create_hard_link(file, moved_to(file, copied));
        } else {
            const fs::path second = file.parent_path() / (file.stem().string() + " (copy).save");
            fs::copy_file(file, second);
            {
                Transaction left_open;
                ASSERT_EQ(support::words_unread(told_at_start(left_open, support::test_server_database(shop)))
                              .size(),
                          1U);
            }
            fs::rename(second, moved_to(second, copied));
        }
        Transaction first;
        const std::vector<std::string> told = start_on(first, shop);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("「一罐」没有存上。请重新存盘。"));

        Transaction other;
        const std::vector<std::string> told_there =
            support::told_words(told_at_start(other, support::test_server_database(shop), copied));
        ASSERT_EQ(told_there.size(), 1U);
        EXPECT_THAT(told_there[0], HasSubstr("告诉过"));
        EXPECT_THAT(told_there[0], Not(HasSubstr("没有存上。请重新存盘")));
        EXPECT_THAT(record_files(copied), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// The database that a save was sent to dropped, and the desk's own lacks it: "gone" is kept in the desk's
/// own database as that verdict, so that every other record of the save, copied before any asking, hears it
/// as gone, never as not stored, and put aside as the first was; while the first box is open it was only
/// given, and once closed, told at the time that it was closed.
TEST_F(RecordLife, ASaveWhoseDatabaseIsGoneIsToldGoneOnceAcrossItsRecords) {
    support::copy_test_server_database(shop, copy);
    (void)stored_save(copy, "一罐", "2026-12-30 18:00:00", {}, false);
    copy_records();
    const fs::path copied_again = folder / "copied again";
    fs::copy(records, copied_again, fs::copy_options::recursive);
    // A link of the record, such as a backup made of links, which the first record's telling reaches.
    const fs::path linked = folder / "linked";
    ASSERT_EQ(record_files().size(), 1U);
    fs::create_hard_link(record_files()[0], moved_to(record_files()[0], linked));
    support::drop_test_server_database(copy);

    Transaction first;
    const std::vector<EarlierSaveTold> told = told_at_start(first, support::test_server_database(shop));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0].words, HasSubstr("那个数据库已经从服务器上删除了"));
    EXPECT_THAT(told[0].words, Not(HasSubstr("告诉过")));
    EXPECT_EQ(answers_kept(), "1") << "kept in the desk's own database";

    const auto told_to = [&](const fs::path& in) {
        Transaction desk;
        const std::vector<std::string> words =
            support::told_words(told_at_start(desk, support::test_server_database(shop), in));
        EXPECT_EQ(words.size(), 1U);
        const std::vector<fs::path> left = record_files(in);
        EXPECT_TRUE(left.size() == 1 && left[0].extension() == ".aside") << "put aside, as the first";
        return words.empty() ? "" : words[0];
    };
    const auto local_time_of = [&](const char* column) {
        return local_time_text(std::stoll(
            support::on_test_server_run(shop, std::string{"select floor(extract(epoch from "} + column +
                                                  "))::bigint from server_saves_refused")));
    };
    const std::string gone = "查问时那个数据库已经不在了，本机现在用的";

    // The first box still open.
    const std::string to_the_copy = told_to(copied);
    EXPECT_THAT(to_the_copy, HasSubstr(gone));
    EXPECT_THAT(to_the_copy,
                HasSubstr("这个结果已在 " + local_time_of("answered") + " 答复过用这次存盘的另一份记录"));
    EXPECT_THAT(to_the_copy, Not(HasSubstr("告诉过")));

    // Closed later than it was answered.
    std::this_thread::sleep_for(std::chrono::milliseconds{1100});
    EXPECT_EQ(told[0].after_told(), "");
    const std::string told_at = local_time_of("told");
    ASSERT_NE(told_at, local_time_of("answered"));
    const std::string to_the_next = told_to(copied_again);
    EXPECT_THAT(to_the_next, HasSubstr(gone));
    EXPECT_THAT(to_the_next, HasSubstr("这个结果已在 " + told_at + " 告诉过用这次存盘的另一份记录"));

    for (const std::string& words : {to_the_copy, to_the_next}) {
        EXPECT_THAT(words, Not(HasSubstr("没有存上")));
        EXPECT_THAT(words, Not(HasSubstr("请重新存盘")));
        EXPECT_THAT(words, HasSubstr("本机把它的记录改名留下"));
    }

    // The link carries the first record's telling as its own line: told when, never "not stored".
    Transaction desk;
    const std::vector<EarlierSaveTold> to_the_link =
        told_at_start(desk, support::test_server_database(shop), linked);
    ASSERT_EQ(to_the_link.size(), 1U);
    // Its time is this machine's, as the record has it.
    EXPECT_THAT(to_the_link[0].words, testing::ContainsRegex("」的结果已在 [-0-9]+ [:0-9]+ 告诉过操作员"));
    EXPECT_THAT(to_the_link[0].words, Not(HasSubstr("没有存上")));
    EXPECT_EQ(to_the_link[0].after_told(), "");
    EXPECT_THAT(record_files(linked), IsEmpty());
}

/// Two desks ask at once after a save whose database is gone, each from a record of its own: one keeps its
/// verdict only once the other's has been kept, under the save's lock, and told, and it hears that one, told
/// to the other record at the second that the server's clock had passed, never the next; never to look and
/// decide itself.
TEST_F(RecordLife, ADeskThatKeepsAGoneVerdictJustAfterAnotherDesksHearsThatOneAndWhenItWasTold) {
    support::copy_test_server_database(shop, copy);
    const std::string mark = stored_save(copy, "一罐", "2026-12-30 18:00:00", {}, false).substr(0, 32);
    support::drop_test_server_database(copy);
    // The other desk, which holds the save's lock while it keeps its verdict and its operator closes the box.
    support::TestServerSession other{shop};
    other.run("begin");
    other.run("select pg_advisory_xact_lock(('x' || substr('" + mark + "', 1, 16))::bit(64)::bigint)");
    std::vector<std::string> told;
    std::thread asking{[&] {
        Transaction desk;
        told = support::told_words(told_at_start(desk, support::test_server_database(shop)));
    }};
    for (int waited = 0; waited < 500 && support::on_test_server_run(
                                             shop,
                                             "select count(*) from pg_locks where locktype = 'advisory' and "
                                             "not granted and database = (select oid from pg_database where "
                                             "datname = current_database())") != "1";
         ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    const std::string told_at = other.run(
        "insert into server_saves_refused (mark, saved, answered, asked_by, told, gone) values ('" + mark +
        "', now(), now() - interval '1 second', 'another', date_trunc('second', now()) + interval '0.7 "
        "second', "
        "true) returning floor(extract(epoch from told))::bigint");
    other.run("commit");
    asking.join();

    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("那个数据库已经从服务器上删除了"));
    EXPECT_THAT(told[0], HasSubstr("这个结果已在 " + local_time_text(std::stoll(told_at)) +
                                   " 告诉过用这次存盘的另一份记录"));
    EXPECT_THAT(told[0], Not(HasSubstr("再决定是否重新存盘")));
    const std::vector<fs::path> left = record_files();
    EXPECT_TRUE(left.size() == 1 && left[0].extension() == ".aside") << "put aside";
}

/// A save stored in the database that it was sent to, which was copied and then dropped: a desk on the shop,
/// which lacks the save, tells that its database is gone. Links of the record carry that telling to the copy,
/// which holds the save: taken up there, they keep no answer in it, and none hears that it was not stored.
TEST_F(RecordLife, LinksOfARecordToldGoneTakenUpWhereTheSaveIsStoredKeepNoAnswerThere) {
    support::copy_test_server_database(shop, copy);
    (void)stored_save(copy, "一罐");
    const fs::path holding = folder / "holding.db";
    support::copy_test_server_database(copy, holding);
    ASSERT_EQ(record_files().size(), 1U);
    const fs::path first = folder / "first link";
    const fs::path second = folder / "second link";
    for (const fs::path& linked : {first, second})
        fs::create_hard_link(record_files()[0], moved_to(record_files()[0], linked));
    support::drop_test_server_database(copy);

    Transaction desk;
    const std::vector<EarlierSaveTold> told = told_at_start(desk, support::test_server_database(shop));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0].words, HasSubstr("那个数据库已经从服务器上删除了"));
    EXPECT_EQ(told[0].after_told(), "");

    for (const fs::path& linked : {first, second}) {
        SCOPED_TRACE(linked.filename().string());
        Transaction on_the_copy;
        const std::vector<std::string> told_there =
            support::told_words(told_at_start(on_the_copy, support::test_server_database(holding), linked));
        ASSERT_EQ(told_there.size(), 1U);
        EXPECT_THAT(told_there[0], HasSubstr("告诉过操作员"));
        EXPECT_THAT(told_there[0], Not(HasSubstr("没有存上")));
        EXPECT_THAT(record_files(linked), IsEmpty());
    }
    EXPECT_EQ(support::on_test_server_run(holding, "select count(*) from server_saves_refused"), "0");
    EXPECT_EQ(jar(holding), "30.00");
}

/// The database that a save was sent to holds, for it, the verdict that its database was gone, as a copy of
/// the server's files that answers at the save's address does: the asking there, the same that a running
/// desk and a commit's own make, tells that verdict again, never "not stored", never to save it again.
TEST_F(RecordLife, AGoneVerdictKeptWhereTheSaveWasSentIsToldAsGoneByItsAsking) {
    const struct {
        const char* name;
        const char* told;
        const char* says;
    } cases[] = {
        {"given, never read", "null", "答复过用这次存盘的另一份记录"},
        {"told", "date_trunc('second', now()) + interval '0.7 second'", "告诉过用这次存盘的另一份记录"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        // Its answer kept, and then made that verdict, given to another record.
        ASSERT_NO_FATAL_FAILURE(answered_to_a_start_that_ends_early());
        support::on_test_server_run(
            shop, std::string{"update server_saves_refused set (gone, asked_by, told, answered) = "
                              "(true, 'another', "} +
                      test.told + ", date_trunc('second', answered) + interval '0.7 second')");
        // Named to the second that the clock had passed, never the next.
        const std::string when = local_time_text(std::stoll(support::on_test_server_run(
            shop,
            "select extract(epoch from date_trunc('second', coalesce(told, answered)))::bigint "
            "from server_saves_refused")));
        Transaction desk;
        const std::vector<std::string> told = start_on(desk, shop);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("查问时那个数据库已经不在了"));
        EXPECT_THAT(told[0], HasSubstr("这个结果已在 " + when + " " + test.says));
        EXPECT_THAT(told[0], Not(HasSubstr("没有存上")));
        EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
        EXPECT_EQ(jar(shop), "0.00");
    }
}

TEST_F(RecordLife, AStartThatEndsBeforeTheOperatorIsToldLeavesTheRecordToBeToldAgainAsItsOwnAnswer) {
    (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
    copy_records();
    {
        // The asking learns it, and the desk ends before its box is closed.
        Transaction ended_early;
        const std::vector<std::string> told =
            support::words_unread(told_at_start(ended_early, support::test_server_database(shop)));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("「一罐」没有存上。请重新存盘。"));
    }
    ASSERT_EQ(answers_kept(), "1");
    ASSERT_EQ(record_files().size(), 1U) << "left for the next start";

    Transaction next;
    const std::vector<std::string> told_again = start_on(next, shop);
    ASSERT_EQ(told_again.size(), 1U);
    EXPECT_THAT(told_again[0], HasSubstr("「一罐」没有存上。请重新存盘。"));
    EXPECT_THAT(told_again[0], Not(HasSubstr("告诉过")));
    EXPECT_THAT(record_files(), IsEmpty());

    Transaction of_the_copy;
    const std::vector<std::string> told_to_the_copy =
        support::told_words(told_at_start(of_the_copy, support::test_server_database(shop), copied));
    ASSERT_EQ(told_to_the_copy.size(), 1U);
    EXPECT_THAT(told_to_the_copy[0], HasSubstr("「一罐」没有存上。这个结果已在 "));
    EXPECT_THAT(told_to_the_copy[0], HasSubstr("告诉过用这次存盘的另一份记录启动的程序"));
    EXPECT_THAT(told_to_the_copy[0], Not(HasSubstr("请重新存盘")));
    EXPECT_THAT(record_files(copied), IsEmpty());
    EXPECT_EQ(jar(shop), "0.00");
}

/// The start refused at its last step, its records asked and the answers kept: nobody was told anything.
TEST_F(RecordLife, AStartWhoseConnectionIsCutAtTheDeletionOfOldMarksLeavesItsRecordsToTheNext) {
    (void)stored_save(shop, "存上的");
    (void)stored_save(shop, "没存上的", "2026-12-30 18:05:00", {}, false);
    support::on_test_server_run(
        shop,
        "create function cut_the_deleter() returns trigger language plpgsql as $$ begin "
        "perform pg_terminate_backend(pg_backend_pid()); return null; end $$; "
        "create trigger cut_the_deleter before delete on server_saves "
        "for each statement execute function cut_the_deleter()");
    {
        Transaction refused;
        EXPECT_THROW((void)told_at_start(refused, support::test_server_database(shop)), DatabaseError);
    }
    support::on_test_server_run(shop, "drop trigger cut_the_deleter on server_saves");
    ASSERT_EQ(answers_kept(), "1") << "the asking came before the deletion";
    ASSERT_EQ(record_files().size(), 2U);

    Transaction next;
    const std::vector<std::string> told = start_on(next, shop);
    EXPECT_THAT(told, testing::UnorderedElementsAre(HasSubstr("「存上的」已经存上了"),
                                                    HasSubstr("「没存上的」没有存上。请重新存盘。")));
    EXPECT_THAT(record_files(), IsEmpty());
    EXPECT_EQ(jar(shop), "30.00");
}

/// The asking keeps its answer in a transaction of its own, whose commit's answer is lost: the answer is
/// kept, and this record's own, though nobody has read it.
TEST_F(RecordLife, AnAnswerWhoseCommitsAnswerWasLostIsToldAsTheRecordsOwn) {
    for (const bool by_the_next_start : {true, false}) {
        SCOPED_TRACE(by_the_next_start ? "told by the next start" : "told by the same desk's next save");
        fs::remove_all(records);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        support::ServerRelay relay{support::test_server_socket()};
        const std::string through = relay.through(support::test_server_database(shop));
        (void)save_on(through, "一罐", "2026-12-30 18:00:00", {}, false);

        auto desk = std::make_unique<Transaction>();
        desk->connect(open_server_database(through));
        desk->keep_save_records_in(records);
        relay.lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut);
        const std::vector<std::string> told = support::told_words(desk->take_up_earlier_saves());
        ASSERT_TRUE(relay.commit_lost());
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("的结果还在向数据库服务器查问"));
        ASSERT_EQ(answers_kept(), "1") << "stored, its answer lost";
        ASSERT_EQ(record_files().size(), 1U);

        std::string told_again;
        if (by_the_next_start) {
            desk.reset();
            Transaction next;
            const std::vector<std::string> words = support::told_words(told_at_start(next, through));
            ASSERT_EQ(words.size(), 1U);
            told_again = words[0];
        } else {
            try {
                UnitOfWork work{*desk};
                work.execute("update jars set a = a + 30 where n = 1");
                (void)work.commit();
                told_again = "stored without a word";
            } catch (const OutcomeLearnt& learnt) {
                told_again = learnt.what();
            }
            EXPECT_EQ(record_files().size(), 1U) << "until the operator has read it";
            EXPECT_EQ(desk->outcome_told(), "");
        }
        EXPECT_THAT(told_again, HasSubstr("「一罐」没有存上。"));
        EXPECT_THAT(told_again, HasSubstr("请重新存盘。"));
        EXPECT_THAT(told_again, Not(HasSubstr("告诉过")));
        EXPECT_THAT(record_files(), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// The asking that follows a commit whose answer was lost learns the outcome, which the saving window tells
/// in a box of its own once the commit has returned: the record ends only once that script, and its box, have
/// ended, as posted work, and what the box told is kept in the shop, so that a link of the record taken
/// meanwhile hears it, never to save it again. A desk that ends before, such as one killed with that box
/// open, leaves the record, and the next start tells the save as its own answer.
TEST_F(RecordLife, ASaveWhoseCommitsOwnAskingLearntItsOutcomeKeepsItsRecordUntilTheWindowHasToldIt) {
    using Loss = support::ServerRelay::CommitLoss;
    const struct {
        const char* name;
        Loss loss;
        bool stored;
        const char* jar;
        const char* told_next;
        const char* told_to_a_link;
    } cases[] = {
        {"stored, its answer lost", Loss::answer_dropped_and_cut, true, "30.00", "的存盘已经存上了。",
         "的存盘已经存上了。"},
        {"lost on its way", Loss::request_dropped_and_cut, false, "0.00", "的存盘没有存上。请重新存盘。",
         "的存盘没有存上。这个结果已在 "},
    };
    const fs::path linked = folder / "linked";
    support::ServerRelay relay{support::test_server_socket()};
    const std::string through = relay.through(support::test_server_database(shop));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The window's script: the commit, told through the relay that loses it, and what it returned.
        const auto save = [&](Transaction& desk) {
            desk.connect(open_server_database(through));
            desk.keep_save_records_in(records);
            UnitOfWork work{desk};
            work.execute("update jars set a = a + 30 where n = 1");
            return work.commit();
        };
        for (const bool killed_at_its_box : {true, false}) {
            SCOPED_TRACE(killed_at_its_box ? "killed with the window's box open" : "its box closed");
            fs::remove_all(records);
            support::on_test_server_run(shop, "update jars set a = 0.00");
            relay.lose_next_commit(test.loss);
            if (killed_at_its_box) {
                std::fflush(nullptr);
                const pid_t desk = fork();
                if (desk == 0) {
                    Transaction killed;
                    _exit(save(killed) == test.stored ? 0 : 1);
                }
                int status = -1;
                ASSERT_EQ(waitpid(desk, &status, 0), desk);
                ASSERT_EQ(status, 0) << "the commit told the outcome";
            } else {
                Transaction desk;
                EXPECT_EQ(save(desk), test.stored);
                ASSERT_EQ(record_files().size(), 1U) << "kept while the window tells it";
                fs::remove_all(linked);
                fs::create_hard_link(record_files()[0], moved_to(record_files()[0], linked));
                EXPECT_TRUE(run_posted_work()) << "its ending follows the window's script";
            }
            EXPECT_TRUE(relay.commit_lost());
            EXPECT_EQ(jar(shop), test.jar);
            if (!killed_at_its_box) {
                EXPECT_THAT(record_files(), IsEmpty()) << "ended once told";
                Transaction of_the_link;
                const std::vector<std::string> told =
                    support::told_words(told_at_start(of_the_link, through, linked));
                ASSERT_EQ(told.size(), 1U);
                EXPECT_THAT(told[0], HasSubstr(test.told_to_a_link));
                EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
                EXPECT_EQ(jar(shop), test.jar);
                continue;
            }
            ASSERT_EQ(record_files().size(), 1U) << "left to the next start";
            Transaction next;
            const std::vector<std::string> told = start_on(next, shop);
            ASSERT_EQ(told.size(), 1U);
            EXPECT_THAT(told[0], HasSubstr(test.told_next));
            EXPECT_THAT(told[0], Not(HasSubstr("告诉过")));
            EXPECT_THAT(record_files(), IsEmpty());
        }
    }
}

/// A save that the server refuses at its commit, as a check deferred to it does: the failed save's box tells
/// the operator, and the record says so before it goes, so that a link of it taken while the commit was on
/// its way is never told to save it again.
TEST_F(RecordLife, ALinkOfTheRecordOfASaveRefusedAtItsCommitIsNeverToldToSaveItAgain) {
    support::on_test_server_run(
        shop,
        "create function refuse_at_commit() returns trigger language plpgsql as $$ begin "
        "raise exception 'refused at the commit'; end $$; "
        "create constraint trigger refuse_at_commit after update on jars deferrable initially deferred "
        "for each row execute function refuse_at_commit()");
    support::ServerRelay relay{support::test_server_socket()};
    const std::string through = relay.through(support::test_server_database(shop));
    const fs::path linked = folder / "linked";
    Transaction desk;
    (void)told_at_start(desk, through);
    relay.lose_next_commit(support::ServerRelay::CommitLoss::request_held);
    bool stored = true;
    {
        UnitOfWork work{desk};
        work.execute("update jars set a = a + 30 where n = 1");
        std::thread committing{[&] { stored = work.commit(); }};
        for (int waited = 0; !relay.commit_lost() && waited < 1000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        const std::vector<fs::path> sent = record_files();
        if (sent.size() == 1) fs::create_hard_link(sent[0], moved_to(sent[0], linked));
        relay.let_held_through();
        committing.join();
    }
    EXPECT_FALSE(stored);
    EXPECT_THAT(desk.commit_failure().str(), HasSubstr("refused at the commit"));
    EXPECT_THAT(record_files(), IsEmpty());
    ASSERT_EQ(record_files(linked).size(), 1U);

    Transaction of_the_link;
    const std::vector<std::string> told = support::told_words(told_at_start(of_the_link, through, linked));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("告诉过操作员"));
    EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
    EXPECT_THAT(record_files(linked), IsEmpty());
    EXPECT_EQ(jar(shop), "0.00");
}

/// A running desk's save whose commit was lost on its way, and whose own asking was cut: the desk's next
/// press learns the outcome, from the database that it was sent to, or from the restore that replaced it in
/// place, which proves it gone. Once the operator has read it, what was told reaches every file of the
/// record: a link of it, taken while the desk asked, hears that it was told, never to save it again or to
/// look and decide.
TEST_F(RecordLife, ALinkOfARunningDesksRecordHearsThatTheOutcomeWasTold) {
    const fs::path linked = folder / "linked";
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "the shop restored in place: gone" : "not stored");
        fs::remove_all(records);
        fs::remove_all(linked);
        support::ServerRelay relay{support::test_server_socket()};
        const std::string through = relay.through(support::test_server_database(shop));
        Transaction desk;
        (void)told_at_start(desk, through);
        relay.lose_next_commit(support::ServerRelay::CommitLoss::request_dropped_and_cut);
        {
            UnitOfWork work{desk};
            work.execute("update jars set a = a + 30 where n = 1");
            relay.cut_at_next("pg_terminate_backend(held.pid");
            EXPECT_THROW((void)work.commit(), UnknownOutcome);
        }
        ASSERT_TRUE(relay.cut_made());
        ASSERT_EQ(record_files().size(), 1U);
        fs::create_hard_link(record_files()[0], moved_to(record_files()[0], linked));
        if (restored) shop_restored_in_place();

        std::string told;
        try {
            const UnitOfWork work{desk};
            told = "nothing learnt";
        } catch (const OutcomeLearnt& learnt) {
            told = learnt.what();
        } catch (const UnknownOutcome& unknown) {
            told = unknown.what();
        }
        EXPECT_THAT(told, HasSubstr(restored ? "它的名字下现在是本店的另一个数据库" : "没有存上"));
        EXPECT_THAT(told, HasSubstr(restored ? "再决定是否重新存盘" : "请重新存盘"));
        EXPECT_EQ(desk.outcome_told(), "");
        EXPECT_THAT(record_files(), Not(testing::Contains(testing::Property(&fs::path::extension, ".save"))));

        Transaction of_the_link;
        const std::vector<std::string> told_to_the_link =
            support::told_words(told_at_start(of_the_link, through, linked));
        ASSERT_EQ(told_to_the_link.size(), 1U);
        EXPECT_THAT(told_to_the_link[0], HasSubstr("告诉过操作员"));
        EXPECT_THAT(told_to_the_link[0], Not(HasSubstr("请重新存盘")));
        EXPECT_THAT(told_to_the_link[0], Not(HasSubstr("再决定是否重新存盘")));
        EXPECT_THAT(record_files(linked), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// A file manager's "keep both" leaves a second record of the save beside the first, under another name.
TEST_F(RecordLife, TwoRecordsOfOneSaveInOneFolderAreToldOnceAndBothEndOnceTold) {
    const struct {
        bool stored;
        const char* told;
    } cases[] = {{false, "「一罐」没有存上。请重新存盘。"}, {true, "「一罐」已经存上了。"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.told);
        fs::remove_all(records);
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, test.stored);
        ASSERT_EQ(record_files().size(), 1U);
        const fs::path first = record_files()[0];
        fs::copy_file(first, first.parent_path() / (first.stem().string() + " (copy).save"));

        Transaction desk;
        const std::vector<EarlierSaveTold> told = told_at_start(desk, support::test_server_database(shop));
        ASSERT_EQ(told.size(), 1U) << "one save, told once";
        EXPECT_THAT(told[0].words, HasSubstr(test.told));
        EXPECT_EQ(record_files().size(), 2U) << "both until the operator has read it";
        EXPECT_THAT(support::told_words(told), testing::ElementsAre(Not(HasSubstr("本机没能"))));
        EXPECT_THAT(record_files(), IsEmpty());
        Transaction next;
        EXPECT_THAT(start_on(next, shop), IsEmpty());
    }
}

class RecordLifeOnAShiftedClock : public support::OwnTestServerOnAShiftedClock, public RecordLife {};

/// A start on a server clock ahead deletes the answer kept for one record with the old marks; the save's
/// other record, asked after that, can no longer be told either way.
TEST_F(RecordLifeOnAShiftedClock, ASecondRecordOfASaveWhoseAnswerWasDeletedIsToldItCannotBeKnown) {
    (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
    copy_records();
    Transaction first;
    const std::vector<std::string> told = start_on(first, shop);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("「一罐」没有存上。请重新存盘。"));
    ASSERT_EQ(answers_kept(), "1");

    support::set_own_test_server_clock_ahead(std::chrono::days{120});
    {
        const auto started = open_server_database(support::test_server_database(shop));
        started->begin();
        started->rollback();
    }
    support::set_own_test_server_clock_ahead(std::chrono::seconds{0});
    ASSERT_EQ(answers_kept(), "0") << "deleted with the old marks";

    Transaction second;
    const std::vector<std::string> told_to_the_copy =
        support::told_words(told_at_start(second, support::test_server_database(shop), copied));
    ASSERT_EQ(told_to_the_copy.size(), 1U);
    EXPECT_THAT(told_to_the_copy[0], HasSubstr("无法知道它是否存上"));
    EXPECT_THAT(told_to_the_copy[0], Not(HasSubstr("没有存上。")));
    EXPECT_THAT(told_to_the_copy[0], Not(HasSubstr("请重新存盘")));
    EXPECT_EQ(answers_kept(), "0") << "no answer given for it";
}

/// A desk that began asking after its save and ended before any answer came, its records folder then copied
/// to another user's home: the two records are one save, told not stored once, to whichever is asked first,
/// and the other that it was answered, though the first box is still open.
TEST_F(RecordLife, ARecordCopiedAfterItsDeskBeganAskingIsToldNotStoredOnce) {
    for (const bool copy_first : {false, true}) {
        SCOPED_TRACE(copy_first ? "the copy told first" : "the record told first");
        fs::remove_all(records);
        fs::remove_all(copied);
        {
            const auto connection = open_server_database(support::test_server_database(shop));
            connection->begin();
            connection->run("update jars set a = a + 30 where n = 1", {}, nullptr);
            const auto kept = SaveRecords{records, connection->shop_identity(),
                                          connection->database_instance(), connection->database_address()}
                                  .write({.ticket = connection->commit_ticket(),
                                          .what = "一罐",
                                          .when = "2026-12-30 18:00:00"});
            connection->rollback();
            (void)kept->asked_as();
        }
        copy_records();
        Transaction of_the_record, of_the_copy;
        // Neither box closed yet when the other is told.
        const auto tell = [&](Transaction& desk, const fs::path& in) {
            return support::words_unread(told_at_start(desk, support::test_server_database(shop), in));
        };
        std::vector<std::string> record_told, copy_told;
        if (copy_first) copy_told = tell(of_the_copy, copied);
        record_told = tell(of_the_record, records);
        if (!copy_first) copy_told = tell(of_the_copy, copied);
        ASSERT_EQ(record_told.size(), 1U);
        ASSERT_EQ(copy_told.size(), 1U);
        const std::string& first = copy_first ? copy_told[0] : record_told[0];
        const std::string& second = copy_first ? record_told[0] : copy_told[0];
        EXPECT_THAT(first, HasSubstr("「一罐」没有存上。请重新存盘。"));
        // Given to the first, whose operator has not read it yet: never said to have been told.
        EXPECT_THAT(second, HasSubstr("答复过用这次存盘的另一份记录启动的程序"));
        EXPECT_THAT(second, Not(HasSubstr("告诉过")));
        EXPECT_THAT(second, Not(HasSubstr("请重新存盘")));
    }
}

/// A record whose `asked=` line the version before wrote, with the device's numbers before the file's own,
/// which a reboot or a remount changes: the same file under another device number still takes the asking as
/// its own, and a copy, whose file is another, hears that the answer was given to another record.
TEST_F(RecordLife, AnAskingLineOfTheVersionBeforeIsTheFilesOwnUnderAnotherDeviceNumber) {
    const struct {
        const char* name;
        /// The line in a copy of the record, rather than in the record itself.
        bool in_a_copy;
        const char* told;
    } cases[] = {
        {"the record itself, its device renumbered", false, "「一罐」没有存上。请重新存盘。"},
        {"a copy of the record", true, "答复过用这次存盘的另一份记录启动的程序"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        fs::remove_all(copied);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        ASSERT_NO_FATAL_FAILURE(answered_to_a_start_that_ends_early());
        ASSERT_EQ(answers_kept(), "1");
        const fs::path file = record_files()[0];
        // "asked=NAME IDENTITY" as this version writes it, and as the version before did, under a device
        // that is not this one's.
        const std::string record = support::content_of(file);
        const std::size_t asked = record.find("\nasked=");
        ASSERT_NE(asked, std::string::npos) << record;
        const std::size_t identity = record.find(' ', asked) + 1;
        const std::string as_before = record.substr(0, identity) + "259:7:" + record.substr(identity);
        const fs::path written = test.in_a_copy ? moved_to(file, copied) : file;
        if (test.in_a_copy) fs::remove(file);
        {
            // In place, so that the record stays the file that it was.
            std::ofstream rewritten{written, std::ios::binary | std::ios::trunc};
            rewritten << as_before;
        }
        ASSERT_EQ(support::content_of(written), as_before);

        Transaction next;
        const std::vector<std::string> told = support::told_words(
            told_at_start(next, support::test_server_database(shop), test.in_a_copy ? copied : records));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr(test.told));
        EXPECT_THAT(told[0], Not(test.in_a_copy ? HasSubstr("请重新存盘") : HasSubstr("告诉过")));
        EXPECT_EQ(jar(shop), "0.00");
    }
}

}  // namespace
}  // namespace rt
