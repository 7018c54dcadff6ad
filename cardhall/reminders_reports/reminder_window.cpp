#include "cardhall/reminders_reports/reminder_window.h"

#include "cardhall/reminders_reports/reminder_lists.h"
#include "host_interface/objects/registry.h"

namespace cardhall {

using namespace rt;
using host::HostGrid;

w_hyxxtx::w_hyxxtx() : Window({.title = "个人提醒", .size = {4832, 2040}, .kind = WindowKind::popup}) {
    dw_1.constructor.extend([this] { load_reminder_list(dw_1, 112, Threshold::days_ahead); });
    dw_2.constructor.extend([this] { load_reminder_list(dw_2, 108, Threshold::at_most); });
    dw_3.constructor.extend([this] { load_reminder_list(dw_3, 109, Threshold::at_most); });
    dw_5.constructor.extend([this] { load_reminder_list(dw_5, 111, Threshold::at_most); });
    open.extend([this] {
        center();
        for (HostGrid* list : {&dw_1, &dw_2, &dw_3, &dw_5}) list->set_trans_object(sqlca());
    });
    tab_1.selectionchanged.extend([this](int, int) { cb_3.set_enabled(true); });
}

host::HostGrid& w_hyxxtx::current_list() {
    switch (tab_1.selected_tab()) {
        case 2: return dw_2;
        case 3: return dw_3;
        case 4: return dw_5;
        default: return dw_1;
    }
}

void w_hyxxtx::filter() {
    open_window("w_set_dwfilter", static_cast<GridControl&>(current_list()));
}

void w_hyxxtx::print() {
    call_function("gf_dw_printpreview_popup", {static_cast<GridControl&>(current_list())});
}

void w_hyxxtx::send_text_messages() {
    HostGrid& list = current_list();
    hand_over_phones(list, &list != &dw_3);
}

void w_hyxxtx::export_list() {
    open_window("w_dw_export", static_cast<GridControl&>(current_list()));
}

}  // namespace cardhall
