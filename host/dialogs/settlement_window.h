#pragma once

#include "host_interface/host/windows.h"
#include "host_interface/objects/registry.h"

namespace host {

/// The settlement of a repair order, opened with its settlement number. This host only shows it.
class w_repair_check_jsd : public w_response {
public:
    w_repair_check_jsd();

private:
    rt::Label st_number{*this, "st_number", {.at = {60, 60, 1700, 64}, .bold = true}};
    rt::Label st_order{*this, "st_order", {.at = {60, 160, 1700, 260}}};
    rt::Button cb_close{*this,
                        "cb_close",
                        {.text = "关闭", .at = {1460, 460, 300, 104}, .is_default = true, .is_cancel = true},
                        [this] { close(); }};
};

}  // namespace host
