/*
 * Drives the settings dialog, which shows rows of kwt_qxqp_car_repair_xxtx as check boxes and
 * number fields and writes them back on cb_1. The switch host::ls_bx follows only once the outcome
 * of the commit is known. The number in a control's name does not always follow the row's id:
 * cbx_9 and em_9 belong to row 108, and em_8 to row 112.
 */
#include "tests/cardhall/reminders_reports/reminder_desk.h"

namespace cardhall {
namespace {

using Settings = ReminderDesk;

TEST_F(Settings, ASaveStoresEveryRowAndOnlyACommitMovesTheSwitches) {
    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        click("cbx_1");
        click("cbx_9");
        type("em_1", "15");
        type("em_9", "50");
        expect_message(settings_saved);
        click("cb_1");
        click("cb_2");
    });
    EXPECT_EQ(row("select io, shu from kwt_qxqp_car_repair_xxtx where id = 101"), "t|15");
    EXPECT_EQ(row("select io, shu from kwt_qxqp_car_repair_xxtx where id = 108"), "t|50");
    EXPECT_EQ(row("select io, shu from kwt_qxqp_car_repair_xxtx where id = 112"), "f|0");
    EXPECT_EQ(host::ls_bx, "t");
    // The save moves the switch but not this number, which stays at 0 although row 101 now holds
    // 15.
    EXPECT_EQ(host::ls_bxtime, "0");

    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        EXPECT_TRUE(control<CheckBox>("cbx_1").is_checked());
        EXPECT_TRUE(control<CheckBox>("cbx_9").is_checked());
        EXPECT_FALSE(control<CheckBox>("cbx_8").is_checked());
        EXPECT_EQ(text_of("em_1"), "15");
        EXPECT_EQ(text_of("em_9"), "50");
        EXPECT_EQ(host::is_会员卡余额提醒时间, 50);

        click("cbx_1");
        // Taken after the click and before the save. The rows written ahead of the refused one
        // must be undone as well, or the comparison below fails.
        const Snapshot before = snapshot();
        // The refused row is the fourth that is written after 101 to 107 and 112: 109.
        fail_write(10);
        expect_message(settings_failed);
        click("cb_1");
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(host::ls_bx, "t");
        EXPECT_EQ(messages().back().title, "警告");
        EXPECT_EQ(messages().back().icon, Icon::stop);

        // A missing row is answered with the same message as a refused write, but the other rows
        // are kept: the list below has 101 at f, and host::ls_bx follows it.
        given("delete from kwt_qxqp_car_repair_xxtx where id = 109");
        click("cbx_10");
        expect_message(settings_failed);
        click("cb_1");
        click("cb_2");
    });
    EXPECT_EQ(rows("select id, io, shu from kwt_qxqp_car_repair_xxtx order by id"),
              (Rows{"101|f|15", "102|f|0", "103|f|0", "104|f|0", "105|f|0", "106|f|0", "107|f|0", "108|t|50",
                    "111|f|0", "112|f|0"}));
    EXPECT_EQ(host::ls_bx, "f");
}

TEST_F(Settings, LargeNumbersShowAsStoredAndTheGlobalsAreHeldTo16Bits) {
    switch_on(108, "50000");
    switch_on(111, "99.5");
    switch_on(109, "-70000");
    // Row 112 is deleted below, so em_8 has nothing to read and shows the 7 that this global
    // already held.
    host::is_会员卡到期提醒时间 = 7;
    given("delete from kwt_qxqp_car_repair_xxtx where id = 112");
    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        EXPECT_EQ(text_of("em_9"), "50000");
        EXPECT_EQ(text_of("em_11"), "99.5");
        EXPECT_EQ(text_of("em_8"), "7");
        // Opening the dialog is enough to set these globals. 50000 is held to 32767 and -70000 to
        // -32768, while 99.5 loses its fraction and becomes 99.
        EXPECT_EQ(host::is_会员卡余额提醒时间, 32767);
        EXPECT_EQ(host::is_会员卡积分提醒时间, 99);
        EXPECT_EQ(host::is_会员卡次数提醒时间, -32768);
        expect_message(settings_failed);  // row 112 is missing
        click("cb_1");
        click("cb_2");
    });
    // The save writes the text of the field and not the global, so 50000 does not come back as
    // 32767.
    EXPECT_EQ(row("select shu from kwt_qxqp_car_repair_xxtx where id = 108"), "50000");
    EXPECT_EQ(row("select shu from kwt_qxqp_car_repair_xxtx where id = 111"), "99.5");
}

TEST_F(Settings, ARowThatCouldNotBeReadIsNotOverwrittenByWhatTheGlobalsHeld) {
    switch_on(108, "100");
    // Row 108 is on with 100 while the global says off. A save that fell back on the global would
    // switch the row off, and the snapshot would show it.
    host::is_会员卡余额提醒 = "f";
    const Snapshot before = snapshot();
    fail_statement_containing("select io");
    expect_message(failed_read);  // at the opening, and again when it is asked to save
    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        EXPECT_FALSE(control<CheckBox>("cbx_1").is_checked());
        expect_message_containing(failure_text);
        click("cb_1");
        click("cb_2");
    });
    // Nothing is written when the rows could not be read, whatever the boxes on the screen show.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Settings, OnlyAnExactTSwitchesOn) {
    // A capital T, a t with a space after it and null all leave their boxes clear. Row 106 with a
    // plain t shows that the boxes do follow the table.
    given(R"(update kwt_qxqp_car_repair_xxtx set io = 'T' where id = 101;
             update kwt_qxqp_car_repair_xxtx set io = 't ' where id = 102;
             update kwt_qxqp_car_repair_xxtx set io = null where id = 103;
             update kwt_qxqp_car_repair_xxtx set io = 't' where id = 106)");
    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        for (const char* box : {"cbx_1", "cbx_2", "cbx_3"})
            EXPECT_FALSE(control<CheckBox>(box).is_checked()) << box;
        EXPECT_TRUE(control<CheckBox>("cbx_6").is_checked());
        click("cb_2");
    });
}

TEST_F(Settings, EveryKeyIsAnsweredWithOneAndEscLeavesWithoutSaving) {
    const Snapshot before = snapshot();
    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        EXPECT_EQ(trigger("key", {Long{65}, Long{0}}).value().whole(), 1);
        // Changes a box, so that an Esc that saved would show up in the snapshot.
        click("cbx_1");
        press(Key::escape);
    });
    EXPECT_FALSE(is_open("w_b_hyk_tx_setup"));
    EXPECT_EQ(snapshot(), before);
}

/// A save of the settings whose commit loses its answer, stored or not as the parameter says.
class SettingsToldLater : public Settings, public testing::WithParamInterface<bool> {};

TEST_P(SettingsToldLater, TheSwitchesFollowTheOutcomeThoughTheDialogClosedBeforeItCame) {
    const bool stored = GetParam();
    open_dialog("w_b_hyk_tx_setup", {}, [&] {
        click("cbx_1");
        lose_commit_answer(stored);
        expect_fault("不知道刚才的存盘是否已经完成");
        click("cb_1");
        // The window is held while the outcome is open, yet it can be closed. What follows must
        // therefore work without the dialog.
        EXPECT_TRUE(window().is_held());
        close_window();
    });
    EXPECT_EQ(host::ls_bx, "f") << "the switch waits for the outcome";

    // The answer is made available only now. The switch moves when the connection asks for it,
    // after the dialog is gone, and takes the value that the row really has.
    answer_lost_commit();
    expect_fault(stored ? "已经存上了" : "没有存上");
    step("ask after the save", [] { sqlca().ask_after_unsettled_save(); });
    EXPECT_EQ(row("select io from kwt_qxqp_car_repair_xxtx where id = 101"), stored ? "t" : "f");
    EXPECT_EQ(host::ls_bx, stored ? "t" : "f") << "the switch is as the database holds it";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SettingsToldLater, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Names the cases in the test's output, where the index 0 or 1 would
                             // stand otherwise.
                             return info.param ? "Stored" : "NotStored";
                         });

}  // namespace
}  // namespace cardhall
