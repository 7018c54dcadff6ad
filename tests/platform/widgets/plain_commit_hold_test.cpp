// A window that saves by plain statements and the transaction's own commit, outside a unit of work, whose
// save's outcome can never be known.

#include "host_interface/database/transaction.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/answering_database.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using support::AnsweringDatabase;

/// The dialog's 确定 writes a statement and commits; the log tells what followed the save.
class PlainCommitHold : public support::WindowTest {
protected:
    PlainCommitHold() {
        Dialog::install();
        auto owned = std::make_unique<AnsweringDatabase>();
        database = owned.get();
        desk.connect(std::move(owned));
        Dialog::prepare = [&](Dialog& w) {
            w.cb_ok.clicked.extend([&] {
                const SavedByWindow saving{desk, w, "示例：单号", [&] { log.push_back("after stored"); },
                                           [&] { log.push_back("read again"); }};
                (void)desk.execute("update documents set number = number + 1");
                (void)desk.commit();
            });
        };
    }

    Transaction desk;
    AnsweringDatabase* database = nullptr;
    Log log;
};

/// Never known at its commit, or at a later asking: the save is given up, its window reads again and takes
/// input, and the window's next save asks before it stores anything, 否 storing nothing.
TEST_F(PlainCommitHold, ASaveNeverKnownIsGivenUpAndStoringItAgainAsksFirst) {
    for (const bool at_its_commit : {true, false}) {
        SCOPED_TRACE(at_its_commit ? "never known at its commit" : "never known at a later asking");
        log.clear();
        database->commit_never_known = at_its_commit;
        database->answer = AnsweringDatabase::Answer::cannot_be_asked;
        open_dialog("w_dialog", {}, [&] {
            type("sle_name", "A001");
            if (at_its_commit) {
                expect_fault("上一次存盘「示例：单号」（20");
                click("cb_ok");
            } else {
                expect_fault("不知道刚才的存盘是否已经完成");
                click("cb_ok");
                EXPECT_TRUE(window().is_held());
                database->answer = AnsweringDatabase::Answer::never_known;
                expect_fault("无法向数据库服务器查明");
                click("sle_name");
            }
            EXPECT_FALSE(window().is_held()) << "the window takes input again";
            EXPECT_FALSE(desk.has_unsettled_save());
            EXPECT_EQ(log, Log{"read again"});
            type("sle_name", "B7");
            EXPECT_EQ(text_of("sle_name"), "B7");

            const int statements = database->statements;
            const std::string question = "存盘「示例：单号」（";
            expect_question_containing(question, Answer::no);
            click("cb_ok");
            EXPECT_EQ(database->statements, statements) << "否 stores nothing";
            EXPECT_FALSE(desk.is_open());
            // 是 stores it again, as an ordinary save.
            database->commit_never_known = false;
            expect_question_containing(question, Answer::yes);
            expect_fault("不知道刚才的存盘是否已经完成");
            click("cb_ok");
            EXPECT_EQ(database->statements, statements + 1);
            close_window();
        });
        // What the last save left is given up, as the next case begins anew.
        database->answer = AnsweringDatabase::Answer::not_stored;
        EXPECT_THROW(desk.ask_after_unsettled_save(), OutcomeLearnt);
    }
}

}  // namespace
}  // namespace samples
