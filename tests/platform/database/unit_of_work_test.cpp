/*
 * Checks that a UnitOfWork stores its statements together or not at all, and which files
 * open_embedded_database accepts. The tests let a statement, a read or a competing writer fail,
 * then look at what commit() returns and what a later select shows. The last two turn to refused
 * files and to file permissions. The expected sums and codes rest on the rows the fixture puts in,
 * so the two have to change together.
 */
#include <sqlite3.h>

#include <fstream>

#include "tests/platform/database/database_fixture.h"
#include "tests/support/file_contents.h"

namespace rt {
namespace {

using Work = DatabaseTest;
using testing::HasSubstr;
using testing::ThrowsMessage;
using namespace std::chrono_literals;

TEST_F(Work, AFailedStatementLeavesNothingAndKeepsItsErrorText) {
    std::string outcome;
    UnitOfWork work{db};
    work.on_commit([&] { outcome += "committed"; });
    work.on_rollback([&] { outcome += "undone"; });
    EXPECT_EQ(work.execute("update jars set a = a + 1").rows_affected(), 3);
    work.execute("insert into jars (code) values (:code)", "a1");
    EXPECT_FALSE(db.is_open()) << "the lock must be gone before anyone reports the failure";
    // The insert has already failed, so later statements are refused as well; the three lids
    // counted at the end show that this delete did nothing.
    EXPECT_FALSE(work.execute("delete from lids").ok());
    work.execute("delete from pots");

    EXPECT_FALSE(work.commit());
    EXPECT_THAT(work.error_text().str(), HasSubstr("jars.code"));
    EXPECT_EQ(outcome, "undone");
    // Had the update survived, three jars raised by 1 would give 22.50 here.
    EXPECT_EQ(shown(db.select("select sum(a), (select count(*) from lids) from jars")), "19.50|3");
}

TEST_F(Work, OnlyACommitStoresAndAFailedReadCountsAsAFailure) {
    {
        UnitOfWork abandoned{db};
        abandoned.execute("delete from jars");
        // A second unit on the same transaction is a Fault while the first is open.
        EXPECT_THROW(UnitOfWork{db}, Fault);
    }
    UnitOfWork misread{db};
    misread.execute("delete from jars");
    EXPECT_FALSE(db.select("select * from pots").ok());
    EXPECT_FALSE(misread.commit());

    // This opens although misread is still in scope, because its failed commit() has already ended
    // it.
    UnitOfWork work{db};
    work.execute("delete from jars where n = 1");
    EXPECT_TRUE(work.commit());
    // Connecting afresh reads what the file holds. Two codes are left, so both earlier deletes of
    // all jars were undone.
    db.connect(support::open_test_database(file));
    EXPECT_EQ(shown(db.select("select code from jars order by id")), "b2;007");
}

TEST_F(Work, ASecondDeskReadsFreelyAndGetsAnOrdinaryFailureWhenItCannotWrite) {
    Transaction other;
    other.connect(support::open_test_database(file, 20ms));

    UnitOfWork first{db};
    first.execute("update jars set a = a + 1 where n = 2");
    // Within first the value is already 11.00, but the other connection reads the stored one until
    // the commit.
    EXPECT_EQ(shown(other.select("select a from jars where n = 2")), "10.00");
    UnitOfWork blocked{other};
    blocked.execute("update jars set a = a + 5 where n = 2");
    EXPECT_FALSE(blocked.commit());
    EXPECT_THAT(blocked.error_text().str(), testing::AnyOf(HasSubstr("locked"), HasSubstr("lock timeout")));
    EXPECT_TRUE(first.commit());

    // A cursor that is still being read holds nothing.
    for (const Record& jar : db.select("select id from jars where n = 2")) {
        UnitOfWork again{other};
        again.execute("update jars set a = a + 5 where id = :id", jar["ID"]);
        EXPECT_TRUE(again.commit());
    }
    // The stored 10.00, plus 1 from first and 5 from again; the 5 from blocked is missing.
    EXPECT_EQ(shown(db.select("select a from jars where n = 2")), "16.00");
}

TEST_F(Work, AFileThatIsNotOursIsRefusedByNameAndLeftAlone) {
    std::ofstream{folder / "damaged.db"} << std::string(5000, 'x');
    sqlite3* foreign = nullptr;
    sqlite3_open((folder / "foreign.db").c_str(), &foreign);
    sqlite3_exec(foreign, "CREATE TABLE t (a)", nullptr, nullptr, nullptr);
    sqlite3_close(foreign);
    // Another program's database that holds no table yet.
    sqlite3_open((folder / "empty.db").c_str(), &foreign);
    sqlite3_exec(foreign, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(foreign);

    for (const char* name : {"damaged.db", "foreign.db", "empty.db", "no-such-folder/shop.db"}) {
        const auto content = [&] { return support::content_of(folder / name); };
        const std::string before = content();
        EXPECT_THAT([&] { open_embedded_database(folder / name); },
                    ThrowsMessage<DatabaseError>(HasSubstr(name)));
        EXPECT_EQ(content(), before) << name;
    }
}

TEST_F(Work, ANewDatabaseAndItsLogAreTheOwnersAlone) {
    const auto file = folder / "private.db";
    {
        const auto connection = open_embedded_database(file);
        connection->run("create table t (a int)", {}, nullptr);
        // SQLite normally removes the log and the shared-memory file when the last connection
        // closes, so the modes are read while this one is open.
        for (const char* beside : {"", "-wal", "-shm"}) {
            const auto mode = std::filesystem::status(file.string() + beside).permissions();
            EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << beside;
        }
    }
    EXPECT_NO_THROW(open_embedded_database(file)) << "and it is ours when opened again";
}

}  // namespace
}  // namespace rt
