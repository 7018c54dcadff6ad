/*
 * Sets up three date-range windows that share the query of their base class and differ in
 * definition, layout and extra conditions. The first adds a plate pattern, the second a drop-down
 * of views, and the third asks by the dates alone.
 */
#include "ledgerview/repair_queries/customer_windows.h"

namespace ledgerview {

using namespace rt;

w_repair_search_car_nianshen_search::w_repair_search_car_nianshen_search()
    : ReportWindow({.title = "年审车查询",
                    .grid_top = 460,
                    .definition = "dw_repair_search_nianshen_time_search",
                    .start_caption = "行驶证到期日期从:"}) {
    // Puts the date row below the two lines drawn at 306 and 314.
    place_dates({.y = 334, .caption_width = 480});
    cb_1.set_bounds({2580, 326, 300, 104});
    // The plate as typed, blanks and all.
    cb_1.clicked.replace([this] { query_range(like_pattern(sle_2.text(), {.trim = false, .empty = "%"})); });
}

w_repair_search_clieck_add_search::w_repair_search_clieck_add_search()
    : ReportWindow({.title = "新增客户统计", .grid_top = 450, .definition = "dw_repair_kehu_add_search"}) {
    place_dates({.x = 520, .caption_width = 200});
    cb_1.set_bounds({1940, 232, 300, 104});
    cb_1.clicked.replace([this] { query_range(); });
    // Static because the handler runs after the constructor has returned, when a local array would
    // be gone. The list's empty second item has no entry here.
    static const View views[] = {{"新增客户统计", "dw_repair_kehu_add_search"}};
    ddlb_1.selectionchanged.extend([this] { switch_view(ddlb_1.text(), views); });
}

w_repair_search_repair_mouth_report::w_repair_search_repair_mouth_report()
    : ReportWindow({.title = "维护月报表",
                    .grid_top = 450,
                    .definition = "dw_repair_search_repair_services_report",
                    .start_caption = "开单日期从:"}) {
    cb_1.clicked.replace([this] { query_range(); });
}

}  // namespace ledgerview
