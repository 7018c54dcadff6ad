#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// Orders printed a second time, and their items, parts and other fees, by part of the number and plate.
class w_repair_search_weixiu_fb_search : public ReportWindow {
public:
    w_repair_search_weixiu_fb_search();

private:
    // The lines and the note are designed where the toolbar stands: the lines run just under it, the note
    // between the date row and the list.
    // clang-format off
    rt::Line         ln_1  {*this, "ln_1", {.at = {0, 212, 3611, 4}}};
    rt::Line         ln_2  {*this, "ln_2", {.at = {5, 208, 3611, 4}}};
    rt::Label        st_3  {*this, "st_3", {.text = "统计       天内新增的客户!", .at = {910, 372, 754, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"二次打单维修项目列表", "二次打单配件项目列表", "二次打单其他项目列表"},
                                              .at = {64, 268, 727, 88}, .tab_order = 20}};
    rt::LineEdit     sle_1 {*this, "sle_1", {.at = {2912, 268, 576, 84}, .tab_order = 40, .limit = 20, .face = "宋体", .font_size = 9}};
    rt::Label        st_4  {*this, "st_4", {.text = "单号：", .at = {2587, 288, 325, 48}, .alignment = rt::Alignment::right, .face = "宋体", .font_size = 9}};
    rt::Label        st_5  {*this, "st_5", {.text = "车牌：", .at = {3497, 300, 297, 48}, .alignment = rt::Alignment::right, .face = "宋体", .font_size = 9}};
    rt::LineEdit     sle_2 {*this, "sle_2", {.at = {3803, 272, 562, 84}, .tab_order = 40, .limit = 20, .face = "宋体", .font_size = 9}};
    // clang-format on
};

}  // namespace ledgerview
