/*
 * Drives a grid's cell editor the way an operator would: a cell becomes current, text is typed,
 * and accepting, stepping or changing the row reads the text, raises itemchanged and stores the
 * value. The fixture defines a form with two empty rows and gathers what the grid's events report
 * in one string, so a test can check their order as well as their content. Tables of typed texts
 * and outcomes cover the reading of numbers, dates and lists. Later tests let event handlers
 * reject, accept again, move rows, reset the grid or end it while the editor is still at work.
 */
#include <span>
#include <string>

#include "platform/grid/grid_model.h"
#include "tests/platform/grid/grid_test_base.h"

namespace rt {
namespace {

using Step = CellEditor::Step;
constexpr auto forward = CellEditor::Direction::forward;
constexpr auto backward = CellEditor::Direction::backward;

// Tab order differs from column order: count (20) comes before price (30), and note with tab 0
// cannot be entered. plate takes 4 characters by its limit although its type declares 20. The
// protect expression is worked out per row, so price is closed only where plate is 锁.
const std::string form = R"-(report(style=form)
    column(name=plate type=char(20) tab=10 limit=4)
    column(name=price type=decimal(2) tab=30 protect.expression="if(plate = '锁', 1, 0)")
    column(name=count type=long tab=20)
    column(name=rate type=decimal(2) tab=40 format="0.00%")
    column(name=stored type=datetime tab=50 format="[shortdate]")
    column(name=size type=char(30) tab=60 dropdown=(d_test_sizes, name, code))
    column(name=paid type=long tab=70 checkbox=(1, 0))
    column(name=secret type=char(200) tab=80 password=yes limit=6)
    column(name=note type=char(20) tab=0))-";

class GridEditing : public GridTestBase {
protected:
    GridEditing() {
        publish("d_test_sizes", R"(report() table(retrieve="select code, name from sizes")
            column(name=code type=char(30)) column(name=name type=char(30)))");
        define(grid, form);
        // Tests that extend() these events keep the log running beside their own handler, so
        // changing an entry's wording here changes the expected strings below.
        grid.editchanged.extend([this](int, const Text&, const Text& data) { log("key " + data); });
        // item() still gives the old value while itemchanged runs, so an entry reads as old>new,
        // for example "plate 旧>新".
        grid.itemchanged.extend([this](int row, const Text& column, const Text& data) {
            log(column + " " + grid.item(row, column).text().or_empty() + ">" + data);
        });
        // The handlers are in place before the rows, so each log opens with "row 1" from the first
        // insert. The second insert leaves the cursor alone and adds nothing.
        grid.rowfocuschanged.extend([this](int row) { log("row " + to_text(row)); });
        grid.insert_row();
        grid.insert_row();
    }

    void log(const Text& event) { events += (events.empty() ? "" : ", ") + event.str(); }
    std::string place() { return std::to_string(grid.current_row()) + grid.column_name().str(); }
    // Gives the text as displayed in row 1, which may differ from the stored value: 大 in size
    // shows as 大号. The object found is dereferenced unchecked, so the name must exist in the
    // definition.
    Text shown(const char* name) {
        return grid.model().values().shown(*grid.model().definition().find_object(name), 1).text;
    }

    struct Typed {
        const char* column;
        const char* typed;
        const char* outcome;
    };

    /// Types each text into its cell of the first row and leaves it: the cell then holds the outcome, or the
    /// outcome is the refusal in the cell's words, the cell keeps the cursor and the text until it is
    /// cancelled, and the grid's reading of a typed text for other tools refuses it in the same words.
    void expect_typed(std::span<const Typed> cases) {
        // The cases share row 1, so an accepted value stays in its cell for the cases that follow.
        for (const auto& [column, typed, outcome] : cases) {
            SCOPED_TRACE(std::string{column} + " " + typed);
            ASSERT_TRUE(grid.set_column(column));
            editor.type(typed);
            const bool accepted = grid.accept_text();
            EXPECT_EQ(accepted ? grid.item(1, column).text().or_empty() : editor.refusal(), outcome);
            EXPECT_EQ(grid.typed_entry(1, column, typed).refusal, accepted ? "" : outcome);
            if (!accepted) {
                // Stepping tries to accept once more, so the refusal must hold a second time
                // without clearing the text.
                EXPECT_EQ(editor.step(forward), Step::stayed);
                EXPECT_EQ(editor.text(), typed);
                editor.cancel();
            }
        }
    }

    // Bound before the constructor body defines the grid, so it relies on the editor staying the
    // same object through create().
    CellEditor& editor = grid.model().editor();
    std::string events;
};

TEST_F(GridEditing, RaisesItsEventsInOrderAndOnlyForTheOperatorsChanges) {
    grid.set_item(1, "plate", "旧");
    editor.type("新");
    grid.set_row(2);
    // The cell of row 2 is already empty, so the typing is heard as "key " but leaving it raises
    // no itemchanged and modifies no row. Row -5 then lands on row 1.
    editor.type("");
    grid.scroll_to_row(-5);
    EXPECT_EQ(events, "row 1, key 新, plate 旧>新, row 2, key , row 1");
    EXPECT_EQ(grid.modified_count(), 1);
}

TEST_F(GridEditing, TabPassesOverCellsThatCannotBeEntered) {
    grid.set_item(1, "plate", "锁");
    ASSERT_EQ(grid.modify("stored.visible=0 size.protect=1 paid.tabsequence=0 secret.tabsequence=0"), "");
    // Row 1 is locked by its plate, so price is missing there but appears in row 2. The loop ends
    // when a step no longer moves, after rate, the last enterable column of the last row.
    std::string way = place();
    while (editor.step(forward) == Step::moved) way += ' ' + place();
    EXPECT_EQ(way, "1plate 1count 1rate 2plate 2count 2price 2rate");

    EXPECT_FALSE(grid.set_column("note"));
    ASSERT_TRUE(grid.set_column("plate"));
    // Going back from the first cell of row 2 reaches the last enterable cell of row 1.
    editor.step(backward);
    EXPECT_EQ(place(), "1rate");

    grid.set_read_only(true);
    editor.type("1");
    EXPECT_FALSE(editor.is_dirty());
    EXPECT_EQ(editor.step(forward), Step::left_grid);
}

TEST_F(GridEditing, ReadsWhatIsTypedOrSaysWhyNot) {
    // The limit counts characters, not bytes: 京A12 is four. For rate, 0.9 is taken as the fraction
    // and 75 as a percentage, while 88.5% would be 0.885 and needs a third decimal place. A comma
    // must group thousands, so 1,234.5 passes and 1,5 does not.
    const Typed cases[] = {
        {"plate", "京A12", "京A12"},
        {"plate", "京A123", "最多只能输入4个字符！"},
        {"price", " 1,234.5", "1234.50"},
        {"price", "１２。５", "12.50"},
        {"price", "1,5", "请输入有效的数字！"},
        {"price", "1e3", "请输入有效的数字！"},
        {"price", "0.125", "最多只能输入2位小数！"},
        {"price", "", ""},
        {"count", "2.5", "请输入整数！"},
        {"count", "99999999999999999999", "输入的数字位数太多！"},
        {"rate", "85%", "0.85"},
        {"rate", "0.9", "0.90"},
        {"rate", "75", "0.75"},
        {"rate", "1%", "0.01"},
        {"rate", "88.5%", "请输入整数的百分比！"},
        {"rate", ".00000000000000001%", "输入的数字位数太多！"},
        {"stored", "20240229", "2024-02-29 00:00:00"},
        {"stored", "2024年3月1日", "2024-03-01 00:00:00"},
        {"stored", "2023-02-29", "请输入有效的日期，例如 2024-01-31！"},
        {"stored", "2024/03/02", "2024-03-02 00:00:00"},
        {"stored", "2024.03.03", "2024-03-03 00:00:00"},
        {"stored", "20240230", "请输入有效的日期，例如 2024-01-31！"},
        {"stored", "00240301", "请输入有效的日期，例如 2024-01-31！"},
        {"stored", "2024031", "请输入有效的日期，例如 2024-01-31！"},
        {"size", "小号", "小"},
        {"size", "特大", "请从列表中选择！"},
    };
    expect_typed(cases);
}

// What is stored is what the grid and its reports show, and a number is read as every dialog reads it too.
TEST_F(GridEditing, ADecimalThatDeclaresNoPlacesTakesThoseThatItsFormatShows) {
    ASSERT_EQ(grid.create(R"-(report(style=form)
        column(name=fee type=decimal(0) tab=10)
        column(name=money type=decimal(0) tab=20 format="#,##0.00")
        column(name=uses type=decimal(0) tab=30 format="0")
        column(name=rate type=decimal(0) tab=40 format="0.##")
        column(name=share type=decimal(0) tab=50 format="0.00%")
        column(name=price type=decimal(2) tab=60 format="0.0000"))-"),
              "");
    grid.insert_row();
    // Without a format, fee takes up to two places and keeps 25.5 unpadded. The two places of
    // "0.00%" count in the percentage: 12.5% is stored as 0.125, but 12.555% has three. Up to 18
    // digits are accepted, with or without a sign; 19 are too many.
    const Typed cases[] = {
        {"fee", "25.5", "25.5"},
        {"fee", "25.0000000000001", "最多只能输入2位小数！"},
        {"money", "12,345,678,901.25", "12345678901.25"},
        {"money", ".000000000000001", "最多只能输入2位小数！"},
        {"money", "123456789012345678", "123456789012345678"},
        {"money", "-12345678901234567", "-12345678901234567"},
        {"money", "1234567890123456789", "输入的数字位数太多！"},
        {"money", "99999999999999999999", "输入的数字位数太多！"},
        {"money", "9e35", "请输入有效的数字！"},
        {"uses", "10", "10"},
        {"uses", "10.00001", "请输入整数！"},
        {"rate", "1.25", "1.25"},
        {"rate", "1.255", "最多只能输入2位小数！"},
        {"share", "12.5%", "0.125"},
        {"share", "12.555%", "最多只能输入2位小数！"},
        // Places that a definition declares stand, whatever its format shows.
        {"price", "0.125", "最多只能输入2位小数！"},
    };
    expect_typed(cases);
}

TEST_F(GridEditing, OffersValuesAsTheOperatorKnowsThemAndLosesNothingUntouched) {
    const DateTime moment{{2024, 1, 2}, {8, 30}};
    grid.set_item(1, "rate", 0.9_dec);
    grid.set_item(1, "stored", moment);
    grid.set_item(1, "size", "大");
    grid.set_item(1, "secret", "a long digest");
    // Typing back exactly what was offered must count as no change, because the offered text can
    // hold less than the value: "2024-01-02" hides 08:30, and the password column offers nothing
    // at all.
    for (const auto& [column, offered] :
         {std::pair{"rate", "90%"}, {"stored", "2024-01-02"}, {"size", "大号"}, {"secret", ""}}) {
        const Value before = grid.item(1, column);
        grid.set_column(column);
        EXPECT_EQ(editor.text(), offered);
        editor.type(offered);
        EXPECT_TRUE(grid.accept_text() && identical(grid.item(1, column), before)) << column;
    }
    EXPECT_EQ(shown("secret"), "******");
    EXPECT_EQ(shown("size"), "大号");
    // With the dropdown's rows gone there is no name to look up, so the stored code itself is
    // shown.
    grid.child("size")->reset();
    EXPECT_EQ(shown("size"), "大");
}

TEST_F(GridEditing, ListsAndCheckBoxesAreAcceptedAtOnce) {
    events.clear();
    grid.set_column("size");
    // choices() counts columns from zero, so 5 is size, the sixth column; at(1) is the second row
    // of sizes, 小.
    editor.choose(grid.model().children().choices(5).at(1).data);
    grid.set_column("paid");
    // The first toggle turns null into 1 and the second turns 1 into 0. Each is stored at once and
    // logs no "key" entry, unlike choosing from a list.
    editor.toggle();
    editor.toggle();
    grid.set_column("stored");
    EXPECT_TRUE(grid.enter(Date{2024, 5, 6}));
    EXPECT_EQ(events,
              "key 小, size >小, paid >1, paid 1>0, key 2024-05-06 00:00:00, stored >2024-05-06 00:00:00");
}

TEST_F(GridEditing, AScriptsVerdictKeepsOrDropsTheText) {
    EditVerdict verdict = EditVerdict::reject;
    grid.itemchanged.replace([&] {
        // An accept() called while itemchanged is already running must return false instead of
        // raising the event again.
        EXPECT_FALSE(editor.accept()) << "its message box takes the focus";
        return verdict;
    });
    editor.type("错");
    EXPECT_EQ(editor.step(forward), Step::stayed);
    EXPECT_EQ(editor.text(), "错");
    UnitOfWork work{database};
    // If update() returns false, || goes on to commit(), so both have to refuse while the rejected
    // text is pending.
    EXPECT_FALSE(grid.update(work) || work.commit());

    // This verdict lets the cursor go on but drops the text, so the row counts as unchanged.
    verdict = EditVerdict::reject_and_leave;
    EXPECT_EQ(editor.step(forward), Step::moved);
    EXPECT_FALSE(grid.has_changes());
}

TEST_F(GridEditing, AcceptingInsideItemchangedStoresOnce) {
    grid.itemchanged.extend([&] {
        // The inner accept stores 甲, so the next line reads it back and leaves 甲!. If the outer
        // step stored again, it would overwrite this with 甲.
        EXPECT_TRUE(grid.accept_text());
        grid.set_item(1, "plate", grid.item(1, "plate").text() + "!");
    });
    editor.type("甲");
    EXPECT_EQ(editor.step(forward), Step::moved);
    EXPECT_EQ(events, "row 1, key 甲, plate >甲");
    EXPECT_EQ(listed(grid, "plate"), "甲! -");
}

// Scripts work out amounts from what is being typed: a number the cell will refuse comes to them as none.
TEST_F(GridEditing, EditchangedHearsANumberAsTheCellWillReadIt) {
    grid.set_column("price");
    const std::pair<const char*, const char*> cases[] = {{"１２。５", "key 12.5"},
                                                         {"1,234.5", "key 1234.5"},
                                                         {"1e3", "key "},
                                                         {"123456789012345678", "key 123456789012345678"},
                                                         {"1234567890123456789", "key "}};
    for (const auto& [typed, heard] : cases) {
        // Clearing the log leaves one entry per case, and cancelling afterwards keeps the text
        // from being stored when the next one is typed.
        events.clear();
        editor.type(typed);
        EXPECT_THAT(events, testing::EndsWith(heard)) << typed;
        editor.cancel();
    }
}

TEST_F(GridEditing, EditchangedMaySetAndAcceptWithoutDisturbingTheText) {
    grid.editchanged.extend([&](int row, const Text&, const Text& data) {
        grid.set_item(row, "count", to_long(data));
        (void)grid.accept_text();  // "-" is no number yet: what counts is that the typing stays
    });
    grid.set_column("price");
    // Accepting "-1." stores -1.00, yet the editor must keep "-1." so that the operator can type
    // on. The count set by the handler follows the same keystrokes and ends at -1.
    for (const char* text : {"-", "-1", "-1."}) {
        editor.type(text);
        EXPECT_EQ(editor.text(), text);
    }
    EXPECT_EQ(listed(grid, "price") + ' ' + listed(grid, "count"), "-1.00 - -1 -");
}

TEST_F(GridEditing, TheValueLandsWhereItWasTypedThoughTheScriptMovesOn) {
    grid.itemchanged.extend([&] {
        // The typed row moves from 1 to 2, and the appended row becomes 4 and current. The value
        // must follow its row, and step() reports stayed because it leaves the cursor where the
        // script put it.
        grid.insert_row(1);
        grid.scroll_to_row(grid.insert_row().number());
    });
    editor.type("甲");
    EXPECT_EQ(editor.step(forward), Step::stayed);
    EXPECT_EQ(listed(grid, "plate"), "- 甲 - -");
    EXPECT_EQ(place(), "4plate");
}

TEST_F(GridEditing, AResetInsideItemchangedDropsTheEdit) {
    grid.itemchanged.extend([&] {
        // The row being edited no longer exists, so 重复 must not end up in the new row that takes
        // its number.
        grid.reset();
        grid.insert_row();
    });
    editor.type("重复");
    editor.step(forward);
    EXPECT_EQ(listed(grid, "plate"), "-");
    EXPECT_EQ(place(), "1plate");
    EXPECT_EQ(editor.text(), "");
}

TEST_F(GridEditing, SurvivesAFaultAndTheEndOfTheGridInsideAnEvent) {
    auto owned = std::make_shared<DataStore>();
    define(*owned, form);
    owned->insert_row();
    CellEditor& doomed = owned->model().editor();
    doomed.type("甲");
    owned->itemchanged.replace([] { throw Fault("in the script"); });
    // The exception passes through accept(), and the text stays dirty so it can be accepted again.
    EXPECT_THROW(doomed.accept(), Fault);
    EXPECT_TRUE(doomed.is_dirty());

    owned->itemchanged.replace([&] {
        EXPECT_EQ(owned->create("report() column(name=other type=long)"), "");
        // This releases the test's shared_ptr while step() is still running, so step() must return
        // without relying on the grid. The doomed reference is not used after that call.
        owned.reset();
    });
    EXPECT_EQ(doomed.step(forward), Step::stayed);
    EXPECT_FALSE(owned);
}

}  // namespace
}  // namespace rt
