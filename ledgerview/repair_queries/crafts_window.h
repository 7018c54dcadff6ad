#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The repair items of the cars that came in during a range, by nature, craft and plate.
class w_repair_search_repair_gongyi_search : public ReportWindow {
public:
    w_repair_search_repair_gongyi_search();

private:
    void query();
    void preview();

    // clang-format off
    rt::Label        st_3  {*this, "st_3", {.text = "维修性质：", .at = {1856, 268, 288, 48}, .face = "宋体", .font_size = 9}};
    rt::Label        st_4  {*this, "st_4", {.text = "维修工种：", .at = {2578, 268, 288, 48}, .face = "宋体", .font_size = 9}};
    rt::Label        st_5  {*this, "st_5", {.text = "车牌：", .at = {3287, 268, 279, 48}, .face = "宋体", .font_size = 9}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {""}, .at = {2144, 256, 416, 88}, .tab_order = 20}};
    rt::DropDownList ddlb_2{*this, "ddlb_2", {.items = {""}, .at = {2871, 256, 416, 88}, .tab_order = 20}};
    rt::LineEdit     sle_1 {*this, "sle_1", {.at = {3566, 244, 416, 84}, .tab_order = 30, .limit = 20, .face = "宋体", .font_size = 9}};
    // clang-format on
};

}  // namespace ledgerview
