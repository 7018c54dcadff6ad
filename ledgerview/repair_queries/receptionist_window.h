#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// The orders of a range by receptionist, with one grand total.
class w_repair_search_repair_jieche_psn_search : public ReportWindow {
public:
    w_repair_search_repair_jieche_psn_search();

private:
    // clang-format off
    rt::Label    st_3 {*this, "st_3", {.text = "接车人:", .at = {40, 256, 200, 64}, .alignment = rt::Alignment::right}};
    rt::LineEdit sle_1{*this, "sle_1", {.at = {250, 240, 360, 88}, .tab_order = 5, .limit = 20}};
    rt::Label    st_4 {*this, "st_4", {.text = "使用说明：此处的合计金额包含了保险和三包索赔金额。", .at = {40, 370, 4300, 64},
                                       .color = rt::rgb(255, 0, 0), .bold = true}};
    rt::Line     ln_1 {*this, "ln_1", {.at = {0, 208, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Line     ln_2 {*this, "ln_2", {.at = {0, 216, 4448, 4}, .stretch = rt::Stretch::width}};
    // clang-format on
};

}  // namespace ledgerview
