#pragma once

#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace host {

/// Shows a report as it will print, and sends it to a printer or a PDF file. Registered under three names,
/// which differ only in their parameter:
///
/// - `win_report_bz` and `win_report_retrieve` take a `str_print`: its grid `dw` as it stands, or else its
///   layout `dw_object` read with `retrieve1` to `retrieve4`;
/// - `w_printtool` takes a `str_printtool`: its grid with the titles over it.
///
/// With nothing to print it says so, and only closes.
class PrintPreview : public w_response {
public:
    PrintPreview();

private:
    void show_copy(const rt::Grid& source, const str_printtool* titles);
    void show_layout(const str_print& request);
    void show_outcome(const rt::Text& failure);
    void print();
    void save_pdf();

    rt::Text job_title_;

    rt::Label st_title{*this, "st_title", {.at = {56, 48, 2400, 112}, .bold = true}};
    rt::Label st_empty{*this,
                       "st_empty",
                       {.text = "没有可打印的数据",
                        .at = {56, 48, 2400, 112},
                        .color = rt::rgb(190, 40, 40),
                        .visible = false}};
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

/// Puts the print tool's titles over the grid's header, which grows to take them. Gives "" or what the grid
/// refused.
rt::Text add_titles(rt::Grid& grid, const str_printtool& titles);

}  // namespace host
