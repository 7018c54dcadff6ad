/*
 * Drives the card list of the car wash window and the find dialog that a right-click on it opens.
 * The dialog's answer comes back as the text of the list, so each test sets up the dialog's steps
 * first and right-clicks afterwards.
 */
#include "tests/cardhall/reminders_reports/reminder_desk.h"

namespace cardhall {
namespace {

using Picker = ReminderDesk;

TEST_F(Picker, TheCarWashListOffersUsableCardsAndShowsThePickedOne) {
    // K003 has hykb_zt 0 and K004 has no cz, so two of the four cards are left for the list.
    given(
        R"(insert into hykb (hykb_kh, cz, hykb_zt) values ('K002', '乙', 1), ('K001', '甲', 1), ('K003', '丙', 0),
                                                           ('K004', null, 1))");
    open("w_hygl_ksxc");
    auto& cards = control<DropDownList>("ddlb_1");
    ASSERT_EQ(cards.total_items(), 2);
    EXPECT_EQ(cards.item_text(1), "K001&甲");
    EXPECT_EQ(cards.item_text(2), "K002&乙");

    expect_dialog("w_hykh_find", [&] {
        EXPECT_EQ(grid("dw_1").column("hykb_kh"), (Rows{"K002", "K001"}));
        // The spaces around the name must not keep the search from finding K002.
        type("sle_2", " 乙 ");
        click("cb_1");
        click("cb_2");
    });
    step("right-click the card list", [&] { cards.rbuttondown(0, 0, 0); });
    EXPECT_EQ(cards.text(), "K002&乙");
    // The pick changes the text alone and adds no entry to the list.
    EXPECT_EQ(cards.total_items(), 2);
}

TEST_F(Picker, AnEmptyPickerStaysOpenAndItsCloseBoxEmptiesTheText) {
    given("insert into hykb (hykb_kh, cz, hykb_zt) values ('K001', '甲', 1)");
    open("w_hygl_ksxc");
    auto& cards = control<DropDownList>("ddlb_1");
    // Sets a text first, so that the empty one at the end can only come from closing the dialog.
    step("show a card", [&] { cards.set_text("K001&甲"); });
    expect_dialog("w_hykh_find", [&] {
        type("sle_1", "nothing");
        click("cb_1");
        EXPECT_EQ(grid("dw_1")->row_count(), 0);
        // With no row to pick, neither this button nor a double-click on row 0 may close the
        // dialog.
        click("cb_2");
        step("double-click nothing", [&] { grid("dw_1")->doubleclicked(0, ""); });
        EXPECT_TRUE(is_open("w_hykh_find"));
        close_window();
    });
    step("right-click the card list", [&] { cards.rbuttondown(0, 0, 0); });
    EXPECT_EQ(cards.text(), "");
}

}  // namespace
}  // namespace cardhall
