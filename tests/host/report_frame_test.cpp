/*
 * Works a report window as an operator would: it opens by its registered name, is driven through
 * its toolbar and shows its list in a print dialog. The fixture registers the definitions and the
 * class first, since the tests ask for both by name. Counters in the window show which events a
 * press or a sign-in raised.
 */
#include "host_interface/host/report_frame.h"
#include "host/desk/desk.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using support::Rows;

// The second text needs the delimiter x: its colour expression has a closing parenthesis right
// before a quote, which would end a plain raw string.
constexpr EmbeddedText frame_definitions[] = {{"d_test_staff_since", R"(
    report(style=grid)
    table(arguments=(("from", date), ("to", date))
          retrieve="select code from staff where :from <= :to")
    column(name=code type=char(8) heading="编号"))"},
                                              {"d_test_staff_marked", R"x(
    report(style=grid)
    table(retrieve="select code from staff")
    band(name=detail color.expression="if(code = '01', rgb(250,200,0), rgb(255,255,255))")
    column(name=code type=char(8) heading="编号"))x"}};

/// A query window that keeps all of the frame, and counts the operator's view.
class w_test_report : public w_report_class {
public:
    w_test_report() : w_report_class({.title = "员工"}, "d_test_staff_since") {
        cb_1.clicked.extend([this] { ++queries; });
        ue_vtq.extend([this] { ++views; });
    }

    int queries = 0;
    int views = 0;
};

class ReportFrame : public support::ShopTest {
protected:
    ReportFrame() {
        registry().add_definitions(frame_definitions);
        registry().add_class<w_test_report>("w_test_report");
    }

    // Throws std::bad_cast when the current window is of another class.
    w_test_report& frame() { return dynamic_cast<w_test_report&>(window()); }
};

TEST_F(ReportFrame, OpensBoundOnAWeekAndRefreshesThroughItsQuery) {
    open("w_test_report");
    EXPECT_EQ(tools(), (std::vector<std::string>{"刷新", "预览", "|", "退出"}));
    EXPECT_EQ(gf_getdate(frame().uo_1), "2024-03-09");
    EXPECT_EQ(gf_getdate(frame().uo_2), "2024-03-15");
    EXPECT_EQ(to_date(gf_getdate(frame().uo_2)), (Date{2024, 3, 15}));
    step("retrieve", [&] { EXPECT_EQ(frame().dw_report.retrieve(Date{2024, 1, 1}, Date{2024, 1, 2}), 0); });

    press_tool("刷新");
    EXPECT_EQ(frame().queries, 1);
    step("another operator", [] { sign_in("A1"); });
    EXPECT_EQ(g_ry_code, "A1");
    // The count runs from the window's making, so a ue_vtq raised by the opening as well as by the
    // sign-in would make it 2.
    EXPECT_EQ(frame().views, 1);
    press_tool("退出");
    EXPECT_FALSE(is_open("w_test_report"));
}

TEST_F(ReportFrame, APrintOfTheListHasTheRowColoursOfItsDefinitionAndNotThoseOfTheScreen) {
    open("w_test_report");
    u_dw& list = frame().dw_report;
    for (const char* definition : {"d_test_staff_since", "d_test_staff_marked"}) {
        step("show", [&] { list.set_data_object(definition); });
        // Read after the definition is set and before the rows are marked; later it would hold the
        // screen's colours.
        const Text own = list.describe("DataWindow.Detail.Color");
        step("alternate and mark the rows", [&] {
            list.set_white_yellow("RGB(255,255,255)", "RGB(255,243,228)");
            list.set_red_blue();
        });
        // Without a real change on the screen, the comparison in the dialog would pass even if the
        // print copied the screen.
        EXPECT_NE(list.describe("DataWindow.Detail.Color"), own);
        open_dialog("win_report_bz", str_print{.dw = list}, [&] {
            EXPECT_EQ(control<GridControl>("dw_preview").describe("DataWindow.Detail.Color"), own)
                << definition;
            press(support::Key::escape);
        });
    }
}

}  // namespace
}  // namespace host
