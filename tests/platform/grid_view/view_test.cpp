/*
 * Drives a grid control inside a real window with mouse, keyboard, input-method and paint events,
 * then checks the logged events, shown text, geometry and pixels. The definitions and the window
 * class are registered once for the suite. GridWindow turns control events into lines of text in
 * one log, and events() takes that log and leaves it empty, so a check sees only what happened
 * since the previous call. The opening helpers fill rows first and then discard the log, so setup
 * never shows up in a test. Input goes either through the driver returned by grid("dw") or as Qt
 * events sent inside step().
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <QApplication>
#include <QScrollBar>

#include "host_interface/objects/registry.h"
#include "platform/widgets/grid/choice_list.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/grid/report_painter.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"
#include "tests/support/window_test.h"

namespace rt {
namespace {

using support::Key;
using testing::ElementsAre;
using testing::IsEmpty;

// Many expectations rest on details here. In d_list, plate stores char(12) but takes 7 characters,
// and a list entry pairs the shown text with the stored value, so 作废 stores 0. Columns without
// tab, such as note and owner, cannot be entered, which makes state the last stop in a row of
// d_list.
constexpr EmbeddedText definitions[] = {
    {"d_sizes", R"x(report(style=grid)
        column(name=code type=char(4) heading="代码")
        column(name=name type=char(12) heading="名称"))x"},
    {"d_list", R"x(report(style=grid)
        rownumber(name=number heading="行号")
        column(name=plate type=char(12) heading="车牌" tab=10 limit=7)
        column(name=price type=decimal(2) heading="单价" tab=20 format="#,##0.00")
        column(name=worn type=long heading="磨损" tab=30 checkbox=(1, 0))
        column(name=state type=long heading="状态" tab=40 list="可用~t1/作废~t0/")
        column(name=note type=char(60) heading="备注")
        button(name=b_open text="打开" heading="操作")
        compute(band=summary under=plate expression="'共' + count(plate for all) + '条'")
        compute(name=total band=summary under=price expression="sum(price for all)" format="#,##0.00"))x"},
    {"d_stock", R"x(report(style=grid)
        table(update="stock" retrieve="select code, name from stock")
        column(name=code type=char(4) key=yes heading="代码" tab=10)
        column(name=name type=char(12) heading="名称" tab=20))x"},
    {"d_form", R"x(report(style=form width=2700)
        section(columns=2)
        column(name=plate type=char(12) label="车牌" tab=10)
        column(name=owner type=char(20) label="车主")
        button(name=b_pick text="..." beside=owner)
        column(name=secret type=char(99) label="密码" tab=20 password=yes limit=6 format="*********")
        column(name=size type=char(4) label="规格" tab=30 dropdown=(d_sizes, name, code))
        column(name=stored type=datetime label="存入日期" tab=40 list="" format="[shortdate]")
        column(name=due type=datetime label="到期" tab=50 mask="yyyy-mm-dd" format="yyyy-mm-dd")
        column(name=price type=decimal(2) label="单价" tab=60 format="0.00")
        column(name=worn type=long tab=70 checkbox=(1, 0, "已磨损")))x"},
};

// Hosts the grid with a default and a cancel button, so that tests can tell a key the grid used
// from one that went on to the window.
class GridWindow : public Window {
public:
    GridWindow() : Window({.title = "轮胎", .size = {2900, 1300}, .kind = WindowKind::popup}) {
        // The returned handler keeps the bare pointer, which stays valid because only string
        // literals are passed in. A click on price in row 1 is logged as "clicked 1 price".
        const auto note = [this](const char* event) {
            return [this, event](int row, const Text& name) {
                log.push_back(std::string{event} + ' ' + std::to_string(row) + ' ' + name.str());
            };
        };
        dw.clicked.extend(note("clicked"));
        dw.doubleclicked.extend(note("doubleclicked"));
        dw.rbuttondown.extend(note("rbuttondown"));
        dw.buttonclicked.extend(note("buttonclicked"));
        dw.rowfocuschanged.extend([this](int row) { log.push_back("row " + std::to_string(row)); });
        // Logs the data as it was entered, before any display format: typing 12.5 gives
        // "price=12.5", although the cell then shows 12.50.
        dw.itemchanged.extend([this](int, const Text& column, const Text& data) {
            log.push_back(column.str() + '=' + data.str());
        });
    }

    // Declared before the controls, so it is built before them and destroyed after them; their
    // handlers write to it.
    std::vector<std::string> log;
    GridControl dw{*this, "dw", {.at = {40, 40, 2820, 1060}}};
    Button cb_ok{*this,
                 "cb_ok",
                 {.text = "确定", .at = {2500, 1160, 340, 100}, .tab_order = 20, .is_default = true},
                 [this] { log.push_back("ok"); }};
    Button cb_cancel{*this,
                     "cb_cancel",
                     {.text = "取消", .at = {2120, 1160, 340, 100}, .tab_order = 30, .is_cancel = true},
                     [this] { close(); }};
};

class GridViewTest : public support::WindowTest {
protected:
    // Runs once before the first test, so the shared registry does not get the same names again
    // for each test.
    static void SetUpTestSuite() {
        registry().add_definitions(definitions);
        registry().add_class<GridWindow>("w_grid");
    }

    // Row i gets plate 京A(1000+i), price i*100, worn i%2 and state 1. With three rows the prices
    // add up to 600, row 2 is unticked, and note stays unset in all of them.
    void open_list(int rows) {
        open_with("d_list", [&] {
            for (int i = 1; i <= rows; ++i) {
                const GridRow row = dw().insert_row();
                row.set("plate", "京A" + to_text(1000 + i));
                row.set("price", i * 100);
                row.set("worn", i % 2);
                row.set("state", 1);
            }
        });
    }

    // The choices of size come from a child grid, which is emptied and filled by hand here because
    // no database is attached. The operator sees the name while the code is stored.
    void open_form() {
        open_with("d_form", [&] {
            dw().insert_row().set("owner", "王建国");
            dw().child("size")->reset();
            for (const auto& [code, name] : {std::pair{"16", "十六寸"}, {"17", "十七寸"}}) {
                const GridRow size = dw().child("size")->insert_row();
                size.set("code", code);
                size.set("name", name);
            }
        });
    }

    GridControl& dw() { return control<GridControl>("dw"); }
    GridView& view() { return widget_of<GridView>(dw()); }
    // The reference cast throws if the current window is not a GridWindow, so this must be called
    // while that window is open.
    std::vector<std::string> events() { return std::exchange(dynamic_cast<GridWindow&>(window()).log, {}); }
    int first_in_view() { return std::stoi(dw().describe("DataWindow.FirstRowOnPage").str()); }
    // Row 0 addresses what lies outside the detail rows, such as the heading price_t or the
    // summary field total. The object must have an area on the screen when this is called, since
    // the result is dereferenced unchecked.
    QRect area_of(int row, std::string_view object) {
        return *view().screen().area_of({row, dw().model().definition().object_index(object)});
    }
    // Sends the key to the view itself, whichever widget has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers held = {}) {
        step("press a key", [&] { QTest::keyClick(&view(), key, held); });
    }

    /// A list that reads its rows from the database, holding one row of its own.
    void open_stock() {
        open_with("d_stock", [&] { dw().insert_row().set("code", "A1"); });
    }

private:
    // The definition has to be set before the fill runs, because the rows are written by its
    // column names. The last call throws away the events that the filling raised.
    void open_with(std::string_view definition, const support::Steps& fill) {
        open("w_grid");
        step("fill the grid", [&] {
            dw().set_data_object(definition);
            fill();
        });
        events();
    }
};

// Row 1 is already current, so the first click raises no row event. The typed price is accepted
// only on leaving the cell, and that comes before the row change and the next click.
TEST_F(GridViewTest, TheMouseRaisesItsEventsInOrder) {
    open_list(3);
    grid("dw").type(1, "price", "12.5");
    grid("dw").double_click(2, "note");
    EXPECT_THAT(events(), ElementsAre("clicked 1 price", "price=12.5", "row 2", "clicked 2 note",
                                      "doubleclicked 2 note"));
    // The row becomes current first, then the click is reported, and the button's own event comes
    // last.
    grid("dw").press(3, "b_open");
    EXPECT_THAT(events(), ElementsAre("row 3", "clicked 3 b_open", "buttonclicked 3 b_open"));
    grid("dw").tick(2, "worn");
    grid("dw").choose(2, "state", "作废");
    EXPECT_THAT(events(), ElementsAre("row 2", "clicked 2 worn", "worn=1", "clicked 2 state", "state=0"));
    // Clicking a heading reports row 0 and leaves the current row alone; the right click on row 1
    // does move it.
    grid("dw").double_click(0, "price_t");
    grid("dw").right_click(1, "plate");
    EXPECT_THAT(events(),
                ElementsAre("clicked 0 price_t", "doubleclicked 0 price_t", "row 1", "rbuttondown 1 plate"));
    // 12.50 + 200 + 300: the total follows the edited price.
    EXPECT_EQ(grid("dw").shown("total"), "512.50");
}

// These come in by the window, as the desktop's do, so that the toolkit makes the double click and routes
// input to the open list.
TEST_F(GridViewTest, TheDesktopsOwnClicksWorkAlike) {
    open_list(3);
    QWindow* frame = view().window()->windowHandle();
    // The events are sent to the top-level window, so a position inside the viewport must be
    // mapped to window coordinates first.
    const auto spot = [&](int row, std::string_view object) {
        return view().viewport()->mapTo(view().window(), area_of(row, object).center());
    };
    step("double-click", [&] { QTest::mouseDClick(frame, Qt::LeftButton, {}, spot(2, "plate")); });
    EXPECT_THAT(events(), ElementsAre("row 2", "clicked 2 plate", "doubleclicked 2 plate"));

    step("open the list", [&] { QTest::mouseClick(frame, Qt::LeftButton, {}, spot(2, "state")); });
    ASSERT_TRUE(view().open_list());
    // This click only closes the list. It is not handed on to the cell below, which is why the log
    // holds neither "clicked 1 plate" nor "row 1".
    step("click beside it", [&] { QTest::mouseClick(frame, Qt::LeftButton, {}, spot(1, "plate")); });
    EXPECT_FALSE(view().open_list());
    // State in row 2 is still the current cell, so Space opens its list again, Down moves from 可用
    // to 作废, and Return stores 0.
    step("choose by keys", [&] {
        for (const auto key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(frame, key);
    });
    EXPECT_THAT(events(), ElementsAre("clicked 2 state", "state=0"));
}

TEST_F(GridViewTest, TheKeyboardWalksTheCellsAndThenLeavesTheGrid) {
    open_list(2);
    // Eleven characters are typed and the first seven are kept. The cursor then stands in price,
    // where the next keys arrive.
    grid("dw").fill(1, "plate", "沪B123456789");
    EXPECT_EQ(grid("dw").shown(1, "plate"), "沪B12345");
    type_keys("7\n");
    EXPECT_EQ(dw().current_row(), 2);
    type_keys("99");
    // Esc drops the unaccepted 99, so row 2 keeps its 200.00, while the 7 in row 1 was accepted by
    // Enter.
    press(Key::escape);
    EXPECT_THAT(grid("dw").column("price"), ElementsAre("7.00", "200.00"));

    press(Key::tab);
    press(Key::space);
    EXPECT_EQ(grid("dw").shown(2, "worn"), "☑");
    press(Key::tab);
    key(Qt::Key_F4);
    ASSERT_TRUE(view().open_list());
    step("pick the next entry", [&] {
        QTest::keyClick(view().open_list(), Qt::Key_Down);
        QTest::keyClick(view().open_list(), Qt::Key_Return);
    });
    EXPECT_EQ(grid("dw").shown(2, "state"), "作废");
    key(Qt::Key_Delete);
    EXPECT_TRUE(dw().item(2, "state").is_null());
    // Shift+Tab goes back to worn. From there one Tab reaches state, the last column that can be
    // entered in the last row, and the second Tab leaves the grid for the next control.
    press(Key::back_tab);
    EXPECT_EQ(dw().column_name(), "worn");
    press(Key::tab);
    press(Key::tab);
    EXPECT_EQ(focus(), "cb_ok");
}

TEST_F(GridViewTest, EnterAndEscReachTheWindowOnlyWhenTheGridHasNoUseForThem) {
    open_list(2);
    grid("dw").type(1, "price", "5");
    // Returning true marks Enter as used: the text is accepted and the cursor moves on, but the
    // default button is not pressed and no "ok" is logged.
    dw().enter_pressed.extend([&] {
        dw().next_field();
        return true;
    });
    press(Key::enter);
    EXPECT_THAT(events(), ElementsAre("clicked 1 price", "price=5"));
    EXPECT_EQ(dw().column_name(), "worn");

    // With a handler that returns false and a grid that takes no entry, Enter goes through to the
    // default button. Esc has nothing to undo and reaches the cancel button, which closes the
    // window.
    dw().enter_pressed.replace([] { return false; });
    dw().set_read_only(true);
    press(Key::enter);
    EXPECT_THAT(events(), ElementsAre("ok"));
    press(Key::escape);
    EXPECT_FALSE(is_open("w_grid"));
}

TEST_F(GridViewTest, F2PressesTheButtonOfTheCurrentRowUnlessItIsHidden) {
    open_list(2);
    // Refers to the log itself and hides the fixture's events(), so that it can be emptied right
    // before each key. This also drops the "row 2" raised by set_row().
    auto& events = static_cast<GridWindow&>(window()).log;
    const auto press_f2 = [&] {
        events.clear();
        step("press F2", [&] { QTest::keyClick(&widget_of(dw()), Qt::Key_F2); });
    };
    dw().set_row(2);
    press_f2();
    EXPECT_THAT(events, ElementsAre("buttonclicked 2 b_open"));
    dw().set_property("b_open", "visible", false);
    press_f2();
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(GridViewTest, ARefusedValueSaysWhyAndStays) {
    open_list(2);
    // Leaving the cell fails because 12x is no number. The later click elsewhere raises nothing at
    // all, neither a click nor a row change, until the text is put right.
    grid("dw").fill(1, "price", "12x");
    events();
    grid("dw").click(2, "plate");
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_NE(grid("dw").refusal(), "");
    EXPECT_EQ(grid("dw").shown(1, "price"), "12x");

    // Backspace turns 12x into 12 and takes the message away at once; Down can then accept the
    // value and change the row.
    press(Key::backspace);
    EXPECT_EQ(grid("dw").refusal(), "");
    press(Key::down);
    EXPECT_THAT(events(), ElementsAre("price=12", "row 2"));
}

// The operator cannot see the keys that scrolled out of the cell, so none is dropped without a word.
TEST_F(GridViewTest, EveryKeyOfANumberIsTakenAndOneBeyondATextsLimitIsRefusedInWords) {
    open_list(1);
    // Thousands separators are dropped on acceptance. The twenty digits below are all shown but
    // refused, and Esc brings back the last accepted value.
    grid("dw").fill(1, "price", "12,345,678,901.25");
    EXPECT_EQ(dw().item(1, "price").text(), "12345678901.25");

    grid("dw").fill(1, "price", "99999999999999999999");
    EXPECT_EQ(grid("dw").shown(1, "price"), "99999999999999999999");
    EXPECT_EQ(grid("dw").refusal(), "输入的数字位数太多！");
    key(Qt::Key_Escape);
    EXPECT_EQ(dw().item(1, "price").text(), "12345678901.25");

    // Exactly seven characters, so nothing is refused yet, though they take eight bytes in GBK:
    // the limit counts characters. The eighth key is refused without changing the text, and Tab
    // can still leave the cell.
    grid("dw").type(1, "plate", "京A12345");
    EXPECT_EQ(grid("dw").refusal(), "");
    key(Qt::Key_6);
    EXPECT_EQ(grid("dw").refusal(), "最多只能输入7个字符！");
    EXPECT_EQ(grid("dw").shown(1, "plate"), "京A12345");
    key(Qt::Key_Tab);
    EXPECT_EQ(dw().item(1, "plate").text(), "京A12345");
}

TEST_F(GridViewTest, TypedTextWaitsForTheScriptOfAButton) {
    open_form();
    grid("dw").type("price", "8.5");
    click("确定");
    EXPECT_THAT(events(), ElementsAre("clicked 1 price", "ok"));
    EXPECT_EQ(grid("dw").shown("price"), "8.5");
    step("accept", [&] { EXPECT_TRUE(dw().accept_text()); });
    EXPECT_EQ(grid("dw").shown("price"), "8.50");
}

TEST_F(GridViewTest, AScriptThatAcceptsEveryKeystrokeDoesNotDisturbTheTyping) {
    open_form();
    // Runs after each key, on "-", "-1", "-1." and so on. If accepting put the formatted value
    // back into the cell, "-1." would become "-1.00" in the middle of the typing.
    dw().editchanged.extend([&](int row, const Text&, const Text& data) {
        dw().set_item(row, "owner", data);
        (void)dw().accept_text();  // "-" is no number yet: what counts is that the typing stays
    });
    grid("dw").fill("price", "-1.05");
    EXPECT_EQ(grid("dw").shown("price"), "-1.05");
    EXPECT_EQ(grid("dw").shown("owner"), "-1.05");
}

TEST_F(GridViewTest, EachEditStyleOfAFormTakesItsValue) {
    open_form();
    // Only six of the eight digits fit, so the stored value is 123456. The cell shows none of them
    // and also turns the input method off.
    grid("dw").type("secret", "12345678");
    EXPECT_THAT(grid("dw").shown("secret"), testing::Not(testing::HasSubstr("1")));
    EXPECT_FALSE(view().inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_THAT(grid("dw").choices("size"), ElementsAre("十六寸", "十七寸"));
    grid("dw").choose("size", "十七寸");
    // The mask supplies the hyphens, so eight digits are enough. Emptying the cell stores null
    // rather than some default date.
    grid("dw").fill("due", "20250309");
    EXPECT_EQ(dw().item(1, "secret").text(), "123456");
    EXPECT_EQ(dw().item(1, "size").text(), "17");
    EXPECT_EQ(grid("dw").shown("due"), "2025-03-09");
    grid("dw").fill("due", "");
    EXPECT_TRUE(dw().item(1, "due").is_null());

    // Here the script supplies the value when the drop-down is opened, as a calendar would. The
    // column has no mask, so a date typed as 2024-3-1 is read as well.
    dw().dropdown.extend([&] { return dw().enter(to_date("2024-02-29")); });
    grid("dw").drop_down("stored");
    EXPECT_EQ(dw().item(1, "stored").date(), to_date("2024-02-29"));
    grid("dw").fill("stored", "2024-3-1");
    EXPECT_EQ(dw().item(1, "stored").date(), to_date("2024-03-01"));
}

TEST_F(GridViewTest, AnInputMethodComposesInTheCellAndOnlyItsResultIsTyped) {
    open_form();
    std::vector<std::string> typed;
    dw().editchanged.extend([&](int, const Text&, const Text& data) { typed.push_back(data.str()); });
    grid("dw").click(1, "plate");
    EXPECT_TRUE(view().inputMethodQuery(Qt::ImEnabled).toBool());
    // The composing text "jing" is not yet input and must not raise editchanged. Only the
    // committed 京 does, and the caret rectangle has to lie inside the cell meanwhile.
    step("compose", [&] {
        QInputMethodEvent composing{"jing", {}};
        QApplication::sendEvent(&view(), &composing);
        const QPoint caret = view().inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        EXPECT_TRUE(area_of(1, "plate").contains(caret));
        QInputMethodEvent done;
        done.setCommitString("京");
        QApplication::sendEvent(&view(), &done);
    });
    type_keys("A");
    EXPECT_THAT(typed, ElementsAre("京", "京A"));
}

TEST_F(GridViewTest, ItScrollsOnlyWhenItMustAndKeepsTheTotalsInSight) {
    open_list(3);
    EXPECT_FALSE(view().verticalScrollBar()->isVisible());
    // Brings the list to 500 rows. The check stands inside the step, so catch_up() must bring the
    // layout up to date before control returns to the event loop.
    step("add rows", [&] {
        for (int i = 0; i < 497; ++i) dw().insert_row();
        dw().scroll_to_row(300);
        view().catch_up();
        EXPECT_GT(view().screen().first_row(), 290) << "a script is answered at once";
    });
    EXPECT_TRUE(view().verticalScrollBar()->isVisible());
    EXPECT_TRUE(view().viewport()->rect().contains(area_of(0, "total")));
    EXPECT_LT(area_of(300, "price").bottom(), area_of(0, "total").top());

    // Page Down moves the current row and the view together, so the new current row lands on
    // exactly the rectangle the old one had.
    const QRect before = area_of(300, "price");
    key(Qt::Key_PageDown);
    EXPECT_GT(dw().current_row(), 305);
    EXPECT_EQ(area_of(dw().current_row(), "price"), before);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(first_in_view(), 1);
}

TEST_F(GridViewTest, AButtonInACornerStaysUnderTheMouseUntilItIsReleased) {
    open_list(30);
    // Too narrow for all columns: bringing b_open into sight scrolls sideways, which the assertion
    // below confirms before the real check starts.
    step("make it narrow", [&] { dw().set_bounds({40, 40, 1200, 600}); });
    grid("dw").press(1, "b_open");
    const int sideways = view().horizontalScrollBar()->value();
    ASSERT_GT(sideways, 0);
    // The lowest pixel line of the detail area, where a row may be cut off. Its number is read
    // before the click, because a view that scrolled on the press would have another row under the
    // mouse at the release.
    const QPoint spot{area_of(1, "b_open").center().x(),
                      view().screen().window_of(BandKind::detail).bottom()};
    const int half_hidden = view().screen().hit(spot).row;
    step("press", [&] { QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, spot); });
    EXPECT_EQ(events().back(), "buttonclicked " + std::to_string(half_hidden) + " b_open");
    EXPECT_EQ(view().horizontalScrollBar()->value(), sideways);
}

TEST_F(GridViewTest, DraggingAHeadingsEdgeMovesTheNeighboursAndKeepsTheTypedText) {
    open_list(1);
    grid("dw").type(1, "price", "3.");
    const int left = area_of(1, "price").left();
    // One pixel left of price is still plate, so this is the right edge of the heading of plate.
    // Widening it by 44 shifts price and the total below it by the same amount.
    const QPoint edge{left - 1, area_of(0, "plate_t").center().y()};
    step("drag", [&] {
        QTest::mousePress(view().viewport(), Qt::LeftButton, {}, edge);
        // Built by hand to state that no button changed while the left one is held, which is what
        // makes the move a drag.
        QMouseEvent move{QEvent::MouseMove, edge + QPoint{44, 0}, {}, Qt::NoButton, Qt::LeftButton, {}};
        QApplication::sendEvent(view().viewport(), &move);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, edge + QPoint{44, 0});
    });
    EXPECT_EQ(area_of(1, "price").left(), left + 44);
    EXPECT_EQ(area_of(0, "total").left(), left + 44);
    // The unfinished "3." is still there, so resizing neither accepted nor reformatted it.
    EXPECT_EQ(grid("dw").shown(1, "price"), "3.");
}

// Each script pulls the window or the definition away from under the code that raised the event,
// so the view must not touch old rows or columns after a handler returns.
TEST_F(GridViewTest, AnyEventMayCloseTheWindowOrReplaceTheDefinition) {
    for (const bool closes : {true, false}) {
        const auto script = [&] { closes ? window().close() : dw().set_data_object("d_sizes"); };
        const support::Steps cases[] = {
            [&] { dw().clicked.extend(script), grid("dw").double_click(2, "state"); },
            [&] { dw().rowfocuschanged.extend(script), grid("dw").press(2, "b_open"); },
            [&] { dw().buttonclicked.extend(script), grid("dw").press(1, "b_open"); },
            [&] { dw().editchanged.extend(script), grid("dw").type(1, "price", "12"); },
            [&] { dw().itemchanged.extend(script), grid("dw").fill(1, "price", "12"); },
            [&] { dw().itemchanged.extend(script), grid("dw").choose(1, "state", "作废"); },
            [&] { dw().dropdown.extend(script), grid("dw").click(1, "state"); },
            [&] { dw().enter_pressed.extend(script), press(Key::enter); },
        };
        // Every case gets a fresh window, since the added handler stays attached and half of the
        // runs close the window themselves.
        for (const support::Steps& provoke : cases) {
            open_list(2);
            provoke();
            ASSERT_NE(is_open("w_grid"), closes);
            if (!closes) close_window();
        }
    }
}

TEST_F(GridViewTest, AListWhoseReadFailedSaysSoUntilItHoldsRowsAgain) {
    open_stock();
    EXPECT_EQ(grid("dw").failed_read(), "");
    // A picture of the list emptied on purpose, to be compared with the one after the failed read:
    // both hold no rows, but only the second may carry the message.
    const QImage empty = [&] {
        dw().reset();
        return view().viewport()->grab().toImage();
    }();
    step("read without a database", [&] { EXPECT_EQ(dw().retrieve(), -1); });
    EXPECT_EQ(grid("dw").failed_read(), "未能读取数据：d_stock is not bound to a transaction");
    EXPECT_NE(view().viewport()->grab().toImage(), empty) << "drawn over the empty list";

    step("add a row", [&] { dw().insert_row(); });
    EXPECT_EQ(grid("dw").failed_read(), "");
    // The list is empty again, yet the message stays away: the inserted row cleared it for good,
    // not just while rows exist.
    step("take it away", [&] { dw().delete_row(1); });
    EXPECT_EQ(grid("dw").failed_read(), "") << "what it shows now is the operator's own";
}

TEST_F(GridViewTest, AFaultWhilePaintingIsReportedOnce) {
    registry().add_function("f_broken", []() -> Text { throw Fault("broken"); });
    open_list(1);
    // Has to come before the step that provokes the fault. The two grabs paint the broken
    // expression twice, while one report is expected.
    expect_fault("broken");
    step("show it", [&] {
        dw().set_property("number", "expression", "f_broken()");
        view().grab();
        view().grab();
    });
}

TEST_F(GridViewTest, ThePreviewShowsPagesAndTakesNoEntry) {
    open_list(100);
    step("preview", [&] { dw().set_preview(true); });
    EXPECT_FALSE(grid("dw").can_enter(1, "price"));
    const QImage top = view().grab().toImage();
    // In the preview a digit leaves the editor untouched, and Page Down changes the picture but
    // not the current row.
    type_keys("5");
    key(Qt::Key_PageDown);
    EXPECT_NE(view().grab().toImage(), top);
    EXPECT_EQ(dw().current_row(), 1);
    EXPECT_FALSE(dw().model().editor().is_dirty());

    step("back", [&] { dw().set_preview(false); });
    grid("dw").fill(100, "price", "1");
    EXPECT_EQ(grid("dw").shown(100, "price"), "1.00");
}

TEST_F(GridViewTest, TheCurrentRowIsFramedAndTheSelectedRowsShadedOnTheScreenAlone) {
    open_list(5);
    // Draws page 1 through the report painter onto a white image, without the view, so it can show
    // whether the current or selected row leaks into the output.
    const auto page = [&] {
        QImage paper{page_pixels(dw().model().definition()), QImage::Format_RGB32};
        paper.fill(Qt::white);
        QPainter painter{&paper};
        draw_page(painter, dw().model(), 1);
        return paper;
    };
    const QImage plain_page = page();
    step("choose rows", [&] {
        dw().set_row(2);
        dw().select_row(4, true);
    });
    const QImage screen = view().viewport()->grab().toImage();
    /// The colour inside an empty cell of the row, and whether the accent runs along the row's edges.
    const auto look_of = [&](int row) {
        // The note column is never filled, so the pixel at its centre is pure background.
        const QRect cell = area_of(row, "note");
        bool framed = false;
        // Starts two pixels above the cell and ends two below, because the frame runs along the
        // row's edges. Rows 4 and 5 do not adjoin the framed row 2.
        for (int y = cell.top() - 2; y <= cell.bottom() + 2; ++y)
            framed = framed || screen.pixelColor(cell.center().x(), y) == theme::accent;
        return std::pair{screen.pixelColor(cell.center()), framed};
    };
    EXPECT_EQ(look_of(2), std::pair(QColor{theme::field}, true));
    EXPECT_EQ(look_of(4), std::pair(QColor{theme::selected_row}, false));
    EXPECT_EQ(look_of(5), std::pair(QColor{theme::field}, false));
    EXPECT_EQ(page(), plain_page);
}

// Checks the test driver itself: each wrapped call must raise a test failure containing the given
// words, and that failure is then not counted against this test.
TEST_F(GridViewTest, TheDriverFailsWhereAnOperatorWould) {
    open_form();
    EXPECT_NONFATAL_FAILURE(grid("dw").type("owner", "李"), "cannot be entered");
    EXPECT_NONFATAL_FAILURE(grid("dw").choose("size", "十八寸"), "offers only");
    dw().set_property("b_pick", "visible", 0);
    EXPECT_NONFATAL_FAILURE(grid("dw").press("b_pick"), "is not shown");
    // The price "x" cannot be accepted, so the next attempt to type elsewhere fails because the
    // cell cannot be left.
    grid("dw").type("price", "x");
    EXPECT_NONFATAL_FAILURE(grid("dw").type("plate", "京"), "was refused");
}

}  // namespace
}  // namespace rt
