/*
 * Checks how a grid holds and changes its rows: cells, retrieval, filters, sorting, groups,
 * sharing, copying and nested reports. The fixture retrieves three tyres priced 100.5, 20 and
 * 3.25, in that order, and most expected row numbers and sums follow from them. Tests then change
 * rows or definitions and read the result back through item(), describe() or listed(), which
 * prints a whole column with "-" for null. Tests that need another layout define the grid anew,
 * which also means binding the database again.
 */
#include "platform/grid/cell.h"
#include "platform/grid/grid_model.h"
#include "tests/platform/grid/grid_test_base.h"

namespace rt {
namespace {

// plate and price are declared smaller than the data: char(2) meets 京A1 and decimal(1) meets 3.25.
// The initial values matter only for inserted rows, which start with price 1.5 and today's date.
const std::string tyre_columns = R"-(
    column(name=plate type=char(2) heading="车牌")
    column(name=size type=char(30))
    column(name=price type=decimal(1) initial="1.5" heading="单价")
    column(name=stored type=date initial="today")
    compute(name=total band=summary expression="sum(price for all)"))-";

class GridRows : public GridTestBase {
protected:
    GridRows() {
        define(grid, R"(report(style=grid)
            table(arguments=(("as_plate", string))
                  retrieve="select plate, size, price, stored from tyres where plate like :as_plate"))" +
                         tyre_columns);
        // The table declares one argument, so "%" matches each plate and the second value is
        // ignored.
        EXPECT_EQ(grid.retrieve("%", "surplus"), 3);
    }

    // set_filter() only checks and stores the condition; rows are hidden when filter() runs.
    void filter_by(const Text& condition) {
        ASSERT_TRUE(grid.set_filter(condition));
        grid.filter();
    }
};

TEST(Cell, GivesBackWhatWasPutIn) {
    // The first two non-empty texts take 14 and 15 bytes in UTF-8, neighbouring lengths that must
    // both survive. The others reach for limits such as INT64_MIN, year 0, the last microsecond of
    // a day and typed nulls.
    const Value values[] = {"",
                            "12345678901234",
                            "十五个字节",
                            std::string(1000, 'x'),
                            INT64_MIN,
                            -1.50_dec,
                            123456789012345678901234.5_dec,
                            0.1,
                            Date{0, 1, 1},
                            Time{23, 59, 59, 999999},
                            DateTime{{9999, 12, 31}, {1, 2, 3, 4}},
                            Decimal{null},
                            Text{null}};
    for (const Value& value : values) {
        Cell copy{"what it held before, which is long"};
        // The cast to a const reference makes this a copy rather than a move, and assigning over a
        // long text checks that the old content is replaced. The source cell is gone by the time
        // the value is read.
        copy = Cell{static_cast<const Cell&>(Cell{value})};
        EXPECT_EQ(copy.value(value.type()).type(), value.type());
        EXPECT_EQ(testing::PrintToString(copy.value(value.type())), testing::PrintToString(value));
    }
}

TEST_F(GridRows, DeclaredSizesPadButNeverCutOrRound) {
    EXPECT_EQ(listed(grid, "PLATE"), "京A1 京B2 京A1");
    // 20 is padded to 20.0, while 3.25 keeps the second place that decimal(1) does not declare.
    // Column names ignore case, and numbers count from 1.
    EXPECT_EQ(listed(grid, 3), "100.5 20.0 3.25");
    EXPECT_EQ(listed(grid, "stored"), "2024-01-02 - -");

    define(grid, R"(report() table(retrieve="select price from tyres") column(name=price type=long))");
    EXPECT_GE(grid.retrieve(), 0);
    EXPECT_EQ(listed(grid, "price"), "100.50 20 3.25");
}

TEST_F(GridRows, ReadingIntoAValueGivesWhatItemGives) {
    grid.set_item(2, "size", "一个比十四个字节长的尺寸");
    // One value for every cell, so that each read finds the last one's type and memory.
    Value refilled = "what it held before, which is long";
    // Rows 0 and 4 lie just outside the three retrieved ones, so the reused value must also be
    // turned into what item() gives for a missing row.
    for (int row = 0; row <= grid.row_count() + 1; ++row) {
        for (int column = 1; column <= 4; ++column) {
            grid.item_into(row, column, refilled);
            const Value expected = grid.item(row, column);
            EXPECT_EQ(refilled.type(), expected.type()) << row << ", " << column;
            EXPECT_EQ(testing::PrintToString(refilled), testing::PrintToString(expected))
                << row << ", " << column;
        }
    }
    EXPECT_THROW(grid.item_into(1, 5, refilled), Fault);
}

TEST_F(GridRows, AFailedRetrieveReportsAndLeavesNoStaleRows) {
    int errors = 0;
    grid.dberror.extend([&] { ++errors; });
    // The new SELECT names no existing table. The three rows from the fixture must go even though
    // nothing replaces them.
    ASSERT_EQ(grid.modify("DataWindow.Table.Select='select nothing from nowhere'"), "");
    EXPECT_EQ(grid.retrieve("%"), -1);
    EXPECT_EQ(grid.row_count(), 0);

    ASSERT_EQ(grid.create(R"(report() table(retrieve="select id from tyres") column(name=id type=long))"),
              "");
    // create() drops the transaction, so this retrieve fails until set_trans_object() is called
    // again. It raises dberror as well, which makes the second error.
    EXPECT_EQ(grid.retrieve(), -1) << "a new definition is not bound";
    EXPECT_EQ(errors, 2);
}

TEST_F(GridRows, MissingRowsAreHarmlessAndUnknownColumnsFault) {
    for (const int row : {0, -1, 4, INT32_MAX}) {
        grid.set_item(row, "price", 1);
        // Zero is replaced by -1 here, so the loop says nothing about what select_row() does with
        // zero.
        grid.select_row(row == 0 ? -1 : row, true);
        grid.set_row_status(row, RowStatus::added_modified);
        EXPECT_TRUE(grid.item(row, "price").is_null() && grid.item(row, "total").is_null());
        EXPECT_FALSE(grid.is_selected(row));
    }
    EXPECT_FALSE(grid.delete_row(4));
    EXPECT_FALSE(grid.has_changes());
    EXPECT_THROW(grid.item(1, "colour"), Fault);
    // Only columns are numbered: total is the fifth object but can be read by name alone, and it
    // cannot be set.
    EXPECT_THROW(grid.item(1, 5), Fault);
    EXPECT_THROW(grid.set_item(1, "total", 1), Fault);
}

TEST_F(GridRows, InsertingAndDeletingKeepTheCurrentRowAndTheSums) {
    grid.set_row(2);
    // The new row goes in before row 1, so 京B2 moves to row 3 and stays current. The sum gains the
    // initial price: 123.75 + 1.5 = 125.25.
    const GridRow added = grid.insert_row(1);
    EXPECT_EQ(added["stored"].date(), today());
    EXPECT_EQ(grid.current()["plate"].text(), "京B2");
    EXPECT_EQ(grid.item(1, "total").decimal(), 125.25_dec);
    EXPECT_FALSE(grid.has_changes());

    // The first call removes the inserted row, which never counts as deleted because the database
    // does not know it. The second removes the current row, 京B2. That leaves 0.75 + 3.25 = 4.
    grid.delete_row(1);
    grid.delete_row();
    grid.set_item(1, "price", "0.75");
    EXPECT_EQ(grid.current_row(), 2);
    EXPECT_EQ(grid.deleted_count(), 1);
    EXPECT_EQ(grid.item(1, "total").decimal(), 4);

    grid.reset();
    EXPECT_FALSE(grid.has_changes());
    EXPECT_EQ(grid.current_row(), 0);
}

TEST_F(GridRows, AFilterIsStoredUntilItIsAppliedAndOutlivesARetrieve) {
    filter_by("price <> 20");
    // A condition that does not parse is refused and the stored one stays in force.
    EXPECT_FALSE(grid.set_filter("price >"));
    EXPECT_EQ(grid.describe("DataWindow.Table.Filter"), "price <> 20");
    EXPECT_EQ(grid.item(1, "total").decimal(), 103.75_dec);
    // The count leaves out the row that the filter hides: three are read and two remain.
    EXPECT_EQ(grid.retrieve("%"), 2);

    grid.insert_row(2);
    grid.delete_row(1);
    // Clearing the condition shows nothing yet, so one row is still filtered. When filter() runs,
    // 20.0 comes back ahead of the inserted 1.5.
    EXPECT_TRUE(grid.set_filter(""));
    EXPECT_EQ(grid.filtered_count(), 1);
    grid.filter();
    EXPECT_EQ(listed(grid, "price"), "20.0 1.5 3.25");
}

TEST_F(GridRows, AFilterSeesThePreviousRowAsSortedBeforeAnyIsHidden) {
    filter_by("price > 50");
    EXPECT_FALSE(grid.set_sort("colour A"));
    ASSERT_TRUE(grid.set_sort("plate A, price A"));
    // Sorting has to order the hidden rows too: 3.25 and 100.5 for 京A1, then 20 for 京B2. The next
    // filter keeps the first row and each row whose plate differs from the one above, so 100.5
    // drops out.
    grid.sort();
    filter_by("isnull(plate[-1]) or plate <> plate[-1]");
    EXPECT_EQ(listed(grid, "price"), "3.25 20.0");
}

TEST_F(GridRows, FindsInBothDirections) {
    EXPECT_EQ(grid.find("plate = '京A1'", 2, 99), 3);
    // An end before the start searches backwards, and an end past the last row is allowed.
    EXPECT_EQ(grid.find("plate = '京A1'", 2, 0), 1);
    // as_plate still holds the "%" given to retrieve(), which equals no plate, so the result is 0.
    // An expression that does not parse gives -1.
    EXPECT_EQ(grid.find("plate = as_plate", 0, 4), 0);
    EXPECT_EQ(grid.find("plate =", 1, 3), -1);
}

TEST_F(GridRows, ModifyTakesAllOrNothing) {
    const Text before = grid.describe("DataWindow.Syntax");
    // The first change in each string is valid and the second is not, so the unchanged syntax
    // shows that neither was applied.
    EXPECT_NE(grid.modify("plate.visible=0 price.color='0\tif(colour = 1, 255, 0)'"), "");
    EXPECT_NE(grid.modify("plate.visible=0 DataWindow.Table.Filter='price >'"), "");
    EXPECT_EQ(grid.describe("DataWindow.Syntax"), before);

    EXPECT_EQ(grid.modify("DataWindow.Table.Filter='price = 20'"), "");
    // A filter set through modify() takes effect at once, so the total is 20 and not 123.75. Row 9
    // does not exist and gives the empty line between the two answers.
    EXPECT_EQ(grid.describe("evaluate('total', 1) evaluate('size', 9) total.coltype"), "20\n\ndecimal(2)");
    EXPECT_EQ(grid.describe("evaluate('1 +', 1)"), "!");
}

TEST_F(GridRows, AFaultyExpressionIsRefusedWithNameLineAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(compute(name=c expression="a + b"))", "line 3: c: "},
        {R"(text(name=t text="x" color.expression="b"))", "line 3: t: "},
        {R"(band(name=detail color.expression="b"))", "line 3: detail: "},
        {R"(table(filter="b = 1"))", "line 3: filter: "},
        {R"(table(sort="b A"))", "line 3: sort: "},
    };
    for (const auto& [clause, start] : cases) {
        // The clause stands on the third line and b is never defined, so each message must start
        // with that line and with the object or table property at fault.
        const std::string text = std::string{"report(style=grid)\ncolumn(name=a type=long)\n"} + clause;
        EXPECT_THAT(grid.create(text).str(), testing::StartsWith(start));
    }

    publish("d_faulty", "report(style=grid)\ncompute(name=c expression=\"colour\")");
    EXPECT_THAT([&] { grid.set_data_object("d_faulty"); },
                testing::ThrowsMessage<Fault>(testing::ContainsRegex("^d_faulty, line 2: c: .*colour")));
}

TEST_F(GridRows, AnOuterGroupBreaksTheInnerOnes) {
    define(grid, R"-(report(style=tabular)
        column(name=a type=long) column(name=b type=long)
        group(by=(a)) group(by=(b))
        compute(name=inner band=trailer.2 expression="count(a for group 2)"))-");
    // The tens digit goes into a and the units digit into b. Between 12 and 22 only a changes, but
    // the inner group must break there too, so group 2 starts at rows 1, 3, 4 and 6.
    for (const int key : {11, 11, 12, 22, 22, 11}) {
        const GridRow row = grid.insert_row();
        row.set("a", key / 10);
        row.set("b", key % 10);
    }
    EXPECT_EQ(grid.model().values().group_starts(1), (std::vector{1, 4, 6}));
    EXPECT_EQ(listed(grid, "inner"), "2 2 1 2 2 1");
    EXPECT_EQ(grid.find_group_change(2, 2), 3);
    EXPECT_EQ(grid.find_group_change(7, 1), 0);

    // Row 3 now matches rows 1 and 2, so the next inner break after row 2 moves from 3 to 4.
    grid.set_item(3, "b", 1);
    EXPECT_EQ(grid.find_group_change(2, 2), 4);
}

TEST_F(GridRows, SharedRowsAreMatchedByNameAndFollowTheirOwner) {
    DataStore print;
    define(
        print,
        R"(report() column(name=price type=char(9)) column(name=plate type=date) column(name=note type=long))");
    grid.share_data(print);
    filter_by("price < 50");
    // note has no counterpart in the owner, so setting it is ignored. plate reads as null because
    // a date column cannot take the owner's text, while price can be read as text.
    print.set_item(1, "note", 1);
    EXPECT_EQ(listed(print, "price") + ' ' + listed(print, "plate") + ' ' + listed(print, "note"),
              "20.0 3.25 - - - -");

    // The sharing grid loses its rows, while the owner keeps all three, hidden one included.
    grid.share_data_off();
    EXPECT_EQ(print.row_count(), 0);
    EXPECT_EQ(print.current_row(), 0);
    EXPECT_EQ(grid.row_count() + grid.filtered_count(), 3);
}

TEST_F(GridRows, RowsAreCopiedAsNewAndMovedWithTheirState) {
    DataStore other;
    define(other, "report()" + tyre_columns);
    EXPECT_FALSE(grid.rows_copy(1, 0, other));
    // The range is cut off at the last row, so rows 2 and 3 are copied, and both count as modified
    // in the target.
    ASSERT_TRUE(grid.rows_copy(2, 99, other));
    EXPECT_EQ(other.modified_count(), 2);

    ASSERT_TRUE(grid.rows_move(3, 3, grid, 1));
    // A target of 4, one past the last row, moves 100.5 to the end. Moves within one grid leave no
    // changes to save.
    ASSERT_TRUE(grid.rows_move(2, 2, grid, 4));
    EXPECT_EQ(listed(grid, "price"), "3.25 20.0 100.5");
    EXPECT_FALSE(grid.has_changes());

    // Moving to another grid counts as a deletion here, unlike the moves above.
    ASSERT_TRUE(grid.rows_move(3, 3, other, 1));
    EXPECT_EQ(listed(other, "price"), "100.5 20.0 3.25");
    EXPECT_EQ(grid.deleted_count(), 1);
}

TEST_F(GridRows, EachRowHasItsOwnNestedReportWhereverItGoes) {
    publish("d_test_prices", R"(report() table(arguments=(("as_plate", string))
                                      retrieve="select price, size from tyres where plate = :as_plate")
        column(name=price type=decimal(2))
        column(name=size type=char(30) dropdown=(d_test_size_names, name, code)))");
    publish("d_test_size_names", R"(report() table(retrieve="select code, name from sizes")
        column(name=code type=char(30)) column(name=name type=char(30)))");
    define(grid, R"(report(style=tabular) table(retrieve="select distinct plate from tyres" sort="plate D")
        column(name=plate type=char(20))
        nested(name=prices dataobject=d_test_prices nest_arguments=("plate")))");
    ASSERT_EQ(grid.retrieve(), 2);
    EXPECT_EQ(grid.child("prices")->kind(), GridKind::child);
    EXPECT_FALSE(grid.child("plate"));

    DataStore copy;
    copy.copy_full_state(grid);
    // Moving 京A1 to the top of the copy must take its nested rows along and leave the source
    // alone, whose first row still has the single price 20.00.
    EXPECT_TRUE(copy.rows_move(2, 2, copy, 1));
    EXPECT_EQ(listed(*grid.child("prices"), "price"), "20.00");
    grid.reset();
    EXPECT_EQ(listed(*copy.child("prices"), "price"), "100.50 3.25");
    // A row that does not exist gives an empty child, not a null one.
    EXPECT_EQ(copy.child("prices", 3)->row_count(), 0);

    DataStore sheet;
    ASSERT_EQ(sheet.create(copy.child("prices")->describe("DataWindow.Syntax").str()), "");
    EXPECT_TRUE(copy.child("prices")->rows_copy(1, 2, sheet));
    // sheet was never bound or retrieved, so the argument 京A1 and the size name 大号 must both have
    // come over with the copied rows.
    EXPECT_EQ(sheet.evaluate(*sheet.compile("as_plate + lookupdisplay(size)"), 1).text(), "京A1大号");
}

TEST_F(GridRows, AReportThatContainsItselfFaults) {
    publish("d_test_endless", "report(style=composite) nested(name=again dataobject=d_test_endless)");
    grid.set_data_object("d_test_endless");
    grid.set_trans_object(database);
    // Loading the definition is accepted; the endless nesting has to be stopped during retrieve().
    EXPECT_THROW((void)grid.retrieve(), Fault);
}

TEST_F(GridRows, HandsOverACodeTableAsItsColumnHoldsIt) {
    // Entries are split at "/" and display and data at "~t". A piece without "~t" belongs to the
    // display that follows, so "a/b" stays whole, and the last entry has an empty display.
    define(grid, R"(report() column(name=state type=char(1) list="可用~t1/a/b~t2/~t3/")
                    text(name=state_t text="状态") column(name=plate type=char(9) initial="x"))");
    const auto entries = [&](Field field) {
        std::string list;
        for (const CodeTableEntry& entry : grid.code_table(field))
            list += entry.display + "=" + entry.data + " ";
        return list;
    };
    EXPECT_EQ(entries("STATE"), "可用=1 a/b=2 =3 ");
    EXPECT_EQ(entries(1), entries("state"));
    EXPECT_EQ(entries("plate"), "");
    EXPECT_EQ(entries("state_t"), "") << "a text object shows no column";
    EXPECT_EQ(entries("colour"), "") << "no column, and no fault";
}

}  // namespace
}  // namespace rt
