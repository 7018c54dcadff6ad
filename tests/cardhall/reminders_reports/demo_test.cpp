/*
 * Opens the reminder window on the demo shop's data and checks that its four lists hold rows, with
 * card 8003 in dw_1.
 */
#include "tests/cardhall/reminders_reports/reminder_desk.h"

namespace cardhall {
namespace {

using DemoReminders = DemoShopTest;

TEST_F(DemoReminders, EveryReminderListOfTheDemoShopShowsCards) {
    open("w_hyxxtx");
    for (const char* list : {"dw_1", "dw_2", "dw_3", "dw_5"}) EXPECT_GT(grid(list)->row_count(), 0) << list;
    EXPECT_THAT(grid("dw_1").column("hykb_kh"), testing::Contains("8003"));
}

}  // namespace
}  // namespace cardhall
