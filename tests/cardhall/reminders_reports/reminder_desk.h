/*
 * Holds the fixture and the expected messages that the reminder and report tests share. The clock
 * stands still at a known day, so thresholds counted in days give fixed dates.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "host_interface/host/globals.h"
#include "host_interface/windows/date_picker.h"
#include "tests/support/grid_driver.h"
#include "tests/support/shop_test.h"

namespace cardhall {

using namespace rt;
using namespace support;

inline constexpr const char* settings_saved = "设置成功，重启软件后生效！";
inline constexpr const char* settings_failed = "设置失败，请重新设置！";
inline constexpr const char* nothing_to_text = "无数据,不能发短信";

/// An empty shop at 2024-03-05 09:00, with every reminder off and at 0.
class ReminderDesk : public ShopTest {
protected:
    ReminderDesk() {
        set_clocks({{2024, 3, 5}, {9, 0}});
        given("update kwt_qxqp_car_repair_xxtx set io = 'f', shu = '0'");
    }

    // Updates a row that is already there; an id that the table lacks changes nothing. The number
    // goes in as text, which lets a test store 99.5 or -70000.
    void switch_on(int id, std::string_view number) {
        given("update kwt_qxqp_car_repair_xxtx set io = 't', shu = '" + std::string{number} +
              "' where id = " + std::to_string(id));
    }

    GridDriver list(std::string_view name) { return grid(name); }
};

}  // namespace cardhall
