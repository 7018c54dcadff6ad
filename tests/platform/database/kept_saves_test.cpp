#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "host_interface/database/transaction.h"
#include "platform/database/embedded_database.h"
#include "platform/database/kept_saves.h"
#include "tests/support/disk_faults.h"
#include "tests/support/earlier_saves.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace rt {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr const char* shop = "5f0c2d7e-3b1a-4c55-9e0e-6a1f2b3c4d5e";
/// What a taking up of the records is given where any ticket is the database's, and no address is the one
/// that a desk before the shop's identity named.
const auto any_ticket = [](const std::string&) { return true; };
const auto no_earlier_version = [](const std::string&) { return false; };

/// How this process holds the file: "locked, open for writing", or what falls short of it. The lock is seen
/// as another desk would meet it, through a descriptor of its own.
std::string how_held(const fs::path& file) {
    bool open = false, for_writing = false;
    for (const auto& entry : fs::directory_iterator{"/proc/self/fd"}) {
        std::error_code closed_meanwhile;
        if (fs::read_symlink(entry.path(), closed_meanwhile) != file) continue;
        open = true;
        std::ifstream info{"/proc/self/fdinfo" / entry.path().filename()};
        for (std::string field; info >> field;) {
            if (field != "flags:") continue;
            std::string octal;
            info >> octal;
            for_writing |= (std::stoi(octal, nullptr, 8) & O_ACCMODE) != O_RDONLY;
        }
    }
    if (!open) return "not open";
    const int another = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool locked = another >= 0 && ::flock(another, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (another >= 0) ::close(another);
    return std::string{locked ? "locked" : "not locked"} +
           (for_writing ? ", open for writing" : ", read-only");
}

/// A database file that answers as a server does: each commit has a ticket, its answer may be lost, and the
/// outcome is then told as the test says.
class ServerLike : public ConnectionKnowingOutcomes {
public:
    enum class Commit { answered, refused, lost_after_storing, lost_before_storing };
    enum class Asked { stored, not_stored, unknown, cannot_tell };

    /// `transactions` numbers the transactions of every desk on the server.
    ServerLike(const fs::path& file, int& transactions)
        : real_(open_embedded_database(file)), transactions_(transactions) {}

    Changes run(std::string_view sql, std::span<const SqlArgument> arguments, RowSink* rows) override {
        return real_->run(sql, arguments, rows);
    }
    void begin() override {
        ++transactions_;
        real_->begin();
    }
    void commit() override {
        if (before_commit) before_commit();
        if (commits == Commit::refused) {
            real_->rollback();
            throw DatabaseError("the server refused the commit");
        }
        if (commits == Commit::lost_before_storing) {
            real_->rollback();
        } else {
            real_->commit();
        }
        if (commits != Commit::answered) throw UnknownOutcome("the answer was lost");
    }
    void rollback() override { real_->rollback(); }
    std::string commit_ticket() override { return "4242:" + std::to_string(transactions_); }
    std::string shop_identity() override { return shop; }
    bool is_commit_ticket(const std::string& ticket) override { return ticket.starts_with("4242:"); }
    /// Kept as a server keeps it, and so the record ends.
    void told_not_stored(const std::string& ticket, const std::string& /*asked_as*/, bool /*gone*/) override {
        told.push_back(ticket);
    }
    bool stored_after_all(const std::string& ticket) override {
        asked.push_back(ticket);
        switch (answers) {
            case Asked::stored: return true;
            case Asked::not_stored: return false;
            case Asked::unknown: throw UnknownOutcome("the server cannot be reached");
            case Asked::cannot_tell: throw DatabaseError("the server does not know that transaction");
        }
        return false;
    }

    Commit commits = Commit::answered;
    Asked answers = Asked::unknown;
    std::function<void()> before_commit;
    std::vector<std::string> asked;
    std::vector<std::string> told;

private:
    std::unique_ptr<Connection> real_;
    int& transactions_;
};

/// A shop of one card, and the desks of one machine on it, each a transaction over a `ServerLike`.
class SaveRecordsTest : public testing::Test {
protected:
    SaveRecordsTest() {
        run_script(*open_embedded_database(file), R"(
            create table cards (code varchar(4) primary key, balance decimal(18,2));
            create table recharges (code varchar(4), amount decimal(18,2));
            insert into cards values ('8001', 300))");
    }

    /// A desk started on the shop, which keeps its records in the machine's folder.
    ServerLike& start(Transaction& desk) {
        auto connection = std::make_unique<ServerLike>(file, transactions);
        ServerLike& server = *connection;
        desk.connect(std::move(connection));
        desk.keep_save_records_in(records);
        return server;
    }

    /// Recharges the card by 100 in one unit of work.
    static bool recharge(Transaction& desk) {
        UnitOfWork work{desk};
        work.execute("update cards set balance = balance + 100 where code = '8001'");
        work.execute("insert into recharges values ('8001', 100)");
        return work.commit();
    }

    std::string card() {
        Transaction reader;
        reader.connect(open_embedded_database(file));
        const Result found =
            reader.select("select balance, (select count(*) from recharges) from cards where code = '8001'");
        return found.first()[0].text().str() + "|" + found.first()[1].text().str();
    }

    /// The record files of the shop's folder.
    std::vector<fs::path> record_files() const {
        std::vector<fs::path> found;
        if (!fs::exists(records)) return found;
        for (const auto& folder : fs::directory_iterator{records})
            for (const auto& entry : fs::directory_iterator{folder})
                if (!entry.path().filename().string().starts_with('.')) found.push_back(entry.path());
        return found;
    }

    /// What another desk started meanwhile would take up.
    std::size_t taken_by_another_desk() const {
        return SaveRecords{records, shop}.take_left_over(any_ticket, no_earlier_version).records.size();
    }

    support::TemporaryFolder folder;
    fs::path file = folder / "shop.db";
    fs::path records = folder / "records";
    int transactions = 0;
};

TEST_F(SaveRecordsTest, ASaveIsRecordedAndHeldBeforeItsCommitAndTheRecordGoesOnceItsOutcomeIsKnown) {
    Transaction desk;
    ServerLike& server = start(desk);
    std::vector<std::string> seen;
    server.before_commit = [&] {
        for (const fs::path& record : record_files()) seen.push_back(support::content_of(record));
        EXPECT_EQ(taken_by_another_desk(), 0U) << "held by the desk that sends it";
    };
    ASSERT_TRUE(recharge(desk));
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_THAT(seen[0], HasSubstr("ticket=4242:1\n"));
    EXPECT_THAT(seen[0], HasSubstr(std::string{"shop="} + shop + "\n"));
    EXPECT_TRUE(record_files().empty()) << "stored at once";
    EXPECT_EQ(card(), "400.00|1");

    // A commit that fails stores nothing, and is not asked after either.
    server.commits = ServerLike::Commit::refused;
    EXPECT_FALSE(recharge(desk));
    EXPECT_EQ(seen.size(), 2U);
    EXPECT_TRUE(record_files().empty());
    EXPECT_EQ(card(), "400.00|1");
}

TEST_F(SaveRecordsTest, ARecordThatCannotBeWrittenStopsTheSaveWithTheDisksReason) {
    using Call = support::FailingDisk::Call;
    const struct {
        const char* name;
        Call call;
        /// Of the calls of that kind, 0 for each.
        int nth;
        bool folder_made_before = true;
    } cases[] = {
        {"the record's write", Call::write, 1},
        {"the record's sync", Call::sync, 1},
        {"the rename that puts it in place", Call::rename, 1},
        {"the sync of its folder after the rename", Call::folder_sync, 0},
        {"the sync of a new folder into its parent", Call::folder_sync, 1, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        if (test.folder_made_before) fs::create_directories(SaveRecords{records, shop}.folder());
        Transaction desk;
        ServerLike& server = start(desk);
        bool sent = false;
        server.before_commit = [&] { sent = true; };
        std::optional<support::FailingDisk> full{std::in_place, test.call, ENOSPC, test.nth};
        UnitOfWork work{desk};
        work.execute("update cards set balance = balance + 100 where code = '8001'");
        EXPECT_FALSE(work.commit());
        EXPECT_TRUE(full->has_failed());
        full.reset();
        EXPECT_THAT(work.error_text().str(), HasSubstr("磁盘空间已满"));
        EXPECT_FALSE(sent) << "no commit without its record";
        EXPECT_FALSE(desk.is_open());
        EXPECT_TRUE(record_files().empty());
        EXPECT_EQ(card(), "300.00|0");
    }
    // A folder that cannot be made is no record either, and a file in its way is named, to be moved.
    std::ofstream{folder / "a file"};
    Transaction desk;
    start(desk);
    desk.keep_save_records_in(folder / "a file" / "records");
    UnitOfWork work{desk};
    work.execute("update cards set balance = balance + 100 where code = '8001'");
    EXPECT_FALSE(work.commit());
    EXPECT_THAT(work.error_text().str(), HasSubstr("本该是文件夹的地方有一个文件（" +
                                                   (folder / "a file").string() + "），请把它移到别处"));
    EXPECT_EQ(card(), "300.00|0");
}

/// A record is on the disk before its commit is sent only with the folders that name it: each folder made on
/// the way, synced into its parent, the record's own after the rename, and that one again after the removal.
TEST_F(SaveRecordsTest, EachNewFolderTheRecordAndItsRemovalAreSyncedIntoTheirFolders) {
    const SaveRecords kept{records, shop};
    const fs::path top = fs::canonical(folder.path());
    support::RecordingDisk disk;
    const std::unique_ptr<KeptSave> record =
        kept.write({"4242:1", "会员充值 8001", "w_recharge", clock_now()});
    EXPECT_THAT(disk.synced_folders,
                testing::IsSupersetOf({top, top / "records", top / "records" / kept.folder().filename()}));
    disk.synced_folders.clear();
    EXPECT_TRUE(record->remove().empty());
    EXPECT_FALSE(fs::exists(record->file()));
    EXPECT_THAT(disk.synced_folders, testing::ElementsAre(top / "records" / kept.folder().filename()));

    // A removal that the folder's sync does not confirm may come back after a crash: said, never passed over.
    const std::unique_ptr<KeptSave> another =
        kept.write({"4242:2", "会员充值 8001", "w_recharge", clock_now()});
    const support::FailingDisk failing{support::FailingDisk::Call::folder_sync, EIO};
    const RecordLeft left = another->remove();
    EXPECT_TRUE(failing.has_failed());
    EXPECT_EQ(left.reason, write_failure_text(EIO));
    EXPECT_EQ(left.remedy, "请查看这个磁盘，再启动。");
}

/// On a network file system an exclusive lock needs a descriptor open for writing: the folder's, held while
/// the record is written, and the record's own.
TEST_F(SaveRecordsTest, TheFolderWhileARecordIsWrittenAndTheRecordAreLockedByDescriptorsOpenForWriting) {
    const SaveRecords kept{records, shop};
    support::RecordingDisk disk;
    std::string folder_lock;
    disk.at_write = [&] {
        if (folder_lock.empty()) folder_lock = how_held(fs::canonical(kept.folder()) / ".lock");
    };
    const std::unique_ptr<KeptSave> record =
        kept.write({"4242:1", "会员充值 8001", "w_recharge", clock_now()});
    EXPECT_EQ(folder_lock, "locked, open for writing");
    EXPECT_EQ(how_held(fs::canonical(record->file())), "locked, open for writing");
    EXPECT_EQ(how_held(fs::canonical(kept.folder()) / ".lock"), "not open")
        << "let go once written, its file left for the next";
}

/// A record that a desk takes up at its start, of its own database or of another of the shop's, is
/// locked as the record that a desk writes is, so that no other desk on the network file system takes it too.
TEST_F(SaveRecordsTest, ARecordTakenUpAtAStartIsLockedByADescriptorOpenForWriting) {
    const SaveRecords kept{records, shop, "7000/16384", "host=shop-server port=5432 dbname=shop"};
    fs::create_directories(kept.folder());
    std::ofstream{kept.folder() / "4242-1.save"}
        << "ticket=4242:1\nshop=" << shop
        << "\ninstance=7000/16384\naddress=host=shop-server port=5432 "
           "dbname=shop\nwhat=会员充值 8001\nwindow=\nwhen=2026-12-30 "
           "18:00:00\n";
    std::ofstream{kept.folder() / "4242-2.save"}
        << "ticket=4242:2\nshop=" << shop
        << "\ninstance=6000/16384\naddress=host=shop-copy port=5432 "
           "dbname=shop\nwhat=会员充值 8002\nwindow=\nwhen=2026-12-30 "
           "18:00:00\n";
    LeftOver left = kept.take_left_over(any_ticket, no_earlier_version);
    ASSERT_EQ(left.records.size(), 2U);
    for (const auto& record : left.records)
        EXPECT_EQ(how_held(fs::canonical(record->file())), "locked, open for writing")
            << record->note().ticket;
}

/// A record's asking is that very file's: taken up again, it is asked under the name that it took; a copy of
/// it made after that takes a name of its own.
TEST_F(SaveRecordsTest, ARecordsAskingIsThatFilesAlone) {
    const SaveRecords kept{records, shop, "7000/16384", "host=shop-server port=5432 dbname=shop"};
    const fs::path record = kept.folder() / "4242-1.save", copy = kept.folder() / "4242-1 (copy).save";
    const auto asked_as = [&](const fs::path& file) {
        const LeftOver left = kept.take_left_over(any_ticket, no_earlier_version);
        for (const auto& each : left.records)
            if (each->file() == file) return each->note().asked_as;
        ADD_FAILURE() << file << " not taken up";
        return std::string{};
    };
    (void)kept.write({"4242:1", "会员充值 8001", "w_recharge", "2026-12-30 18:00:00"});
    EXPECT_EQ(asked_as(record), "") << "not yet asked as this file";
    const std::string name = kept.take_left_over(any_ticket, no_earlier_version).records.at(0)->asked_as();
    EXPECT_EQ(asked_as(record), name) << "asked under the name that it took";
    fs::copy_file(record, copy);
    EXPECT_EQ(asked_as(copy), "") << "the copy never asked";
    EXPECT_EQ(asked_as(record), name);
}

/// A line that an asking or a telling adds to a record is synced before it counts; one that does not reach
/// the disk, cut half-way by a full disk or not confirmed by its sync, is taken off again, and the record
/// stays whole: the next desk asks it as before, never taking it for a record cut short.
TEST_F(SaveRecordsTest, ALineThatDoesNotReachTheDiskLeavesTheRecordWholeAsItWas) {
    /// Writes half of what it is given, then finds the disk full.
    class HalfWayFull final : public Disk {
    public:
        HalfWayFull() : before_(set_disk(this)) {}
        HalfWayFull(const HalfWayFull&) = delete;
        HalfWayFull& operator=(const HalfWayFull&) = delete;
        ~HalfWayFull() override { set_disk(before_); }
        ssize_t write(int descriptor, const void* bytes, std::size_t size) override {
            if (std::exchange(full_, true)) {
                errno = ENOSPC;
                return -1;
            }
            return Disk::write(descriptor, bytes, size / 2);
        }

    private:
        bool full_ = false;
        Disk* before_;
    };
    const SaveRecords kept{records, shop, "7000/16384", "host=shop-server port=5432 dbname=shop"};
    const auto take = [&] { return kept.take_left_over(any_ticket, no_earlier_version); };
    (void)kept.write({"4242:1", "会员充值 8001", "w_recharge", "2026-12-30 18:00:00"});
    const fs::path record = kept.folder() / "4242-1.save";
    const struct {
        const char* name;
        std::function<std::unique_ptr<Disk>()> fault;
        const char* reason;
    } faults[] = {
        {"cut half-way", [] { return std::make_unique<HalfWayFull>(); }, "磁盘空间已满"},
        {"its sync refused",
         [] { return std::make_unique<support::FailingDisk>(support::FailingDisk::Call::sync, EIO); },
         "磁盘读写出错"},
    };
    for (const auto& test : faults) {
        SCOPED_TRACE(test.name);
        const std::string before = support::content_of(record);
        {
            LeftOver left = take();
            ASSERT_EQ(left.records.size(), 1U);
            const std::unique_ptr<Disk> faulty = test.fault();
            EXPECT_THAT([&] { (void)left.records[0]->asked_as(); },
                        testing::ThrowsMessage<DatabaseError>(HasSubstr(test.reason)));
            EXPECT_EQ(support::content_of(record), before) << "no asking named";
        }
        std::string name;
        {
            LeftOver left = take();
            ASSERT_EQ(left.records.size(), 1U) << "taken up again, whole";
            EXPECT_TRUE(left.damaged.empty());
            EXPECT_EQ(left.records[0]->note().asked_as, "");
            name = left.records[0]->asked_as();
            const std::string asked = support::content_of(record);
            const std::unique_ptr<Disk> faulty = test.fault();
            EXPECT_THAT(left.records[0]->told_to_save_again("2026-12-30 18:05:00"), HasSubstr(test.reason));
            EXPECT_EQ(support::content_of(record), asked) << "no telling said";
        }
        LeftOver left = take();
        ASSERT_EQ(left.records.size(), 1U);
        EXPECT_EQ(left.records[0]->note().asked_as, name);
        EXPECT_EQ(left.records[0]->note().told, "");
        std::ofstream{record} << before;
    }
}

/// A record in its place that cannot then be opened or locked was never sent: the folder that it was made in
/// is named, as for every other failure of its writing, and it is not left as a record of a save.
TEST_F(SaveRecordsTest, ARecordThatCannotBeOpenedOrLockedOnceInPlaceIsToldByItsFolder) {
    /// Renames as the disk does, then spoils what the rename put in place.
    class SpoilingDisk final : public Disk {
    public:
        explicit SpoilingDisk(std::function<void(const fs::path&)> spoil)
            : spoil_(std::move(spoil)), before_(set_disk(this)) {}
        SpoilingDisk(const SpoilingDisk&) = delete;
        SpoilingDisk& operator=(const SpoilingDisk&) = delete;
        ~SpoilingDisk() override { set_disk(before_); }
        int rename(const char* from, const char* to) override {
            const int renamed = Disk::rename(from, to);
            if (renamed == 0) spoil_(to);
            return renamed;
        }

    private:
        std::function<void(const fs::path&)> spoil_;
        Disk* before_;
    };
    int holder = -1;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* reason;
    } cases[] = {
        {"it cannot be opened",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "已有同名的文件夹"},
        {"another holds its lock",
         [&](const fs::path& file) {
             holder = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
             ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
         },
         "写入时出错"},
    };
    const SaveRecords kept{records, shop};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        fs::create_directories(kept.folder());
        std::string told;
        {
            const SpoilingDisk spoiling{test.spoil};
            try {
                (void)kept.write({.ticket = "4242:1"});
            } catch (const DatabaseError& refused) {
                told = refused.what();
            }
        }
        if (holder >= 0) ::close(std::exchange(holder, -1));
        EXPECT_THAT(
            told, testing::StartsWith("本机没能记下这次存盘，所以什么也没有存：" + std::string{test.reason}));
        EXPECT_THAT(told, testing::EndsWith("（" + kept.folder().string() + "）"));
        EXPECT_FALSE(fs::is_regular_file(kept.folder() / "4242-1.save")) << "no record of a save never sent";
    }
}

/// The desk that sent a commit whose answer was lost ends before it learns the outcome; the next desk started
/// on the machine asks the server, as the server answers by then.
TEST_F(SaveRecordsTest, ASaveLeftUnsettledByADeskThatEndedIsAskedAfterByTheNextDeskBeforeItStoresAnything) {
    const struct {
        const char* name;
        ServerLike::Commit commit;
        ServerLike::Asked answer;
        const char* told;
        const char* card_after_a_new_recharge;
    } cases[] = {
        {"stored", ServerLike::Commit::lost_after_storing, ServerLike::Asked::stored, "已经存上了",
         "500.00|2"},
        {"not stored", ServerLike::Commit::lost_before_storing, ServerLike::Asked::not_stored, "没有存上",
         "400.00|1"},
        {"never told", ServerLike::Commit::lost_after_storing, ServerLike::Asked::cannot_tell,
         "无法向数据库服务器查明", "500.00|2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        run_script(*open_embedded_database(file), "update cards set balance = 300; delete from recharges");
        {
            Transaction ended;
            ServerLike& server = start(ended);
            server.commits = test.commit;
            EXPECT_THROW((void)recharge(ended), UnknownOutcome);
            EXPECT_EQ(record_files().size(), 1U);
            EXPECT_EQ(taken_by_another_desk(), 0U) << "held while its desk lives";
        }
        ASSERT_EQ(record_files().size(), 1U) << "left by a desk that ended";
        const std::string ticket = "4242:" + std::to_string(transactions);
        const std::string stored = card();

        Transaction next;
        ServerLike& server = start(next);
        server.answers = test.answer;
        const std::vector<std::string> told = support::told_words(next.take_up_earlier_saves());
        EXPECT_EQ(server.asked, std::vector{ticket});
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr(test.told));
        EXPECT_THAT(told[0], HasSubstr("本机上次运行时"));
        EXPECT_TRUE(record_files().empty());
        EXPECT_FALSE(next.has_unsettled_save());
        EXPECT_TRUE(recharge(next));
        EXPECT_EQ(card(), test.card_after_a_new_recharge) << "was " << stored;
        EXPECT_TRUE(next.take_up_earlier_saves().empty()) << "told once";
    }
}

TEST_F(SaveRecordsTest, ADeskThatCannotYetAskKeepsTheEarlierSavesAndStoresNothingUntilItHasLearntEach) {
    for (int left = 0; left < 2; ++left) {
        Transaction ended;
        ServerLike& server = start(ended);
        server.commits = ServerLike::Commit::lost_after_storing;
        EXPECT_THROW((void)recharge(ended), UnknownOutcome);
    }
    ASSERT_EQ(record_files().size(), 2U);
    ASSERT_EQ(card(), "500.00|2");

    Transaction next;
    ServerLike& server = start(next);
    const std::vector<std::string> told = support::told_words(next.take_up_earlier_saves());
    ASSERT_EQ(told.size(), 2U);
    EXPECT_THAT(told[0], HasSubstr("还在向数据库服务器查问"));
    EXPECT_EQ(taken_by_another_desk(), 0U) << "held by the desk that took them up";
    EXPECT_EQ(next.unsettled_saves().size(), 2U) << "named should the desk be quit now";
    for (int press = 0; press < 2; ++press) {
        EXPECT_THAT([&] { (void)recharge(next); }, testing::ThrowsMessage<UnknownOutcome>(HasSubstr("还在")));
    }
    EXPECT_EQ(card(), "500.00|2");
    EXPECT_EQ(record_files().size(), 2U);

    server.answers = ServerLike::Asked::stored;
    for (int earlier = 0; earlier < 2; ++earlier) {
        EXPECT_THAT([&] { (void)recharge(next); },
                    testing::ThrowsMessage<OutcomeLearnt>(HasSubstr("已经存上了。这一次没有再存")));
    }
    EXPECT_EQ(card(), "500.00|2") << "neither stored twice";
    EXPECT_EQ(record_files().size(), 2U) << "until the operator has read what was told";
    EXPECT_EQ(next.outcome_told(), "");
    EXPECT_TRUE(record_files().empty());
    EXPECT_TRUE(recharge(next));
    EXPECT_EQ(card(), "600.00|3");
}

TEST_F(SaveRecordsTest, ADeskThatEndsWithItsSaveUnsettledLeavesTheRecordAndADeskThatEndedMidWayLeavesNone) {
    {
        Transaction ended;
        ServerLike& server = start(ended);
        server.commits = ServerLike::Commit::lost_after_storing;
        EXPECT_THROW((void)recharge(ended), UnknownOutcome);
        EXPECT_EQ(ended.unsettled_saves().size(), 1U);
    }
    // A record half written, as by a desk killed in its write, was never sent, and is no record.
    const fs::path shop_folder = record_files().at(0).parent_path();
    std::ofstream{shop_folder / ".4242-9.save.x1y2z3"} << "ticket=4242:9\n";
    Transaction next;
    start(next).answers = ServerLike::Asked::stored;
    const std::vector<std::string> told = support::told_words(next.take_up_earlier_saves());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("已经存上了"));
    EXPECT_TRUE(record_files().empty());
    EXPECT_TRUE(fs::exists(shop_folder / ".4242-9.save.x1y2z3"));
}

/// What a desk that ended left of two saves whose outcome it had not learnt: written by hand, so that the
/// order of their names is not that of their times.
TEST_F(SaveRecordsTest, LeftOverRecordsAreAskedAfterOldestFirst) {
    const fs::path shop_folder = SaveRecords{records, shop}.folder();
    fs::create_directories(shop_folder);
    std::ofstream{shop_folder / "4242-1.save"} << "ticket=4242:1\nshop=" << shop
                                               << "\nwhat=later\nwhen=2026-12-30 10:00:00\n";
    std::ofstream{shop_folder / "4242-2.save"} << "ticket=4242:2\nshop=" << shop
                                               << "\nwhat=earlier\nwhen=2026-12-30 09:59:59\n";
    Transaction desk;
    ServerLike& server = start(desk);
    server.answers = ServerLike::Asked::not_stored;
    const std::vector<std::string> told = support::told_words(desk.take_up_earlier_saves());
    EXPECT_EQ(server.asked, (std::vector<std::string>{"4242:2", "4242:1"}));
    ASSERT_EQ(told.size(), 2U);
    EXPECT_THAT(told[0], HasSubstr("「earlier」"));
}

/// A file named as a record that holds none is put aside, told once with what to look for, and no start stops
/// at it.
TEST_F(SaveRecordsTest, AFileThatIsNoRecordIsPutAsideAndToldOnceAndTheDeskStoresOn) {
    const std::string random_bytes{"\x8f\x00\xd2ticket\xff\x01", 11};
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* what_to_look_for;
    } cases[] = {
        {"random bytes", [&](const fs::path& file) { std::ofstream{file} << random_bytes; },
         "的存盘是否已经存上"},
        {"empty", [](const fs::path& file) { std::ofstream{file}; }, "的存盘是否已经存上"},
        {"without a ticket",
         [](const fs::path& file) {
             std::ofstream{file} << "shop=" << shop << "\nwhat=会员充值 8001\nwhen=2026-12-30 09:00:00\n";
         },
         "2026-12-30 09:00:00 前后的存盘「会员充值 8001」是否已经存上"},
        {"a ticket that the database does not give",
         [](const fs::path& file) {
             std::ofstream{file} << "ticket=77:1\nshop=" << shop << "\nwhat=会员充值 8002\n";
         },
         "「会员充值 8002」"},
        {"of an earlier desk, without the shop",
         [](const fs::path& file) {
             std::ofstream{file} << "ticket=4242:7\ndatabase=host=shop\nwhen=2026-12-30 08:00:00\n";
         },
         "2026-12-30 08:00:00 前后"},
        {"cut inside its shop= line",
         [](const fs::path& file) {
             std::ofstream{file} << "ticket=4242:1\nshop=" << std::string{shop, 9};
         },
         "的存盘是否已经存上"},
        {"cut after its shop= line",
         [](const fs::path& file) { std::ofstream{file} << "ticket=4242:1\nshop=" << shop << "\n"; },
         "的存盘是否已经存上"},
        {"whole, but naming a shop of another folder, as a damaged shop= line or one moved here by hand does",
         [](const fs::path& file) {
             std::ofstream{file} << "ticket=4242:1\nshop=" << std::string{shop, 35}
                                 << "f\nwhat=会员充值 8001\nwindow=w_recharge\nwhen=2026-12-30 09:00:00\n";
         },
         "2026-12-30 09:00:00 前后的存盘「会员充值 8001」是否已经存上"},
        {"cut inside a line that its asking added",
         [](const fs::path& file) {
             std::ofstream{file}
                 << "ticket=4242:1\nshop=" << shop
                 << "\nwhat=会员充值 8001\nwindow=w_recharge\nwhen=2026-12-30 09:00:00\nasked=0123";
         },
         "2026-12-30 09:00:00 前后的存盘「会员充值 8001」是否已经存上"},
    };
    const fs::path shop_folder = SaveRecords{records, shop}.folder();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        fs::create_directories(shop_folder);
        const fs::path damaged = shop_folder / "4242-1.save";
        test.make(damaged);
        Transaction desk;
        ServerLike& server = start(desk);
        const std::vector<std::string> told = support::told_words(desk.take_up_earlier_saves());
        ASSERT_EQ(told.size(), 1U);
        EXPECT_THAT(told[0], HasSubstr("已经损坏"));
        EXPECT_THAT(told[0], HasSubstr((shop_folder / "4242-1.save.damaged").string()));
        EXPECT_THAT(told[0], HasSubstr(test.what_to_look_for));
        EXPECT_TRUE(server.asked.empty());
        EXPECT_FALSE(fs::exists(damaged));
        EXPECT_TRUE(fs::exists(shop_folder / "4242-1.save.damaged")) << "kept";
        EXPECT_TRUE(desk.take_up_earlier_saves().empty()) << "told once";
        run_script(*open_embedded_database(file), "update cards set balance = 300; delete from recharges");
        EXPECT_TRUE(recharge(desk));
        EXPECT_EQ(card(), "400.00|1");
    }
}

/// A record cut short anywhere, as by `truncate` or a disk that lost its end, is read no further than its
/// whole lines: it is this folder's, never another shop's, nor a record of the version before that names no
/// save, and it is put aside with the save and the time that those lines name. Cut just after a line that an
/// asking or a telling added, it is the whole record that it was before that line.
TEST_F(SaveRecordsTest, ARecordCutAnywhereIsPutAsideWithWhatItsWholeLinesSay) {
    const SaveRecords kept{records, shop, "7000/16384", "host=shop-server port=5432 dbname=shop"};
    std::string name;
    {
        const auto written = kept.write({"4242:1", "会员充值 8001", "w_recharge", "2026-12-30 18:00:00"});
        name = written->asked_as();
        ASSERT_EQ(written->told_to_save_again("2026-12-30 18:05:00"), "");
    }
    const fs::path record = kept.folder() / "4242-1.save", damaged = kept.folder() / "4242-1.save.damaged";
    const std::string whole = support::content_of(record);
    ASSERT_THAT(whole, testing::EndsWith("\ntold=2026-12-30 18:05:00\n"));
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        const std::string kept_of_it = whole.substr(0, size);
        SCOPED_TRACE(kept_of_it);
        // The same file each time, which its asking line names.
        if (fs::exists(damaged)) fs::rename(damaged, record);
        std::ofstream{record} << whole;
        fs::resize_file(record, size);
        const LeftOver left = kept.take_left_over(any_ticket, no_earlier_version);
        const auto holds = [&](const std::string& line) {
            return kept_of_it.find("\n" + line + "\n") != std::string::npos;
        };
        if (kept_of_it.ends_with('\n') && holds("when=2026-12-30 18:00:00")) {
            ASSERT_EQ(left.records.size(), 1U);
            EXPECT_TRUE(left.damaged.empty());
            EXPECT_EQ(left.records[0]->note().asked_as,
                      kept_of_it.find("\nasked=") != std::string::npos ? name : "");
            EXPECT_EQ(left.records[0]->note().told,
                      holds("told=2026-12-30 18:05:00") ? "2026-12-30 18:05:00" : "");
            continue;
        }
        EXPECT_TRUE(left.records.empty());
        ASSERT_EQ(left.damaged.size(), 1U) << "never passed by";
        EXPECT_EQ(left.damaged[0].kept_at, damaged);
        EXPECT_EQ(left.damaged[0].not_a_file, "");
        EXPECT_EQ(left.damaged[0].what, holds("what=会员充值 8001") ? "会员充值 8001" : "");
        if (holds("when=2026-12-30 18:00:00")) {
            EXPECT_EQ(left.damaged[0].when, "2026-12-30 18:00:00");
        } else {
            EXPECT_THAT(left.damaged[0].when, testing::MatchesRegex("20[0-9][0-9]-[01][0-9]-[0-3][0-9] .*"))
                << "the file's";
        }
    }
}

/// What `act` gives, run in a child process that is ended should it take longer than `bound`; nullopt then.
std::optional<std::string> within(std::chrono::seconds bound, const std::function<std::string()>& act) {
    int words[2];
    if (::pipe(words) != 0) return "no pipe";
    (void)std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(words[0]);
        const std::string told = act();
        (void)!::write(words[1], told.data(), told.size());
        _exit(0);
    }
    ::close(words[1]);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(words[0]);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    std::string told;
    char buffer[512];
    for (ssize_t got; (got = ::read(words[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(got));
    ::close(words[0]);
    return told;
}

/// Whatever stands in the folder at a record's name that is no plain file is never opened, nor a link
/// followed: the start ends at once, tells it once as holding no save, puts it aside, and the desk stores on.
TEST_F(SaveRecordsTest, WhatIsNoPlainFileAtARecordsNameIsToldOnceAsHoldingNoSave) {
    const fs::path shop_folder = SaveRecords{records, shop}.folder();
    const fs::path elsewhere = folder / "elsewhere.save";
    const struct {
        const char* name;
        std::function<bool(const fs::path&)> make;
        const char* is;
    } cases[] = {
        {"a named pipe", [](const fs::path& file) { return ::mkfifo(file.c_str(), 0600) == 0; }, "命名管道"},
        {"a socket",
         [](const fs::path& file) {
             sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
             if (file.string().size() >= sizeof address.sun_path) return false;
             std::ranges::copy(file.string(), address.sun_path);
             // Its name stays in the folder once it is closed.
             const int bound = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool made =
                 ::bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
             ::close(bound);
             return made;
         },
         "套接字"},
        {"a device",
         [](const fs::path& file) { return ::mknod(file.c_str(), S_IFCHR | 0600, ::makedev(5, 0)) == 0; },
         "设备文件"},
        {"a folder", [](const fs::path& file) { return fs::create_directories(file / "inside"); }, "文件夹"},
        {"a link to a folder",
         [&](const fs::path& file) {
             fs::create_directories(elsewhere);
             fs::create_directory_symlink(elsewhere, file);
             return true;
         },
         "符号链接"},
        {"a link to a whole record",
         [&](const fs::path& file) {
             std::ofstream{elsewhere} << "ticket=4242:1\nshop=" << shop
                                      << "\nwhat=会员充值 8001\nwindow=\nwhen=2026-12-30 09:00:00\n";
             fs::create_symlink(elsewhere, file);
             return true;
         },
         "符号链接"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(records);
        fs::remove_all(elsewhere);
        fs::create_directories(shop_folder);
        const fs::path odd = shop_folder / "4242-1.save";
        if (!test.make(odd)) {
            ADD_FAILURE() << "cannot make it here: " << std::strerror(errno);
            continue;
        }
        const std::optional<std::string> told = within(std::chrono::seconds{10}, [&] {
            Transaction desk;
            ServerLike& server = start(desk);
            std::string words;
            for (const std::string& each : support::told_words(desk.take_up_earlier_saves()))
                words += each + "|";
            return words + std::to_string(server.asked.size());
        });
        ASSERT_TRUE(told.has_value()) << "the start never ended";
        EXPECT_EQ(*told,
                  "本机记下存盘的文件夹里的 4242-1.save 是一个" + std::string{test.is} +
                      "，不是存盘的记录，里面没有要查问的存盘：本机已把它改名留下，以后不再提到它。\n（" +
                      (shop_folder / "4242-1.save.damaged").string() + "）|0");
        EXPECT_FALSE(fs::exists(fs::symlink_status(odd)));
        Transaction desk;
        start(desk);
        EXPECT_TRUE(desk.take_up_earlier_saves().empty()) << "told once";
        run_script(*open_embedded_database(file), "update cards set balance = 300; delete from recharges");
        EXPECT_TRUE(recharge(desk));
        EXPECT_EQ(card(), "400.00|1");
    }
}

/// What `act` throws, or "done", run in a child as a user whom permissions bind, where the tests run as root;
/// all under `top` is that user's but what is `left_to_root`.
std::string told_to_a_user(const fs::path& top, const std::function<void()>& act,
                           const std::vector<fs::path>& left_to_root = {}) {
    for (const auto& entry : fs::recursive_directory_iterator{top})
        EXPECT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
    EXPECT_EQ(::chown(top.c_str(), 65534, 65534), 0);
    for (const fs::path& path : left_to_root) EXPECT_EQ(::chown(path.c_str(), 0, 0), 0);
    int words[2];
    if (::pipe(words) != 0) return "no pipe";
    (void)std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(words[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
        std::string told = "done";
        try {
            act();
        } catch (const DatabaseError& refused) {
            told = refused.what();
        }
        (void)!::write(words[1], told.data(), told.size());
        _exit(0);
    }
    ::close(words[1]);
    std::string told;
    char buffer[512];
    for (ssize_t got; (got = ::read(words[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(got));
    ::close(words[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return told;
}

/// The operator is told the folder that refused a record: the one that a folder or the record was to be made
/// in, never a path that was never made.
TEST(SaveRecordsFolder, AFolderThatRefusesTheRecordIsTheOneNamed) {
    const support::TemporaryFolder top;
    const fs::path shop_folder = SaveRecords{top / "records", shop}.folder();
    const struct {
        const char* name;
        fs::path records;
        /// Made and closed to writing, where the disk fails no call.
        fs::path refusing;
        std::optional<support::FailingDisk::Call> fault;
        const char* reason;
    } cases[] = {
        {"a folder on the way cannot be made",
         top / "data/shop-desk/unsettled-saves",
         top / "data",
         {},
         "没有写入此文件夹的权限"},
        {"the shop's folder takes no file", top / "records", shop_folder, {}, "没有写入此文件夹的权限"},
        {"a new folder's parent cannot be synced", top / "new/records", top.path(),
         support::FailingDisk::Call::folder_sync, "磁盘读写出错"},
        {"the record cannot be written", top / "full/records",
         SaveRecords{top / "full/records", shop}.folder(), support::FailingDisk::Call::write, "磁盘空间已满"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.fault) {
            fs::create_directories(test.refusing);
            fs::permissions(test.refusing, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const std::string told = told_to_a_user(top.path(), [&] {
            std::optional<support::FailingDisk> failing;
            if (test.fault)
                failing.emplace(*test.fault,
                                *test.fault == support::FailingDisk::Call::folder_sync ? EIO : ENOSPC);
            (void)SaveRecords{test.records, shop}.write({.ticket = "4242:1"});
        });
        EXPECT_THAT(told, testing::StartsWith("本机没能记下这次存盘，所以什么也没有存："));
        EXPECT_THAT(told, testing::EndsWith("（" + test.refusing.string() + "）"));
        EXPECT_THAT(told, HasSubstr(test.reason));
    }
}

/// A lock file that the user may not write, such as one left by a desk that another user ran, in a folder
/// that the user may: the file is what refused, both for a new record and for the records left over.
TEST(SaveRecordsFolder, ALockFileThatCannotBeOpenedForWritingIsTheOneNamed) {
    const support::TemporaryFolder top;
    const SaveRecords records{top / "records", shop};
    const fs::path lock = records.folder() / ".lock";
    fs::create_directories(records.folder());
    std::ofstream{records.folder() / "4242-1.save"} << "ticket=4242:1\nshop=" << shop << "\n";
    std::ofstream{lock};
    fs::permissions(lock, fs::perms::owner_read);

    const std::string recording =
        told_to_a_user(top.path(), [&] { (void)records.write({.ticket = "4242:2"}); });
    EXPECT_EQ(recording,
              "本机没能记下这次存盘，所以什么也没有存：没有写入此文件的权限（" + lock.string() + "）");
    const std::string reading =
        told_to_a_user(top.path(), [&] { (void)records.take_left_over(any_ticket, no_earlier_version); });
    EXPECT_THAT(reading, testing::StartsWith("读不出本机记下的存盘（" + lock.string() + "）："));
}

/// A start stopped by a file that it cannot read, such as records moved from another user's desk without
/// `chown -R`, tells nothing, and so leaves every file as it was, a record cut short and one of a desk before
/// the shop's identity among them: once the folder is mended, the next start tells each of them once.
TEST(SaveRecordsFolder, AStartStoppedByAFileThatItCannotReadLeavesEveryFileToTheNext) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs another user to leave a file to";
    const support::TemporaryFolder top;
    const SaveRecords records{top / "records", shop};
    const fs::path cut = records.folder() / "4242-1.save", before = top / "records" / "0000000000000000",
                   earlier = before / "4242-725.save";
    const struct {
        const char* name;
        fs::path left_to_root;
    } cases[] = {{"a record of the shop's", records.folder() / "4242-9.save"},
                 {"another shop's folder", top / "records" / "ffffffffffffffff"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(top / "records");
        fs::create_directories(records.folder());
        fs::create_directories(before);
        std::ofstream{cut} << "ticket=4242:1\nshop=" << shop << "\nwhat=会员充值 8001\nwindow=w_rech";
        std::ofstream{earlier} << "ticket=4242:725\ndatabase=host=shop\nwhat=会员充值 8002\n";
        if (test.left_to_root.has_extension()) {
            std::ofstream{test.left_to_root} << "ticket=4242:9\nshop=" << shop << "\n";
        } else {
            fs::create_directories(test.left_to_root);
        }
        fs::permissions(test.left_to_root, fs::perms::owner_all);
        const auto take = [&] {
            (void)records.take_left_over(any_ticket,
                                         [](const std::string& address) { return address == "host=shop"; });
        };
        EXPECT_THAT(told_to_a_user(top.path(), take, {test.left_to_root}),
                    testing::StartsWith("读不出本机记下的存盘（" + test.left_to_root.string() + "）："));
        EXPECT_TRUE(fs::exists(cut) && fs::exists(earlier)) << "neither told";
        fs::remove_all(test.left_to_root);
        ASSERT_EQ(told_to_a_user(top.path(), take), "done");
        EXPECT_TRUE(fs::exists(fs::path{cut} += ".damaged") && fs::exists(fs::path{earlier} += ".damaged"));
    }
}

/// Records moved from another user's desk without `chown -R`, or closed to this user: the start is refused
/// with the folder or file that refused, why, and what makes it this user's.
TEST(SaveRecordsFolder, RecordsThatThisUserMayNotReadNameWhatRefusedAndHowToHandItOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs another user to leave the records to";
    const support::TemporaryFolder top;
    const SaveRecords records{top / "records", shop};
    const fs::path record = records.folder() / "4242-1.save";
    const struct {
        const char* name;
        std::vector<fs::path> left_to_root;
        fs::path refusing;
        const char* what_to_do;
    } cases[] = {
        {"the records folder", {top / "records"}, top / "records", "请以 root 运行 chown -R nobody "},
        {"the shop's folder", {records.folder()}, records.folder(), "请以 root 运行 chown -R nobody "},
        {"a record", {record}, record, "请以 root 运行 chown -R nobody "},
        {"the user's own folder closed to writing", {}, records.folder(), "请运行 chmod -R u+rwX "},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(top / "records");
        fs::create_directories(records.folder());
        std::ofstream{record} << "ticket=4242:1\nshop=" << shop << "\n";
        fs::permissions(record, fs::perms::owner_read | fs::perms::owner_write);
        for (const fs::path& path : {top / "records", records.folder()})
            fs::permissions(path, test.left_to_root.empty() ? fs::perms::owner_read | fs::perms::owner_exec
                                                            : fs::perms::owner_all);
        const std::string told = told_to_a_user(
            top.path(), [&] { (void)records.take_left_over(any_ticket, no_earlier_version); },
            test.left_to_root);
        EXPECT_THAT(told, testing::StartsWith("读不出本机记下的存盘（" + test.refusing.string() + "）："));
        EXPECT_THAT(told,
                    HasSubstr(test.left_to_root.empty() ? "本机的这个用户（nobody）没有读写它的权限"
                                                        : "它属于另一个用户（root），本机的这个用户（nobody）"
                                                          "不能读写它"));
        EXPECT_THAT(told, testing::EndsWith(test.what_to_do + test.refusing.string() + "，再启动。"));
        EXPECT_THAT(told, testing::Not(HasSubstr("Permission denied")));
    }
}

}  // namespace
}  // namespace rt
