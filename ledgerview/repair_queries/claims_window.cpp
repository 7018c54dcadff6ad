/*
 * Queries one of four claim views by date range, plate and owner; the drop-down swaps the grid's
 * definition.
 */
#include "ledgerview/repair_queries/claims_window.h"

namespace ledgerview {
namespace {

using namespace rt;

// The names must equal the items of ddlb_1, because its text selects the entry. The first entry
// also supplies the definition the window starts with.
const View claim_views[] = {
    {"保险理赔项目统计", "dw_car_recevice_repair_baoxian_xiangmu"},
    {"保险理赔配件统计", "dw_car_recevice_repair_baoxian_peijian"},
    {"三包索赔项目统计", "dw_car_recevice_repair_suopei_xiangmu"},
    {"三包索赔配件统计", "dw_car_recevice_repair_suopei_peijian"},
};

}  // namespace

w_repair_car_baoxian_mingxi::w_repair_car_baoxian_mingxi()
    : ReportWindow({.title = "保险索赔明细表", .definition = claim_views[0].definition}) {
    place_dates({.x = 600, .caption_width = 200, .picker_width = 500});
    cb_1.set_bounds({3110, 232, 300, 104});
    ddlb_1.selectionchanged.extend([this] { switch_view(ddlb_1.text(), claim_views); });
    cb_1.clicked.extend([this] { query_range(like_pattern(sle_1.text()), like_pattern(sle_2.text())); });
}

}  // namespace ledgerview
