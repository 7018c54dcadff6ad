// The tooltip classes as the host uses them: by name, on the real widgets of a window.

#include <gmock/gmock.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>

#include "host_interface/objects/registry.h"
#include "host_interface/values/encoding.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/local_heap.h"
#include "platform/objects/local_heap.h"
#include "platform/widgets/desktop_windows.h"
#include "platform/widgets/peer.h"
#include "tests/support/shop_test.h"

namespace graph {
namespace {

using namespace rt;

/// Three controls that the host gives tips, one of which hands its mouse moves to the tooltip object.
class TipBench : public Window {
public:
    TipBench() : Window({.title = "提示", .size = {1600, 600}, .kind = WindowKind::popup}) {
        // The tooltip is looked up at each move, so a test may hand one over after the window has
        // opened; until then the moves go nowhere.
        cb_relayed.mousemove.extend([this] {
            if (tooltip) tooltip->call(relay, {cb_relayed});
        });
    }

    std::shared_ptr<Object> tooltip;
    // The method that is called with the moves. The fixture changes it to showtip for nu_tooltip.
    std::string relay = "relaymsg";

    Button cb_relayed{*this, "cb_relayed", {.text = "保存", .at = {40, 40, 400, 100}}};
    Button cb_watched{*this, "cb_watched", {.text = "打开", .at = {480, 40, 400, 100}}};
    LineEdit sle_code{*this, "sle_code", {.at = {40, 200, 800, 88}}};
};

// Runs from a to z again and again, so a shorter result is the beginning of a longer one:
// letters(80) is what must remain of letters(100) cut at 80.
std::string letters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

std::string repeated(const std::string& character, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += character;
    return text;
}

class Tooltips : public support::ShopTest {
protected:
    Tooltips() {
        registry().add_class<TipBench>("w_tip_bench");
        open("w_tip_bench");
    }
    // Lifts the limit even when a test stops before doing so itself, since the limit is kept
    // outside the fixture and would reach into the next test.
    ~Tooltips() override { limit_local_heap(std::nullopt); }

    TipBench& bench() { return dynamic_cast<TipBench&>(window()); }

    std::shared_ptr<Object> tooltip(std::string_view class_name) {
        auto object = create(class_name);
        bench().tooltip = object;
        if (class_name == "nu_tooltip") bench().relay = "showtip";
        return object;
    }

    static WindowHandle window_of(Object& tooltip) {
        return static_cast<WindowHandle>(tooltip.variable("hwndtt").whole().or_zero());
    }

    // Returns the id that the object gave, or -1 for a refusal. A null result becomes 0, which no
    // test here expects.
    int add(Object& tooltip, std::string_view function, Control& control, const std::string& tip,
            int flags = 0) {
        int id = 0;
        step("register " + control.name(), [&] {
            id = static_cast<int>(
                tooltip.call(function, {control, Text{tip}, flags}).value().whole().or_zero());
        });
        return id;
    }

    std::vector<int> ids(Object& tooltip) {
        std::vector<int> all;
        for (const TipTool& tool : tools_of(window_of(tooltip))) all.push_back(tool.id);
        return all;
    }

    std::string text_of_tool(Object& tooltip, int id) {
        for (const TipTool& tool : tools_of(window_of(tooltip))) {
            if (tool.id == id) return tool.text.str();
        }
        return "(none)";
    }

    /// The pointer comes to rest over the control, as the toolkit then asks for a tip.
    void rest_on(Control& control, QPoint at) {
        step("rest on " + control.name(), [&] {
            QWidget& widget = widget_of(control);
            // Qt wants the place both in the widget and on the screen. sendEvent delivers before
            // it returns and does not take the event over, so the event can live on the stack.
            QHelpEvent help{QEvent::ToolTip, at, widget.mapToGlobal(at)};
            QApplication::sendEvent(&widget, &help);
        });
    }

    void move_over(Control& control, QPoint at) {
        step("move over " + control.name(), [&] {
            QWidget& widget = widget_of(control);
            QMouseEvent move{QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, {}};
            QApplication::sendEvent(&widget, &move);
        });
    }
};

// A refusal returns -1 but still uses up its number: the ids run 1, 2, a refused 3, then 4, and
// toolid stands at 5, the next to give.
TEST_F(Tooltips, RegistrationsCountTheirIdsAndARefusalUsesOneUp) {
    const auto tip = tooltip("ctl_tooltip");
    // Counted after the object is created, so that only blocks from the registrations can make a
    // difference.
    const std::size_t blocks = local_heap_blocks();
    EXPECT_EQ(add(*tip, "addtool", bench().cb_relayed, "保存单据"), 1);
    EXPECT_EQ(add(*tip, "addtool", bench().cb_watched, "打开单据"), 2);

    // The heap cannot give the text's block: nothing is copied or sent, and it counts as a refusal.
    limit_local_heap(0);
    expect_message("Cannot register object in the toolwindow control!");
    EXPECT_EQ(add(*tip, "addtool", bench().sle_code, "单号"), -1);
    EXPECT_EQ(messages().back().title, "Error");
    EXPECT_EQ(messages().back().icon, Icon::stop);
    limit_local_heap(std::nullopt);

    EXPECT_EQ(add(*tip, "addtool", bench().sle_code, "单号"), 4);
    EXPECT_EQ(ids(*tip), (std::vector{1, 2, 4}));
    EXPECT_EQ(tip->variable("toolid").whole(), 5);
    EXPECT_EQ(local_heap_blocks(), blocks) << "every text block is freed";

    const auto tools = tools_of(window_of(*tip));
    EXPECT_EQ(tools[0].control, handle_of(bench().cb_relayed));
    EXPECT_EQ(tools[0].rect.right, units_to_pixels(400, Axis::x));
    EXPECT_EQ(tools[0].rect.bottom, units_to_pixels(100, Axis::y));
    EXPECT_EQ(tools[0].text, "保存单据");
}

TEST_F(Tooltips, ANoWindowObjectRefusesEveryRegistrationAndOnlyTheControlClassSaysSo) {
    const auto quiet = tooltip("nu_tooltip");
    const WindowHandle window = window_of(*quiet);
    EXPECT_NE(window, 0);
    // Afterwards the variable still holds the old handle, but registrations on it fail. Both use
    // up a number all the same, which takes toolid from 1 to 3.
    quiet->trigger("destructor");
    EXPECT_EQ(window_of(*quiet), window) << "the handle is kept";
    EXPECT_EQ(add(*quiet, "controlregister", bench().cb_relayed, "保存"), -1);
    EXPECT_EQ(add(*quiet, "controlregister", bench().cb_watched, "打开"), -1);
    EXPECT_EQ(quiet->variable("toolid").whole(), 3);

    const auto loud = tooltip("ctl_tooltip");
    loud->trigger("destructor");
    expect_message("Cannot register object in the toolwindow control!");
    EXPECT_EQ(add(*loud, "addtool", bench().cb_relayed, "保存"), -1);
}

TEST_F(Tooltips, TipsAreCutByCharactersAndShowWhereThePointerRests) {
    const auto tip = tooltip("ctl_tooltip");
    // Registration cuts the text at 80 characters, settiptext further down at 255.
    const int watched = add(*tip, "addtool", bench().cb_watched, letters(100), 16);
    EXPECT_EQ(text_of_tool(*tip, watched), letters(80));
    rest_on(bench().cb_watched, {20, 10});
    EXPECT_EQ(shown_tip(window_of(*tip)), Text{letters(80)});

    step("longer text", [&] { tip->call("settiptext", {bench().cb_watched, watched, Text{letters(300)}}); });
    EXPECT_EQ(text_of_tool(*tip, watched), letters(255));

    // Chinese characters are two bytes each for the desktop, and whole characters are kept.
    const int relayed = add(*tip, "addtool", bench().cb_relayed, repeated("保", 81));
    // 80 of these characters are 160 bytes in GBK, so a cut at 80 bytes would have left only 40.
    EXPECT_EQ(text_of_tool(*tip, relayed), repeated("保", 80));
    move_over(bench().cb_relayed, {30, 12});
    EXPECT_EQ(shown_tip(window_of(*tip)), Text{repeated("保", 80)});
    // Taken right after the move, while the relayed message is still the last one sent.
    const SentMessage relay = messages_sent_to(window_of(*tip)).back();
    EXPECT_EQ(relay.message, 1031u);
    ASSERT_TRUE(relay.relayed);
    EXPECT_EQ(relay.relayed->message, 512u);
    // The place in one number, x in the low 16 bits and y in the high ones: 30 and 12 give 786462.
    EXPECT_EQ(relay.relayed->lparam, 30 | 12 << 16);
    EXPECT_EQ(relay.relayed->hwnd, handle_of(bench().cb_relayed));

    // Off every tool, the tip goes.
    rest_on(bench().cb_watched, {2000, 10});
    EXPECT_EQ(shown_tip(window_of(*tip)), std::nullopt);
    // Brings the tip back, so that the Leave event has one to take away.
    move_over(bench().cb_relayed, {30, 12});
    step("leave", [&] {
        QEvent leave{QEvent::Leave};
        QApplication::sendEvent(&widget_of(bench().cb_relayed), &leave);
    });
    EXPECT_EQ(shown_tip(window_of(*tip)), std::nullopt);
}

TEST_F(Tooltips, AnAddressThatNamesNoBlockChangesNothing) {
    const auto tip = tooltip("nu_tooltip");
    const int id = add(*tip, "controlregister", bench().cb_relayed, "旧提示");
    const auto set_text_at = [&](LocalAddress address) {
        step("set text", [&] { tip->call("settiptext", {bench().cb_relayed, id, address}); });
    };

    // An address that did name a block, which was filled and then freed. It is tried beside
    // numbers that this test never got from local_alloc.
    const LocalAddress freed = local_alloc(lmem_fixed, 16);
    lstrcpy(freed, encoding::to_gbk("过期"));
    local_free(freed);
    const std::size_t sent = messages_sent_to(window_of(*tip)).size();
    for (const LocalAddress unknown : {12345, freed, -1, 0}) set_text_at(unknown);
    EXPECT_EQ(text_of_tool(*tip, id), "旧提示");
    EXPECT_EQ(messages_sent_to(window_of(*tip)).size(), sent) << "nothing is sent";

    // 16 bytes are enough: the three characters take 6 in GBK, and the closing zero one more.
    const LocalAddress callers = local_alloc(lmem_fixed, 16);
    lstrcpy(callers, encoding::to_gbk("新提示"));
    set_text_at(callers);
    EXPECT_EQ(text_of_tool(*tip, id), "新提示");
    EXPECT_EQ(local_text(callers), encoding::to_gbk("新提示")) << "the caller's block stays";
    // The object does not free a block that it was given by address, so that is left to the
    // caller.
    local_free(callers);
}

TEST_F(Tooltips, TrackingTipsFlagsRectanglesAndFontGoAsTheMessagesSay) {
    const auto tip = tooltip("ctl_tooltip");
    const WindowHandle window = window_of(*tip);
    const int tracked = add(*tip, "addtool", bench().cb_relayed, "跟踪", 32);
    const int marked = add(*tip, "addtool", bench().sle_code, "单号", -32768);

    step("place and track", [&] {
        tip->call("settipposition", {-1, 2});
        tip->call("settrack", {bench().cb_relayed, tracked, true});
    });
    // A copy with a name of its own, because the iterator found below points into it.
    const auto sent = messages_sent_to(window);
    const auto position = std::ranges::find(sent, 1042u, &SentMessage::message);
    ASSERT_NE(position, sent.end());
    // Both coordinates in one number: 2 in the high 16 bits, and -1, which is FFFF in 16 bits, in
    // the low ones.
    EXPECT_EQ(position->lparam, 0x0002FFFF);
    EXPECT_EQ(position->wparam, 0);
    EXPECT_EQ(shown_tip(window), Text{"跟踪"});
    // A null flag counts as false: the message goes out with 0 and the tip disappears.
    step("stop tracking", [&] { tip->call("settrack", {bench().cb_relayed, tracked, Boolean{null}}); });
    EXPECT_EQ(messages_sent_to(window).back().wparam, 0);
    EXPECT_EQ(shown_tip(window), std::nullopt);

    const auto tools = tools_of(window);
    // Index 1 is sle_code, the second registration. Its -32768 is 8000 in 16 bits and becomes
    // FFFF8000 in 32; widened without the sign it would be 00008000.
    EXPECT_EQ(tools[1].flags, 0xFFFF8000u) << "flags widen with their sign";

    // A resize leaves the rectangle; only updatetiprect moves it.
    bench().sle_code.set_bounds({40, 200, 1200, 88});
    // Still 800 units, the width at registration, though the control is now 1200 wide.
    EXPECT_EQ(tools_of(window)[1].rect.right, units_to_pixels(800, Axis::x));
    // Left, top, right and bottom arrive as they are given, with no conversion from layout units.
    step("new rectangle", [&] { tip->call("updatetiprect", {bench().sle_code, marked, 1, 2, 30, 40}); });
    const RectRecord moved = tools_of(window)[1].rect;
    EXPECT_EQ(std::tuple(moved.left, moved.top, moved.right, moved.bottom), std::tuple(1, 2, 30, 40));

    // The control is asked for the font it uses, so that the test can see the same handle arrive
    // unchanged.
    const auto font = send_message(handle_of(bench().sle_code), window_message::wm_getfont, 0, 0);
    step("font", [&] { tip->call("setfont", {font}); });
    EXPECT_EQ(messages_sent_to(window).back().message, 48u);
    EXPECT_EQ(messages_sent_to(window).back().wparam, font);
    EXPECT_EQ(messages_sent_to(window).back().lparam, 1);
}

}  // namespace
}  // namespace graph
