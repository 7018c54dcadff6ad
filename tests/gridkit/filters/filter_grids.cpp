/*
 * Sets up what the filter dialogs are tested on: grid definitions, a window that fills its grid
 * with fixed rows, and the fixture that opens it. A right click on the grid leads through the
 * popup menu to the window's ue_filter event, which opens whichever dialog
 * FilterWindow::filter_dialog names. That name and the settings file's path are shared by the
 * whole process, so the fixture's constructor sets both again for each test.
 */
#include "tests/gridkit/filters/filter_grids.h"

#include <fstream>
#include <sstream>

#include "host_interface/host/globals.h"
#include "host_interface/objects/registry.h"

namespace support {
namespace {

using namespace rt;

// In a list of values, each entry is the label, a tab (~t) and the code, ended by a slash: 男
// stands for M. The drop-down of d_h_grouped gets the same pairs from d_sexes, showing name and
// holding code.
constexpr EmbeddedText definitions[] = {
    {"d_sexes", R"x(report(style=grid)
        table(retrieve="select code, name from sexes order by code desc")
        column(name=code type=char(1))
        column(name=name type=char(4) heading="性别"))x"},
    {"d_h", R"x(report(style=grid)
        table(update=t retrieve="select n, cust, qty, amount, day, sex from t")
        column(name=n type=long key=yes)
        column(name=cust type=char(20) heading="客户" tab=10 dbname=t.cust)
        column(name=qty type=long heading="数量" tab=20 dbname=t.qty)
        column(name=amount type=decimal(2) heading="金额" tab=30 format="#,##0.00" dbname=t.amount)
        column(name=day type=datetime heading="日期" tab=40 dbname=t.day)
        column(name=sex type=char(1) heading="性别" tab=50 list="男~tM/女~tF/" dbname=t.sex))x"},
    {"d_h_grouped", R"x(report(style=tabular)
        table(retrieve="select n, cust, qty, amount, day, sex from t" sort="sex A")
        group(by=(sex))
        column(name=n type=long)
        column(name=sex type=char(1) band=header.1 label="性别" dropdown=(d_sexes, name, code))
        section(band=detail)
        column(name=cust type=char(20) heading="客户")
        column(name=qty type=long heading="数量")
        column(name=amount type=decimal(2) heading="金额" format="#,##0.00")
        column(name=day type=datetime heading="日期" format="yyyy-mm-dd")
        compute(name=total band=trailer.1 under=amount expression="sum(amount for group 1)" format="#,##0.00"))x"},
};

class FilterWindow : public Window {
public:
    explicit FilterWindow(std::string_view definition)
        : Window({.title = "表格", .size = {3200, 1400}, .kind = WindowKind::popup}) {
        dw_1.set_data_object(definition);
        dw_1.set_trans_object(sqlca());
        // A drop-down grid has rows of its own and needs a connection before it can retrieve them.
        // In d_h sex is a list of values, not a dddw, so this is skipped.
        if (const Ref<Grid> sexes = dw_1.child("sex"); sexes && dw_1.describe("sex.edit.style") == "dddw") {
            sexes->set_trans_object(sqlca());
            EXPECT_GE(sexes->retrieve(), 0);
        }
        const auto add = [&](int n, const char* cust, int qty, Decimal amount, const char* day,
                             const char* sex) {
            const GridRow row = dw_1.insert_row();
            row.set("n", n);
            row.set("cust", cust);
            row.set("qty", qty);
            row.set("amount", amount);
            row.set("day", DateTime::parse(day).value());
            row.set("sex", sex);
        };
        add(1, "张三", 3, 900, "2020-01-04 09:00", "M");
        add(2, "O'Neil", 8, 1000, "2020-01-05 10:30", "F");
        add(3, "xabc", 2, 2500, "2020-10-01", "F");
        // Clears the marks that inserting and setting left, so the rows count as unchanged data.
        dw_1.reset_update();
        // The host's grid windows pop the grid tools' menu up, which raises the window's events by name.
        dw_1.rbuttondown.extend([this] { create("m_dw_popmenu_list2")->call("popmenu", {Any{*this}}); });
    }

    /// What 条件过滤 opens on the grid.
    static inline std::string filter_dialog = "w_set_dwfilter";
    // The dialog's name is read when the event is raised, so choose_filter also works on a window
    // that is already open.
    Event<> ue_filter{*this, "ue_filter", [this] { open_window(filter_dialog, Any{dw_1}); }};

    GridControl dw_1{*this, "dw_1", {.at = {20, 20, 3160, 1360}}};
};

}  // namespace

void FilterTest::choose_filter(std::string_view dialog) {
    FilterWindow::filter_dialog = dialog;
}

FilterTest::FilterTest() {
    // A static local is initialised once per process, so the definitions and classes are
    // registered a single time however many tests construct the fixture.
    static const bool registered = [] {
        registry().add_definitions(definitions);
        registry().add_class<FilterWindow>("w_filter_list", std::string_view{"d_h"});
        registry().add_class<FilterWindow>("w_filter_report", std::string_view{"d_h_grouped"});
        return true;
    }();
    (void)registered;
    choose_filter("w_set_dwfilter");
    host::gs_searchfile = file("search.ini").string();
    given(
        "create table sexes (code char(1) not null primary key, name varchar(4) not null);"
        "insert into sexes (code, name) values ('M', '男'), ('F', '女')");
}

// The grid is a member of the window, so the reference must not be used after the window closes.
GridControl& FilterTest::open_grid(std::string_view window) {
    open(window);
    return control<GridControl>("dw_1");
}

std::vector<int> FilterTest::shown_rows(Grid& grid) {
    std::vector<int> shown;
    // A null number would be listed as 0, which none of the fixed rows has.
    for (int row = 1; row <= grid.row_count(); ++row) shown.push_back(grid.item(row, "n").whole().or_zero());
    return shown;
}

// A file that does not exist gives an empty text, the same as an empty file.
std::string FilterTest::search_file() {
    std::ifstream in{file("search.ini")};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace support
