#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/windows.h"

namespace host {

/// Shows any grid that it is given as its pages will print, and sends them to a printer or a PDF file. It
/// works on a copy, so the grid keeps its rows, place and preview setting. Faults when it is opened without
/// a grid.
class w_dw_printpreview : public w_response {
public:
    w_dw_printpreview();

private:
    void print();
    void save_pdf();

    rt::Text title_;

    rt::Label st_pages{*this, "st_pages", {.text = "", .at = {56, 48, 1400, 112}}};
    u_command cb_print{*this,
                       "cb_print",
                       {.text = "打印...",
                        .at = {2564, 46, 420, 116},
                        .tab_order = 10,
                        .is_default = true,
                        .stretch = rt::Stretch::right},
                       [this] { print(); }};
    u_command cb_pdf{
        *this,
        "cb_pdf",
        {.text = "存为 PDF...", .at = {3024, 46, 500, 116}, .tab_order = 20, .stretch = rt::Stretch::right},
        [this] { save_pdf(); }};
    u_command cb_close{*this,
                       "cb_close",
                       {.text = "关闭",
                        .at = {3564, 46, 380, 116},
                        .tab_order = 30,
                        .is_cancel = true,
                        .stretch = rt::Stretch::right},
                       [this] { close(); }};
    u_dw dw_preview{
        *this, "dw_preview", {.at = {56, 200, 3888, 2260}, .tab_order = 40, .stretch = rt::Stretch::both}};
};

/// Opens `w_dw_printpreview` over the grid.
void gf_dw_printpreview_popup(rt::Grid& grid);

}  // namespace host
