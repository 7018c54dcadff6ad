#include "gridkit/grid_menu/calendar_dialog.h"

#include <algorithm>
#include <string>

#include "host_interface/values/date_time.h"
#include "host_interface/values/fault.h"

namespace gridkit {

using namespace rt;

w_choosedate::w_choosedate()
    : Window({.title = "设置日期", .size = {1500, 800}, .kind = WindowKind::response, .resizable = false}) {
    // The seven headings and the weekend's red stand in one N-up definition, which names them by repetition.
    dw_date.set_properties(
        "day_1_t.text='日' day_2_t.text='一' day_3_t.text='二' day_4_t.text='三' day_5_t.text='四' "
        "day_6_t.text='五' day_7_t.text='六' day_1.color='255' day_7.color='255'");
    open.extend([this] { take_date(); });
    dw_date.rowfocuschanged.extend([this](int row) { follow_row(row); });
    dw_date.doubleclicked.extend([this](int row, const Text&) { choose(row); });
}

void w_choosedate::take_date() {
    center();
    const Text given = parameter().text();
    Date start{1900, 1, 1};
    if (host::f_str_isnull(given)) {
        start = today();
    } else if (const auto date = Date::parse(given.str())) {
        start = *date;
    }
    year = start.year();
    month = start.month();
    day = start.day();
    of_setday();
}

Date w_choosedate::of_getdate() const {
    return Date{year, month, day};
}

int w_choosedate::of_getmonthdays(int year1, int month1) {
    if (month1 < 1 || month1 > 12) return -1;
    const Date first{year1, month1, 1};
    const Date next = month1 == 12 ? Date{year1 + 1, 1, 1} : Date{year1, month1 + 1, 1};
    return static_cast<int>((next - first).or_zero());
}

Text w_choosedate::of_yeartochinese(const Text& v_year) {
    static constexpr std::array<const char*, 10> numerals{"零", "一", "二", "三", "四",
                                                          "五", "六", "七", "八", "九"};
    std::string written;
    for (const char digit : v_year.str()) {
        if (digit >= '0' && digit <= '9') written += numerals[digit - '0'];
    }
    return written;
}

void w_choosedate::of_setday() {
    const int days = of_getmonthdays(year, month);
    week = Date{year, month, 1}.day_number();
    st_title.set_text(of_yeartochinese(std::to_string(year)) + "年" + mon[month - 1]);

    // One line a cell: the blank ones before the first, then the days.
    std::string cells;
    for (int blank = 1; blank < week; ++blank) cells += "\r\n";
    for (int number = 1; number <= days; ++number) {
        cells += std::to_string(number);
        if (number < days) cells += "\r\n";
    }
    // Taken before the import, whose move to the first row already sets the day when the month starts on a
    // Sunday.
    const int current = std::min(day, days);
    dw_date.reset();
    // Numbers and empty lines into one number column: only a fault could refuse them.
    if (dw_date.import_string(cells) < 0) throw Fault("d_date refuses the days of the month");
    dw_date.set_row(current + week - 1);
    follow_row(current + week - 1);
}

void w_choosedate::follow_row(int currentrow) {
    if (currentrow < week) return;
    dw_date.select_row(0, false);
    dw_date.select_row(currentrow, true);
    day = currentrow - week + 1;
}

void w_choosedate::choose(int row) {
    if (row < week || row > dw_date.row_count()) return;
    if (host::f_str_isnull(dw_date.item(row, "day").text())) return;
    close_with_return(of_getdate().str());
}

void w_choosedate::step_month(int months) {
    if (months == 12 || months == -12) {
        year += months / 12;
    } else if (months > 0) {
        month == 12 ? (month = 1, ++year) : ++month;
    } else {
        month == 1 ? (month = 12, --year) : --month;
    }
    day = std::min(day, of_getmonthdays(year, month));
    of_setday();
}

}  // namespace gridkit
