/*
 * Checks that controls of the libraries' windows are drawn with the face, size and weight listed
 * for them in a table. One test walks the table: it shows a sample of each window, finds the
 * control by name, takes the font from its Qt widget and compares that with the entry. A failing
 * entry does not keep the later ones from being tried, and the trace names the window and control
 * concerned.
 */
#include <gmock/gmock.h>
#include <QTabBar>

#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"
#include "tests/host/sample_windows.h"

namespace {

using namespace rt;

/// A control of a library's window, and how it is drawn there: for a tab control, its captions.
struct NamedFace {
    std::string_view window;
    std::string_view control;
    std::string_view face;
    // The size in points; the test converts it with font_pixels before comparing.
    int points;
    bool bold;
};

// A window is listed several times where its controls differ: in w_hygl_fk, st_4 is 宋体 9, st_7 is
// Arial 9, and st_1 is Arial 10 in bold. To cover another control, add a row.
constexpr NamedFace named_faces[] = {
    {"w_hygl_kk", "tab_1", "宋体", 10, false},
    {"w_hygl_cz", "tab_1", "宋体", 10, true},
    {"w_hygl_cz_new", "tab_1", "宋体", 10, true},
    {"w_hyxxtx", "tab_1", "宋体", 10, false},
    {"w_hyxxtx", "cb_5", "宋体", 10, false},
    {"w_repair_check_fukuan_hycz", "st_2", "宋体", 9, false},
    {"w_repair_check_fukuan_hycz", "st_7", "宋体", 10, false},
    {"w_repair_check_fukuan_hycz", "sle_2", "宋体", 10, true},
    {"w_hygl_find", "st_1", "宋体", 10, false},
    {"w_hygl_find", "sle_2", "宋体", 10, false},
    {"w_hygl_find", "cb_1", "宋体", 10, false},
    {"w_hygl_find_cz", "cb_2", "宋体", 10, false},
    {"w_hygl_hkh", "st_1", "宋体", 10, false},
    {"w_hygl_hkh", "sle_1", "宋体", 10, false},
    {"w_hygl_hkh", "cb_2", "宋体", 10, false},
    {"w_hygl_jp", "cb_4", "宋体", 9, false},
    {"w_car_cw_ysjsd_customer_vip_public", "st_2", "宋体", 9, true},
    {"w_car_cw_ysjsd_customer_vip_public", "st_sh", "Arial", 18, true},
    {"w_car_cw_ysjsd_customer_vip_shoukuan", "gb_2", "宋体", 9, false},
    {"w_car_cw_ysjsd_customer_vip_fk", "st_1", "宋体", 9, false},
    {"w_car_cw_ysjsd_customer_vip_fk", "cb_select", "宋体", 9, false},
    {"w_repair_search_repair_gongyi_search", "st_3", "宋体", 9, false},
    {"w_repair_search_weixiu_fb_search", "sle_2", "宋体", 9, false},
    {"w_repair_search_repair_lingliao_search", "st_6", "宋体", 9, false},
    {"w_hygl_hyxx", "st_2", "Arial", 9, true},
    {"w_dw_export", "rb_1", "宋体", 9, false},
    {"w_dw_export", "gb_1", "宋体", 9, false},
    {"w_choosedate", "st_title", "宋体", 9, true},
    {"w_dw_find", "st_1", "宋体", 9, false},
    {"w_dw_find", "rb_up", "宋体", 9, false},
    {"w_dw_replace", "cb_replace", "宋体", 9, false},
    {"w_dw_statistic", "sle_1", "宋体", 9, false},
    {"w_dw_statistic", "st_9", "Arial", 9, false},
    {"w_dw_statistic", "rb_1", "Arial", 9, false},
    {"w_value_filter", "cb_ok", "宋体", 9, false},
    {"w_report_code_select", "st_1", "宋体", 9, false},
    {"w_set_dwcolumn", "cbx_1", "宋体", 9, false},
    {"w_set_dwfilter", "cbx_save", "宋体", 9, false},
    {"w_filter", "cb_3", "宋体", 9, false},
    {"w_dw_find", "ddlb_column", "宋体", 9, false},
    {"w_dw_replace", "ddlb_column", "宋体", 9, false},
    {"w_dw_statistic", "ddlb_column", "宋体", 9, false},
    {"w_repair_car_gongzi_report", "ddlb_1", "宋体", 9, false},
    {"w_hygl_fk", "mle_1", "Arial", 9, false},
    {"w_hygl_fk", "ddlb_1", "Arial", 9, false},
    {"w_hygl_fk", "st_7", "Arial", 9, false},
    {"w_hygl_fk", "cb_13", "Arial", 9, true},
    {"w_hygl_fk", "cb_16", "Arial", 9, false},
    {"w_hygl_fk", "st_4", "宋体", 9, false},
    {"w_hygl_fk", "st_1", "Arial", 10, true},
    {"w_hygl_ksxc", "st_1", "宋体", 10, false},
    {"w_hygl_ksxc", "ddlb_1", "宋体", 10, false},
    {"w_hygl_ksxc", "cbx_1", "宋体", 10, false},
    {"w_hygl_ksxc", "tab_1", "宋体", 10, false},
    {"w_hygl_ksxc", "sle_2", "宋体", 9, false},
    {"w_hygl_ksxc", "st_3", "宋体", 9, false},
    {"w_hykh_find", "st_1", "宋体", 10, false},
    {"w_hykh_find", "sle_2", "宋体", 10, false},
};

TEST(NamedFaces, TheLibrariesWindowsDrawTheFacesSizesAndWeightsThatTheyName) {
    // One set of samples serves the whole table, so it is built once, outside the loop.
    const support::SampleWindows samples{support::SampleWindows::Messages::fail};
    for (const NamedFace& named : named_faces) {
        SCOPED_TRACE(std::string{named.window} + "." + std::string{named.control});
        // show reports whether the window could be shown, which is checked apart from the font:
        // the assertions in the callback do not change its result.
        EXPECT_TRUE(samples.show(named.window, [&](Window& window) {
            const Control* control = window.find_control(named.control);
            // ASSERT leaves just the callback here, before the null pointer is used, and the loop
            // goes on with the next entry.
            ASSERT_NE(control, nullptr);
            const QWidget& widget = widget_of(*control);
            // A tab control draws its captions in a QTabBar below its own widget, and that bar's
            // font is the one to compare. Where no such child is found, the widget's own font
            // counts.
            const auto* captions = widget.findChild<const QTabBar*>();
            const QFont font = captions ? captions->font() : widget.font();
            // Addresses are compared: the face found from the font and the face found by name have
            // to be the same object. A font that belongs to another face fails here even if it
            // looks alike.
            EXPECT_EQ(&theme::face_of(font), &face_named(named.face));
            // Qt answers -1 for pixelSize when a font was given its size in points, so this also
            // requires the widget's font to be set in pixels.
            EXPECT_EQ(font.pixelSize(), font_pixels(named.points));
            EXPECT_EQ(font.bold(), named.bold);
        }));
    }
}

}  // namespace
