#include "ledgerview/repair_queries/customer_windows.h"

namespace ledgerview {

using namespace rt;

w_repair_search_car_nianshen_search::w_repair_search_car_nianshen_search()
    : ReportWindow({.title = "年审车查询",
                    .grid_top = 460,
                    .definition = "dw_repair_search_nianshen_time_search",
                    .start_caption = "行驶证到期日期从:"}) {
    st_1.set_bounds({20, 350, 480, 64});
    uo_1.set_bounds({510, 334, 520, 88});
    st_2.set_bounds({1040, 350, 90, 64});
    uo_2.set_bounds({1140, 334, 520, 88});
    cb_1.set_bounds({2580, 326, 300, 104});
    st_3.set_enabled(false);
    // The plate as typed, blanks and all.
    cb_1.clicked.replace([this] { query_range(like_pattern(sle_2.text(), {.trim = false, .empty = "%"})); });
}

w_repair_search_clieck_add_search::w_repair_search_clieck_add_search()
    : ReportWindow({.title = "新增客户统计", .grid_top = 450, .definition = "dw_repair_kehu_add_search"}) {
    st_1.set_bounds({520, 256, 200, 64});
    uo_1.set_bounds({730, 240, 520, 88});
    st_2.set_bounds({1260, 256, 90, 64});
    uo_2.set_bounds({1360, 240, 520, 88});
    cb_1.set_bounds({1940, 232, 300, 104});
    st_3.set_enabled(false);
    cb_1.clicked.replace([this] { query_range(); });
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
