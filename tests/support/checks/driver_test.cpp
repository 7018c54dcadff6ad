// Every scenario relies on the driver to notice these.

#include <gtest/gtest-spi.h>

#include "platform/files/temporary_folder.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/test_database.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using support::Rows;

// Opens a sample window over a database with one table; clicking its OK button runs script, which
// each test sets to the behaviour that the driver should notice.
class Driver : public support::WindowTest, public support::TestDatabase {
protected:
    Driver() {
        connect(folder / "test.db");
        given("create table tyres (plate varchar(20), price decimal(18,2), since datetime)");
        Dialog::install();
        // Has to be set before open, which builds the window. The handler looks script up at the
        // click, so a test can still replace it afterwards.
        Dialog::prepare = [this](Dialog& w) { w.cb_ok.clicked.extend([this] { script(); }); };
        open("w_sheet");
    }

    // Sends an insert, a select, an insert and a commit. The results of the single steps are
    // dropped because after a failed one nothing more is sent and commit returns false.
    static bool store_two() {
        UnitOfWork work{sqlca()};
        work.execute("insert into tyres (plate, price, since) values ('A', 12.50, '2024-01-02')");
        (void)work.select("select count(*) from tyres");
        work.execute("INSERT INTO tyres (plate, price) values ('B', 100)");
        return work.commit();
    }

    TemporaryFolder folder;
    std::function<void()> script = [] {};
};

// EXPECT_NONFATAL_FAILURE wants exactly one failure holding the text, so a driver that kept quiet
// or complained twice fails here.
TEST_F(Driver, FailsOnWhatWasNotAnnounced) {
    script = [] { message_box("提示", "意外"); };
    EXPECT_NONFATAL_FAILURE(click("确定"), "unexpected message \"意外\"");
    script = [] { open_window("w_dialog"); };
    EXPECT_NONFATAL_FAILURE(click("确定"), "unexpected dialog \"w_dialog\"");
    script = [] { throw Fault("broken"); };
    EXPECT_NONFATAL_FAILURE(click("确定"), "unexpected run-time fault \"broken\"");
}

TEST_F(Driver, FailsOnWhatWasAnnouncedAndDidNotHappen) {
    // script is still the empty default, so the click shows nothing and the announced message
    // stays outstanding.
    expect_message("保存成功");
    EXPECT_NONFATAL_FAILURE(click("确定"), "never came");
    EXPECT_NONFATAL_FAILURE(open_dialog("w_dialog", {}, [] {}), "still open");
    script = [] { confirm("提示", "删除吗？"); };
    expect_message("删除吗？");
    EXPECT_NONFATAL_FAILURE(click("确定"), "no button for the answer");
}

TEST_F(Driver, FailsOnAControlThatTheOperatorCouldNotUse) {
    // A click that got through would report this fault instead of the reason awaited below.
    script = [] { throw Fault("clicked"); };
    Control& button = control("cb_ok");
    button.set_enabled(false);
    EXPECT_NONFATAL_FAILURE(click("cb_ok"), "is disabled");
    // Enabled again, so that being covered is the only reason left.
    button.set_enabled(true);
    control("cb_other").set_bounds(button.bounds());
    EXPECT_NONFATAL_FAILURE(click("cb_ok"), "is covered");
    // The button is still covered as well; being hidden is the reason that has to be named.
    button.set_visible(false);
    EXPECT_NONFATAL_FAILURE(click("cb_ok"), "is hidden");
}

TEST_F(Driver, FailsOnATransactionThatKeepsOtherDesksWaiting) {
    script = [] {
        // work lives until the script ends, so its transaction is still open while the message
        // waits for the operator.
        UnitOfWork work{sqlca()};
        message_box("提示", "余额不足");
    };
    expect_message("余额不足");
    EXPECT_NONFATAL_FAILURE(click("确定"), "a transaction is open while the message");
    script = [] { (void)sqlca().execute("delete from tyres"); };
    EXPECT_NONFATAL_FAILURE(click("确定"), "a transaction is open after the step");
    // Ends the transaction that the script left open.
    sqlca().rollback();
}

// "opening" comes while w_dialog opens, before its steps run, so it is announced outside them.
// "closed" follows close_window and is therefore announced within the steps.
TEST_F(Driver, MessagesAroundADialogAreMetInTheOrderTheOperatorSeesThem) {
    Dialog::prepare = [](Dialog& w) { w.open.extend([] { message_box("提示", "opening"); }); };
    script = [] {
        open_window("w_dialog");
        message_box("提示", "closed");
        message_box("提示", "done");
    };
    expect_dialog("w_dialog", [&] {
        expect_message("closed");
        close_window();
    });
    expect_message("opening");
    expect_message("done");
    click("确定");
    EXPECT_EQ(messages().size(), 3);
}

// Writes 1 and 2 are the inserts and 3 is the commit; the select does not count. With 4 nothing is
// left to fail, so the save succeeds and ends the loop.
TEST_F(Driver, FailsEachWriteInTurn) {
    const auto before = snapshot();
    int write = 1;
    for (fail_write(write); !store_two(); fail_write(++write)) EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(failure_happened());
    EXPECT_EQ(write, 4) << "two rows and the commit";
    EXPECT_EQ(snapshot().at("tyres"), (Rows{"A|12.5|2024-01-02", "B|100|NULL"}));
}

TEST_F(Driver, FailsTheChosenStatement) {
    const std::pair<support::Steps, const char*> cases[] = {
        {[&] { fail_statement(2); }, "select"},
        {[&] { fail_statement_containing("Tyres (plate, price)"); }, "INSERT"},
        {[&] { fail_commit(); }, "commit"},
    };
    for (const auto& [arrange, last] : cases) {
        arrange();
        EXPECT_FALSE(store_two());
        // The failed statement is the last one sent, which shows that the work stopped there.
        EXPECT_TRUE(statements().back().starts_with(last)) << statements().back();
        EXPECT_EQ(count("tyres"), 0);
    }
}

}  // namespace
}  // namespace samples
