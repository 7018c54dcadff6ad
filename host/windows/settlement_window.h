#pragma once

#include "host_interface/host/windows.h"

namespace host {

/// Shows the settlement of the number that it is opened with, as the receivables ledger holds it, beside
/// the window that opened it.
class w_repair_check_jsd : public w_popup {
public:
    w_repair_check_jsd();

private:
    u_dw dw_1{
        *this, "dw_1", {.data_object = "dw_repair_check_jsd", .at = {40, 40, 3340, 1000}, .tab_order = 10}};
    rt::Label st_missing{*this,
                         "st_missing",
                         {.text = "台账中没有这张结算单。",
                          .at = {40, 1100, 2300, 100},
                          .color = rt::rgb(190, 40, 40),
                          .visible = false}};
    u_command cb_close{*this,
                       "cb_close",
                       {.text = "关闭", .at = {3000, 1088, 380, 116}, .tab_order = 20, .is_cancel = true},
                       [this] { close(); }};
};

}  // namespace host
