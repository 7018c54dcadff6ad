#pragma once

#include <algorithm>

#include "host_interface/host/globals.h"
#include "host_interface/windows/date_picker.h"
#include "tests/support/grid_driver.h"
#include "tests/support/shop_test.h"

namespace ledgerview {

using namespace rt;
using namespace support;

/// The shop on 15 March 2024 at ten, with nothing in it; each test brings its rows.
class FinanceDesk : public ShopTest {
protected:
    FinanceDesk() { set_clocks({{2024, 3, 15}, {10, 0}}); }

    GridDriver report() { return grid("dw_report"); }

    void pick_dates(Date from, Date to) {
        step("pick the dates", [&] {
            control<DatePicker>("uo_1").set_date(from);
            control<DatePicker>("uo_2").set_date(to);
        });
    }

    /// The values of a column, shown or not, from the first row to the last.
    Rows column(std::string_view name, std::string_view grid_name = "dw_report") {
        const GridDriver driver = grid(grid_name);
        Rows values;
        for (int row = 1; row <= driver->row_count(); ++row)
            values.push_back(cell_text(driver->item(row, name)));
        return values;
    }

    Rows sorted_column(std::string_view name) {
        Rows values = column(name);
        std::ranges::sort(values);
        return values;
    }

    /// How often the restricted view's condition stands in the grid's SELECT.
    int restrictions_in_select() {
        const std::string select = report()->describe("DataWindow.Table.Select").str();
        int count = 0;
        for (auto at = select.find("zt = '是'"); at != std::string::npos;
             at = select.find("zt = '是'", at + 1)) {
            ++count;
        }
        return count;
    }

    void sign_in_as(const Text& code) { host::g_ry_code = code; }
};

}  // namespace ledgerview
