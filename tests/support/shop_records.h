#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host_interface/database/transaction.h"
#include "platform/database/embedded_database.h"
#include "platform/database/kept_saves.h"
#include "platform/database/server_database.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

namespace support {

/// A shop on the test server with a jar to store into, and this machine's records of its saves, written as a
/// desk that ended before it learnt a save's outcome leaves them.
class ShopRecords : public testing::Test {
protected:
    void SetUp() override {
        if (!on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        rt::run_script(*open_test_database(shop),
                       "create table jars (n int, a decimal(18,2));"
                       "insert into jars values (1, 0)");
    }

    /// Stores 30.00 onto the jar of the database of `file`, its record kept on the machine as a desk that
    /// ended before it learnt the outcome leaves it, sent at `when`. Gives the ticket.
    /// `sent_to` stands for the instance and the address that the record names, where given.
    std::string stored_save(const std::filesystem::path& file, const std::string& what,
                            const std::string& when = "2026-12-30 18:00:00",
                            const std::optional<std::pair<std::string, std::string>>& sent_to = {},
                            bool committed = true) {
        return save_on(test_server_database(file), what, when, sent_to, committed);
    }

    /// The same on the database of the connection string; its commit never sent where not `committed`.
    std::string save_on(const std::string& database, const std::string& what,
                        const std::string& when = "2026-12-30 18:00:00",
                        const std::optional<std::pair<std::string, std::string>>& sent_to = {},
                        bool committed = true) {
        const auto connection = rt::open_server_database(database);
        connection->begin();
        connection->run("update jars set a = a + 30 where n = 1", {}, nullptr);
        const std::string ticket = connection->commit_ticket();
        const auto [instance, address] =
            sent_to.value_or(std::pair{connection->database_instance(), connection->database_address()});
        (void)rt::SaveRecords{records, connection->shop_identity(), instance, address}.write(
            {.ticket = ticket, .what = what, .when = when});
        committed ? connection->commit() : connection->rollback();
        return ticket;
    }

    /// A desk started on the database of `file`: what it tells at its start.
    std::vector<std::string> start_on(rt::Transaction& desk, const std::filesystem::path& file) {
        return told_words(told_at_start(desk, test_server_database(file)));
    }
    /// The same, the records kept in `in` where given.
    std::vector<rt::EarlierSaveTold> told_at_start(rt::Transaction& desk, const std::string& database,
                                                   const std::filesystem::path& in = {}) {
        desk.connect(rt::open_server_database(database));
        desk.keep_save_records_in(in.empty() ? records : in);
        return desk.take_up_earlier_saves();
    }

    /// The files of the machine's records, of every shop; in `in` where given.
    std::vector<std::filesystem::path> record_files(const std::filesystem::path& in = {}) const {
        const std::filesystem::path& kept_in = in.empty() ? records : in;
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists(kept_in)) return files;
        for (const auto& shop_folder : std::filesystem::directory_iterator{kept_in})
            for (const auto& entry : std::filesystem::directory_iterator{shop_folder})
                if (!entry.path().filename().string().starts_with('.')) files.push_back(entry.path());
        std::ranges::sort(files);
        return files;
    }

    /// Whether no desk holds a lock on the record file.
    static bool unlocked(const std::filesystem::path& file) {
        const int descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        const bool free = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (descriptor >= 0) ::close(descriptor);
        return free;
    }

    /// Replaces the shop's database by its restore, made now, under its own name.
    void shop_restored_in_place() {
        const std::filesystem::path backup = folder / "backup.db";
        restore_test_server_backup(shop, backup);
        restore_test_server_backup(backup, shop);
        drop_test_server_database(backup);
    }

    std::string jar(const std::filesystem::path& file) {
        return on_test_server_run(file, "select a from jars");
    }

    TemporaryFolder folder;
    std::filesystem::path shop = folder / "shop.db";
    std::filesystem::path copy = folder / "copy.db";
    std::filesystem::path records = folder / "records";
};

}  // namespace support
