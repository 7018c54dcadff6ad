/*
 * Opens a window for a running export, starts the work and shows its progress. The worker arrives
 * as the window's parameter; start keeps it in parm and posts its work event with this window as
 * the argument. The worker reports back through ue_show_progress, which moves the bar each time
 * but renews the remaining time only after a pause.
 */
#include "sheetwright/entry/progress_window.h"

#include <cmath>
#include <string>
#include <utility>

#include "sheetwright/support/date_service.h"

namespace sheetwright {

using namespace rt;

namespace {

constexpr int seconds_between_estimates = 5;

/// "3 Minutes 45 Seconds Remaining", to the nearest five seconds; "" when that is none.
std::string remaining_time(std::int64_t seconds_so_far, int percent) {
    const auto so_far = static_cast<double>(seconds_so_far);
    // Assumes that the rest goes at the same pace, so percent must not be 0. After 60 seconds at
    // 21 percent, 6000 / 21 - 60 is rounded to 226 and then to 225, which reads as 3 minutes 45
    // seconds.
    const auto seconds = std::lround(std::round(so_far * 100 / percent - so_far) / 5) * 5;
    const std::pair<long, const char*> parts[] = {
        {seconds / 3600, " Hour"}, {seconds / 60 % 60, " Minute"}, {seconds % 60, " Second"}};

    std::string text;
    for (const auto& [count, unit] : parts) {
        // Once a larger unit is written the smaller ones follow even when they are 0, as in "1
        // Hour 0 Minutes 0 Seconds".
        if (count > 0 || !text.empty()) text += std::to_string(count) + unit + (count == 1 ? " " : "s ");
    }
    return text.empty() ? text : text + "Remaining";
}

}  // namespace

w_n_dwr_service_progress::w_n_dwr_service_progress()
    : Window({.title = "Save as Excel", .size = {1874, 328}, .close_box = false}) {
    open.extend([this] { start(); });
}

void w_n_dwr_service_progress::start() {
    if (auto* worker = parameter().get_if<Object>()) parm = *worker;
    center();
    uo_prog.setrange(1, 100);
    // Both times must be set before the work starts, because show_progress measures from them.
    idt_start = idt_last = now();
    if (parm) parm->post("ue_process_work", {*this});
}

int w_n_dwr_service_progress::show_progress(int percent) {
    const DateTime moment = now();
    if (n_dwr_datetime::of_secondsafter(idt_last, moment) > seconds_between_estimates) {
        idt_last = moment;
        const Long elapsed = n_dwr_datetime::of_secondsafter(idt_start, moment);
        if (percent > 0) st_remain.set_text(remaining_time(elapsed.or_zero(), percent));
    }
    uo_prog.setvalue(percent);
    return 1;
}

void w_n_dwr_service_progress::cancel() {
    if (parm) parm->trigger("ue_cancel");
    close();
}

}  // namespace sheetwright
