#pragma once

#include <QComboBox>
#include <algorithm>

#include "host_interface/host/globals.h"
#include "host_interface/windows/date_picker.h"
#include "platform/widgets/peer.h"
#include "tests/support/grid_driver.h"
#include "tests/support/shop_test.h"

namespace ledgerview {

using namespace rt;
using namespace support;

/// Four orders of owner 甲 around the middle of January 2024, all counted, all minor repairs taken in by J:
/// W1 on the 10th at midnight, W2 on the 16th at nine, W3 and W4 at midnight of the 17th and a second later.
class RepairDesk : public ShopTest {
protected:
    RepairDesk() {
        set_clocks({{2024, 1, 16}, {10, 0}});
        given(R"(
            insert into KWT_qxqp_wtd_repair_main
                (yw_code, yw_date, cp, zje, sh, jsfs, zt, djzt, xszt, xllb, jcr, cz, jsd_id)
            values
                ('W1', '2024-01-10 00:00:00', 'A1', 100, 1, '挂账', '是', '完工已结算', 1, '小修', 'J', '甲', 'JS1'),
                ('W2', '2024-01-16 09:00:00', 'A1', 200, 0, '已付清', null, '完工已结算', 1, '小修', 'J', '甲', 'JS2'),
                ('W3', '2024-01-17 00:00:00', 'B2', 50, null, '挂账', null, '完工未结算', 1, '小修', 'J', '甲', null),
                ('W4', '2024-01-17 00:00:01', 'B2', 70, 1, '挂账', null, '完工未结算', 1, '小修', 'J', '甲', null))");
    }

    GridDriver report() { return grid("dw_report"); }

    void pick_dates(Date from, Date to) {
        step("pick the dates", [&] {
            control<DatePicker>("uo_1").set_date(from);
            control<DatePicker>("uo_2").set_date(to);
        });
    }

    /// The values of a column, shown or not, from the first row to the last.
    Rows column(std::string_view name) {
        Rows values;
        for (int row = 1; row <= report()->row_count(); ++row) {
            values.push_back(cell_text(report()->item(row, name)));
        }
        return values;
    }

    Rows sorted_column(std::string_view name) {
        Rows values = column(name);
        std::ranges::sort(values);
        return values;
    }

    void sign_in_as(const Text& code) { host::g_ry_code = code; }

    /// What the drop-down offers, in its order.
    static Rows widget_items(const DropDownList& list) {
        const auto& box = widget_of<QComboBox>(list);
        Rows items;
        for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
        return items;
    }
};

}  // namespace ledgerview
