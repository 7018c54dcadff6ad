#pragma once

#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace host {

/// Shows the layouts of a `str_print` as they will print, and sends the chosen one to a printer or a PDF
/// file. Faults when it is opened without a layout.
class win_report_choose_ckdj : public w_response {
public:
    win_report_choose_ckdj();

private:
    void offer(const rt::Text& definition, const rt::Text& title);
    void show_layout(int number);
    void print();
    void save_pdf();
    /// A picture button of the libraries takes the place of `cb_close` where there is one.
    void place_picture_close();

    str_print request_;
    std::vector<rt::Text> definitions_;

    rt::Label st_layout{*this, "st_layout", {.text = "打印格式", .at = {56, 48, 280, 112}}};
    rt::DropDownList ddlb_layout{*this, "ddlb_layout", {.at = {340, 48, 1200, 112}, .tab_order = 10}};
    rt::Label st_empty{
        *this,
        "st_empty",
        {.text = "没有可打印的已保存数据", .at = {1590, 48, 940, 112}, .color = rt::rgb(190, 40, 40)}};
    u_command cb_print{*this,
                       "cb_print",
                       {.text = "打印...",
                        .at = {2564, 46, 420, 116},
                        .tab_order = 20,
                        .is_default = true,
                        .stretch = rt::Stretch::right},
                       [this] { print(); }};
    u_command cb_pdf{
        *this,
        "cb_pdf",
        {.text = "存为 PDF...", .at = {3024, 46, 500, 116}, .tab_order = 30, .stretch = rt::Stretch::right},
        [this] { save_pdf(); }};
    u_command cb_close{*this,
                       "cb_close",
                       {.text = "关闭",
                        .at = {3564, 46, 380, 116},
                        .tab_order = 40,
                        .is_cancel = true,
                        .stretch = rt::Stretch::right},
                       [this] { close(); }};
    u_dw dw_preview{
        *this, "dw_preview", {.at = {56, 200, 3888, 2260}, .tab_order = 50, .stretch = rt::Stretch::both}};
};

}  // namespace host
