#pragma once

#include <vector>

#include "host_interface/host/windows.h"

namespace host {

/// The numbers in `is_电话号码`: one alone, or several each followed by ";". Empty pieces are dropped.
std::vector<rt::Text> handed_phone_numbers(const rt::Text& numbers);

/// Lists the phone numbers that the reminders handed over in `is_电话号码` and `is_shoujicount`. This desk
/// has no text-message gateway, so it sends nothing and says so.
class w_sms_main_new : public w_popup {
public:
    w_sms_main_new();

private:
    rt::Label st_count{*this, "st_count", {.at = {56, 48, 1800, 100}}};
    u_dw_grid dw_numbers{*this,
                         "dw_numbers",
                         {.data_object = "d_sms_numbers",
                          .at = {56, 180, 1800, 1200},
                          .tab_order = 10,
                          .stretch = rt::Stretch::both}};
    rt::Label st_gateway{*this,
                         "st_gateway",
                         {.text = "本机没有配置短信网关，不能发送短信。",
                          .at = {56, 1430, 1340, 100},
                          .color = rt::rgb(110, 118, 129),
                          .stretch = rt::Stretch::bottom_width}};
    u_command cb_close{*this,
                       "cb_close",
                       {.text = "关闭",
                        .at = {1476, 1420, 380, 116},
                        .tab_order = 20,
                        .is_cancel = true,
                        .stretch = rt::Stretch::bottom_right},
                       [this] { close(); }};
};

}  // namespace host
