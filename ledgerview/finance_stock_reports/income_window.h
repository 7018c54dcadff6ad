#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// Income, costs and gross profit of the repair orders settled in a range, one row per order.
class w_repair_search_repair_shouruliru_search : public ReportWindow {
public:
    w_repair_search_repair_shouruliru_search();

private:
    void query();

    // clang-format off
    rt::Label    st_3 {*this, "st_3", {.text = "单号", .at = {2391, 280, 201, 48}, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_1{*this, "sle_1", {.at = {2642, 272, 549, 84}, .tab_order = 20}};
    rt::Label    st_4 {*this, "st_4", {.text = "车牌", .at = {3246, 280, 201, 48}, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_2{*this, "sle_2", {.at = {3511, 272, 549, 84}, .tab_order = 30}};
    // Nothing makes the view selector visible; its detail view is the host's.
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"维修收入利润账", "维修收入明细账"}, .at = {119, 268, 480, 88},
                                              .tab_order = 20, .visible = false}};
    rt::Label    st_5 {*this, "st_5", {.text = "使用说明：此处查询的记录是接车时修理类别不为空和报价的，并且完工审核了的单据，"
                                               "此处的预结算时间是接车时候预估的结算时间，真正的结算时间以财务收款为准",
                                       .at = {215, 404, 4069, 72}, .color = rt::rgb(255, 0, 0), .face = "Arial",
                                       .font_size = 9}};
    rt::GroupBox gb_1 {*this, "gb_1", {.at = {50, 208, 4448, 184}}};
    rt::Line     ln_1 {*this, "ln_1", {.at = {0, 156, 3611, 4}}};
    rt::Line     ln_2 {*this, "ln_2", {.at = {0, 152, 3611, 4}}};
    // clang-format on
};

}  // namespace ledgerview
