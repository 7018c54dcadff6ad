// The picture command button and the chart test window, worked as an operator works them.

#include <gmock/gmock.h>

#include <QFontInfo>
#include <QTest>

#include "host_interface/objects/registry.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/pictures.h"
#include "host_interface/windows/user_object.h"
#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"
#include "tests/support/shop_test.h"

namespace graph {
namespace {

using namespace rt;

/// A picture button between two edits, placed as a host window places it.
class ButtonBench : public Window {
public:
    ButtonBench() : Window({.title = "按钮", .size = {1400, 700}, .kind = WindowKind::popup}) {
        // The object is placed when the window opens, not when it is constructed, so uo_ok can be
        // used only after that.
        open.extend([this] {
            // The last number puts the object between the edits' tab orders 10 and 30, which the
            // test of the arrow keys relies on.
            uo_ok = place_user_object("ctl_picture_command_button", "uo_ok", 500, 300, 20);
            uo_ok->extend("clicked", [this](Arguments&) -> Any {
                ++clicks;
                return {};
            });
        });
    }

    Ref<UserObject> uo_ok;
    int clicks = 0;
    LineEdit sle_before{*this, "sle_before", {.at = {40, 40, 600, 88}, .tab_order = 10}};
    LineEdit sle_after{*this, "sle_after", {.at = {40, 500, 600, 88}, .tab_order = 30}};
};

class PictureButton : public support::ShopTest {
protected:
    PictureButton() {
        registry().add_class<ButtonBench>("w_button_bench");
        open("w_button_bench");
    }

    // The cast throws when another window is the current one, so a test that opens a second window
    // must come back first.
    ButtonBench& bench() { return dynamic_cast<ButtonBench&>(window()); }
    UserObject& object() { return *bench().uo_ok; }
    Button& button() { return dynamic_cast<Button&>(*object().find_control("command_button")); }
    PictureListBox& picture() { return dynamic_cast<PictureListBox&>(*object().find_control("uo_bitmap")); }
    std::pair<int, int> picture_at() { return {picture().bounds().x, picture().bounds().y}; }

    void set_up(const Text& picture_name, const Text& caption) {
        step("set up", [&] {
            // Both variables are set before the call, since of_setproperties takes no arguments
            // and works from the object's own state.
            object().set_variable("bitmapname", picture_name);
            object().set_variable("buttontext", caption);
            object().call("of_setproperties");
        });
    }

    /// A pixel of the button for a place in layout units.
    static QPoint pixel(int x, int y) { return {units_to_pixels(x, Axis::x), units_to_pixels(y, Axis::y)}; }

    void key_on_button(Qt::Key key) {
        step("key", [&] {
            QTest::keyPress(&widget_of(button()), key);
            QTest::keyRelease(&widget_of(button()), key);
        });
    }
};

// Follows one object from its state without a picture, with the caption None, through its
// properties to a press. The picture rests at 30, 21 and moves 3 units right and down while the
// button looks pressed.
TEST_F(PictureButton, APictureGivenAfterConstructionShowsAndFollowsThePress) {
    EXPECT_EQ(std::pair(object().bounds().width, object().bounds().height), std::pair(329, 100));
    EXPECT_EQ(button().text(), "None");
    EXPECT_FALSE(picture().is_visible()) << "no picture name yet";

    set_up("ok.bmp", "确定");
    EXPECT_EQ(button().text(), "   确定");
    EXPECT_TRUE(picture().is_visible());
    EXPECT_EQ(picture().total_items(), 1);
    EXPECT_EQ(picture().selected_index(), 0);
    EXPECT_EQ(picture_at(), std::pair(30, 21));

    QWidget& face = widget_of(button());
    std::vector<std::pair<int, int>> places;
    step("press, drag out and back, release", [&] {
        QTest::mousePress(&face, Qt::LeftButton, {}, pixel(100, 50));
        places.push_back(picture_at());
        // The object is 329 units wide, so x 400 lies outside it, and x 120 below is inside again.
        QTest::mouseMove(&face, pixel(400, 50));
        places.push_back(picture_at());
        QTest::mouseMove(&face, pixel(120, 40));
        places.push_back(picture_at());
        QTest::mouseRelease(&face, Qt::LeftButton, {}, pixel(120, 40));
        places.push_back(picture_at());
        EXPECT_EQ(bench().clicks, 0) << "the click is posted";
    });
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{33, 24}, {30, 21}, {33, 24}, {30, 21}}));
    EXPECT_EQ(bench().clicks, 1);
}

TEST_F(PictureButton, ItsCaptionIsDrawnInItsDesignFaceUntilThePropertiesAreSet) {
    // Read without any call to set_up. The faces are compared by address below, so both calls must
    // give the same face object.
    const QFont font = widget_of(button()).font();
    EXPECT_EQ(&theme::face_of(font), &face_named("宋体"));
    EXPECT_EQ(font.pixelSize(), font_pixels(9));
    EXPECT_FALSE(font.bold());
}

// An ending counts by its last letters alone: okgif passes without a dot, while ok.BMP fails on
// its case and ok.gif with a space after it fails on the space.
TEST_F(PictureButton, ANameIsTakenByItsExactEnding) {
    const std::pair<const char*, bool> names[] = {
        {"ok.bmp", true}, {"ok.BMP", false}, {"okgif", true}, {"ok.gif ", false},
        {"   ", false},   {"", false},       {"Save!", true}, {"ok.jpg", true},
    };
    // The names go through the same object, so a refused one must also hide the picture and drop
    // the three spaces left by an accepted one before it.
    for (const auto& [name, accepted] : names) {
        set_up(name, "确定");
        EXPECT_EQ(button().text(), accepted ? "   确定" : "确定") << name;
        EXPECT_EQ(picture().is_visible(), accepted) << name;
    }
    // QFontInfo gives the pixel size in real use; QFont itself returns -1 for pixelSize when its
    // size was set in points.
    EXPECT_EQ(QFontInfo(widget_of(button()).font()).pixelSize(),
              QFontInfo(widget_of(bench().sle_before).font()).pixelSize())
        << "the caption's size 12 is in pixels, the application's 9 points";
}

// The offsets are those of a mouse press, but here the key holds the pressed look: moving the
// pointer out to x 400 leaves the picture at 33, 24 until Space is released.
TEST_F(PictureButton, SpaceGivesThePressedLookAndTheMouseThenLeavesItAlone) {
    set_up("ok.bmp", "确定");
    button().set_focus();
    QWidget& face = widget_of(button());
    std::vector<std::pair<int, int>> places;
    step("space", [&] {
        QTest::keyPress(&face, Qt::Key_Space);
        places.push_back(picture_at());
        QTest::mouseMove(&face, pixel(400, 50));
        places.push_back(picture_at());
        QTest::keyRelease(&face, Qt::Key_Space);
        places.push_back(picture_at());
    });
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{33, 24}, {33, 24}, {30, 21}}));
    EXPECT_EQ(bench().clicks, 1);
}

TEST_F(PictureButton, ArrowsMoveTheFocusAndEnterPostsOneClick) {
    set_up("ok.bmp", "确定");
    const std::pair<Qt::Key, const char*> arrows[] = {
        {Qt::Key_Right, "sle_after"},
        {Qt::Key_Down, "sle_after"},
        {Qt::Key_Up, "sle_before"},
        {Qt::Key_Left, "sle_before"},
    };
    for (const auto& [arrow, next] : arrows) {
        // The arrow before has moved the focus away, so it has to be put back for the next one.
        button().set_focus();
        key_on_button(arrow);
        EXPECT_EQ(focus(), next) << "one step for each press";
    }

    button().set_focus();
    // Starts at a value that no count can have, so the check for 0 below fails if the step did not
    // get that far.
    int during_the_key = -1;
    step("enter", [&] {
        QTest::keyPress(&widget_of(button()), Qt::Key_Return);
        during_the_key = bench().clicks;
        QTest::keyRelease(&widget_of(button()), Qt::Key_Return);
    });
    EXPECT_EQ(during_the_key, 0);
    EXPECT_EQ(bench().clicks, 1);

    // As the window's default button, Enter still clicks once.
    step("make it the default", [&] {
        // The constructor event is what takes the variable up, so it is triggered once more after
        // the change.
        object().set_variable("default", true);
        object().trigger("constructor");
    });
    EXPECT_TRUE(button().is_default());
    button().set_focus();
    key_on_button(Qt::Key_Return);
    // One more than before: a total of 3 would mean that the key and the default button had each
    // clicked.
    EXPECT_EQ(bench().clicks, 2);
}

TEST_F(PictureButton, DisablingTheObjectDisablesTheButtonAndResizingKeepsThePictureByTheObject) {
    step("disable", [&] { object().call("of_setenabled", {false}); });
    EXPECT_FALSE(button().is_enabled());
    EXPECT_FALSE(object().is_enabled());
    step("enable", [&] { object().call("of_setenabled", {true}); });
    EXPECT_TRUE(button().is_enabled());

    // The arguments are not layout units: 44 across and 50 down both come out as 200 units.
    step("resize", [&] { object().call("of_setresize", {44, 50}); });
    EXPECT_EQ(button().bounds().width, 200);
    EXPECT_EQ(button().bounds().height, 200);
    EXPECT_EQ(picture_at(), std::pair(30, 21));
}

class ChartTest : public support::ShopTest {
protected:
    ChartTest() { open("w_test"); }
};

TEST_F(ChartTest, TheSampleRowsAndTheirTotalsReachTheChartWindowAsEdited) {
    EXPECT_EQ(window().title(), "Untitled");
    EXPECT_EQ(grid("dw_1").column("pid"),
              (std::vector<std::string>{"10001", "10002", "10003", "10004", "10005", "10006"}));
    EXPECT_EQ(grid("dw_1").column("pname")[3], "dddddddddd");
    EXPECT_EQ(grid("dw_1").shown("compute_1"), "55");
    EXPECT_EQ(grid("dw_1").shown("compute_2"), "486.00");

    grid("dw_1").type(1, "amount", "11");
    // Taken before the click, since the chart window is the current one afterwards. It points at
    // the grid of w_test itself, so it may be used only while that window is open.
    const Grid* dw_1 = &*grid("dw_1").operator->();
    click("分析");
    EXPECT_EQ(window().class_name(), "w_report_graph");
    EXPECT_EQ(window().parameter().get_if<Grid>(), dw_1) << "the live grid, not a copy";
    EXPECT_EQ(dw_1->item(1, "amount").text(), "11");

    switch_to("w_test");
    // Typing 11 into the first row lifts the total from 55 to 56, so that row held 10 before.
    EXPECT_EQ(grid("dw_1").shown("compute_1"), "56");
    click("exit");
    EXPECT_FALSE(is_open("w_test"));
    EXPECT_TRUE(is_open("w_report_graph"));
}

}  // namespace
}  // namespace graph
