#pragma once

#include "host_interface/host/report_frame.h"

namespace cardhall {

/// "会员卡统计报表": one of six card reports over the picked days, narrowed by plate (or salesperson) and
/// card.
class w_hygl_report : public host::w_report_class {
public:
    w_hygl_report();

private:
    void query();
    void choose_report();

    // clang-format off
    rt::Label        st_3  {*this, "st_3",  {.text = "车牌", .at = {2000, 256, 200, 64}, .alignment = rt::Alignment::right}};
    rt::Label        st_4  {*this, "st_4",  {.text = "卡号", .at = {2720, 256, 160, 64}, .alignment = rt::Alignment::right}};
    rt::LineEdit     sle_1 {*this, "sle_1", {.at = {2210, 244, 480, 84}, .tab_order = 50}};
    rt::LineEdit     sle_2 {*this, "sle_2", {.at = {2890, 244, 480, 84}, .tab_order = 60}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"会员卡消费项目统计报表", "会员卡消费金额统计",
                                                       "会员卡销售(业务员)提成统计报表", "会员换卡记录表", "会员积分报表",
                                                       "会员卡充值金额统计报表"},
                                             .at = {3400, 244, 1000, 84}, .tab_order = 70}};
    // clang-format on
};

}  // namespace cardhall
