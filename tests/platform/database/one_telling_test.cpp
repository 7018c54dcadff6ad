#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/kept_saves.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/file_contents.h"
#include "tests/support/shop_records.h"
#include "tests/support/test_server.h"

// Of all the desks that ask after one save not stored, one at a time is told to save it again, whatever
// files its record has become: the database that holds the answer leases its telling to one session, and
// the lease ends with that desk's session, or once its telling is kept there, which a record waits for.

namespace rt {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* save_again = "请重新存盘。";

class OneTelling : public support::ShopRecords {
protected:
    /// A save not stored whose record, kept twice in one folder ("keep both"), a start asked under one
    /// name and ended before its box was closed; each file then moved to a user's folder of its own, so
    /// that `count` files hold the same name, each its own file. Gives the folders.
    std::vector<fs::path> files_of_one_name(int count) {
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
        const fs::path first = record_files()[0];
        for (int copy = 1; copy < count; ++copy)
            fs::copy_file(first, first.parent_path() /
                                     (first.stem().string() + " (" + std::to_string(copy) + ").save"));
        {
            Transaction ended_with_its_box_open;
            EXPECT_EQ(support::words_unread(
                          told_at_start(ended_with_its_box_open, support::test_server_database(shop)))
                          .size(),
                      1U);
        }
        std::vector<fs::path> folders;
        const std::vector<fs::path> files = record_files();
        for (std::size_t each = 0; each < files.size(); ++each) {
            const fs::path user = folder / ("user " + std::to_string(each));
            fs::create_directories(user / files[each].parent_path().filename());
            fs::rename(files[each], user / files[each].parent_path().filename() / files[each].filename());
            folders.push_back(user);
        }
        return folders;
    }

    /// What a desk started on the shop with the records of `in` tells, its box left open.
    std::string told_to(Transaction& desk, const fs::path& in) {
        const std::vector<EarlierSaveTold> told =
            told_at_start(desk, support::test_server_database(shop), in);
        EXPECT_EQ(told.size(), 1U);
        pending_.insert(pending_.end(), told.begin(), told.end());
        return told.empty() ? "" : told[0].words;
    }

    /// Closes the box of the last desk's telling.
    std::string box_closed() {
        const std::string trouble = pending_.back().after_told();
        pending_.pop_back();
        return trouble;
    }

    std::vector<EarlierSaveTold> pending_;
};

/// Two files of one name asked by two desks: the first told to save again, the second, while that box is
/// open, that it was answered to another record that may be showing it now, and once closed, that it was
/// told, whichever file asks first.
TEST_F(OneTelling, TwoFilesOfOneNameAreToldToSaveAgainOnceWhileTheFirstBoxIsOpenAndAfter) {
    for (const bool second_first : {false, true}) {
        SCOPED_TRACE(second_first ? "the second file asks first" : "the first file asks first");
        fs::remove_all(records);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        std::vector<fs::path> folders = files_of_one_name(2);
        if (second_first) std::swap(folders[0], folders[1]);
        for (const fs::path& in : folders)
            EXPECT_THAT(support::content_of(record_files(in).at(0)), HasSubstr("\nasked="));

        Transaction first;
        EXPECT_THAT(told_to(first, folders[0]), HasSubstr(save_again));
        {
            Transaction second;
            const std::string while_open = told_to(second, folders[1]);
            EXPECT_THAT(while_open, HasSubstr("答复过用这次存盘的另一份记录启动的程序"));
            EXPECT_THAT(while_open, HasSubstr("那个程序还开着，也许正在告诉它的操作员"));
            EXPECT_THAT(while_open, Not(HasSubstr("请重新存盘")));
            pending_.pop_back();  // the second desk quits with its box open
        }
        EXPECT_EQ(box_closed(), "");
        EXPECT_THAT(record_files(folders[0]), IsEmpty());

        Transaction after;
        const std::string once_closed = told_to(after, folders[1]);
        EXPECT_THAT(once_closed, HasSubstr("告诉过"));
        EXPECT_THAT(once_closed, Not(HasSubstr("请重新存盘")));
        EXPECT_EQ(box_closed(), "");
        EXPECT_THAT(record_files(folders[1]), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// A copy of the shop made while the answer to a start's asking was never told holds that answer too: a desk
/// on the copy and one on the shop, each on a file of the name, in either order, are told to save again once
/// between them, since the lease is taken where the answer was given.
TEST_F(OneTelling, ADeskOnACopyHoldingTheAnswerAndOneOnTheShopAreToldToSaveAgainOnce) {
    for (const bool copy_first : {false, true}) {
        SCOPED_TRACE(copy_first ? "the desk on the copy asks first" : "the desk on the shop asks first");
        fs::remove_all(records);
        support::on_test_server_run(shop, "delete from server_saves_refused");
        const std::vector<fs::path> folders = files_of_one_name(2);
        const fs::path on_copy = folder / (copy_first ? "copy first.db" : "copy later.db");
        support::copy_test_server_database(shop, on_copy);
        ASSERT_EQ(support::on_test_server_run(on_copy, "select count(*) from server_saves_refused"), "1");

        const auto told_on = [&](Transaction& desk, const fs::path& database, const fs::path& in) {
            const std::vector<EarlierSaveTold> told =
                told_at_start(desk, support::test_server_database(database), in);
            EXPECT_EQ(told.size(), 1U);
            pending_.insert(pending_.end(), told.begin(), told.end());
            return told.empty() ? "" : told[0].words;
        };
        Transaction first, second;
        const std::string told_first =
            copy_first ? told_on(first, on_copy, folders[0]) : told_on(first, shop, folders[0]);
        const std::string told_second =
            copy_first ? told_on(second, shop, folders[1]) : told_on(second, on_copy, folders[1]);
        EXPECT_THAT(told_first, HasSubstr(save_again));
        EXPECT_THAT(told_second, Not(HasSubstr(save_again)));
        EXPECT_THAT(told_second, HasSubstr("那个程序还开着，也许正在告诉它的操作员"));
        EXPECT_EQ(box_closed(), "");
        EXPECT_EQ(box_closed(), "");
        EXPECT_EQ(support::on_test_server_run(shop, "select count(told) from server_saves_refused"), "1");
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// Desks started at once, each on a file of one name, are killed with their boxes open: of each round, one
/// alone is told to save again, and the next round, once all of them are gone, tells it to one again.
TEST_F(OneTelling, OfDesksAskingAtOnceOneIsToldToSaveAgainAndAnotherOnlyOnceItsDeskIsGone) {
    constexpr int desks = 4;
    const std::vector<fs::path> folders = files_of_one_name(desks);
    ASSERT_EQ(folders.size(), std::size_t{desks});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first round" : "after the first round's desks were killed");
        int go[2], said[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(said), 0);
        std::vector<pid_t> started;
        for (const fs::path& in : folders) {
            const pid_t desk = ::fork();
            ASSERT_GE(desk, 0);
            if (desk == 0) {
                ::close(go[1]);
                ::close(said[0]);
                char begin = 0;
                if (::read(go[0], &begin, 1) != 1) ::_exit(2);
                // A desk that fails says so and waits like the others: it never ends through the test's
                // own ending, which would throw away the shop under the other desks.
                char answer = '!';
                Transaction at_once;
                std::vector<EarlierSaveTold> told;
                try {
                    told = told_at_start(at_once, support::test_server_database(shop), in);
                    answer = told.size() != 1                                      ? '?'
                             : told[0].words.find(save_again) != std::string::npos ? '1'
                                                                                   : '0';
                } catch (const std::exception& failed) {
                    std::fprintf(stderr, "a desk's start failed: %s\n", failed.what());
                }
                if (::write(said[1], &answer, 1) != 1) ::_exit(2);
                // Its box stays open until it is killed.
                ::pause();
                ::_exit(0);
            }
            started.push_back(desk);
        }
        ::close(go[0]);
        ::close(said[1]);
        const std::string begin(desks, 'g');
        ASSERT_EQ(::write(go[1], begin.data(), begin.size()), desks);
        std::string answers;
        for (char answer = 0; answers.size() < desks && ::read(said[0], &answer, 1) == 1;) answers += answer;
        for (const pid_t desk : started) {
            ::kill(desk, SIGKILL);
            (void)::waitpid(desk, nullptr, 0);
        }
        ::close(go[1]);
        ::close(said[0]);
        std::string sorted = answers;
        std::ranges::sort(sorted);
        EXPECT_EQ(sorted, std::string(desks - 1, '0') + "1") << "told to save again: " << answers;
        for (const fs::path& in : folders) EXPECT_EQ(record_files(in).size(), 1U) << "left for the next";
    }
    EXPECT_EQ(jar(shop), "0.00");
}

/// The box that told a save not stored closed while the database that gave the answer, which is not the
/// desk's own, refuses the telling: the record stays, marked told, and the next start keeps the telling there
/// first, so that another file of the record asked there later is never told to save it again.
TEST_F(OneTelling, ATellingRefusedWhereTheAnswerIsKeepsTheRecordUntilTheNextStartKeepsItThere) {
    support::copy_test_server_database(shop, copy);
    const std::vector<fs::path> folders = files_of_one_name(2);
    const fs::path file = record_files(folders[0]).at(0);
    {
        Transaction on_the_copy;
        const std::vector<EarlierSaveTold> told =
            told_at_start(on_the_copy, support::test_server_database(copy), folders[0]);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0].words, HasSubstr(save_again));
        support::on_test_server_run(
            shop,
            "create function refuse_telling() returns trigger language plpgsql as $$ begin "
            "raise exception 'no telling here'; end $$; "
            "create trigger refuse_telling before update on server_saves_refused "
            "for each row execute function refuse_telling()");
        const std::string trouble = told[0].after_told();
        EXPECT_THAT(trouble, HasSubstr("给出它的数据库没能记下"));
        EXPECT_THAT(trouble, HasSubstr("no telling here"));
        EXPECT_THAT(trouble, HasSubstr("下次启动时本机先在那个数据库里记下"));
        EXPECT_EQ(record_files(folders[0]), std::vector{file}) << "stays until kept where the answer is";
        EXPECT_THAT(support::content_of(file), HasSubstr("\ntold="));
    }
    const auto told_in_the_shop = [&] {
        return support::on_test_server_run(shop, "select count(told) from server_saves_refused");
    };
    EXPECT_EQ(told_in_the_shop(), "0");

    // Refused again at the next start: still kept, and said so.
    {
        Transaction refused_again;
        const std::vector<std::string> told = support::told_words(
            told_at_start(refused_again, support::test_server_database(copy), folders[0]));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("告诉过操作员"));
        EXPECT_THAT(told[0], HasSubstr("记录留着，下次启动时先在那里记下"));
        EXPECT_EQ(record_files(folders[0]), std::vector{file});
    }
    support::on_test_server_run(shop, "drop function refuse_telling() cascade");

    Transaction next;
    const std::vector<std::string> told =
        support::told_words(told_at_start(next, support::test_server_database(copy), folders[0]));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("告诉过操作员"));
    EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
    EXPECT_EQ(told_in_the_shop(), "1");
    EXPECT_THAT(record_files(folders[0]), IsEmpty());

    Transaction of_the_other_file;
    const std::vector<std::string> told_there = support::told_words(
        told_at_start(of_the_other_file, support::test_server_database(shop), folders[1]));
    ASSERT_EQ(told_there.size(), 1U);
    EXPECT_THAT(told_there[0], HasSubstr("告诉过"));
    EXPECT_THAT(told_there[0], Not(HasSubstr("请重新存盘")));
    EXPECT_EQ(jar(shop), "0.00");
}

/// A save whose database is gone, told so and its box closed; a hard link of its record, told, taken up on
/// another copy of the shop that holds no answer for it: what that copy keeps of it is the verdict "gone",
/// so that a later record of the save asked there hears that, never "not stored".
TEST_F(OneTelling, AGoneVerdictKeptInAnotherCopyOfTheShopIsKeptAsGone) {
    const fs::path other_copy = folder / "other.db";
    support::copy_test_server_database(shop, copy);
    support::copy_test_server_database(shop, other_copy);
    (void)stored_save(copy, "一罐", "2026-12-30 18:00:00", {}, false);
    const fs::path first = record_files()[0];
    const fs::path linked = folder / "linked", later = folder / "later";
    fs::create_directories(linked / first.parent_path().filename());
    fs::create_hard_link(first, linked / first.parent_path().filename() / first.filename());
    fs::create_directories(later / first.parent_path().filename());
    fs::copy_file(first, later / first.parent_path().filename() / first.filename());
    support::drop_test_server_database(copy);

    {
        Transaction desk;
        const std::vector<std::string> told =
            support::told_words(told_at_start(desk, support::test_server_database(shop)));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("那个数据库已经从服务器上删除了"));
    }
    {
        Transaction of_the_link;
        const std::vector<std::string> told = support::told_words(
            told_at_start(of_the_link, support::test_server_database(other_copy), linked));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("告诉过操作员"));
        EXPECT_THAT(told[0], Not(HasSubstr("没有存上")));
    }
    EXPECT_EQ(support::on_test_server_run(
                  other_copy, "select concat(gone, '|', told is not null) from server_saves_refused"),
              "t|t");

    Transaction of_a_later_record;
    const std::vector<std::string> told = support::told_words(
        told_at_start(of_a_later_record, support::test_server_database(other_copy), later));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("查问时那个数据库已经不在了"));
    EXPECT_THAT(told[0], HasSubstr("告诉过"));
    EXPECT_THAT(told[0], Not(HasSubstr("没有存上")));
    EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
}

/// The shop restored in place, a desk killed with its box open on the verdict that the database its record
/// names is gone, and the record taken up on a copy of the shop made before: that copy, which held no answer
/// for the save, keeps the verdict as gone once the box is closed, never as "not stored".
TEST_F(OneTelling, AGoneVerdictToldFromARestoreInPlaceIsKeptAsGoneInTheDesksOwnCopy) {
    support::copy_test_server_database(shop, copy);
    (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
    const fs::path first = record_files()[0];
    const fs::path later = folder / "later";
    fs::create_directories(later / first.parent_path().filename());
    fs::copy_file(first, later / first.parent_path().filename() / first.filename());
    shop_restored_in_place();
    {
        Transaction killed_with_its_box_open;
        const std::vector<std::string> told = support::words_unread(
            told_at_start(killed_with_its_box_open, support::test_server_database(shop)));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("本机把它的记录改名留下"));
    }
    {
        Transaction on_the_copy;
        const std::vector<std::string> told =
            support::told_words(told_at_start(on_the_copy, support::test_server_database(copy)));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], Not(HasSubstr("没有存上")));
        EXPECT_THAT(told[0], Not(HasSubstr("告诉过")));
    }
    EXPECT_EQ(support::on_test_server_run(
                  copy, "select concat(gone, '|', told is not null) from server_saves_refused"),
              "t|t");

    Transaction of_a_later_record;
    const std::vector<std::string> told =
        support::told_words(told_at_start(of_a_later_record, support::test_server_database(copy), later));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("告诉过"));
    EXPECT_THAT(told[0], Not(HasSubstr("没有存上")));
    EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
}

}  // namespace
}  // namespace rt
