#pragma once

#include <gmock/gmock.h>

#include <set>
#include <string>

#include "host_interface/host/globals.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/date_picker.h"
#include "tests/support/grid_driver.h"
#include "tests/support/shop_test.h"

namespace cardhall {

using namespace rt;
using namespace support;

inline constexpr const char* settings_saved = "设置成功，重启软件后生效！";
inline constexpr const char* settings_failed = "设置失败，请重新设置！";
inline constexpr const char* nothing_to_text = "无数据,不能发短信";

/// The grid that a stand-in for another library's dialog or the host's preview was handed last.
inline std::string handed_grid;
/// The dialogs and functions that this shop lacks, and the tests stand in for.
inline std::set<std::string> stood_in;

/// Takes the place of a grid dialog that has not been built into this shop: it notes the grid it was given.
class GridDialogStandIn : public Window {
public:
    GridDialogStandIn() : Window({.title = "stand-in", .size = {800, 400}}) {
        open.extend([this] {
            if (auto* grid = parameter().get_if<GridControl>()) handed_grid = grid->name();
            close();
        });
    }
};

/// An empty shop at 2024-03-05 09:00, with every reminder off and at 0.
class ReminderDesk : public ShopTest {
protected:
    ReminderDesk() {
        set_clocks({{2024, 3, 5}, {9, 0}});
        given("update kwt_qxqp_car_repair_xxtx set io = 'f', shu = '0'");
        handed_grid.clear();
        for (const char* dialog : {"w_set_dwfilter", "w_dw_export"})
            if (!registry().has_class(dialog)) {
                registry().add_class<GridDialogStandIn>(dialog);
                stood_in.insert(dialog);
            }
        if (!registry().find_function("gf_dw_printpreview_popup")) {
            registry().add_function("gf_dw_printpreview_popup", [](GridControl& grid) {
                handed_grid = grid.name();
                return 1L;
            });
            stood_in.insert("gf_dw_printpreview_popup");
        }
    }

    void switch_on(int id, std::string_view number) {
        given("update kwt_qxqp_car_repair_xxtx set io = 't', shu = '" + std::string{number} +
              "' where id = " + std::to_string(id));
    }

    GridDriver list(std::string_view name) { return grid(name); }
};

}  // namespace cardhall
