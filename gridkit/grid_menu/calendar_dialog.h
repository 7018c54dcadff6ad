#pragma once

#include <array>

#include "host_interface/host/controls.h"
#include "host_interface/host/functions.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// A month of days under the weekdays from Sunday, stepped by month and year, with the year in Chinese
/// numerals in its title. Opened with a date text (a missing one is today, one that is no date January 1900),
/// it answers the day that is double-clicked as "YYYY-MM-DD", or nothing when it is closed.
class w_choosedate : public rt::Window {
public:
    w_choosedate();

    rt::Date of_getdate() const;
    /// -1 for a month outside 1 to 12.
    static int of_getmonthdays(int year1, int month1);
    /// Shows the month of `year` and `month` with `day` selected.
    void of_setday();
    /// "2024" gives 二零二四.
    static rt::Text of_yeartochinese(const rt::Text& v_year);

private:
    void take_date();
    void step_month(int months);
    void follow_row(int currentrow);
    void choose(int row);

    int year = 0;
    int month = 0;
    int day = 0;
    /// The weekday of the month's first, 1 for Sunday: the row that holds day 1.
    int week = 0;
    static constexpr std::array<const char*, 12> mon{" 一月", " 二月", " 三月",   " 四月",
                                                     " 五月", " 六月", " 七月",   " 八月",
                                                     " 九月", " 十月", " 十一月", " 十二月"};

public:
    // clang-format off
    host::u_button  uob_nyear {*this, "uob_nyear", {.text = "下一年", .at = {1250, 32, 230, 96}, .tab_order = 50},
                               [this] { step_month(12); }};
    host::u_button  uob_nmonth{*this, "uob_nmonth", {.text = "下一月", .at = {1020, 32, 230, 96}, .tab_order = 40},
                               [this] { step_month(1); }};
    host::u_button  uob_pmonth{*this, "uob_pmonth", {.text = "上一月", .at = {250, 32, 230, 96}, .tab_order = 30},
                               [this] { step_month(-1); }};
    host::u_button  uob_pyear {*this, "uob_pyear", {.text = "上一年", .at = {20, 32, 230, 96}, .tab_order = 20},
                               [this] { step_month(-12); }};
    rt::GridControl dw_date   {*this, "dw_date", {.data_object = "d_date", .at = {73, 140, 1354, 640}, .tab_order = 10,
                                                  .scroll_bars = rt::ScrollBars::none}};
    rt::Label       st_title  {*this, "st_title", {.text = "2000 年 01月", .at = {490, 50, 520, 60},
                                                   .alignment = rt::Alignment::center, .face = "宋体", .font_size = 9, .bold = true}};
    // clang-format on
};

}  // namespace gridkit
