#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/windows.h"

namespace gridkit {

/// The code selector: the rows of a SELECT, of which the operator picks one. Opened with the SELECT, "&" and
/// the column whose value it answers; it answers "" when nothing was picked.
class w_report_code_select : public host::w_response {
public:
    w_report_code_select();

private:
    void start();
    void answer(int row);

    rt::Text is_select;

    // clang-format off
    rt::Button     cb_2{*this, "cb_2", {.text = "取消(Esc)", .at = {2249, 1244, 297, 100}, .tab_order = 30,
                                        .is_cancel = true, .face = "宋体", .font_size = 9},
                        [this] { close_with_return(""); }};
    rt::Button     cb_1{*this, "cb_1", {.text = "确定(Ent)", .at = {1929, 1244, 297, 100}, .tab_order = 20,
                                        .is_default = true, .face = "宋体", .font_size = 9},
                        [this] { answer(dw_1.current_row()); }};
    host::u_dw_grid dw_1{*this, "dw_1", {.at = {32, 116, 2647, 1060}, .tab_order = 10}};
    rt::Label      st_1{*this, "st_1", {.text = "可以用“鼠标单击+确定”或“双击”的方法选择数据。",
                                        .at = {64, 48, 1344, 48}, .face = "宋体", .font_size = 9}};
    // clang-format on
};

}  // namespace gridkit
