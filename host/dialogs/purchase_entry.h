#pragma once

#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace host {

/// Asks who bought service counts, under which document number and for how much, and answers that as an
/// `st_fk`; nothing when cancelled. The receipt that follows books a receivable of its own, so the number
/// must be one that the ledger does not have yet.
class w_purchase_entry : public w_response {
public:
    w_purchase_entry() : w_response("购买次数收款", {2000, 720}) {}

private:
    void pick_customer();
    void accept();

    st_fk purchase_;

    rt::Label st_customer{*this, "st_customer", {.text = "客户", .at = {72, 64, 280, 112}}};
    rt::LineEdit sle_customer{
        *this, "sle_customer", {.at = {360, 64, 1160, 112}, .tab_order = 0, .display_only = true}};
    u_command cb_customer{
        *this, "cb_customer", {.text = "选择...", .at = {1548, 62, 380, 116}, .tab_order = 10}, [this] {
            pick_customer();
        }};
    rt::Label st_number{*this, "st_number", {.text = "业务单号", .at = {72, 212, 280, 112}}};
    rt::LineEdit sle_number{*this, "sle_number", {.at = {360, 212, 1160, 112}, .tab_order = 20, .limit = 20}};
    rt::Label st_amount{*this, "st_amount", {.text = "金额", .at = {72, 360, 280, 112}}};
    rt::LineEdit sle_amount{*this, "sle_amount", {.at = {360, 360, 1160, 112}, .tab_order = 30, .limit = 12}};
    u_command cb_ok{*this,
                    "cb_ok",
                    {.text = "确定", .at = {1128, 552, 380, 116}, .tab_order = 40, .is_default = true},
                    [this] { accept(); }};
    u_command cb_cancel{*this,
                        "cb_cancel",
                        {.text = "取消", .at = {1548, 552, 380, 116}, .tab_order = 50, .is_cancel = true},
                        [this] { close(); }};
};

}  // namespace host
