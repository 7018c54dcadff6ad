#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// Every owner and plate with repair business in a range, counted. When the operator changes, the list is
/// built instead from the host's list of plates, one order of each.
class w_repair_search_car_chepai_add_search : public ReportWindow {
public:
    w_repair_search_car_chepai_add_search();

    /// Builds the list from the host's plates: of each, the order that the operator may see and that was
    /// settled last.
    void wf_dataobject() override;

private:
    void count_plates();
    void filter_plates();

    // clang-format off
    host::u_dw   dw_1  {*this, "dw_1", {.data_object = "dw_repair_car_dangan_search", .at = {0, 0, 400, 300}, .visible = false}};
    rt::Label    st_3  {*this, "st_3", {.text = "车牌：", .at = {2160, 256, 160, 64}, .visible = false}};
    rt::LineEdit sle_cp{*this, "sle_cp", {.at = {2320, 240, 360, 88}, .tab_order = 41, .visible = false}};
    rt::Label    st_4  {*this, "st_4", {.text = "车型：", .at = {2700, 256, 160, 64}, .visible = false}};
    rt::LineEdit sle_cx{*this, "sle_cx", {.at = {2860, 240, 360, 88}, .tab_order = 42, .visible = false}};
    rt::Label    st_5  {*this, "st_5", {.text = "车主：", .at = {3240, 256, 160, 64}, .visible = false}};
    rt::LineEdit sle_cz{*this, "sle_cz", {.at = {3400, 240, 360, 88}, .tab_order = 43, .visible = false}};
    rt::Button   cb_2  {*this, "cb_2", {.text = "统计车牌个数", .at = {1660, 232, 420, 104}, .tab_order = 35}};
    rt::Label    st_6  {*this, "st_6", {.text = "说明：此处新增车牌统计为在所选择时间范围内，新增加的产生维修业务的车辆车牌统计。",
                                        .at = {40, 360, 4300, 64}, .bold = true}};
    // clang-format on
};

}  // namespace ledgerview
