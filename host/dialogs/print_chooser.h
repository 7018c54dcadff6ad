#pragma once

#include "host/dialogs/preview_dialog.h"

namespace host {

/// Shows the layouts of a `str_print` as they will print, and sends the chosen one to a printer or a PDF
/// file. Faults when it is opened without a layout.
class win_report_choose_ckdj : public PreviewDialog {
public:
    win_report_choose_ckdj();

private:
    void offer(const rt::Text& definition, const rt::Text& title);
    void show_layout(int number);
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
};

}  // namespace host
