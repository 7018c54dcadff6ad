/*
 * Lays out a report window: a toolbar, two date pickers with a query button, and below them an
 * edit-protected grid that stretches with the window. The toolbar's buttons name the events
 * `ue_retrieve`, `ue_printview` and `ue_close`. The constructor sets the first date and ties the
 * grid's connection to `open` and the toolbar's width to `resized`. Grid tools open only where
 * their dialog's class is registered.
 */
#include "host_interface/host/report_frame.h"

#include "host/desk/window_commands.h"
#include "host_interface/objects/registry.h"

namespace host {

using namespace rt;

Text gf_getdate(const rt::DatePicker& picker) {
    return picker.date().str();
}

w_report_class::w_report_class(const Options& options, std::string_view definition)
    : Window({.title = options.title.is_empty() ? Text{"报表"} : options.title,
              .size = options.size,
              .kind = WindowKind::sheet}),
      dw_button(*this, "dw_button", options.size.width,
                {{"arrow-clockwise", "刷新", "ue_retrieve"},
                 {"eye", "预览", "ue_printview"},
                 {},
                 {"pics\\wtb_exit.bmp", "退出", "ue_close"}}),
      st_1(*this, "st_1", {.text = "日期从:", .at = {20, 256, 320, 64}, .alignment = Alignment::right}),
      uo_1(*this, "uo_1", {.at = {350, 240, 560, 88}, .tab_order = 10}),
      st_2(*this, "st_2", {.text = "至:", .at = {930, 256, 100, 64}, .alignment = Alignment::right}),
      uo_2(*this, "uo_2", {.at = {1040, 240, 560, 88}, .tab_order = 20}),
      cb_1(*this, "cb_1", {.text = "查询", .at = {1660, 232, 300, 104}, .tab_order = 30}),
      dw_report(
          *this, "dw_report",
          {.data_object = definition,
           .at = {23, options.grid_top, options.size.width - 46, options.size.height - options.grid_top - 23},
           .tab_order = 40,
           .stretch = Stretch::both}) {
    dw_report.set_edit_protect(true);
    // The week that the windows which read at opening list: six days back up to today.
    uo_1.set_date(today() - 6);
    open.extend([this] { dw_report.set_trans_object(sqlca()); });
    resized.extend([this](int width, int) {
        // Subtracting the toolbar's own x keeps its right edge at the window's: at x 10 in a width
        // of 1000 it becomes 990 wide.
        dw_button.of_resize(width - dw_button.bounds().x, dw_button.bounds().height);
    });
    publish("wf_dataobject", &w_report_class::wf_dataobject);
}

void w_report_class::open_grid_tool(std::string_view dialog) {
    // Without the class nothing opens, and the caller gets no sign of it.
    if (registry().has_class(dialog)) open_window(dialog, Any{static_cast<GridControl&>(dw_report)});
}

void w_report_class::export_grid() {
    // Where the dialog is registered it takes over the export entirely; otherwise the grid goes
    // straight to a workbook.
    if (registry().has_class("w_dw_export")) return open_grid_tool("w_dw_export");
    export_to_workbook(dw_report);
}

void w_report_class::toggle_preview() {
    previewing_ = !previewing_;
    dw_report.set_preview(previewing_);
}

}  // namespace host
