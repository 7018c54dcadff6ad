#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

#include <gmock/gmock.h>

#include "host/desk/desk.h"
#include "host_interface/database/transaction.h"
#include "platform/database/kept_saves.h"
#include "platform/database/server_database.h"
#include "platform/files/replacing_file.h"
#include "tests/shop/operations.h"
#include "tests/support/file_contents.h"
#include "tests/support/server_relay.h"
#include "tests/support/test_server.h"
#include "tests/support/window_test.h"

namespace shop {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// Waits, within the bound, until `done` holds; whether it did.
bool within(std::chrono::milliseconds bound, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

/// The desk program, started in a home of its own without a screen, its standard error written to a file;
/// ended when the object goes. Given an X display, it is started on that display.
class RunningDesk {
public:
    RunningDesk(const std::vector<std::string>& words, const fs::path& home, const char* x_display = nullptr)
        : errors_(home / "errors.txt") {
        // Emptied here, before the constructor returns, so that nothing read of this desk's words can be
        // an earlier desk's.
        const int errors = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (errors < 0) ADD_FAILURE() << errors_ << " could not be emptied: " << std::strerror(errno);
        std::fflush(nullptr);
        process_ = fork();
        if (process_ < 0) ADD_FAILURE() << "the desk could not be started: " << std::strerror(errno);
        if (process_ != 0) {
            if (errors >= 0) close(errors);
            return;
        }
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", x_display ? "xcb" : "offscreen", 1);
        if (x_display) {
            setenv("DISPLAY", x_display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        unsetenv("WAYLAND_DISPLAY");
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, 0);
        dup2(nothing, 1);
        dup2(errors, 2);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        constexpr std::string_view failed = "the desk program could not be run\n";
        (void)!write(2, failed.data(), failed.size());
        _exit(127);
    }
    RunningDesk(const RunningDesk&) = delete;
    RunningDesk& operator=(const RunningDesk&) = delete;
    ~RunningDesk() { end(); }

    /// What it has written on its standard error so far.
    std::string errors() const { return fs::exists(errors_) ? support::content_of(errors_) : ""; }
    bool has_ended() {
        if (process_ > 0 && waitpid(process_, &status_, WNOHANG) == process_) process_ = -1;
        return process_ <= 0;
    }
    /// How it ended, for a desk that ended by itself.
    std::string ending() const {
        if (WIFSIGNALED(status_)) return "killed by signal " + std::to_string(WTERMSIG(status_)) + "; ";
        return "ended with status " + std::to_string(WEXITSTATUS(status_)) + "; ";
    }
    void end(int signal = SIGTERM) {
        if (has_ended()) return;
        kill(process_, signal);
        waitpid(process_, &status_, 0);
        process_ = -1;
    }

private:
    fs::path errors_;
    pid_t process_ = -1;
    int status_ = 0;
};

/// The shop of `BusyShop` on the server, reached through a relay that loses the answer of a commit, and the
/// folder of a machine's desks: each a home whose data folder is the machine's.
class KeptSave : public BusyShop {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        relay.emplace(support::test_server_socket());
        shop = relay->through(support::test_server_database(database_file()));
        fs::create_directories(home / "data");
    }
    void TearDown() override { rt::sqlca().keep_save_records_in({}); }

    /// The records of the machine's saves, of every shop.
    std::vector<fs::path> records() const {
        std::vector<fs::path> found;
        const fs::path folder = home / "data/shop-desk/unsettled-saves";
        if (!fs::exists(folder)) return found;
        for (const auto& shop_folder : fs::directory_iterator{folder})
            for (const auto& entry : fs::directory_iterator{shop_folder})
                if (!entry.path().filename().string().starts_with('.')) found.push_back(entry.path());
        return found;
    }

    /// A desk of this machine, a process of its own started as the desk program starts on the shop, recharges
    /// card 8001 by 100 and is killed while the relay holds its commit, lost as `loss`.
    void recharge_and_be_killed(support::ServerRelay::CommitLoss loss) {
        const Operation& recharge = operation_named("recharge_money");
        disconnect();
        std::fflush(nullptr);
        relay->lose_next_commit(loss);
        const pid_t desk = fork();
        if (desk == 0) {
            rt::sqlca().keep_save_records_in(home / "data/shop-desk/unsettled-saves");
            host::open_server_shop(shop, host::NewShop::empty);
            if (!rt::sqlca().take_up_earlier_saves().empty()) _exit(2);
            work_on(recharge, [&] { recharge.confirm(*this); });
            _exit(3);
        }
        int status = 0;
        const bool held =
            within(60s, [&] { return relay->commit_lost() || waitpid(desk, &status, WNOHANG) != 0; });
        EXPECT_TRUE(held && relay->commit_lost())
            << "the desk's commit did not come; it ended with " << status;
        kill(desk, SIGKILL);
        waitpid(desk, &status, 0);
        connect(database_file());
    }

    /// The folder of the machine's records of the shop's saves.
    fs::path shop_records() {
        const std::string identity =
            support::on_test_server_run(database_file(), "select identity from server_shop");
        return rt::SaveRecords{home / "data/shop-desk/unsettled-saves", identity}.folder();
    }

    /// What the desk program started on `server` tells before the operator works.
    std::string told_at_start(const std::string& server) {
        RunningDesk desk{{SHOP_HOST, "--server", server, "--operator", "001"}, home.path()};
        const bool told =
            within(60s, [&] { return desk.errors().find("存盘") != std::string::npos || desk.has_ended(); });
        // Told before the operator works: the box waits over the main window, and nothing follows it.
        std::this_thread::sleep_for(500ms);
        const std::string words = desk.errors();
        EXPECT_FALSE(desk.has_ended()) << "the desk starts: " << desk.ending() << words;
        EXPECT_TRUE(told) << words;
        return words;
    }

    /// The card's balance and the number of its recharges.
    std::string card() {
        return row("select kyye, (select count(*) from hykczjlb) from hykb where hykb_kh = '8001'");
    }

    std::optional<support::ServerRelay> relay;
    std::string shop;
    rt::TemporaryFolder home;
};

TEST_F(KeptSave, ADeskKilledWhileItsCommitIsOnItsWayHasTheNextDeskTellTheOutcomeOnceAndStoreNothingTwice) {
    using Loss = support::ServerRelay::CommitLoss;
    const struct {
        const char* name;
        Loss loss;
        const char* told;
        const char* card;
    } cases[] = {
        {"stored, its answer held", Loss::answer_dropped_and_held, "已经存上了", "400|1"},
        {"held on its way to the server", Loss::request_held, "没有存上", "300|0"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(home / "data/shop-desk/unsettled-saves");
        given("update hykb set kyye = 300, czje = 300 where hykb_kh = '8001'; delete from hykczjlb");
        ASSERT_EQ(card(), "300|0");
        recharge_and_be_killed(test.loss);
        ASSERT_EQ(records().size(), 1U) << "the save is recorded before its commit is sent";
        const std::string record = support::content_of(records()[0]);
        EXPECT_THAT(record, HasSubstr("window=w_repair_check_jsd_fukuan_hycz\n"));
        EXPECT_THAT(record, testing::ContainsRegex("what=.+\n"));

        // Each desk ends before the operator has closed its box: the record stays, and the next desk tells
        // it again, in the same words, as the answer that its record was given.
        for (const char* start : {"the first start", "the start after"}) {
            SCOPED_TRACE(start);
            const std::string words = told_at_start(shop);
            EXPECT_THAT(words, HasSubstr("本机上次运行时"));
            EXPECT_THAT(words, HasSubstr(test.told));
            EXPECT_THAT(words, testing::Not(HasSubstr("告诉过")));
            EXPECT_EQ(words.find("shop_host:"), words.rfind("shop_host:")) << "told once: " << words;
            EXPECT_EQ(records().size(), 1U) << "kept until the operator has read it";
        }
        EXPECT_EQ(card(), test.card) << "the card moved once at most, with as many recharge records";
    }
}

/// A desk whose start ends before the operator has read what it learnt of its records: one started where the
/// display names no X server refuses before it asks any record; one killed while a record of another server
/// that never answers is asked after, once the shop's own record was answered; and one whose connection is
/// cut as it deletes the old marks, once its record was answered, which refuses to start in its own words.
/// Each leaves the records, and the next start tells the save not stored, as the answer that its own record
/// was given.
TEST_F(KeptSave, AStartThatEndsBeforeItTellsLeavesItsRecordsForTheNextStartToTell) {
    const support::SilentListener silent;
    const struct {
        const char* name;
        /// The X display that names no server, or none where the desk starts without a screen.
        const char* x_display;
        /// A record of a save sent to a server that never answers, asked after the shop's own.
        bool another_server;
        /// The statement of the start whose connection is cut, if any.
        const char* cut_at;
    } cases[] = {
        {"started where the display names no X server", ":4093", false, nullptr},
        {"killed while its start waits on another record's server", nullptr, true, nullptr},
        {"cut as it deletes the old marks", nullptr, false, "WITH gone AS"},
    };
    const std::string answers_kept = "select count(*) from server_saves_refused";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(home / "data/shop-desk/unsettled-saves");
        given("update hykb set kyye = 300, czje = 300 where hykb_kh = '8001'; delete from hykczjlb");
        recharge_and_be_killed(support::ServerRelay::CommitLoss::request_held);
        ASSERT_EQ(records().size(), 1U);
        const fs::path own = records()[0];
        const std::string as_left = support::content_of(own);
        if (test.another_server) {
            const auto connection = rt::open_server_database(shop);
            connection->begin();
            const std::string ticket = connection->commit_ticket();
            connection->rollback();
            const std::string address =
                "host=127.0.0.1 port=" + std::to_string(silent.port()) + " dbname=shop";
            // Sent after the shop's own, so asked after it.
            (void)rt::SaveRecords{home / "data/shop-desk/unsettled-saves", connection->shop_identity(),
                                  "1/16384", address}
                .write({.ticket = ticket, .what = "会员充值 8002", .when = "2999-12-31 23:59:59"});
        }
        {
            const std::string kept_before = support::on_test_server_run(database_file(), answers_kept);
            if (test.cut_at) relay->cut_at_next(test.cut_at);
            RunningDesk desk{{SHOP_HOST, "--server", shop, "--operator", "001"}, home.path(), test.x_display};
            if (test.cut_at) {
                EXPECT_TRUE(within(30s, [&] { return desk.has_ended(); })) << desk.errors();
                EXPECT_TRUE(relay->cut_made());
                EXPECT_NE(support::on_test_server_run(database_file(), answers_kept), kept_before)
                    << "its record was answered first";
                // The desk's words first, then the connection's on lines of their own.
                EXPECT_THAT(desk.errors(),
                            testing::ContainsRegex("^shop_host: 本机没有启动：.*这些存盘的记录都还留在本机，"
                                                   "下次启动时会告诉您它们的结果。\n[^\n]+"));
                EXPECT_THAT(desk.errors(), testing::Not(HasSubstr("没有存上"))) << "nothing told";
            } else if (test.x_display) {
                EXPECT_TRUE(within(30s, [&] { return desk.has_ended(); })) << desk.errors();
                EXPECT_THAT(desk.errors(), HasSubstr("cannot open a display")) << "refused for its screen";
                EXPECT_EQ(support::content_of(own), as_left) << "no record is asked after";
                EXPECT_EQ(support::on_test_server_run(database_file(), answers_kept), "0")
                    << "no answer is kept";
            } else {
                // Killed once it has the shop's answer, while it waits on the other server.
                EXPECT_TRUE(within(20s, [&] {
                    return support::on_test_server_run(database_file(), answers_kept) == "1" ||
                           desk.has_ended();
                }));
                // By then the start is done with the answered record; its wait on the other lasts 10 s.
                std::this_thread::sleep_for(1s);
                EXPECT_FALSE(desk.has_ended()) << desk.ending() << desk.errors();
                EXPECT_THAT(desk.errors(), testing::Not(HasSubstr("存盘"))) << "still in its start";
                desk.end(SIGKILL);
            }
        }
        EXPECT_EQ(records().size(), test.another_server ? 2U : 1U) << "the records stay";
        EXPECT_TRUE(fs::exists(own));

        const std::string words = told_at_start(shop);
        EXPECT_THAT(words, HasSubstr("本机上次运行时"));
        EXPECT_THAT(words, HasSubstr("没有存上"));
        EXPECT_THAT(words, testing::Not(HasSubstr("告诉过"))) << "nobody was told before";
        EXPECT_EQ(card(), "300|0");
    }
}

TEST_F(KeptSave, ADeskOnACopyOfTheShopAsksTheShopsSaveOfTheShopItselfAndTellsItStoredOnce) {
    given("update hykb set kyye = 300, czje = 300 where hykb_kh = '8001'; delete from hykczjlb");
    // Made before the save, as `createdb -T` makes one: it lacks the save's mark.
    const fs::path copy_file = home / "copy.db";
    support::copy_test_server_database(database_file(), copy_file);
    recharge_and_be_killed(support::ServerRelay::CommitLoss::answer_dropped_and_held);
    ASSERT_EQ(records().size(), 1U);

    // The copy lacks the save's mark; the shop, where it was sent, holds it.
    const std::string on_the_copy = told_at_start(relay->through(support::test_server_database(copy_file)));
    EXPECT_THAT(on_the_copy, HasSubstr("已经存上了"));
    EXPECT_THAT(on_the_copy, testing::Not(HasSubstr("没有存上")));
    EXPECT_EQ(on_the_copy.find("shop_host:"), on_the_copy.rfind("shop_host:"))
        << "told once: " << on_the_copy;
    EXPECT_EQ(records().size(), 1U) << "kept until the operator has read it, which this desk ended before";
    EXPECT_EQ(card(), "400|1") << "the card moved once, with one recharge record";
}

TEST_F(KeptSave, AFileThatIsNoRecordIsPutAsideAndToldOnceAndTheDeskStarts) {
    const fs::path folder = shop_records();
    fs::create_directories(folder);
    std::ofstream{folder / "0badc0de.save"} << std::string{"\x8f\x00\xd2\xff\x01", 5};
    // Left by a desk before the shop had an identity, in the folder named for the shop's address as written,
    // its ticket a transaction's number.
    const std::string typed = rt::open_server_database(shop)->database_address() + " user=shop";
    const fs::path before = rt::SaveRecords{home / "data/shop-desk/unsettled-saves", typed}.folder();
    fs::create_directories(before);
    std::ofstream{before / "4242-725.save"} << "ticket=4242:725\ndatabase=" << typed
                                            << "\nwhat=会员充值 8001\nwhen=2026-12-30 20:03:18\n";
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "the start after");
        RunningDesk desk{{SHOP_HOST, "--server", shop, "--operator", "001"}, home.path()};
        const bool told = within(first ? 60s : 3s, [&] {
            return desk.errors().find("存盘") != std::string::npos || desk.has_ended();
        });
        std::this_thread::sleep_for(500ms);
        const std::string words = desk.errors();
        EXPECT_FALSE(desk.has_ended()) << "the desk starts: " << desk.ending() << words;
        desk.end();
        EXPECT_EQ(told, first) << words;
        if (!first) continue;
        // Each is told in a box of its own, the next once the operator has closed it.
        const std::string named = (before / "4242-725.save.damaged").string();
        EXPECT_NE(words.find(named), std::string::npos) << words;
        EXPECT_EQ(words.find(named), words.rfind(named)) << "told once: " << words;
        EXPECT_THAT(words, HasSubstr("较早版本"));
        EXPECT_THAT(words, HasSubstr("2026-12-30 20:03:18 前后的存盘「会员充值 8001」是否已经存上"));
        for (const fs::path& kept : {folder / "0badc0de.save", before / "4242-725.save"}) {
            EXPECT_FALSE(fs::exists(kept));
            EXPECT_TRUE(fs::exists(fs::path{kept} += ".damaged")) << "kept";
        }
    }
}

TEST_F(KeptSave, ARechargeWhoseRecordCannotBeWrittenStoresNothingAndFailsWithTheDisksReason) {
    // A file where the machine's records would be: no folder can be made in it.
    fs::create_directories(home / "data/shop-desk");
    std::ofstream{home / "data/shop-desk/unsettled-saves"} << "not a folder";
    disconnect();
    rt::sqlca().keep_save_records_in(home / "data/shop-desk/unsettled-saves");
    host::open_server_shop(shop, host::NewShop::empty);
    EXPECT_TRUE(rt::sqlca().take_up_earlier_saves().empty()) << "nothing to take up at the start";
    {
        rt::UnitOfWork work{rt::sqlca()};
        work.execute("update hykb set kyye = kyye + 100 where hykb_kh = '8001'");
        EXPECT_FALSE(work.commit());
        EXPECT_THAT(work.error_text().str(), HasSubstr("本机没能记下这次存盘，所以什么也没有存"));
        EXPECT_THAT(work.error_text().str(),
                    HasSubstr("本该是文件夹的地方有一个文件（" +
                              (home / "data/shop-desk/unsettled-saves").string() + "），请把它移到别处"));
    }
    const Operation& recharge = operation_named("recharge_money");
    std::vector<rt::MessageBox> told;
    work_on(recharge, [&] {
        const std::size_t earlier = messages().size();
        recharge.confirm(*this);
        told.assign(messages().begin() + static_cast<std::ptrdiff_t>(earlier), messages().end());
    });
    EXPECT_TRUE(std::ranges::none_of(told, announces_success)) << (told.empty() ? "" : told[0].text.str());
    EXPECT_FALSE(rt::sqlca().has_unsettled_save());
    connect(database_file());
    EXPECT_EQ(card(), "300|0") << "nothing stored";
}

/// What a desk's start tells of a save of a desk before it: one told stored carries the information icon;
/// one whose asking the operator may end is a question whose 否, the default, keeps its record for the next
/// start and whose 是 ends it.
class StartsWords : public support::WindowTest {};

TEST_F(StartsWords, AStoredSaveIsInformationAndOneThatMayEndIsAQuestionWithNoTheDefault) {
    using Told = rt::EarlierSaveTold;
    expect_message("「一罐」已经存上了。");
    host::tell_of_earlier_save({Told::Kind::stored, "「一罐」已经存上了。", {}});
    EXPECT_EQ(messages().back().icon, rt::Icon::information);
    expect_message("「一罐」没有存上。请重新存盘。");
    host::tell_of_earlier_save({Told::Kind::not_stored, "「一罐」没有存上。请重新存盘。", {}});
    EXPECT_EQ(messages().back().icon, rt::Icon::exclamation);

    // Its record ends once its box has been closed, and what went wrong then is told after it.
    std::size_t boxes_before_the_end = 0;
    expect_message("「三罐」没有存上。请重新存盘。");
    expect_message("本机没能删去这次存盘的记录。");
    host::tell_of_earlier_save({Told::Kind::not_stored, "「三罐」没有存上。请重新存盘。", {}, [&] {
                                    boxes_before_the_end = messages().size();
                                    return std::string{"本机没能删去这次存盘的记录。"};
                                }});
    ASSERT_GE(messages().size(), 2U);
    EXPECT_EQ(boxes_before_the_end, messages().size() - 1) << "ended after its box, once";
    EXPECT_EQ(messages().back().text.str(), "本机没能删去这次存盘的记录。");

    int ended = 0;
    const Told may_end{Told::Kind::unknown, "「两罐」无法查问。", [&] {
                           ++ended;
                           return std::string{"它的记录已改名留在 x.save.aside，以后不再提到它。"};
                       }};
    const std::string question =
        "「两罐」无法查问。\n\n已经查看过了、不必再提起它，请按“是”，本机把它的记录改名留下；下次启动时再提起"
        "它，请按“否”。";
    expect_question(question, rt::Answer::no);
    host::tell_of_earlier_save(may_end);
    EXPECT_EQ(messages().back().buttons, rt::Buttons::yes_no);
    EXPECT_EQ(messages().back().preferred, rt::Answer::no);
    EXPECT_EQ(ended, 0) << "kept for the next start";
    expect_question(question, rt::Answer::yes);
    expect_message("它的记录已改名留在 x.save.aside，以后不再提到它。");
    host::tell_of_earlier_save(may_end);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace shop
