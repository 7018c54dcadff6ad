#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The repair items and parts of insurance and warranty claims, in four views, by plate and owner.
class w_repair_car_baoxian_mingxi : public ReportWindow {
public:
    w_repair_car_baoxian_mingxi();

private:
    // clang-format off
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"保险理赔项目统计", "保险理赔配件统计", "三包索赔项目统计", "三包索赔配件统计"},
                                              .at = {40, 240, 560, 88}, .tab_order = 5}};
    rt::Label    st_3 {*this, "st_3", {.text = "车牌", .at = {1930, 256, 120, 64}, .alignment = rt::Alignment::right}};
    rt::LineEdit sle_1{*this, "sle_1", {.at = {2060, 240, 420, 88}, .tab_order = 25, .limit = 20}};
    rt::Label    st_4 {*this, "st_4", {.text = "车主", .at = {2500, 256, 120, 64}, .alignment = rt::Alignment::right}};
    rt::LineEdit sle_2{*this, "sle_2", {.at = {2630, 240, 420, 88}, .tab_order = 26, .limit = 60}};
    // clang-format on
};

}  // namespace ledgerview
