#pragma once

#include "host_interface/windows/window.h"
#include "sheetwright/entry/progress_bar.h"

namespace sheetwright {

/// Shows how far an export has come. It is opened with the object that does the work, posts that object's
/// `ue_process_work`, and triggers its `ue_cancel`. When the work is done, the object closes it.
class w_n_dwr_service_progress : public rt::Window {
public:
    w_n_dwr_service_progress();

    rt::Event<int(int percent)> ue_show_progress{*this, "ue_show_progress",
                                                 [this](int percent) { return show_progress(percent); }};

private:
    void start();
    int show_progress(int percent);
    void cancel();

    // Both lines are drawn greyed, as disabled labels; only the work writes them.
    rt::Label st_title{*this, "st_title", {.at = {82, 4, 1701, 76}, .enabled = false}};
    rt::Label st_remain{*this, "st_remain", {.at = {82, 160, 1303, 76}, .enabled = false}};
    rt::Button cb_cancel{*this,
                         "cb_cancel",
                         {.text = "Cancel", .at = {1399, 184, 393, 108}, .tab_order = 20, .is_default = true},
                         [this] { cancel(); }};
    uo_dwr_progressbar uo_prog{*this, "uo_prog", {.at = {82, 84, 1710, 76}, .tab_order = 10}};

    rt::Ref<rt::Object> parm;
    /// When the window opened, and when the remaining time was last worked out.
    rt::DateTime idt_start;
    rt::DateTime idt_last;
};

}  // namespace sheetwright
