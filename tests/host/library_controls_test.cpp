// Where the desk uses the small controls of the libraries: tips on tool bars and a picture button.

#include <gmock/gmock.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "host/desk/window_commands.h"
#include "host_interface/host/structures.h"
#include "host_interface/host/toolbar.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/pictures.h"
#include "host_interface/windows/user_object.h"
#include "platform/widgets/desktop_windows.h"
#include "platform/widgets/peer.h"
#include "tests/support/shop_test.h"

namespace host {
namespace {

using namespace rt;
using support::Key;

// The empty middle entry takes a position in the bar but carries no tip: the close button is tool
// 3, while the tooltip window lists two tools and has it at index 1.
class w_tool_sheet : public Window {
public:
    w_tool_sheet() : Window({.title = "工具", .size = {2000, 800}, .kind = WindowKind::sheet}) {}

    datawin_toolbar dw_toolbar{
        *this, "dw_toolbar", 2000, {{"save", "保存", "ue_save"}, {}, {"close", "关闭", "ue_close"}}};
};

class LibraryControls : public support::ShopTest {
protected:
    LibraryControls() { registry().add_class<w_tool_sheet>("w_tool_sheet"); }

    /// The pointer comes to rest in the middle of the tool bar's button.
    void rest_on_tool(int position) {
        // The help event goes straight to the button, so no real pointer has to move and no hover
        // delay has to pass. Qt wants the place twice, in the button's own coordinates and in
        // those of the screen.
        step("rest on a tool", [&] {
            auto& bar = widget_of<QToolBar>(control("dw_toolbar"));
            // Positions count from 1 and Qt's list of actions from 0, so position 3 reads
            // actions().at(2).
            QWidget* button = bar.widgetForAction(bar.actions().at(position - 1));
            const QPoint middle = button->rect().center();
            QHelpEvent help{QEvent::ToolTip, middle, button->mapToGlobal(middle)};
            QApplication::sendEvent(button, &help);
        });
    }
};

TEST_F(LibraryControls, TheButtonsOfAToolBarShowTheTipsOfTheDesksTooltipWindow) {
    // Other windows may have left entries in this list, so the test compares with the count at its
    // start and takes the newest entry as its own.
    const std::size_t before = tooltip_windows().size();
    open("w_tool_sheet");
    step("the desk's commands", [&] { add_host_commands(window()); });
    ASSERT_EQ(tooltip_windows().size(), before + 1);
    const WindowHandle tips = tooltip_windows().back();
    ASSERT_EQ(tools_of(tips).size(), 2u);
    EXPECT_EQ(tools_of(tips)[1].text, "关闭");

    rest_on_tool(3);
    EXPECT_EQ(shown_tip(tips), Text{"关闭"});
    EXPECT_FALSE(QToolTip::isVisible()) << "the toolkit's own tip does not come as well";
    rest_on_tool(1);
    EXPECT_EQ(shown_tip(tips), Text{"保存"});

    close_window();
    EXPECT_EQ(tooltip_windows().size(), before) << "the tips end with the window";
}

TEST_F(LibraryControls, ThePrintChoosersCloseButtonIsAPictureButton) {
    const str_print request{.dw_object = "dw_car_repair_cw_ysjsd_customer_print", .retrieve1 = "A999"};
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and could not stand in one braced list.
    for (const auto close_it : {+[](support::Operator& desk) { desk.click("关闭"); },
                                +[](support::Operator& desk) { desk.press(Key::escape); }}) {
        open_dialog("win_report_choose_ckdj", request, [&] {
            auto& button = control<UserObject>("uo_close");
            EXPECT_EQ(text_of("command_button"), "   关闭");
            EXPECT_TRUE(dynamic_cast<PictureListBox&>(*button.find_control("uo_bitmap")).is_visible());
            // The plain close button is out of use here, so the click on 关闭 has to reach the
            // picture button.
            EXPECT_FALSE(can_use("cb_close"));
            close_it(*this);
        });
    }
}

}  // namespace
}  // namespace host
