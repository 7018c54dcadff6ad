#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/embedded_database.h"
#include "platform/database/kept_saves.h"
#include "platform/database/save_outcomes.h"
#include "platform/database/server_address.h"
#include "platform/database/server_database.h"
#include "tests/support/disk_faults.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/file_contents.h"
#include "tests/support/server_relay.h"
#include "tests/support/shop_records.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

// The records of this machine's saves against the databases that share a shop's identity: a copy beside the
// shop, a shop replaced by its restore, and the shop named another way by the desks before the identity.

namespace rt {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
namespace fs = std::filesystem;

using ShopCopies = support::ShopRecords;

/// A socket where a server would take connections, in a folder of its own: it counts those who connect and
/// closes on them at once, before they could send anything but their first message.
class SocketListener {
public:
    SocketListener(const fs::path& folder, const std::string& port) {
        const std::string file = (folder / (".s.PGSQL." + port)).string();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        file.copy(address.sun_path, sizeof address.sun_path - 1);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket_ < 0 ||
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 8) != 0)
            throw std::system_error(errno, std::generic_category(), file);
        thread_ = std::thread{[this] {
            while (!stopping_) {
                pollfd waiting{socket_, POLLIN, 0};
                if (::poll(&waiting, 1, 50) <= 0) continue;
                if (const int connected = ::accept(socket_, nullptr, nullptr); connected >= 0) {
                    ++connections_;
                    ::close(connected);
                }
            }
        }};
    }
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;
    ~SocketListener() {
        stopping_ = true;
        thread_.join();
        ::close(socket_);
    }

    int connections() const { return connections_; }

private:
    int socket_ = -1;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> connections_ = 0;
    std::thread thread_;
};

/// Sets a variable of the environment, where given, for as long as it lives, as a desk's user may have it
/// set.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(value ? name : nullptr) {
        if (name_) ::setenv(name_, value, 1);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        if (name_) ::unsetenv(name_);
    }

private:
    const char* name_;
};

/// A record's address is reached only as the desk's own settings allow: where they require encryption, a
/// record that names a socket folder (over which libpq never encrypts, and a listener there would be sent the
/// desk's password), or a host that is no plain name or address, is told as one that cannot be asked and
/// never connected to; the desk's own socket, and any socket where its settings allow a plain connection,
/// are reached as before.
TEST_F(ShopCopies, ARecordIsReachedOnlyAsTheDesksOwnSettingsAllow) {
    const std::string port = support::test_server_socket().extension().string().substr(1);
    const support::TemporaryFolder elsewhere, nowhere;
    const SocketListener listener{elsewhere.path(), port};
    const std::string at_listener = "host=" + elsewhere.path().string() + " port=" + port + " dbname=shop";
    support::copy_test_server_database(shop, copy);
    const std::string plain = support::test_server_database(shop);
    const std::string copy_name =
        address_parts(open_server_database(support::test_server_database(copy))->database_address())->dbname;
    const struct {
        const char* name;
        std::string desk_on;
        const char* environment_mode;
        /// Where the record was sent; the copy of the shop where empty.
        std::string sent_to;
        std::string told;
        int connections;
    } cases[] = {
        {"plain allowed, another socket folder", plain, nullptr, at_listener, "本机连不上那个数据库", 2},
        {"encryption required, another socket folder", plain + " sslmode=require", nullptr, at_listener,
         "那个地址是本机上的套接字文件夹 " + elsewhere.path().string() +
             "，经它的连接不加密，而本机的设置要求与数据库服务器加密连接（sslmode=require）",
         0},
        {"verified encryption required in the environment, another socket folder", plain, "verify-full",
         at_listener, "（sslmode=verify-full），所以本机不连到那里", 0},
        {"encryption required, several hosts", plain + " sslmode=require", nullptr,
         "host=127.0.0.1," + elsewhere.path().string() + " port=" + port + " dbname=shop",
         "不是一个主机名或 IP 地址", 0},
        {"encryption required, the desk's own socket", plain + " sslmode=require", nullptr, "",
         "没有存上（已向它发往的本机的数据库服务器（", 0},
        {"plain allowed, a list of hosts and ports, the first of which refuses", plain, nullptr,
         "host=" + nowhere.path().string() + "," + support::test_server_socket().parent_path().string() +
             " port=" + port + "," + port + " dbname=" + copy_name,
         "没有存上（已向它发往的本机的数据库服务器（" + nowhere.path().string() + ",", 0},
        // Reached once by each connection begun with the whole list, as the single folder above is: libpq
        // goes no further after a server that took the connection and closed it, as for the desk's own.
        {"plain allowed, a list of hosts and ports, the first of which closes the connection", plain, nullptr,
         "host=" + elsewhere.path().string() + "," + support::test_server_socket().parent_path().string() +
             " port=" + port + "," + port + " dbname=" + copy_name,
         "本机连不上那个数据库，无法向它查问：\nconnection to server on socket \"" +
             elsewhere.path().string(),
         2},
        {"plain allowed, options written into the database's name", plain, nullptr,
         "host=" + support::test_server_socket().parent_path().string() + " port=" + port +
             " dbname=host=" + elsewhere.path().string() + " dbname=shop",
         // Read as libpq reads it: the last dbname holds, and nothing goes to the folder in the first.
         "没有存上（已向它发往的本机的数据库服务器（" + support::test_server_socket().parent_path().string() +
             "，端口 " + port + "）上的数据库 shop 查明",
         0},
    };
    int connections = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        if (test.sent_to.empty()) {
            (void)stored_save(copy, "一罐", "2026-12-30 18:00:00", {}, false);
        } else {
            const std::string instance =
                open_server_database(support::test_server_database(copy))->database_instance();
            (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", std::pair{instance, test.sent_to}, false);
        }
        const Environment mode{"PGSSLMODE", test.environment_mode};
        Transaction desk;
        const std::vector<EarlierSaveTold> told = told_at_start(desk, test.desk_on);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0].words, HasSubstr(test.told));
        EXPECT_EQ(listener.connections() - connections, test.connections);
        connections = listener.connections();
    }
}

TEST_F(ShopCopies, ACopyBesideTheShopNeverSettlesTheShopsRecordsAndTheShopsOwnDeskDoes) {
    const struct {
        const char* name;
        bool by_restore;
        bool copy_first;
    } cases[] = {
        {"made as a template, its desk first", false, true},
        {"made as a template, the shop's desk first", false, false},
        {"a backup restored beside the shop, its desk first", true, true},
        {"a backup restored beside the shop, the shop's desk first", true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        support::drop_test_server_database(copy);
        fs::remove_all(records);
        support::on_test_server_run(shop, "update jars set a = 0");
        // Made before the save: the copy lacks its mark.
        if (test.by_restore) {
            support::restore_test_server_backup(shop, copy);
        } else {
            support::copy_test_server_database(shop, copy);
        }
        (void)stored_save(shop, "一罐");
        ASSERT_EQ(record_files().size(), 1U);
        const std::string address =
            open_server_database(support::test_server_database(shop))->database_address();

        // The copy's desk lacks the mark, and asks the shop, where the save was sent, itself.
        Transaction on_the_copy;
        Transaction on_the_shop;
        std::vector<std::string> told =
            start_on(test.copy_first ? on_the_copy : on_the_shop, test.copy_first ? copy : shop);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("「一罐」已经存上了"));
        EXPECT_FALSE(on_the_copy.has_unsettled_save()) << "the copy's desk stores on";
        EXPECT_THAT(record_files(), IsEmpty());
        EXPECT_THAT(start_on(test.copy_first ? on_the_shop : on_the_copy, test.copy_first ? shop : copy),
                    IsEmpty())
            << "told once";
        EXPECT_EQ(jar(shop), "30.00") << "stored once";
    }
}

TEST_F(ShopCopies, AShopReplacedByItsRestoreTellsOnceWhatItsBackupHolds) {
    for (const bool under_its_name : {true, false}) {
        SCOPED_TRACE(under_its_name ? "restored under the shop's name" : "restored under another name");
        fs::remove_all(records);
        const std::string address =
            open_server_database(support::test_server_database(shop))->database_address();
        (void)stored_save(shop, "备份之前");
        const fs::path backup = folder / "backup.db";
        support::restore_test_server_backup(shop, backup);
        (void)stored_save(shop, "备份之后", "2026-12-30 18:05:00");
        // The backup's own database stands for the shop's backup file alone.
        const fs::path restored = under_its_name ? shop : copy;
        support::drop_test_server_database(copy);
        support::restore_test_server_backup(backup, restored);
        if (!under_its_name) support::drop_test_server_database(shop);
        support::drop_test_server_database(backup);

        Transaction desk;
        const std::vector<std::string> told = start_on(desk, restored);
        ASSERT_EQ(told.size(), 2U);
        EXPECT_THAT(told[0], HasSubstr("「备份之前」已经存上了"));
        EXPECT_THAT(told[1], HasSubstr("（2026-12-30 18:05:00）的存盘「备份之后」是发往" +
                                       database_in_words(address) + " 的，"));
        // Restored under its name, the shop's database was replaced there; under another, it was dropped.
        EXPECT_THAT(told[1], HasSubstr(under_its_name ? "它的名字下现在是本店的另一个数据库"
                                                      : "那个数据库已经从服务器上删除了"));
        EXPECT_THAT(told[1], HasSubstr("请在店里查看这次存盘是否已经存上"));
        EXPECT_FALSE(desk.has_unsettled_save()) << "nothing holds the desk";
        const std::vector<fs::path> left = record_files();
        ASSERT_EQ(left.size(), 1U);
        EXPECT_TRUE(left[0].string().ends_with(".save.aside")) << left[0];
        Transaction next;
        EXPECT_THAT(start_on(next, restored), IsEmpty()) << "told once";
    }
}

/// A record of another server (another system identifier): its mark found here tells it stored wherever it
/// was sent; where it was sent to another address that cannot be reached, it is told until the operator
/// ends it; where the shop's own database now stands at its very address, it is proved gone.
TEST_F(ShopCopies,
       ARecordSentToAnotherServerIsStoredByItsMarkHereAskedThereOrEndedWhereTheShopTookItsAddress) {
    const std::string address = open_server_database(support::test_server_database(shop))->database_address();
    const std::string elsewhere = "host=shop-server.invalid port=5432 dbname=shop";
    const struct {
        const char* name;
        bool stored;
        bool at_this_address;
        const char* told;
        bool operator_ends;
    } cases[] = {
        {"stored, at another address", true, false, "「一罐」已经存上了", false},
        {"not stored, at another address", false, false, "本机连不上那个数据库，无法向它查问", true},
        {"not stored, at this very address", false, true, "那个地址上的数据库已经换过了", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00",
                          std::pair{std::string{"1/16384"}, test.at_this_address ? address : elsewhere},
                          test.stored);
        Transaction desk;
        std::vector<EarlierSaveTold> told = told_at_start(desk, support::test_server_database(shop));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0].words, HasSubstr(test.told));
        EXPECT_THAT(told[0].words, Not(HasSubstr("没有存上。")));
        EXPECT_EQ(static_cast<bool>(told[0].end_asking), test.operator_ends);
        // The operator reads what was learnt, or answers 否: the record is let go.
        if (!test.operator_ends) (void)support::told_words(told);
        told.clear();
        if (test.operator_ends) {
            ASSERT_EQ(record_files().size(), 1U) << "kept until the operator ends it";
            Transaction again;
            EXPECT_EQ(start_on(again, shop).size(), 1U)
                << "told at the next start, should the operator not end it";
            const std::vector<EarlierSaveTold> once_more =
                told_at_start(again, support::test_server_database(shop));
            ASSERT_EQ(once_more.size(), 1U);
            EXPECT_THAT(once_more[0].end_asking(), HasSubstr("本机已把它的记录改名留下"));
        }
        Transaction next;
        EXPECT_THAT(start_on(next, shop), IsEmpty()) << "ended";
    }
}

TEST_F(ShopCopies, ARecordOfTheVersionBeforeTheIdentityIsFoundUnderAnySpellingOfItsHostAndToldOnce) {
    support::ServerRelay relay{support::test_server_socket()};
    const std::string by_address = relay.through(support::test_server_database(shop));
    const std::string typed = open_server_database(by_address)->database_address() + " user=shop";
    ASSERT_THAT(typed, HasSubstr("host=127.0.0.1 "));
    std::string other = typed;
    other.replace(other.find(" dbname=") + 8, other.rfind(" user=") - other.find(" dbname=") - 8, "another");
    // Each in the folder named for its address as that desk was given it, behind a folder of no record of
    // this shop's that comes first in every order of their names, so that the search goes on past it.
    fs::create_directories(records / "0000000000000000");
    std::ofstream{records / "0000000000000000" / "4242-1.save"} << "ticket=4242:1\ndatabase=" << other
                                                                << "\n";
    for (const std::string& sent_to : {typed, other}) {
        const fs::path before = SaveRecords{records, sent_to}.folder();
        fs::create_directories(before);
        std::ofstream{before / "4242-725.save"} << "ticket=4242:725\ndatabase=" << sent_to
                                                << "\nwhat=一罐\nwhen=2026-12-30 20:03:18\n";
    }

    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "the start after");
        Transaction desk;
        desk.connect(open_server_database(by_address + " host=localhost"));
        desk.keep_save_records_in(records);
        const std::vector<std::string> told = support::told_words(desk.take_up_earlier_saves());
        if (!first) {
            EXPECT_THAT(told, IsEmpty());
            continue;
        }
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("较早版本的程序记下的一次存盘（发往 " + typed + "）"));
        EXPECT_THAT(told[0], HasSubstr("请在店里查看 2026-12-30 20:03:18 前后的存盘「一罐」"));
    }
    EXPECT_TRUE(fs::exists(SaveRecords{records, typed}.folder() / "4242-725.save.damaged"));
    EXPECT_TRUE(fs::exists(SaveRecords{records, other}.folder() / "4242-725.save")) << "another shop's";
}

/// The records of one save in two folders, as a folder copied to another user leaves them: the answer not
/// stored is told once, and the second is told that it was answered; a commit of the save that arrives after
/// the answer stores nothing.
TEST_F(ShopCopies, ASaveToldNotStoredIsToldAnsweredToASecondRecordOfItAndItsLateCommitStoresNothing) {
    (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
    const fs::path copied = folder / "copied records";
    fs::copy(records, copied, fs::copy_options::recursive);
    Transaction first;
    const std::vector<std::string> told = start_on(first, shop);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("「一罐」没有存上。请重新存盘。"));
    Transaction second;
    second.connect(open_server_database(support::test_server_database(shop)));
    second.keep_save_records_in(copied);
    const std::vector<std::string> told_again = support::told_words(second.take_up_earlier_saves());
    ASSERT_EQ(told_again.size(), 1U);
    EXPECT_THAT(told_again[0], HasSubstr("「一罐」没有存上。这个结果已在 "));
    EXPECT_THAT(told_again[0], Not(HasSubstr("请重新存盘")));
    EXPECT_THAT(record_files(), IsEmpty());
    for (const auto& entry : fs::recursive_directory_iterator{copied})
        EXPECT_FALSE(entry.path().string().ends_with(".save")) << entry.path();

    // A commit held on its way while another desk was told that its save was not stored.
    support::ServerRelay relay{support::test_server_socket()};
    const auto late = open_server_database(relay.through(support::test_server_database(shop)));
    relay.lose_next_commit(support::ServerRelay::CommitLoss::request_held);
    late->begin();
    late->run("update jars set a = a + 30 where n = 1", {}, nullptr);
    const std::string mark = late->commit_ticket().substr(0, 32);
    std::string committed;
    std::thread committing{[&] {
        try {
            late->commit();
            committed = "stored";
        } catch (const std::exception& failed) {
            committed = failed.what();
        }
    }};
    for (int waited = 0; !relay.commit_lost() && waited < 1000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    ASSERT_TRUE(relay.commit_lost());
    // As a desk keeps the answer that its asking read under the mark's lock.
    support::on_test_server_answer(shop, "insert into server_saves_refused values ($1, now(), now())",
                                   {mark});
    relay.let_held_through();
    committing.join();
    EXPECT_NE(committed, "stored");
    EXPECT_EQ(jar(shop), "0.00") << "stores nothing";
}

/// A save sent to the shop, asked after by a desk on a copy made before it, which reaches the shop to ask,
/// and whose box that told it not stored is closed on a full disk: the record takes no line, though it is
/// removed. The telling is kept where the answer was given, and where the desk works, so that links of the
/// record (a backup made of links) asked on either are told that it was told, never to save it again.
TEST_F(ShopCopies, ATellingOfADeskOnACopyIsKeptWhereTheAnswerWasGiven) {
    support::copy_test_server_database(shop, copy);
    (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
    ASSERT_EQ(record_files().size(), 1U);
    const fs::path file = record_files()[0];
    const fs::path for_the_shop = folder / "linked for the shop";
    const fs::path for_the_copy = folder / "linked for the copy";
    for (const fs::path& linked : {for_the_shop, for_the_copy}) {
        fs::create_directories(linked / file.parent_path().filename());
        fs::create_hard_link(file, linked / file.parent_path().filename() / file.filename());
    }

    Transaction on_the_copy;
    const std::vector<EarlierSaveTold> told = told_at_start(on_the_copy, support::test_server_database(copy));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0].words, HasSubstr("「一罐」没有存上（已向它发往的"));
    EXPECT_THAT(told[0].words, HasSubstr("请重新存盘。"));
    {
        const support::FailingDisk full{support::FailingDisk::Call::write, ENOSPC, 0};
        EXPECT_EQ(told[0].after_told(), "");
    }
    EXPECT_THAT(record_files(), IsEmpty());

    for (const auto& [linked, database] : {std::pair{for_the_shop, shop}, std::pair{for_the_copy, copy}}) {
        SCOPED_TRACE("a link asked on the " + database.stem().string());
        Transaction of_the_link;
        const std::vector<std::string> told_to_the_link =
            support::told_words(told_at_start(of_the_link, support::test_server_database(database), linked));
        ASSERT_EQ(told_to_the_link.size(), 1U);
        EXPECT_THAT(told_to_the_link[0], HasSubstr("「一罐」没有存上"));
        EXPECT_THAT(told_to_the_link[0], HasSubstr("告诉过"));
        EXPECT_THAT(told_to_the_link[0], Not(HasSubstr("请重新存盘")));
        EXPECT_THAT(record_files(linked), IsEmpty());
    }
    EXPECT_EQ(jar(shop), "0.00");
}

/// A save answered not stored at a start, and the shop's database then replaced at its address by its
/// restore: a desk on a copy made before the answer, which lacks it, hears it from the database that now
/// stands where the save was sent. The record's own asking's answer, whose box was never closed, tells it to
/// save again; another record's, told, says that it was told before.
TEST_F(ShopCopies, AnAnswerKeptInTheDatabaseThatReplacedTheRecordsIsToldAsItsAnswer) {
    const fs::path copied = folder / "copied records";
    const struct {
        const char* name;
        bool first_told;
        const fs::path& asking;
        const char* told;
    } cases[] = {
        {"its own asking's answer, never told", false, records, "「一罐」没有存上。请重新存盘。"},
        {"another record's answer, told", true, copied, "「一罐」没有存上。这个结果已在 "},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        fs::remove_all(copied);
        support::drop_test_server_database(copy);
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
        fs::copy(records, copied, fs::copy_options::recursive);
        support::copy_test_server_database(shop, copy);
        {
            Transaction first;
            const std::vector<EarlierSaveTold> told =
                told_at_start(first, support::test_server_database(shop));
            ASSERT_EQ(told.size(), 1U);
            ASSERT_THAT(told[0].words, HasSubstr("「一罐」没有存上。请重新存盘。"));
            if (test.first_told) (void)support::told_words(told);
        }
        shop_restored_in_place();

        Transaction on_the_copy;
        const std::vector<std::string> told =
            support::told_words(told_at_start(on_the_copy, support::test_server_database(copy), test.asking));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr(test.told));
        if (test.first_told) {
            EXPECT_THAT(told[0], Not(HasSubstr("请重新存盘")));
        }
        EXPECT_THAT(record_files(test.asking), IsEmpty());
        EXPECT_EQ(jar(shop), "0.00");
    }
}

/// Records that no database of the shop's may tell not stored but the one they were sent to: one of the
/// version before, which names none, on a copy started first; and one whose oid names another shop's
/// database now, which is proved gone.
TEST_F(ShopCopies, ARecordIsNeverToldNotStoredButByTheDatabaseItWasSentTo) {
    support::copy_test_server_database(shop, copy);
    (void)stored_save(shop, "以前的版本", "2026-12-30 18:00:00", std::pair{std::string{}, std::string{}});
    {
        Transaction on_the_copy;
        const std::vector<EarlierSaveTold> told =
            told_at_start(on_the_copy, support::test_server_database(copy));
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0].words, HasSubstr("是本机较早版本的程序记下的"));
        EXPECT_THAT(told[0].words, Not(HasSubstr("没有存上。")));
        EXPECT_TRUE(told[0].end_asking) << "the operator may end it";
    }
    Transaction on_the_shop;
    const std::vector<std::string> told = start_on(on_the_shop, shop);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("「以前的版本」已经存上了"));

    // Its oid given to another shop's database: a stand-in names that one.
    const fs::path other = folder / "other.db";
    const auto other_shop = open_server_database(support::new_test_server_database(other));
    (void)stored_save(shop, "编号", "2026-12-30 18:00:00",
                      std::pair{other_shop->database_instance(), other_shop->database_address()}, false);
    Transaction desk;
    const std::vector<std::string> gone = start_on(desk, shop);
    ASSERT_EQ(gone.size(), 1U);
    EXPECT_THAT(gone[0], HasSubstr("服务器上它原来的编号现在是另一个数据库"));
    EXPECT_THAT(gone[0], HasSubstr("本机把它的记录改名留下"));
    Transaction next;
    EXPECT_THAT(start_on(next, shop), IsEmpty());
}

/// The database that a save was sent to, reached another way (here at another address that leads to it), is
/// that database: the desk asks it there, and tells the save not stored once.
TEST_F(ShopCopies, TheDatabaseASaveWasSentToReachedAnotherWayTellsItNotStored) {
    const support::ServerRelay other_address{support::test_server_socket()};
    (void)save_on(other_address.through(support::test_server_database(shop)), "一罐", "2026-12-30 18:00:00",
                  {}, false);
    Transaction desk;
    const std::vector<std::string> told = start_on(desk, shop);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("「一罐」没有存上（已向它发往的数据库服务器 127.0.0.1（端口 "));
    EXPECT_THAT(told[0], HasSubstr("请重新存盘"));
    EXPECT_THAT(record_files(), IsEmpty());
    EXPECT_EQ(jar(shop), "0.00");
}

/// The shop's database moved, renamed and swapped with its restore, or retired from the desks' access, with a
/// record of a save sent to it that the database where the desk now starts lacks: each is told once with what
/// to look for and ended, by the operator's 是 where the database that it was sent to cannot answer.
TEST_F(ShopCopies, ARecordOfAShopMovedRenamedOrRetiredIsToldWhatToLookForAndEnds) {
    const fs::path admin = folder / "admin.db";
    (void)support::new_test_server_database(admin);
    const auto name_of = [](const fs::path& file) {
        const std::string address =
            open_server_database(support::test_server_database(file))->database_address();
        return address.substr(address.rfind(" dbname=") + 8);
    };
    const auto end_sessions = [&](const std::string& on) {
        support::on_test_server_run(
            admin, "select pg_terminate_backend(pid) from pg_stat_activity where datname = '" + on +
                       "' and pid <> pg_backend_pid()");
    };
    const std::string shop_name = name_of(shop);
    // The restore's name, which each case's restore in its place keeps.
    support::restore_test_server_backup(shop, copy);
    const std::string copy_name = name_of(copy);
    const struct {
        const char* name;
        /// Where the record is sent, and what becomes of it after.
        std::function<std::string()> sent_to;
        std::function<void()> then;
        std::function<void()> undo;
        const char* told;
        bool operator_ends;
    } cases[] = {
        {"moved, the old address off", {}, {}, {}, "本机连不上那个数据库，无法向它查问", true},
        {"renamed and swapped with its restore",
         {},
         [&] {
             end_sessions(shop_name);
             end_sessions(copy_name);
             support::on_test_server_run(
                 admin, "alter database \"" + shop_name + "\" rename to \"" + shop_name + "_old\"");
             support::on_test_server_run(
                 admin, "alter database \"" + copy_name + "\" rename to \"" + shop_name + "\"");
         },
         [&] {
             end_sessions(shop_name);
             end_sessions(shop_name + "_old");
             support::on_test_server_run(
                 admin, "alter database \"" + shop_name + "\" rename to \"" + copy_name + "\"");
             support::on_test_server_run(
                 admin, "alter database \"" + shop_name + "_old\" rename to \"" + shop_name + "\"");
         },
         "没有存上（已向它发往的本机的数据库服务器（",
         false},
        {"retired from the desks' access",
         {},
         [&] {
             end_sessions(shop_name);
             support::on_test_server_run(admin,
                                         "alter database \"" + shop_name + "\" allow_connections false");
         },
         [&] {
             support::on_test_server_run(admin,
                                         "alter database \"" + shop_name + "\" allow_connections true");
         },
         "本机连不上它，无法向它查问",
         true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        // The shop's restore, made before the save, which it lacks, in place of the last case's.
        support::restore_test_server_backup(shop, copy);
        std::string desk_on = support::test_server_database(copy);
        if (test.then) {
            (void)stored_save(shop, "一罐", "2026-12-30 18:00:00", {}, false);
            test.then();
            if (std::string_view{test.name}.starts_with("renamed"))
                desk_on = support::test_server_database(shop);
        } else {
            auto old_address = std::make_unique<support::ServerRelay>(support::test_server_socket());
            (void)save_on(old_address->through(support::test_server_database(shop)), "一罐");
            old_address.reset();
        }
        {
            Transaction desk;
            std::vector<EarlierSaveTold> told = told_at_start(desk, desk_on);
            ASSERT_EQ(told.size(), 1U);
            EXPECT_THAT(told[0].words, HasSubstr(test.told));
            EXPECT_THAT(told[0].words, Not(HasSubstr("请在那个数据库上启动本程序")));
            EXPECT_EQ(static_cast<bool>(told[0].end_asking), test.operator_ends);
            if (told[0].end_asking) {
                EXPECT_THAT(told[0].end_asking(), HasSubstr("本机已把它的记录改名留下"));
            } else {
                (void)support::told_words(told);
            }
        }
        Transaction next;
        EXPECT_THAT(told_at_start(next, desk_on), IsEmpty()) << "ended";
        next.connect(nullptr);
        if (test.undo) test.undo();
    }
}

/// A `pg_basebackup` of the shop's server started as a server of its own has the shop's system identifier
/// and oid, is not in recovery, and lacks the marks of later saves: in either order of the desks' starts,
/// the save is told stored once, and never not stored.
class ShopCopiesOnOwnServer : public support::OwnTestServer, public ShopCopies {};

TEST_F(ShopCopiesOnOwnServer, AServerMadeFromABackupOfTheShopsFilesNeverTellsTheShopsSaveNotStored) {
    for (const bool copy_first : {true, false}) {
        SCOPED_TRACE(copy_first ? "the copy's desk first" : "the shop's desk first");
        fs::remove_all(records);
        support::on_test_server_run(shop, "update jars set a = 0");
        support::TestStandby standby;
        standby.promote();
        (void)stored_save(shop, "一罐");
        Transaction on_the_copy;
        Transaction on_the_shop;
        const std::string live = support::test_server_database(shop), copied = standby.database(shop);
        std::vector<std::string> told = support::told_words(
            told_at_start(copy_first ? on_the_copy : on_the_shop, copy_first ? copied : live));
        for (const std::string& words : support::told_words(
                 told_at_start(copy_first ? on_the_shop : on_the_copy, copy_first ? live : copied)))
            told.push_back(words);
        ASSERT_EQ(told.size(), 1U) << "told once";
        EXPECT_THAT(told[0], HasSubstr("「一罐」已经存上了"));
        EXPECT_THAT(record_files(), IsEmpty());
        EXPECT_EQ(jar(shop), "30.00");
        EXPECT_EQ(standby.run(shop, "select a from jars"), "0") << "the copy stored nothing";
    }
}
}  // namespace
}  // namespace rt
