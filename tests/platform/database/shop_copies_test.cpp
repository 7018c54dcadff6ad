#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <utility>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/embedded_database.h"
#include "platform/database/kept_saves.h"
#include "platform/database/server_database.h"
#include "tests/support/file_contents.h"
#include "tests/support/server_relay.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

// The records of this machine's saves against the databases that share a shop's identity: a copy beside the
// shop, a shop replaced by its restore, and the shop named another way by the desks before the identity.

namespace rt {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

class ShopCopies : public testing::Test {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        run_script(*support::open_test_database(shop),
                   "create table jars (n int, a decimal(18,2));"
                   "insert into jars values (1, 0)");
    }

    /// Stores 30.00 onto the jar of the database of `file`, its record kept on the machine as a desk that
    /// ended before it learnt the outcome leaves it, sent at `when`. Gives the ticket.
    /// `sent_to` stands for the instance and the address that the record names, where given.
    std::string stored_save(const fs::path& file, const std::string& what,
                            const std::string& when = "2026-12-30 18:00:00",
                            const std::optional<std::pair<std::string, std::string>>& sent_to = {}) {
        const auto connection = open_server_database(support::test_server_database(file));
        connection->begin();
        connection->run("update jars set a = a + 30 where n = 1", {}, nullptr);
        const std::string ticket = connection->commit_ticket();
        const auto [instance, address] =
            sent_to.value_or(std::pair{connection->database_instance(), connection->database_address()});
        (void)SaveRecords{records, connection->shop_identity(), instance, address}.write(
            {.ticket = ticket, .what = what, .when = when});
        connection->commit();
        return ticket;
    }

    /// A desk started on the database of `file`: what it tells at its start.
    std::vector<std::string> start_on(Transaction& desk, const fs::path& file) {
        desk.connect(open_server_database(support::test_server_database(file)));
        desk.keep_save_records_in(records);
        return desk.take_up_earlier_saves();
    }

    /// The files of the machine's records, of every shop.
    std::vector<fs::path> record_files() const {
        std::vector<fs::path> files;
        if (!fs::exists(records)) return files;
        for (const auto& shop_folder : fs::directory_iterator{records})
            for (const auto& entry : fs::directory_iterator{shop_folder})
                if (!entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
        std::ranges::sort(files);
        return files;
    }

    /// Whether no desk holds a lock on the record file.
    static bool unlocked(const fs::path& file) {
        const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        const bool free = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (descriptor >= 0) ::close(descriptor);
        return free;
    }

    std::string jar(const fs::path& file) { return support::on_test_server_run(file, "select a from jars"); }

    support::TemporaryFolder folder;
    fs::path shop = folder / "shop.db";
    fs::path copy = folder / "copy.db";
    fs::path records = folder / "records";
};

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

        // The copy's desk lives on while the shop's starts.
        Transaction on_the_copy;
        if (test.copy_first) {
            const std::vector<std::string> told = start_on(on_the_copy, copy);
            ASSERT_EQ(told.size(), 1U);
            EXPECT_THAT(told[0],
                        HasSubstr("「一罐」是发往另一个数据库（" + address + "）的，还没有查明是否存上"));
            EXPECT_FALSE(on_the_copy.has_unsettled_save()) << "the copy's desk stores on";
            ASSERT_EQ(record_files().size(), 1U) << "kept for the shop's desk";
            EXPECT_TRUE(unlocked(record_files()[0])) << "the shop's desk may take it up";
        }
        Transaction on_the_shop;
        const std::vector<std::string> told = start_on(on_the_shop, shop);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("「一罐」已经存上了"));
        EXPECT_THAT(record_files(), IsEmpty());
        EXPECT_EQ(jar(shop), "30.00") << "stored once";
        Transaction on_the_copy_after;
        EXPECT_THAT(start_on(on_the_copy_after, copy), IsEmpty());
    }
}

TEST_F(ShopCopies, AShopReplacedByItsRestoreTellsOnceWhatItsBackupHolds) {
    for (const bool under_its_name : {true, false}) {
        SCOPED_TRACE(under_its_name ? "restored under the shop's name" : "restored under another name");
        fs::remove_all(records);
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
        EXPECT_THAT(told[1], HasSubstr("「备份之后」不在恢复后的数据库里"));
        EXPECT_THAT(told[1],
                    HasSubstr("请在店里查看 2026-12-30 18:05:00 前后的存盘「备份之后」是否已经存上"));
        EXPECT_FALSE(desk.has_unsettled_save()) << "nothing holds the desk";
        const std::vector<fs::path> left = record_files();
        ASSERT_EQ(left.size(), 1U);
        EXPECT_TRUE(left[0].string().ends_with(".save.aside")) << left[0];
        Transaction next;
        EXPECT_THAT(start_on(next, restored), IsEmpty()) << "told once";
    }
}

TEST_F(ShopCopies, ARecordSentToAnotherServerIsLeftToItUnlessThisServerHasTakenItsAddress) {
    const std::string address = open_server_database(support::test_server_database(shop))->database_address();
    const std::string elsewhere = "host=shop-server port=5432 dbname=shop";
    for (const bool at_this_address : {false, true}) {
        SCOPED_TRACE(at_this_address ? "at this very address" : "at another address");
        fs::remove_all(records);
        // Of a server whose files are not this one's: another system identifier.
        (void)stored_save(shop, "一罐", "2026-12-30 18:00:00",
                          std::pair{std::string{"1/16384"}, at_this_address ? address : elsewhere});
        Transaction desk;
        const std::vector<std::string> told = start_on(desk, shop);
        ASSERT_EQ(told.size(), 1U);
        if (at_this_address) {
            EXPECT_THAT(told[0], HasSubstr("「一罐」已经存上了"));
            EXPECT_THAT(record_files(), IsEmpty());
        } else {
            EXPECT_THAT(told[0], HasSubstr("（" + elsewhere + "）的，还没有查明是否存上"));
            EXPECT_EQ(record_files().size(), 1U);
        }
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
        const std::vector<std::string> told = desk.take_up_earlier_saves();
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

}  // namespace
}  // namespace rt
