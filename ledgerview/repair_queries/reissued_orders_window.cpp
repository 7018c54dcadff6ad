#include "ledgerview/repair_queries/reissued_orders_window.h"

namespace ledgerview {
namespace {

using namespace rt;

const View reissued_views[] = {
    {"二次打单维修项目列表", "dw_repair_repairxiangmu_fb_search"},
    {"二次打单配件项目列表", "dw_repair_lingliao_fb_search"},
    {"二次打单其他项目列表", "dw_repair_search_otherfree_fb_search"},
};

}  // namespace

w_repair_search_weixiu_fb_search::w_repair_search_weixiu_fb_search()
    : ReportWindow({.title = "二次打单报表查询",
                    .size = {5111, 2632},
                    .definition = "dw_repair_search_weixiu_fb_search"}) {
    dw_button.of_resize(5033, host::datawin_toolbar::height);
    st_1.set_bounds({846, 276, 290, 64});
    uo_1.set_bounds({1143, 260, 594, 88});
    st_2.set_bounds({1765, 276, 160, 64});
    uo_2.set_bounds({1938, 260, 594, 88});
    cb_1.set_bounds({4594, 256, 300, 104});
    dw_report.set_bounds({23, 448, 4974, 2632 - 448 - 23});
    dw_report.set_tab_order(20);
    open.extend([this] { retrieve_last_week("%", "%"); });
    cb_1.clicked.replace([this] { query_range(like_pattern(sle_1.text()), like_pattern(sle_2.text())); });
    ddlb_1.selectionchanged.extend([this] { switch_view(ddlb_1.text(), reissued_views); });
}

}  // namespace ledgerview
