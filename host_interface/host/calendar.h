#pragma once

#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/user_object.h"
#include "host_interface/windows/window.h"

namespace host {

/// The cell that a calendar is opened for: a column of the grid's current row.
struct nvo_month_dw {
    rt::Ref<rt::Window> iw_parent;
    rt::Ref<rt::GridControl> idw_datawindow;
    rt::Text ls_colname;
    /// The cell's value is in the first when `bl_isdate`, else in the second.
    rt::Date ld_date;
    rt::DateTime ld_datetime;
    bool bl_isdate = false;
};

/// A month calendar for a date cell, opened with
/// `window.open_user_object("uo_comctl_month_fordw", nvo_month_dw{...}, x, y)`. A picked day passes through
/// the grid's `itemchanged` like a typed one and keeps the cell's time of day. It closes itself then, or when
/// the operator turns away from it.
class uo_comctl_month_fordw : public rt::UserObject {
public:
    /// With the frame round the month.
    static constexpr rt::Size size{rt::MonthCalendar::natural_size.width + 18,
                                   rt::MonthCalendar::natural_size.height + 16};

    uo_comctl_month_fordw();

private:
    void pick(rt::Date day);

    nvo_month_dw cell_;
    int row_ = 0;
    rt::MonthCalendar calendar_{*this, "calendar", {.at = {9, 8, size.width - 18, size.height - 16}}};
};

/// The application's one reference to the calendar that is open. Whoever opens one closes the earlier one and
/// sets this; it turns invalid by itself when the calendar or its window closes.
extern rt::Ref<rt::UserObject> open_calendar;

}  // namespace host
