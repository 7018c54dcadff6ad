#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The customers whose driving licence runs out in a range, by part of the plate as typed.
class w_repair_search_car_nianshen_search : public ReportWindow {
public:
    w_repair_search_car_nianshen_search();

private:
    // clang-format off
    rt::LineEdit sle_1{*this, "sle_1", {.at = {920, 206, 200, 84}, .tab_order = 5, .limit = 1}};
    rt::Line     ln_1 {*this, "ln_1", {.at = {0, 306, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Line     ln_2 {*this, "ln_2", {.at = {0, 314, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Label    st_3 {*this, "st_3", {.text = "车牌包含:          并且最后一位数:", .at = {40, 220, 870, 64}, .enabled = false}};
    rt::LineEdit sle_2{*this, "sle_2", {.at = {2000, 334, 520, 88}, .tab_order = 25, .limit = 20}};
    rt::Label    st_4 {*this, "st_4", {.text = "车牌查询：", .at = {1700, 350, 290, 64}, .alignment = rt::Alignment::right,
                                       .color = rt::rgb(128, 0, 0)}};
    // clang-format on
};

/// The customer vehicles that were entered in a range.
class w_repair_search_clieck_add_search : public ReportWindow {
public:
    w_repair_search_clieck_add_search();

private:
    // clang-format off
    rt::Line         ln_1  {*this, "ln_1", {.at = {0, 212, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Line         ln_2  {*this, "ln_2", {.at = {0, 220, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Label        st_3  {*this, "st_3", {.text = "统计       天内新增的客户!", .at = {2380, 256, 760, 64}, .enabled = false}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"新增客户统计", ""}, .at = {40, 240, 460, 88}, .tab_order = 5}};
    rt::Label        st_4  {*this, "st_4", {.text = "说明：新增客户统计按照时间查询是指在查询的时间范围内间新增客户了多少客户。",
                                            .at = {40, 370, 4300, 64}, .color = rt::rgb(255, 0, 0), .bold = true}};
    // clang-format on
};

/// The host's maintenance report over a range of follow-up dates.
class w_repair_search_repair_mouth_report : public ReportWindow {
public:
    w_repair_search_repair_mouth_report();

private:
    // clang-format off
    rt::Label st_3{*this, "st_3", {.text = "说明：此处是按照跟踪日期统计查询的", .at = {40, 370, 4300, 64}, .bold = true}};
    rt::Line  ln_1{*this, "ln_1", {.at = {0, 212, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Line  ln_2{*this, "ln_2", {.at = {0, 220, 4448, 4}, .stretch = rt::Stretch::width}};
    // clang-format on
};

}  // namespace ledgerview
