#pragma once

#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace host {

/// What the host's print windows share: a grid shown as it will print, with 打印..., 存为 PDF... and 关闭
/// above it. A descendant fills `dw_preview` and names the print job.
class PreviewDialog : public w_response {
protected:
    PreviewDialog();

    /// The print job's title, which a PDF file is also named after unless `pdf_name_` says otherwise.
    rt::Text job_title_;
    rt::Text pdf_name_;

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

private:
    void print();
    void save_pdf();
};

}  // namespace host
