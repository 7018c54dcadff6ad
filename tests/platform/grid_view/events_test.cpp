// The grid's events for focus, mouse and refused values, and the selection in its cell editor, through the
// real widgets.

#include <gmock/gmock.h>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <QApplication>
#include <QLineEdit>

#include "host_interface/objects/registry.h"
#include "platform/widgets/grid/cell_line_edit.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"
#include "tests/support/window_test.h"

namespace rt {
namespace {

using support::Key;
using testing::ElementsAre;
using testing::IsEmpty;

// The tab values 10, 20 and 30 set the order plate, price, day that the tests walk through with
// the Tab key. The formats of price and day differ from what the editor shows, which a later test
// relies on.
constexpr EmbeddedText definitions[] = {
    {"d_events_list", R"x(report(style=grid)
        column(name=plate type=char(12) heading="车牌" tab=10)
        column(name=price type=decimal(2) heading="单价" tab=20 format="#,##0.00")
        column(name=day type=datetime heading="日期" tab=30 format="yyyy年mm月dd日"))x"},
};

// Collects the grid's events and the button's click in one log, so that their order relative to
// each other can be checked.
class EventsWindow : public Window {
public:
    EventsWindow() : Window({.title = "事件", .size = {2400, 1100}, .kind = WindowKind::popup}) {
        // Makes a handler that logs the event's name, the row and the object, such as "item 2
        // price". The inner lambda copies the event pointer, which stays valid because string
        // literals are passed.
        const auto note = [this](const char* event) {
            return [this, event](int row, const Text& name) {
                log.push_back(std::string{event} + ' ' + std::to_string(row) + ' ' + name.str());
            };
        };
        dw.getfocus.extend([this] { log.emplace_back("getfocus"); });
        dw.losefocus.extend([this] { log.emplace_back("losefocus"); });
        dw.itemfocuschanged.extend(note("item"));
        dw.rowfocuschanged.extend([this](int row) { log.push_back("row " + std::to_string(row)); });
        dw.lbuttondown.extend(note("down"));
        dw.lbuttonup.extend(note("up"));
        dw.clicked.extend(note("clicked"));
    }

    // Declared before the controls, so it is destroyed after them, and a handler that still runs
    // while they go down finds it alive.
    std::vector<std::string> log;
    GridControl dw{*this, "dw", {.data_object = "d_events_list", .at = {40, 40, 2300, 860}}};
    // A second place for the focus: clicking it takes the focus from the grid, and Tab reaches it
    // after the grid's last cell.
    Button cb_ok{*this, "cb_ok", {.text = "确定", .at = {2000, 940, 340, 100}, .tab_order = 20}, [this] {
                     log.emplace_back("ok");
                 }};
};

class GridEventsTest : public support::WindowTest {
protected:
    // Runs once for the suite, before the first window is opened, because open finds the window
    // class by its registered name and the window finds its grid definition the same way.
    static void SetUpTestSuite() {
        registry().add_definitions(definitions);
        registry().add_class<EventsWindow>("w_grid_events");
    }

    void SetUp() override {
        open("w_grid_events");
        step("fill the grid", [&] {
            for (int i = 1; i <= 3; ++i) {
                const GridRow row = dw().insert_row();
                row.set("plate", i == 1 ? Text{"京A沪B12"} : "京A100" + to_text(i));
                // The prices are counted in hundredths: 1234.56, 2469.12 and 3703.68 for rows 1 to
                // 3.
                row.set("price", Decimal::from_units(123456 * i, 2));
                row.set("day", to_date("2024-03-0" + to_text(i)));
            }
        });
        // Throws away what opening and filling logged, so a test starts with an empty log.
        events();
    }

    EventsWindow& shown_window() { return dynamic_cast<EventsWindow&>(window()); }
    GridControl& dw() { return control<GridControl>("dw"); }
    GridView& view() { return widget_of<GridView>(dw()); }
    // Hands over the log and leaves an empty one behind, so an expectation sees just what happened
    // since the previous call.
    std::vector<std::string> events() { return std::exchange(shown_window().log, {}); }
    // The centre of a cell in viewport coordinates. The optional area is dereferenced unchecked,
    // so the cell must be on the screen.
    QPoint spot(int row, std::string_view object) {
        return view().screen().area_of({row, dw().model().definition().object_index(object)})->center();
    }
};

TEST_F(GridEventsTest, FocusMouseAndCellEventsComeInTheOrderOfTheOperatorsMoves) {
    click("确定");
    EXPECT_THAT(events(), ElementsAre("losefocus", "ok"));
    grid("dw").click(2, "price");
    EXPECT_THAT(events(), ElementsAre("getfocus", "row 2", "item 2 price", "down 2 price", "clicked 2 price",
                                      "up 2 price"));
    // The row stays the same, so no row event comes before the item event.
    grid("dw").click(2, "day");
    EXPECT_THAT(events(), ElementsAre("item 2 day", "down 2 day", "clicked 2 day", "up 2 day"));
    // Day is the last column in tab order, so Tab goes on to plate in the next row.
    press(Key::tab);
    EXPECT_THAT(events(), ElementsAre("row 3", "item 3 plate"));
    grid("dw").click(3, "day");
    events();
    // From the last cell of the last row Tab leaves the grid, with no item event on the way.
    press(Key::tab);
    EXPECT_THAT(events(), ElementsAre("losefocus"));
    // Coming back lands on the cell that was left, day in row 3, so the focus event stands alone.
    // The next step back then moves to price.
    press(Key::back_tab);
    EXPECT_THAT(events(), ElementsAre("getfocus"));
    press(Key::back_tab);
    EXPECT_THAT(events(), ElementsAre("item 3 price"));
    step("open the drop-down list of no cell", [&] { dw().set_focus(); });
    EXPECT_THAT(events(), IsEmpty()) << "the grid had the focus already";

    std::vector<std::string> moves;
    dw().mousemove.extend(
        [&](int row, const Text& object) { moves.push_back(std::to_string(row) + ' ' + object.str()); });
    step("move the mouse", [&] {
        for (const auto& [row, object] : {std::pair{3, "plate"}, {1, "day"}}) {
            const QPoint point = spot(row, object);
            // The event is built by hand and sent straight to the viewport, with no button held,
            // so this is a plain move and not a drag.
            QMouseEvent move{QEvent::MouseMove, point,        view().viewport()->mapToGlobal(point),
                             Qt::NoButton,      Qt::NoButton, Qt::NoModifier};
            QApplication::sendEvent(view().viewport(), &move);
        }
    });
    EXPECT_THAT(moves, ElementsAre("3 plate", "1 day"));
}

TEST_F(GridEventsTest, AScriptMayRefuseABadValueQuietlyOrLetTheGridSayWhy) {
    std::vector<std::string> errors;
    dw().itemerror.extend([&](int row, const Text& column, const Text& data) {
        errors.push_back(std::to_string(row) + ' ' + column.str() + ' ' + data.str());
        // Row 1 takes the quiet way and row 2 the loud one, so one handler serves both halves of
        // the test.
        return row == 1 ? ItemErrorVerdict::refuse_quietly : ItemErrorVerdict::show_reason;
    });
    grid("dw").fill(1, "price", "12x");
    // No reason is shown, yet the value is still refused: the current cell stays on price in row
    // 1.
    EXPECT_EQ(grid("dw").refusal(), "");
    EXPECT_EQ(dw().current_row(), 1);
    EXPECT_EQ(dw().column_name(), "price");
    // Escape gives up the bad text. Without it the editor would still hold a refused value when
    // the test goes on to row 2.
    press(Key::escape);
    grid("dw").fill(2, "price", "abc");
    EXPECT_NE(grid("dw").refusal(), "");
    EXPECT_THAT(errors, ElementsAre("1 price 12x", "2 price abc"));
    // The stored price of row 2 is still the 2 * 1234.56 = 2469.12 from SetUp, so the refused text
    // never reached the data.
    EXPECT_EQ(dw().item(2, "price").decimal(), Decimal::from_units(246912, 2));
}

TEST_F(GridEventsTest, TheEditorShowsTheStoredValueAndAScriptSelectsInIt) {
    const auto in_editor = [&] { return Text{view().line_edit()->text().toStdString()}; };
    grid("dw").click(1, "price");
    // The editor shows the plain value, without the thousands separator that the column's format
    // would add. The next line shows that a click into the cell selects the whole text.
    EXPECT_EQ(in_editor(), "1234.56");
    EXPECT_EQ(dw().selected_text(), "1234.56");
    grid("dw").click(1, "day");
    EXPECT_EQ(in_editor(), "2024-03-01");

    grid("dw").click(1, "plate");
    // Positions start at 1 and a Chinese character takes two: 京 is 1 and 2, A is 3, 沪 is 4 and 5,
    // B is 6. Three positions from 4 therefore cover 沪B.
    step("select the second city", [&] { EXPECT_EQ(dw().select_text(4, 3), 3); });
    EXPECT_EQ(dw().selected_text(), "沪B");
    step("select it alone", [&] { EXPECT_EQ(dw().select_text(4, 1), 0) << "half a character is none"; });
    step("select it alone", [&] { EXPECT_EQ(dw().select_text(4, 2), 2); });
    EXPECT_EQ(dw().selected_text(), "沪");
    EXPECT_EQ(dw().selected_start(), 4);
    ASSERT_TRUE(view().line_edit());
    EXPECT_EQ(view().line_edit()->selectedText().toStdString(), "沪");

    step("select by keys", [&] {
        QTest::keyClick(&view(), Qt::Key_Home);
        QTest::keyClick(&view(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&view(), Qt::Key_Right, Qt::ShiftModifier);
    });
    // Two steps to the right select two characters, but the length is 3, since 京 counts double.
    EXPECT_EQ(dw().selected_text(), "京A");
    EXPECT_EQ(dw().selected_length(), 3);

    step("replace the selection", [&] { dw().replace_text("粤C"); });
    EXPECT_EQ(grid("dw").shown(1, "plate"), "粤C沪B12");
    // The 9 lands between C and 沪, so the caret stands behind the replacement and nothing is left
    // selected for the key to overwrite.
    type_keys("9");
    EXPECT_EQ(grid("dw").shown(1, "plate"), "粤C9沪B12");
    press(Key::tab);
    // Until here the new text was checked as shown in the cell. Leaving the cell with Tab is what
    // the test does before it looks at the stored item.
    EXPECT_EQ(dw().item(1, "plate").text(), "粤C9沪B12");

    // As a find dialog does: it selects what it found while it has the focus, and then hands the focus back.
    click("确定");
    step("select what was found", [&] {
        dw().set_row(1);
        dw().set_column("plate");
        // In 粤C9沪B12 the 9 is at position 4, after two positions for 粤 and one for C. The
        // selection is made while the button has the focus, and it must survive set_focus instead
        // of giving way to a selection of the whole text.
        EXPECT_EQ(dw().select_text(4, 1), 1);
        dw().set_focus();
    });
    EXPECT_EQ(view().line_edit()->selectedText().toStdString(), "9");
    EXPECT_EQ(dw().selected_text(), "9");
}

TEST_F(GridEventsTest, AScrolledGridStandsOnAPrintedPageThatPageAndPageCountAgreeWith) {
    std::vector<int> moves;
    dw().rowfocuschanged.extend([&](int row) { moves.push_back(row); });
    // Asks the grid for an expression's value at a row. std::stoi throws if the answer does not
    // start with a number, so an error text fails the test.
    const auto evaluated = [&](const std::string& expression, int row) {
        return std::stoi(dw().describe("evaluate('" + expression + "', " + std::to_string(row) + ")").str());
    };
    const auto first_on_page = [&] { return std::stoi(dw().describe("datawindow.firstrowonpage").str()); };
    step("fill and scroll to the middle", [&] {
        dw().set_redraw(false);
        // Rows 4 to 150 get plates 京A1004 to 京A1150, so the number in a plate tells its row.
        for (int i = 4; i <= 150; ++i) dw().insert_row().set("plate", "京A" + to_text(1000 + i));
        dw().set_redraw(true);
        dw().scroll_to_row(75);
    });
    ASSERT_FALSE(dw().describe("datawindow.print.preview") == "yes");
    EXPECT_EQ(grid("dw").shown(150, "plate"), "京A1150");
    const int pages = evaluated("pagecount()", 1);
    const int page = evaluated("page()", 75);
    // The page has to have a neighbour on both sides: the checks below look at the row before its
    // first one and scroll on to the page after it.
    ASSERT_GT(pages, 2);
    ASSERT_GT(page, 1);
    ASSERT_LT(page, pages);

    const int first = first_on_page();
    EXPECT_EQ(evaluated("page()", first), page);
    EXPECT_EQ(evaluated("page()", first - 1), page - 1);
    EXPECT_LE(first, 75);
    int rows_on_page = 0, height = 0;
    // Counts the rows of the page by walking down from its first one. The loop ends because page
    // is known to be less than pages, so some later row answers with another number.
    for (int row = first; evaluated("page()", row) == page; ++row) {
        ++rows_on_page;
        height += evaluated("rowheight()", row);
    }
    EXPECT_EQ(height, rows_on_page * evaluated("rowheight()", first));
    // The row after the page is 76 or later, which together with first being at most 75 puts row
    // 75 on this page.
    EXPECT_GE(first + rows_on_page, 76);
    moves.clear();

    // Scrolling by a page returns the first row of the new page. It moves the view alone: the
    // current row stays at 75 and no row event is logged.
    EXPECT_EQ(dw().scroll_next_page(), first + rows_on_page);
    EXPECT_EQ(first_on_page(), first + rows_on_page);
    EXPECT_EQ(evaluated("page()", first_on_page()), page + 1);
    EXPECT_EQ(dw().current_row(), 75);
    // As many steps as there are pages is more than needed from the middle, so the surplus steps
    // test that scrolling stops at the last page.
    for (int i = 0; i < pages; ++i) dw().scroll_next_page();
    EXPECT_EQ(evaluated("page()", first_on_page()), pages) << "the last page is as far as it goes";
    EXPECT_THAT(moves, IsEmpty());

    step("preview the pages", [&] { dw().set_preview(true); });
    // Preview must divide the rows as the plain grid did, so going to row 75 shows a page with the
    // same first row.
    dw().scroll_to_row(75);
    EXPECT_EQ(first_on_page(), first);
}

}  // namespace
}  // namespace rt
