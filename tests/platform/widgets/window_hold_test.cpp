// A window whose save's outcome is unknown, on a database that the test answers for.

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "host_interface/database/transaction.h"
#include "platform/widgets/peer.h"
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

/// Loses the answer to every commit, and tells the outcome of one as the test says: none yet (the
/// database cannot be asked), stored or not, or that it can never tell.
class AnsweringDatabase : public Connection {
public:
    enum class Answer { cannot_be_asked, stored, not_stored, never_known };

    Changes run(std::string_view, std::span<const SqlArgument>, RowSink*) override { return {.rows = 1}; }
    void begin() override {}
    void commit() override { throw UnknownOutcome("不知道刚才的存盘是否已经完成"); }
    void rollback() override {}
    std::string commit_ticket() override { return "7:42"; }
    bool stored_after_all(const std::string& ticket) override {
        asked_after += ticket + " ";
        switch (answer) {
            case Answer::cannot_be_asked: throw UnknownOutcome("the server does not answer");
            case Answer::stored: return true;
            case Answer::not_stored: return false;
            case Answer::never_known: throw DatabaseError("the server keeps no outcome of it");
        }
        return false;
    }

    Answer answer = Answer::cannot_be_asked;
    std::string asked_after;
};

/// The dialog's 确定 saves: it shows a number that the save took, which its work puts back should the
/// save not be stored; the log tells what followed.
class WindowHold : public support::WindowTest {
protected:
    WindowHold() {
        Dialog::install();
        auto owned = std::make_unique<AnsweringDatabase>();
        database = owned.get();
        desk.connect(std::move(owned));
        Dialog::prepare = [&](Dialog& w) {
            w.cb_ok.clicked.extend([&] {
                ++saves;
                const SavedByWindow saving{
                    desk, w, "示例：单号", [&] {
                        log.push_back("after stored");
                        if (late_step_fails) throw DatabaseError("the document could not be read again");
                    }};
                UnitOfWork work{desk};
                work.execute("update documents set number = number + 1");
                const Text typed = w.sle_name.text();
                w.sle_name.set_text("A002");
                work.on_commit([&] { log.push_back("stored"); });
                work.on_rollback([&w, typed] { w.sle_name.set_text(typed); });
                (void)work.commit();
            });
            w.closequery.extend([&] {
                log.push_back("closequery");
                return false;
            });
        };
    }

    /// Opens the dialog, types a number and saves, whose outcome is then unknown; then `steps`.
    void save_of_unknown_outcome(const support::Steps& steps) {
        open_dialog("w_dialog", {}, [&] {
            type("sle_name", "A001");
            expect_fault("不知道刚才的存盘是否已经完成");
            click("cb_ok");
            steps();
        });
    }

    Transaction desk;
    AnsweringDatabase* database = nullptr;
    Log log;
    int saves = 0;
    bool late_step_fails = false;
};

TEST_F(WindowHold, WhileTheOutcomeIsUnknownTheWindowShowsTheSaveTakesNoInputAndEachPressAsks) {
    save_of_unknown_outcome([&] {
        EXPECT_TRUE(window().is_held());
        EXPECT_EQ(text_of("sle_name"), "A002") << "what the save wrote, with the number that it took";
        EXPECT_EQ(window().title(), "示例");
        EXPECT_NE(widget_of(window()).windowTitle().toStdString().find("存盘结果待查"), std::string::npos);
        // A key, a click on the edit and a click on the button each ask, and none of them reaches the window.
        for (const support::Steps& input : std::initializer_list<support::Steps>{
                 [&] { type_keys("9"); }, [&] { click("sle_name"); }, [&] { click("cb_ok"); }}) {
            expect_fault("还在向数据库服务器查问。查明之前这个窗口不能修改");
            input();
        }
        EXPECT_EQ(text_of("sle_name"), "A002");
        EXPECT_EQ(saves, 1) << "no script of the window ran";
        EXPECT_EQ(database->asked_after, "7:42 7:42 7:42 ");
        EXPECT_TRUE(log.empty());
        close_window();
    });
    EXPECT_TRUE(log.empty()) << "a held window has nothing to save, so closing it asks nothing";
    EXPECT_TRUE(desk.has_unsettled_save()) << "the save is still to be told";
}

TEST_F(WindowHold, AWindowThatTheHeldOneOpensTakesInputAsUsual) {
    save_of_unknown_outcome([&] {
        // Such as the message that tells the outcome, which the operator must be able to close.
        QDialog message{&widget_of(window())};
        auto* answer = new QLineEdit{&message};
        message.show();
        QTest::keyClicks(answer, "ok");
        EXPECT_EQ(answer->text().toStdString(), "ok");
        message.close();
        close_window();
    });
}

struct Outcome {
    const char* name;
    AnsweringDatabase::Answer answer;
    const char* told;
    const char* shown;
    Log followed;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.name;
}

class WindowHoldEnds : public WindowHold, public testing::WithParamInterface<Outcome> {};

TEST_P(WindowHoldEnds, OnceTheOutcomeIsKnownTheWorkFollowsItAndTheWindowTakesInputAgain) {
    save_of_unknown_outcome([&] {
        database->answer = GetParam().answer;
        expect_fault(GetParam().told);
        click("sle_name");
        EXPECT_FALSE(window().is_held());
        EXPECT_EQ(widget_of(window()).windowTitle().toStdString(), "示例");
        EXPECT_EQ(text_of("sle_name"), GetParam().shown);
        EXPECT_EQ(log, GetParam().followed);
        EXPECT_FALSE(desk.has_unsettled_save());
        type("sle_name", "B7");
        EXPECT_EQ(text_of("sle_name"), "B7") << "the window takes input again";
        close_window();
    });
    EXPECT_EQ(log.back(), "closequery");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowHoldEnds,
    testing::Values(Outcome{"Stored",
                            AnsweringDatabase::Answer::stored,
                            "上一次存盘「示例：单号」已经存上了。",
                            "A002",
                            {"stored", "after stored"}},
                    Outcome{"NotStored",
                            AnsweringDatabase::Answer::not_stored,
                            "上一次存盘「示例：单号」没有存上。请重新存盘。",
                            "A001",
                            {}},
                    Outcome{"NeverKnown",
                            AnsweringDatabase::Answer::never_known,
                            "上一次存盘「示例：单号」的结果无法向数据库服务器查明，本机不再等它",
                            "A001",
                            {}}),
    [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

TEST_F(WindowHold, ASaveThatLearnsTheOutcomeStoresNothingAndTellsIt) {
    save_of_unknown_outcome([&] {
        database->answer = AnsweringDatabase::Answer::stored;
        try {
            UnitOfWork work{desk};
            ADD_FAILURE() << "a save began before the earlier one's outcome was told";
        } catch (const OutcomeLearnt& learnt) {
            EXPECT_STREQ(learnt.what(), "上一次存盘「示例：单号」已经存上了。这一次没有再存，以免存两次。");
        }
        EXPECT_FALSE(window().is_held());
        close_window();
    });
    EXPECT_EQ(log, (Log{"stored", "after stored", "closequery"}));
}

TEST_F(WindowHold, ALateStepThatFailsIsToldAfterTheOutcomeNotInItsPlace) {
    late_step_fails = true;
    save_of_unknown_outcome([&] {
        database->answer = AnsweringDatabase::Answer::stored;
        expect_fault(
            "已经存上了。\n\n窗口没能随之更新，请关闭后重新打开它：\nthe document could not be read again");
        click("cb_ok");
        EXPECT_FALSE(window().is_held());
        close_window();
    });
    EXPECT_FALSE(desk.has_unsettled_save());
}

TEST_F(WindowHold, AWindowClosedMeanwhileIsLeftAloneWhenTheOutcomeComes) {
    save_of_unknown_outcome([&] { close_window(); });
    database->answer = AnsweringDatabase::Answer::not_stored;
    try {
        desk.ask_after_unsettled_save();
        ADD_FAILURE() << "the outcome was not told";
    } catch (const OutcomeLearnt& learnt) {
        EXPECT_FALSE(learnt.stored);
    }
    EXPECT_TRUE(log.empty()) << "nothing of the closed window's ran";
}

}  // namespace
}  // namespace samples
