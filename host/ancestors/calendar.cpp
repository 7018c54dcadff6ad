#include "host_interface/host/calendar.h"

namespace host {

using namespace rt;

Ref<UserObject> open_calendar;

uo_comctl_month_fordw::uo_comctl_month_fordw() : UserObject(size) {
    const auto* cell = parameter().get_if<nvo_month_dw>();
    if (!cell) throw Fault("the calendar must be opened with an nvo_month_dw");
    cell_ = *cell;
    row_ = cell_.idw_datawindow->current_row();

    calendar_.set_date(cell_.bl_isdate ? cell_.ld_date : cell_.ld_datetime.date());
    calendar_.picked.extend([this](Date day) { pick(day); });
    calendar_.dismissed.extend([this] { close(); });
    constructor.extend([this] { post([this] { calendar_.set_focus(); }); });
}

void uo_comctl_month_fordw::pick(Date day) {
    close();
    GridControl& grid = *cell_.idw_datawindow;
    grid.set_focus();
    // Scripts may have moved on to another row meanwhile.
    if (grid.current_row() != row_ || !grid.set_column(cell_.ls_colname)) return;
    // A day that the column refuses has been explained beside the cell, which keeps its value.
    (void)grid.enter(cell_.bl_isdate ? Value{day} : Value{DateTime{day, cell_.ld_datetime.time()}});
}

}  // namespace host
