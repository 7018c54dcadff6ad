/*
 * Drives the report windows through typed text that matches no order and through database reads
 * that fail. Both tests work on the orders inserted by RepairDesk and open one window after
 * another, closing it before the next. A query that fails leaves its window open with an empty
 * report, while a failed read during opening keeps the window from appearing.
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
    // The picked range, 1 to 31 January, spans the fixture's orders of the 10th to the 17th, so
    // the dates alone do not empty a report on them.
    for (const auto& [window, boxes] : windows) {
        SCOPED_TRACE(window);
        open(window);
        pick_dates({2024, 1, 1}, {2024, 1, 31});
        for (const Text& text : hostile_texts) {
            for (const char* box : boxes) type(box, text);
            click("查询");
            EXPECT_EQ(report()->row_count(), 0) << text;
        }
        close_window();
    }
}

using FailedRead = RepairDesk;

TEST_F(FailedRead, OfAQueryIsShownWithTheDatabasesWordsAndOfAListEndsTheOpening) {
    for (const char* window : {"w_repair_search_repai_dangan_list", "w_repair_search_repai_xiangmu_list",
                               "w_repair_search_car_chepai_add_search", "w_repair_search_car_nianshen_search",
                               "w_repair_client_lost_serach_report", "w_repair_car_baoxian_mingxi",
                               "w_repair_search_clieck_add_search", "w_repair_search_repair_mouth_report",
                               "w_repair_search_repair_jieche_psn_search",
                               "w_repair_search_repair_gongyi_search", "w_repair_search_weixiu_fb_search"}) {
        SCOPED_TRACE(window);
        open(window);
        const char* query = is_open("w_repair_search_car_chepai_add_search") ? "统计车牌个数" : "查询";
        // Armed after open(), so that the failure strikes the query and not a read made while the
        // window opens.
        fail_statement(1);
        expect_message_containing(failure_text);
        click(query);
        EXPECT_EQ(report()->row_count(), 0);
        close_window();
    }

    // Here the failure is chosen by a table name and armed before open(), so that it strikes the
    // read of a list during the opening.
    fail_statement_containing("BA_qxqp_repair_type_info");
    expect_message_containing(failure_text);
    open("w_repair_search_repai_xiangmu_list");
    EXPECT_FALSE(is_open("w_repair_search_repai_xiangmu_list"));
}

}  // namespace
}  // namespace ledgerview
