#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/toolbar.h"
#include "host_interface/windows/date_picker.h"
#include "host_interface/windows/window.h"

namespace host {

/// The date picker of the report windows.
class nvo_comctl_datetime : public rt::DatePicker {
public:
    using DatePicker::DatePicker;
};

/// The date picker of the other sheets. This host makes no difference between the two.
class uo_comctl_datetime : public rt::DatePicker {
public:
    using DatePicker::DatePicker;
};

/// The picker's date as "yyyy-mm-dd", which both the date conversion and a grid filter read as that date.
rt::Text gf_getdate(const rt::DatePicker& picker);

/// The frame of the query and report windows: a toolbar, a date range with a query button, and one read-only
/// grid below. A descendant gives the grid its definition, moves what it must and adds its own controls:
///
///     w_tyre_report() : w_report_class({.title = "轮胎统计", .size = {4400, 2600}}, "dw_tyre_report") {
///         cb_1.clicked.replace([this] { dw_report.retrieve(rt::to_date(gf_getdate(uo_1))); });
///     }
///
/// The frame binds the grid to `sqlca` when it opens. Its toolbar reads again (`ue_retrieve`), previews
/// (`ue_printview`) and closes (`ue_close`); the desk raises `ue_vtq` on every window when an operator signs
/// in. The pickers start six days back and at today, the week that the windows which read at opening
/// list. The toolbar spans the window at every size. The grid
/// menu's sort, filter, find, replace, statistics, column and export items work on the grid.
class w_report_class : public rt::Window {
public:
    struct Options {
        /// A window that names none is titled "报表" until it sets its own.
        rt::Text title;
        rt::Size size{4448, 2632};
        /// Where the grid begins; it fills the rest of the window.
        int grid_top = 400;
    };

    datawin_toolbar dw_button;
    rt::Label st_1;
    nvo_comctl_datetime uo_1;
    rt::Label st_2;
    nvo_comctl_datetime uo_2;
    rt::Button cb_1;
    u_dw dw_report;

    /// Posted by windows that want something done once they are open; the frame does nothing with it.
    rt::Event<> ue_open{*this, "ue_open"};
    /// Reads the grid again as the query button does.
    rt::Event<> ue_retrieve{*this, "ue_retrieve", [this] { cb_1.clicked(); }};
    /// The operator at the desk may have changed. The frame has nothing that depends on it.
    rt::Event<> ue_vtq{*this, "ue_vtq"};
    /// Shows the grid's printed pages in its place, or the rows again.
    rt::Event<> ue_printview{*this, "ue_printview", [this] { toggle_preview(); }};
    rt::Event<> ue_close{*this, "ue_close", [this] { close(); }};

    // The grid menu's tools, each opened on the result grid where a library offers it.
    rt::Event<> ue_sort{*this, "ue_sort", [this] { open_grid_tool("w_set_dwsort"); }};
    rt::Event<> ue_filter{*this, "ue_filter", [this] { open_grid_tool("w_dw_filter"); }};
    rt::Event<> ue_find{*this, "ue_find", [this] { open_grid_tool("w_dw_find"); }};
    rt::Event<> ue_replace{*this, "ue_replace", [this] { open_grid_tool("w_dw_replace"); }};
    rt::Event<> ue_statistic{*this, "ue_statistic", [this] { open_grid_tool("w_dw_statistic"); }};
    rt::Event<> ue_visible{*this, "ue_visible", [this] { open_grid_tool("w_set_dwcolumn"); }};
    /// The export dialog where there is one, else the grid as a workbook.
    rt::Event<> ue_daochu{*this, "ue_daochu", [this] { export_grid(); }};

    /// Rebuilds whatever of the grid depends on the operator. The frame has nothing to rebuild.
    virtual void wf_dataobject() {}

protected:
    /// `definition` is that of the grid when the window opens.
    w_report_class(const Options& options, std::string_view definition);

private:
    void toggle_preview();
    void open_grid_tool(std::string_view dialog);
    void export_grid();

    bool previewing_ = false;
};

}  // namespace host
