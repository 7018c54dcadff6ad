#include "ledgerview/finance_stock_reports/wage_windows.h"

#include "host_interface/host/report_frame.h"
#include "host_interface/values/fault.h"

namespace ledgerview {

using namespace rt;
using host::gf_getdate;

w_repair_car_gongzi_report::w_repair_car_gongzi_report()
    : ReportWindow({.grid_top = 440, .definition = "dw_repair_search_grgz_hzb"}) {
    place_dates({.x = 1220, .y = 244, .caption_width = 260, .picker_width = 560});
    cb_1.set_bounds({2760, 236, 300, 104});
    // Anything but the summary is the detail; the grid stays empty until the next query.
    ddlb_1.selectionchanged.extend([this](int) {
        dw_report.set_data_object(ddlb_1.text() == "工人工资汇总表" ? "dw_repair_search_grgz_hzb"
                                                                    : "dw_repair_search_grgz_mxb");
        dw_report.set_trans_object(sqlca());
    });
    cb_1.clicked.extend([this] {
        dw_report.set_trans_object(sqlca());
        query_range();
    });
}

w_repair_psn_gongzi_mingxi_report::w_repair_psn_gongzi_mingxi_report()
    : ReportWindow({.title = "工人工资明细表", .definition = "dw_repair_search_psn_gongzi_mingxi"}) {
    // The nested grid adds the day after the end itself.
    cb_1.clicked.extend([this] {
        dw_report.set_trans_object(sqlca());
        requery_as_picked();
    });
}

w_repair_search_car_repair_gongzi_search::w_repair_search_car_repair_gongzi_search()
    : ReportWindow(
          {.title = "工资列表", .grid_top = 420, .definition = "dw_repair_search_repair_gongzi_search"}) {
    dw_report.set_bounds({55, 420, 3931, 2189});
    // The pickers' texts are date literals of the filter; both days count whole.
    cb_1.clicked.replace([this] {
        const Text range = "(yw_date >= " + gf_getdate(uo_1) + ") and (yw_date <= " + gf_getdate(uo_2) + ")";
        if (!dw_report.set_filter(range)) throw Fault("the wage list refuses the range " + range.str());
        (void)dw_report.retrieve();  // a failed read shows the database's words
    });
}

}  // namespace ledgerview
