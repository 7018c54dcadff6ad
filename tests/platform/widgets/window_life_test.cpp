/*
 * Opens sheets and dialogs by class name, drives them with clicks, keys and posted events, and
 * checks in which order their scripts run and when the windows leave memory. Tests set
 * Dialog::prepare before opening anything; it receives a window and hangs handlers on its events,
 * nested windows included, so some handlers are chosen by the window's parameter. Handlers write
 * to the fixture's log, which is then compared whole: an entry too many or out of order fails like
 * a missing one. Steps for a dialog, and faults that are expected, are given before the action
 * that brings them about.
 */
#include "tests/platform/widgets/sample_windows.h"
#include "tests/support/window_test.h"

namespace samples {
namespace {

using support::Key;

class WindowLife : public support::WindowTest {
protected:
    WindowLife() { Dialog::install(); }

    Log log;
};

TEST_F(WindowLife, ConstructorsThenOpenThenPostedEvents) {
    Dialog::prepare = [&](Dialog& w) {
        w.cb_ok.constructor.extend([&] { log.push_back("cb_ok"); });
        w.sle_name.constructor.extend([&] { log.push_back("sle_name " + message().text().str()); });
        w.cb_ok.clicked.extend([&] { log.push_back("posted click"); });
        w.open.extend([&] {
            // Posted from inside open and ahead of its log line, yet the click comes last: a
            // posted event waits until the running script has ended.
            w.cb_ok.post("Clicked");
            log.push_back("open " + w.parameter().text().str());
        });
    };
    open("w_sheet", "s");
    // sle_name comes first although cb_ok was extended first, so the order of construction does
    // not follow the order of the extend calls.
    EXPECT_EQ(log, (Log{"sle_name s", "cb_ok", "open s", "posted click"}));
}

TEST_F(WindowLife, TheFocusStartsWhereOpenPutItAndStaysWithItsSheet) {
    Dialog::prepare = [](Dialog& w) {
        if (w.parameter().text() == "other") w.open.extend([&] { w.cb_other.set_focus(); });
    };
    open("w_sheet", "other");
    EXPECT_EQ(focus(), "cb_other");
    // A second sheet of the same class, without the parameter, keeps the default focus. Closing it
    // uncovers the first sheet, whose focus is still on cb_other.
    open("w_sheet");
    EXPECT_EQ(focus(), "sle_name");
    close_window();
    open_dialog("w_dialog", "other", [&] {
        EXPECT_EQ(focus(), "cb_other");
        close_window();
    });
    EXPECT_EQ(focus(), "cb_other");
}

TEST_F(WindowLife, ClosingWithoutAResultLeavesTheOpenerNothing) {
    const support::Steps ways[] = {[&] { close_window(); }, [&] { press(Key::escape); }};
    for (const auto& way : ways) {
        EXPECT_EQ(open_dialog("w_dialog", "given", way).text(), "");
        EXPECT_EQ(message().text(), "");
    }
}

TEST_F(WindowLife, AResultFromTheCloseEventSurvivesNestedDialogs) {
    struct Selection {
        Text code;
    };
    Dialog::prepare = [&](Dialog& w) {
        // Returning here keeps the closing handler below off the inner dialog, which would
        // otherwise open a further w_inner on its own close.
        if (w.parameter().text() == "inner")
            return w.cb_ok.clicked.extend([&] { w.close_with_return("its own"); });
        w.closing.extend([&] {
            // The result is set before the nested dialog returns "its own" through the same
            // mechanism; both the opener's result and message() must still hold the Selection
            // afterwards.
            w.close_with_return(Selection{"A1"});
            log.push_back(open_window("w_inner", "inner").text().str());
        });
    };
    const Any result = open_dialog("w_dialog", {}, [&] {
        expect_dialog("w_inner", [&] { click("确定"); });
        close_window();
    });
    EXPECT_EQ(log, Log{"its own"});
    ASSERT_TRUE(result.get_if<Selection>() && message().get_if<Selection>());
    EXPECT_EQ(result.get_if<Selection>()->code, "A1");
}

TEST_F(WindowLife, ClosesInItsOwnOpenAndTheScriptGoesOn) {
    Ref<Control> button;
    Dialog::prepare = [&](Dialog& w) {
        w.open.extend([&] {
            button = w.cb_ok;
            w.post([&] { log.push_back("posted"); });
            // The window is closed from here on, but it and its controls stay usable until this
            // script returns, even across yield(). The event posted above is dropped, so "posted"
            // is missing from the log.
            w.close_with_return("refused");
            yield();
            w.sle_name.set_text("still here");
            log.push_back(w.sle_name.text().str());
        });
    };
    EXPECT_EQ(open("w_dialog").text(), "refused");
    EXPECT_EQ(log, Log{"still here"});
    EXPECT_FALSE(button);
    EXPECT_EQ(Dialog::in_memory, 0);
}

TEST_F(WindowLife, ClosesInsideYieldAndTheOpenerWaitsForTheWork) {
    Dialog::prepare = [&](Dialog& w) {
        w.cb_ok.clicked.extend([&] { w.close(); });
        w.open.extend([&] {
            w.post([&] {
                // The steps given to interrupt run during this yield. Escape closes the window,
                // but it counts as open while this script is under way; afterwards is_valid() is
                // false and the title becomes "cancelled".
                yield();
                w.set_title(w.is_valid() ? "finished" : "cancelled");
                log.push_back(w.title().str());
            });
        });
    };
    interrupt("w_busy", [&] {
        press(Key::escape);
        EXPECT_TRUE(is_open("w_busy"));
        press(Key::enter);
    });
    open("w_busy");
    EXPECT_EQ(log, Log{"cancelled"});
    EXPECT_EQ(Dialog::in_memory, 0);
}

TEST_F(WindowLife, ASheetClosesUnderTheDialogThatItsButtonOpened) {
    Ref<Window> sheet;
    Dialog::prepare = [&](Dialog& w) {
        // The first window prepared finds the reference empty and becomes the sheet; a later one
        // gets a button that closes that sheet from above.
        if (sheet) return w.cb_ok.clicked.extend([&] { sheet->close(); });
        sheet = w;
        w.cb_ok.clicked.extend([] { open_window("w_inner"); });
    };
    open("w_sheet");
    expect_dialog("w_inner", [&] {
        click("确定");
        close_window();
    });
    click("确定");
    EXPECT_TRUE(open_windows().empty());
    EXPECT_EQ(Dialog::in_memory, 0);
}

TEST_F(WindowLife, AFaultEndsOnlyItsEvent) {
    Dialog::prepare = [&](Dialog& w) {
        w.open.extend([&] {
            if (w.parameter().text() == "bad") throw Fault("in open");
        });
        w.cb_other.clicked.extend([] { open_window("w_inner", "bad"); });
        w.cb_ok.clicked.extend([&] { log.push_back("works"); });
        // A fault in the close event is reported but does not keep the window open, whereas one in
        // open leaves no window behind.
        w.closing.extend([] { throw Fault("in close"); });
    };
    open("w_sheet");
    expect_fault("in open");
    click("其他");
    EXPECT_FALSE(is_open("w_inner"));
    click("确定");
    EXPECT_EQ(log, Log{"works"});

    expect_fault("in close");
    close_window();
    EXPECT_FALSE(is_open("w_sheet"));

    expect_fault("unknown class w_missing");
    open("w_missing");
}

TEST_F(WindowLife, CommandsReachAModalWindow) {
    const auto observing = observe_windows([](Window& window) {
        window.set_menu({"操作", {{"审核", [&window] { window.close_with_return("approved"); }}}});
    });
    const Any result = open_dialog("w_dialog", {}, [&] {
        EXPECT_EQ(window().workspace().height, 420) << "the menu takes no room from the controls";
        choose_command("审核");
    });
    EXPECT_EQ(result.text(), "approved");
}

}  // namespace
}  // namespace samples
