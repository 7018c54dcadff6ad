#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The mechanics' wages of finished orders, as a summary by mechanic or in detail.
class w_repair_car_gongzi_report : public ReportWindow {
public:
    w_repair_car_gongzi_report();

private:
    // clang-format off
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"工人工资汇总表", "工人工资明细表"}, .at = {704, 252, 480, 88},
                                              .tab_order = 20, .face = "宋体", .font_size = 9}};
    rt::Label        st_3  {*this, "st_3", {.text = "温馨提示：此处的工资计算是以结算单为准的，未结算的单据是不计算工人工资的！"
                                                    "时间查询是根据完工确认里面的完工时间来进行查询的，如果未点完工确认，此处是没有工资记录的",
                                            .at = {46, 348, 4453, 84}, .face = "Arial", .font_size = 9}};
    // clang-format on
};

/// The wages of each crew, in one nested report.
class w_repair_psn_gongzi_mingxi_report : public ReportWindow {
public:
    w_repair_psn_gongzi_mingxi_report();
};

/// The counted repair orders of a range of days with an empty column per crew, to be filled in on paper.
class w_repair_search_car_repair_gongzi_search : public ReportWindow {
public:
    w_repair_search_car_repair_gongzi_search();
};

}  // namespace ledgerview
