#include "cardhall/reminders_reports/reminder_lists.h"

#include "cardhall/reminders_reports/settings.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"
#include "host_interface/windows/window.h"

namespace cardhall {

using namespace rt;

void load_reminder_list(Grid& list, int setting_id, Threshold threshold) {
    std::optional<StoredReminder> stored;
    try {
        stored = read_reminder(sqlca(), setting_id);
    } catch (const DatabaseError& error) {
        // A list whose switch cannot be read is not "off": it says so, as when its rows cannot be read, and
        // the other lists still load.
        list.dberror(error.what());
        return;
    }
    if (!stored || !is_switched_on(stored->io)) return;

    const Decimal number = to_decimal(stored->shu);
    list.set_trans_object(sqlca());
    // The lists are the host's grids, which show the database's words when a read fails.
    if (threshold == Threshold::days_ahead) {
        const Long days = as_16_bit(number);
        (void)list.retrieve(days.is_null() ? Date{null} : today() + days);
    } else {
        (void)list.retrieve(number);
    }
}

HandOff hand_over_phones(Grid& list, bool has_phones) {
    const int rows = list.row_count();
    if (rows < 1) {
        notice("无数据,不能发短信");
        return HandOff::nothing_to_send;
    }
    if (!has_phones) {
        notice("剩余次数提醒的资料没有电话号码，不能发短信！");
        return HandOff::refused;
    }
    if (rows > 32767) {
        notice("资料超过32767条，不能一次发送短信！");
        return HandOff::refused;
    }

    host::is_shoujicount = rows;
    if (rows == 1) {
        host::is_电话号码 = list.row(1)["phone"].text();
    } else {
        host::is_电话号码 = "";
        for (int row = 1; row <= rows; ++row) {
            const Text phone = list.row(row)["phone"].text();
            if (phone.is_null() || phone.is_empty()) {
                notice("资料列表中有电话号码为空，请填写电话号码后再发送短信!");
                return HandOff::phone_missing;
            }
            host::is_电话号码 = phone + ";" + host::is_电话号码;
        }
    }
    open_window("w_sms_main_new");
    return HandOff::opened;
}

}  // namespace cardhall
