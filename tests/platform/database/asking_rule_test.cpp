#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"
#include "platform/database/save_outcomes.h"
#include "platform/database/server_database.h"
#include "tests/support/operator.h"
#include "tests/support/server_relay.h"
#include "tests/support/shop_records.h"
#include "tests/support/test_server.h"

// Who may tell a save of unknown outcome stored, not stored or unknowable, at a start and in a running desk:
// not stored only the database that it was sent to, at its very instance and address; lacking it only a
// database whose mark was looked for and whose horizon lies before the save; a kept answer wherever a mark's
// absence is read; and an outcome that cannot be vouched for guards the same save made again, however the
// window commits.

namespace rt {
namespace {

namespace fs = std::filesystem;
using Loss = support::ServerRelay::CommitLoss;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

class AskingRule : public support::ShopRecords {
protected:
    /// The shop made anew, its jar at 0.
    void make_shop() {
        support::drop_test_server_database(shop);
        ShopRecords::SetUp();
    }

    /// The address of the database of `file`, as a desk's connection to it names it.
    static std::string address_of(const fs::path& file) {
        return open_server_database(support::test_server_database(file))->database_address();
    }
};

/// The value that a connection string gives the keyword last, as libpq reads it.
std::string last_value(const std::string& connection, const std::string& keyword) {
    const std::size_t at = connection.rfind(" " + keyword + "=");
    if (at == std::string::npos) throw std::logic_error("no " + keyword + " in " + connection);
    const std::size_t begin = at + keyword.size() + 2;
    return connection.substr(begin, connection.find(' ', begin) - begin);
}

/// Whether the words say that a database lacks the save itself, not only its mark.
bool says_lacking(const std::string& words) {
    constexpr std::string_view lacks = "没有这次存盘", of_its_mark = "的记号";
    for (std::size_t at = words.find(lacks); at != std::string::npos; at = words.find(lacks, at + 1))
        if (words.compare(at + lacks.size(), of_its_mark.size(), of_its_mark) != 0) return true;
    return false;
}

class AskingRuleOnOwnServer : public support::OwnTestServer, public AskingRule {};

/// The README's several hosts: a standby promoted while its primary runs, which a running desk's
/// reconnection after a lost commit reaches as the second host. It lacks the save, which the primary
/// stored, and is not the database that the save was sent to, though it has that one's instance: the save
/// is still asked after while the primary cannot be reached, and told stored there once it can; the presses
/// meanwhile store nothing on the standby.
TEST_F(AskingRuleOnOwnServer, AStandbyPromotedWhileItsPrimaryRunsNeverTellsTheRunningDesksSaveNotStored) {
    support::TestStandby standby;
    standby.promote();
    const std::string on_standby = standby.run(shop, "select a from jars");
    support::ServerRelay relay{support::test_server_socket()};
    const std::string primary = relay.through(support::test_server_database(shop));
    const std::string both = primary + " host=127.0.0.1," + standby.socket().parent_path().string() +
                             " port=" + last_value(primary, "port") + "," +
                             last_value(standby.database(shop), "port") + " target_session_attrs=read-write";
    Transaction desk;
    desk.connect(open_server_database(both));
    std::vector<std::string> reached;
    desk.follow_address([&](const std::string& address) { reached.push_back(address); });
    const auto told_by_a_press = [&]() -> std::string {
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
    };

    // The primary's port shut, as where its host cannot be reached: the reconnection moves on to the standby.
    relay.lose_next_commit(Loss::answer_dropped_and_cut, support::ServerRelay::for_ever,
                           support::ServerRelay::Refusal::port_closed);
    std::vector<std::string> told{told_by_a_press()};
    ASSERT_TRUE(relay.commit_lost());
    told.push_back(told_by_a_press());
    for (const std::string& words : told) {
        EXPECT_THAT(words, StartsWith("unknown: ")) << "asked after while the primary cannot be reached";
        EXPECT_THAT(words, Not(HasSubstr("没有存上")));
    }
    ASSERT_THAT(reached, SizeIs(1)) << "the reconnection reached the standby";
    EXPECT_THAT(reached[0], HasSubstr(standby.socket().parent_path().string()));
    relay.stop_refusing();
    const std::string learnt = told_by_a_press();
    EXPECT_THAT(learnt, StartsWith("stored: [to look into] 上一次存盘已经存上了，存在它发往的"));
    EXPECT_THAT(learnt, HasSubstr("本机现在用的"));
    EXPECT_EQ(jar(shop), "30.00");
    EXPECT_EQ(standby.run(shop, "select a from jars"), on_standby) << "nothing stored again on the standby";
}

/// A save whose mark is only in the database that it was sent to, or in the restore that took that one's
/// name, asked from a desk on a copy of the shop made before the save: told stored there, naming it, and that
/// the desk's own database lacks it.
TEST_F(AskingRule, ASaveStoredOnlyWhereItWasSentIsToldStoredThereAndLackingInTheDesksOwn) {
    const struct {
        const char* name;
        bool restored_in_place;
    } cases[] = {
        {"the shop as it was", false},
        {"the shop replaced by its restore under its own name", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        make_shop();
        support::drop_test_server_database(copy);
        support::copy_test_server_database(shop, copy);
        (void)stored_save(shop, "一罐");
        if (test.restored_in_place) shop_restored_in_place();
        const std::string the_copy = database_in_words(address_of(copy));

        Transaction desk;
        const std::vector<EarlierSaveTold> told = told_at_start(desk, support::test_server_database(copy));
        ASSERT_THAT(told, SizeIs(1));
        EXPECT_EQ(told[0].kind, EarlierSaveTold::Kind::stored_elsewhere);
        EXPECT_THAT(told[0].words, HasSubstr("「一罐」已经存上了，存在它发往的" +
                                             database_in_words(address_of(shop)) + " 里"));
        EXPECT_THAT(told[0].words, HasSubstr("本机现在用的" + the_copy + " 里没有这次存盘"));
        EXPECT_THAT(told[0].words, Not(HasSubstr("里面没有这次存盘")));
        EXPECT_THAT(support::told_words(told), SizeIs(1));
        EXPECT_THAT(record_files(), IsEmpty()) << "ended once told";
        EXPECT_EQ(jar(copy), "0.00");
        EXPECT_FALSE(desk.has_unsettled_save());
    }
}

/// A kept answer "not stored", read in a copy or a restore of the shop made after it was given: a second
/// record of the save is told that it was answered, though the database that it was sent to is gone or its
/// address leads nowhere.
TEST_F(AskingRule, AnAnswerKeptBeforeACopyIsToldToASecondRecordWhereTheDatabaseSentToCannotAnswer) {
    const struct {
        const char* name;
        bool through_an_address_gone;
        bool by_restore;
    } cases[] = {
        {"the database sent to dropped after a copy", false, false},
        {"the database sent to dropped after a restore", false, true},
        {"sent through an address that leads nowhere now", true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        const fs::path copied = folder / "copied records";
        fs::remove_all(copied);
        support::drop_test_server_database(copy);
        make_shop();
        auto address = std::make_unique<support::ServerRelay>(support::test_server_socket());
        const std::string sent_to = test.through_an_address_gone
                                        ? address->through(support::test_server_database(shop))
                                        : support::test_server_database(shop);
        (void)save_on(sent_to, "一罐", "2026-12-30 18:00:00", {}, false);
        fs::copy(records, copied, fs::copy_options::recursive);
        Transaction first;
        const std::vector<std::string> told = support::told_words(told_at_start(first, sent_to));
        ASSERT_THAT(told, SizeIs(1));
        EXPECT_THAT(told[0], HasSubstr("「一罐」没有存上。请重新存盘。"));
        first.connect(nullptr);

        test.by_restore ? support::restore_test_server_backup(shop, copy)
                        : support::copy_test_server_database(shop, copy);
        address.reset();
        if (!test.through_an_address_gone) support::drop_test_server_database(shop);
        Transaction second;
        second.connect(open_server_database(support::test_server_database(copy)));
        second.keep_save_records_in(copied);
        const std::vector<std::string> told_again = support::told_words(second.take_up_earlier_saves());
        ASSERT_THAT(told_again, SizeIs(1));
        EXPECT_THAT(told_again[0], HasSubstr("「一罐」没有存上。这个结果已在 "));
        EXPECT_THAT(told_again[0], HasSubstr("告诉过用这次存盘的另一份记录启动的程序"));
        EXPECT_THAT(told_again[0], Not(HasSubstr("请重新存盘")));
        for (const auto& entry : fs::recursive_directory_iterator{copied})
            EXPECT_FALSE(entry.path().string().ends_with(".save")) << entry.path();
    }
}

class AskingRuleOnAShiftedClock : public support::OwnTestServerOnAShiftedClock, public AskingRule {
protected:
    /// A desk starts while the server's clock is ahead by more than marks are kept, and deletes every mark
    /// of the database of `file`; then the clock is put right.
    static void marks_deleted_ahead(const fs::path& file) {
        support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
        {
            const auto started = open_server_database(support::test_server_database(file));
            started->begin();
            started->rollback();
        }
        support::set_own_test_server_clock_ahead(std::chrono::seconds{0});
    }
};

/// The database that a stored save was sent to is gone, and the marks of the database that stands for it
/// were deleted under a clock ahead: no database can be said to lack the save, and it is told unknowable,
/// never gone.
TEST_F(AskingRuleOnAShiftedClock, AStoredSaveWhoseMarkWentUnderAClockAheadIsToldUnknowableNeverLacking) {
    const struct {
        const char* name;
        /// Makes what stands for the shop after the save; gives the database that the desk starts on.
        std::function<fs::path()> then;
    } cases[] = {
        {"dropped after a copy, whose marks went",
         [&] {
             support::drop_test_server_database(copy);
             support::copy_test_server_database(shop, copy);
             support::drop_test_server_database(shop);
             marks_deleted_ahead(copy);
             return copy;
         }},
        {"replaced by its restore under its name, whose marks went, and asked there",
         [&] {
             shop_restored_in_place();
             marks_deleted_ahead(shop);
             return shop;
         }},
        {"replaced by its restore under its name, whose marks went, and asked from a copy made before",
         [&] {
             shop_restored_in_place();
             marks_deleted_ahead(shop);
             return copy;
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        support::drop_test_server_database(copy);
        make_shop();
        support::copy_test_server_database(shop, copy);
        (void)stored_save(shop, "充金额：卡 8001，30.00");
        const fs::path desk_on = test.then();
        Transaction desk;
        const std::vector<EarlierSaveTold> told = told_at_start(desk, support::test_server_database(desk_on));
        ASSERT_THAT(told, SizeIs(1));
        EXPECT_EQ(told[0].kind, EarlierSaveTold::Kind::unknown);
        EXPECT_THAT(told[0].words, HasSubstr("无法知道它是否存上"));
        EXPECT_FALSE(says_lacking(told[0].words)) << told[0].words;
        EXPECT_THAT(told[0].words, Not(HasSubstr("没有存上")));
    }
}

/// The register's recharge as far as its save goes: 确定 puts 30.00 on the jar, under the save's name.
class RechargeWindow : public Window {
public:
    static inline Transaction* desk = nullptr;

    RechargeWindow() : Window({.title = "充值", .size = {1400, 420}, .kind = WindowKind::popup}) {}

    Button cb_ok{*this, "cb_ok", {.text = "确定", .at = {980, 60, 340, 100}, .is_default = true}, [this] {
                     const SavedByWindow saving{*desk, *this, "充金额：卡 8001，30.00", [] {}};
                     UnitOfWork work{*desk};
                     work.execute("update jars set a = a + 30 where n = 1");
                     (void)work.commit();
                 }};
};

/// Its operator works the window's real widgets.
class SameSaveAgain : public support::ShopRecords, public support::Operator {
protected:
    static void SetUpTestSuite() { registry().add_class<RechargeWindow>("w_recharge"); }
};

/// A save that a start could not vouch for, made again at once under its name: the operator is asked first,
/// 否 the answer that Enter gives, and 否 stores nothing; 是 stores it, and the saves after are ordinary.
TEST_F(SameSaveAgain, AfterAStartThatCouldNotTellItsOutcomeTheSameSaveAsksFirst) {
    const std::string what = "充金额：卡 8001，30.00";
    const struct {
        const char* name;
        std::function<void()> left;
        const char* told;
        const char* about = "";
    } cases[] = {
        {"its outcome unknowable",
         [&] {
             (void)stored_save(shop, what, "2026-12-30 18:00:00", {}, false);
             // As a desk on a clock ahead leaves the horizon of deleted marks.
             support::on_test_server_run(shop,
                                         "insert into server_marks_gone values (now() + interval '1 day')");
         },
         "无法知道它是否存上"},
        {"the database sent to cannot be asked",
         [&] {
             (void)stored_save(shop, what, "2026-12-30 18:00:00",
                               std::pair{std::string{"1/16384"},
                                         std::string{"host=shop-server.invalid port=5432 dbname=shop"}},
                               false);
         },
         "本机连不上那个数据库，无法向它查问"},
        // Put aside as damaged, its save named all the same.
        {"a record of the version before",
         [&] {
             // Its folder named for the address as that desk was given it, a user named.
             const std::string sent_to =
                 open_server_database(support::test_server_database(shop))->database_address() + " user=shop";
             const fs::path before = SaveRecords{records, sent_to}.folder();
             fs::create_directories(before);
             std::ofstream{before / "4242-725.save"} << "ticket=4242:725\ndatabase=" << sent_to
                                                     << "\nwhat=" << what << "\nwhen=2026-12-30 18:00:00\n";
         },
         "较早版本的程序记下的一次存盘", " 前后"},
        {"a damaged record that names its save",
         [&] {
             const std::string identity =
                 open_server_database(support::test_server_database(shop))->shop_identity();
             const fs::path folder = SaveRecords{records, identity}.folder();
             fs::create_directories(folder);
             std::ofstream{folder / "4242-1.save"} << "shop=" << identity << "\nwhat=" << what
                                                   << "\nwhen=2026-12-30 18:00:00\n";
         },
         "已经损坏", " 前后"},
        {"a record cut inside its last line",
         [&] {
             (void)stored_save(shop, what, "2026-12-30 18:00:00", {}, false);
             std::ofstream{record_files().at(0), std::ios::app} << "asked=0123456789";
         },
         "已经损坏", " 前后"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        support::on_test_server_run(shop, "update jars set a = 0.00");
        support::on_test_server_run(shop, "delete from server_marks_gone where through > now()");
        test.left();
        Transaction desk;
        RechargeWindow::desk = &desk;
        const std::vector<std::string> told = start_on(desk, shop);
        ASSERT_THAT(told, SizeIs(1));
        EXPECT_THAT(told[0], HasSubstr(test.told));

        open("w_recharge");
        const std::string question =
            "存盘「" + what + "」（2026-12-30 18:00:00" + test.about + "）无法知道是否已经存上";
        expect_question_containing(question, Answer::no);
        click("确定");
        EXPECT_EQ(messages().back().preferred, Answer::no) << "Enter answers 否";
        EXPECT_EQ(jar(shop), "0.00") << "否 stores nothing";
        expect_question_containing(question, Answer::yes);
        click("确定");
        EXPECT_EQ(jar(shop), "30.00");
        click("确定");
        EXPECT_EQ(jar(shop), "60.00") << "an ordinary save from then on";
        close_window();
        desk.connect(nullptr);
    }
}

/// The same recharge saved by plain statements and the transaction's own commit, outside a unit of work.
class PlainRechargeWindow : public Window {
public:
    static inline Transaction* desk = nullptr;

    PlainRechargeWindow() : Window({.title = "充值", .size = {1400, 420}, .kind = WindowKind::popup}) {}

    Button cb_ok{*this, "cb_ok", {.text = "确定", .at = {980, 60, 340, 100}, .is_default = true}, [this] {
                     const SavedByWindow saving{*desk, *this, "充金额：卡 8001，30.00", [] {}};
                     (void)desk->execute("update jars set a = a + 30 where n = 1");
                     (void)desk->commit();
                 }};
};

class PlainCommit : public support::ShopRecords, public support::Operator {
protected:
    static void SetUpTestSuite() { registry().add_class<PlainRechargeWindow>("w_plain_recharge"); }
};

/// A plain commit whose answer is lost, on its way to the server, where marks were deleted after the save
/// was sent: its asking learns that the outcome can never be known. The save is given up, not held, and the
/// same save made again asks first, 否 storing nothing and 是 storing it.
TEST_F(PlainCommit, ALostCommitWhoseOutcomeCanNeverBeKnownIsGivenUpAndSavingAgainAsksFirst) {
    support::ServerRelay relay{support::test_server_socket()};
    Transaction desk;
    PlainRechargeWindow::desk = &desk;
    desk.connect(open_server_database(relay.through(support::test_server_database(shop))));
    desk.keep_save_records_in(records);
    ASSERT_THAT(desk.take_up_earlier_saves(), IsEmpty());
    // As a desk on a clock ahead leaves the horizon of deleted marks.
    support::on_test_server_run(shop, "insert into server_marks_gone values (now() + interval '1 day')");

    open("w_plain_recharge");
    relay.lose_next_commit(Loss::request_dropped_and_cut);
    expect_fault("无法向数据库服务器查明");
    click("确定");
    EXPECT_TRUE(relay.commit_lost());
    EXPECT_FALSE(desk.has_unsettled_save()) << "given up, not held";
    EXPECT_EQ(jar(shop), "0.00");

    const std::string question = "存盘「充金额：卡 8001，30.00」（";
    expect_question_containing(question, Answer::no);
    click("确定");
    EXPECT_EQ(jar(shop), "0.00") << "否 stores nothing";
    expect_question_containing(question, Answer::yes);
    click("确定");
    EXPECT_EQ(jar(shop), "30.00");
    click("确定");
    EXPECT_EQ(jar(shop), "60.00") << "an ordinary save from then on";
    close_window();
    desk.connect(nullptr);
}

}  // namespace
}  // namespace rt
