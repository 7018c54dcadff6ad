#include "cardhall/reminders_reports/register.h"

#include "cardhall/reminders_reports/car_wash_window.h"
#include "cardhall/reminders_reports/card_picker.h"
#include "cardhall/reminders_reports/reminder_window.h"
#include "cardhall/reminders_reports/settings_dialog.h"
#include "cardhall/reminders_reports/statistics_window.h"
#include "host_interface/objects/registry.h"

namespace cardhall {

void register_reminders_reports(rt::Registry& registry) {
    registry.add_class<w_b_hyk_tx_setup>("w_b_hyk_tx_setup");
    registry.add_class<w_hyxxtx>("w_hyxxtx");
    registry.add_class<w_hygl_report>("w_hygl_report");
    registry.add_class<w_hykh_find>("w_hykh_find");
    registry.add_class<w_hygl_ksxc>("w_hygl_ksxc");
}

}  // namespace cardhall
