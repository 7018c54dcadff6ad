/*
 * Types texts full of quotes, brackets, tildes and a parameter name into the search boxes of seven
 * windows and expects no row from any query, since a text bound as a value matches nothing stored.
 */
#include "tests/ledgerview/repair_queries/repair_desk.h"

namespace ledgerview {
namespace {

/// Each would change a statement, a pattern or a grid expression if it were pasted into one.
const Text hostile_texts[] = {"'or'1'='1", "\"or\"\"=\"", "a';--", "[8]_", "~'~t~", ":dates", "😀ก€"};

using HostileText = RepairDesk;

TEST_F(HostileText, IsOnlyEverAPatternOfTheQuery) {
    const std::pair<const char*, std::vector<const char*>> windows[] = {
        {"w_repair_search_repai_dangan_list", {"sle_1", "sle_2"}},
        {"w_repair_search_repai_xiangmu_list", {"sle_1"}},
        {"w_repair_search_repair_jieche_psn_search", {"sle_1"}},
        {"w_repair_search_repair_gongyi_search", {"sle_1"}},
        {"w_repair_search_weixiu_fb_search", {"sle_1", "sle_2"}},
        {"w_repair_car_baoxian_mingxi", {"sle_1", "sle_2"}},
        {"w_repair_search_car_nianshen_search", {"sle_2"}},
    };
    for (const auto& [window, boxes] : windows) {
        SCOPED_TRACE(window);
        open(window);
        pick_dates({2024, 1, 1}, {2024, 1, 31});
        for (const Text& text : hostile_texts) {
            // A window with two boxes gets the same text in both before the one click.
            for (const char* box : boxes) type(box, text);
            click("查询");
            // The trace names just the window, so the text is added to the message.
            EXPECT_EQ(report()->row_count(), 0) << text;
        }
        close_window();
    }
}

}  // namespace
}  // namespace ledgerview
