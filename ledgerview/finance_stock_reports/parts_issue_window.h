#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The parts issued to repair orders and given back from them, in five views: issue lines, by owner and part,
/// by part, returns, and urgent parts issued on negative stock.
class w_repair_search_repair_lingliao_search : public ReportWindow {
public:
    w_repair_search_repair_lingliao_search();

private:
    void query();
    void read_again();
    void switch_to(const rt::Text& chosen);
    bool shows_parts_only() const;

    // clang-format off
    rt::Line     ln_1 {*this, "ln_1", {.at = {0, 164, 3611, 4}}};
    rt::Line     ln_2 {*this, "ln_2", {.at = {0, 160, 3611, 4}}};
    rt::Label    st_3 {*this, "st_3", {.text = "车   牌", .at = {2606, 248, 311, 48}, .face = "宋体", .font_size = 9}};
    rt::Label    st_4 {*this, "st_4", {.text = "车    主", .at = {3602, 232, 311, 48}, .face = "宋体", .font_size = 9}};
    rt::Label    st_5 {*this, "st_5", {.text = "配件名称", .at = {3602, 356, 311, 48}, .face = "宋体", .font_size = 9}};
    rt::Label    st_6 {*this, "st_6", {.text = "配件编码", .at = {2606, 348, 311, 48}, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_1{*this, "sle_1", {.at = {2953, 232, 530, 84}, .tab_order = 20, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_2{*this, "sle_2", {.at = {3954, 232, 530, 84}, .tab_order = 20, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_3{*this, "sle_3", {.at = {2953, 340, 530, 84}, .tab_order = 30, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_4{*this, "sle_4", {.at = {3954, 340, 530, 84}, .tab_order = 40, .face = "宋体", .font_size = 9}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"明细报表", "客户产品汇总报表", "产品汇总报表", "维修退料报表",
                                                         "维修领料负出库报表"},
                                              .at = {55, 280, 745, 88}, .tab_order = 20}};
    // clang-format on
};

}  // namespace ledgerview
