#pragma once

#include <gmock/gmock.h>

#include <array>

#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "tests/support/shop_test.h"

namespace gridkit {

using namespace rt;
using namespace support;

/// An editable list with one group level, as the grid tools meet them in the shop.
inline constexpr std::string_view list_report = R"def(report(style=grid editable=yes)
group(by=(note))
column(name=name  type=char(20) heading="名称:")
column(name=qty   type=long     heading="数量")
column(name=price type=number   heading="单价")
column(name=note  type=char(20) heading="N")
compute(name=qty_total band=trailer.1 under=qty expression="sum(qty for group 1)"))def";

/// A printed report, grouped by kind, that nothing can be typed into.
inline constexpr std::string_view grouped_report = R"def(report(style=tabular)
group(by=(kind))
column(name=kind   type=char(10)   heading="类别")
column(name=item   type=char(20)   heading="项目")
column(name=amount type=decimal(2) heading="金额" format="0.00")
compute(name=kind_total band=trailer.1 under=amount expression="sum(amount for group 1)" format="0.00")
text(name=total_t band=summary under=item text="合计")
compute(name=total band=summary under=amount expression="sum(amount for all)" format="0.00"))def";

/// A list whose kind is stored as a code and shown as a name.
inline constexpr std::string_view coded_report = R"def(report(style=grid editable=yes)
column(name=kind type=char(10) heading="类型" list="轮胎~t1/轮毂~t轮毂/钢毂~t钢毂/")
column(name=name type=char(20) heading="名称"))def";

inline constexpr std::array<EmbeddedText, 3> test_reports{
    {{"d_t", list_report}, {"d_t_grouped", grouped_report}, {"d_t_coded", coded_report}}};

/// A grid window of the host, which answers the grid menu's events by opening the grid tools on its grid.
class GridWindow : public Window {
public:
    explicit GridWindow(std::string_view definition)
        : Window({.title = "表格", .size = {2400, 1400}, .kind = WindowKind::sheet}) {
        dw_1.set_data_object(definition);
    }

    GridControl dw_1{*this, "dw_1", {.at = {20, 20, 2360, 1360}}};
    Text last_sort;

    Event<> ue_sort{*this, "ue_sort", [this] { last_sort = open_window("w_set_dwsort", Any{dw_1}).text(); }};
    Event<> ue_visible{*this, "ue_visible", [this] { open_window("w_set_dwcolumn", Any{dw_1}); }};
    Event<> ue_find{*this, "ue_find", [this] { open_window("w_dw_find", Any{dw_1}); }};
    Event<> ue_replace{*this, "ue_replace", [this] { open_window("w_dw_replace", Any{dw_1}); }};
    Event<> ue_statistic{*this, "ue_statistic", [this] { open_window("w_dw_statistic", Any{dw_1}); }};
};

class ListWindow : public GridWindow {
public:
    ListWindow() : GridWindow("d_t") {}
};

class ReportWindow : public GridWindow {
public:
    ReportWindow() : GridWindow("d_t_grouped") {}
};

/// A window that prints and does nothing else.
class PrintOnlyWindow : public Window {
public:
    PrintOnlyWindow() : Window({.title = "打印", .size = {1200, 800}, .kind = WindowKind::sheet}) {}

    int printed = 0;
    Event<> ue_print{*this, "ue_print", [this] { ++printed; }};
};

/// The shop with the two grid windows, the list holding the four rows that every scenario starts from.
class GridToolsDesk : public ShopTest {
protected:
    GridToolsDesk() {
        registry().add_definitions(test_reports);
        registry().add_class<ListWindow>("w_test_list");
        registry().add_class<ReportWindow>("w_test_report");
        registry().add_class<PrintOnlyWindow>("w_test_print");
    }

    /// Opens the list with its four rows: (Abc abc, 5, 1.5), (轮胎, 20, 12.5), (xabc, 5, 12.5), (O'Neil, 10,
    /// 3).
    ListWindow& open_list() {
        open("w_test_list");
        auto& window = dynamic_cast<ListWindow&>(this->window());
        const struct {
            const char* name;
            int qty;
            const char* price;
        } rows[] = {{"Abc abc", 5, "1.5"}, {"轮胎", 20, "12.5"}, {"xabc", 5, "12.5"}, {"O'Neil", 10, "3"}};
        for (const auto& [name, qty, price] : rows) {
            const GridRow row = window.dw_1.insert_row();
            row.set("name", name);
            row.set("qty", qty);
            row.set("price", to_decimal(price));
        }
        return window;
    }

    /// Opens the report with two kinds of two items each.
    ReportWindow& open_report() {
        open("w_test_report");
        auto& window = dynamic_cast<ReportWindow&>(this->window());
        const struct {
            const char* kind;
            const char* item;
            const char* amount;
        } rows[] = {{"保养", "机油", "280.00"},
                    {"保养", "滤芯", "45.50"},
                    {"维修", "刹车片", "360.00"},
                    {"维修", "轮胎", "520.00"}};
        for (const auto& [kind, item, amount] : rows) {
            const GridRow row = window.dw_1.insert_row();
            row.set("kind", kind);
            row.set("item", item);
            row.set("amount", to_decimal(amount));
        }
        return window;
    }

    std::vector<std::string> column(const Grid& grid, std::string_view name) {
        std::vector<std::string> values;
        for (int row = 1; row <= grid.row_count(); ++row) values.push_back(grid.item(row, name).text().str());
        return values;
    }
};

}  // namespace gridkit
