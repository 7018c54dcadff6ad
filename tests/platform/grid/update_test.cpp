/*
 * Runs grid updates against the tyres table and checks what the table holds and which changes the
 * grid still remembers. A test fills the grid with retrieve_tyres or a definition of its own,
 * edits rows and writes them through a UnitOfWork. The update writes inside that unit and the
 * commit makes it lasting; a unit that ends without one takes back both the table's rows and the
 * grid's row states.
 */
#include "tests/platform/grid/grid_test_base.h"

namespace rt {
namespace {

class GridUpdate : public GridTestBase {
protected:
    GridUpdate() {
        // A check that fails in the handler fails the running test; the texts are kept for the
        // test that counts them.
        grid.dberror.extend([this](const Text& text) {
            EXPECT_FALSE(database.is_open()) << "the error is shown while the database is locked";
            errors.push_back(text.str());
        });
    }

    // The argument becomes updatewhere, which decides what a save compares with the stored row.
    // The 0 in the select fills the fifth column, marked, by position; update=no keeps it out of
    // what is written.
    void retrieve_tyres(const std::string& where = "key") {
        define(grid, R"(report(style=grid)
            table(update=tyres updatewhere=)" +
                         where + R"( retrieve="select id, plate, size, price, 0 from tyres")
            column(name=id type=long key=yes identity=yes)
            column(name=plate type=char(20) tab=10)
            column(name=size type=char(30))
            column(name=price type=decimal(2) tab=20)
            column(name=marked type=long update=no))");
        ASSERT_EQ(grid.retrieve(), 3);
    }

    bool save() {
        UnitOfWork work{database};
        return grid.update(work) && work.commit();
    }

    std::string table() { return selected("select plate, price from tyres order by id"); }

    std::vector<std::string> errors;
};

TEST_F(GridUpdate, AfterARollbackEachChangeIsWrittenExactlyOnce) {
    retrieve_tyres();
    grid.set_item(1, "price", 111);
    grid.delete_row(2);
    grid.insert_row().set("plate", "沪C3");
    // Nothing is set in this row, so it stays merely added and no save writes it.
    grid.insert_row();
    {
        UnitOfWork work{database};
        ASSERT_TRUE(grid.update(work));
        EXPECT_EQ(listed(grid, "id"), "1 3 4 -");
    }
    // The unit has ended without a commit: the new row loses the id 4 it had been given, and the
    // change, the delete and the insert are pending again.
    EXPECT_EQ(table(), "京A1 100.50 京B2 20.00 京A1 3.25");
    EXPECT_EQ(listed(grid, "id"), "1 3 - -");
    EXPECT_EQ(grid.modified_count(), 2);
    EXPECT_EQ(grid.deleted_count(), 1);

    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(save());
        // The price that was never set is the table's default.
        EXPECT_EQ(table(), "京A1 111.00 京A1 3.25 沪C3 9.00");
        EXPECT_FALSE(grid.has_changes());
    }
    EXPECT_EQ(grid.row_status(3), RowStatus::unchanged);
    EXPECT_EQ(grid.row_status(4), RowStatus::added);
}

TEST_F(GridUpdate, LongTextsOutliveTheRowsTheyWereReadWith) {
    const Text winter = "冬季防滑轮胎，特大号", summer = "夏季静音轮胎，特大号";
    retrieve_tyres();
    grid.set_item(1, "size", winter);
    grid.set_item(2, "size", summer);
    ASSERT_TRUE(save());
    ASSERT_EQ(grid.retrieve(), 3);

    // A retrieved text moves into the history of its row, back out of it at the save, and into other grids.
    grid.set_item(1, "size", "小");
    EXPECT_EQ(grid.original_item(1, "size").text(), winter);
    grid.set_item(1, "size", winter + "!");
    ASSERT_TRUE(save());
    EXPECT_EQ(grid.original_item(1, "size").text(), winter + "!");

    // Both outlive source, so their texts must not depend on its rows. The rows go to other before
    // the change to 大 and the full state goes to copy after it, so copy has the long text in its
    // history and other has it as the current value.
    DataStore copy, other;
    {
        DataStore source;
        ASSERT_EQ(source.create(grid.describe("DataWindow.Syntax").str()), "");
        source.set_trans_object(database);
        ASSERT_EQ(source.retrieve(), 3);
        ASSERT_EQ(other.create(grid.describe("DataWindow.Syntax").str()), "");
        ASSERT_TRUE(source.rows_copy(1, 2, other));
        source.set_item(1, "size", "大");
        copy.copy_full_state(source);
    }
    EXPECT_EQ(copy.original_item(1, "size").text(), winter + "!");
    EXPECT_EQ(copy.item(2, "size").text(), summer);
    EXPECT_EQ(other.item(1, "size").text(), winter + "!");
    EXPECT_EQ(other.item(2, "size").text(), summer);
}

TEST_F(GridUpdate, WithinOneWorkOnlyWhatChangedSinceIsWrittenAgain) {
    retrieve_tyres();
    const GridRow added = grid.insert_row();
    added.set("plate", "沪C3");
    grid.insert_row().set("plate", "转瞬");
    grid.delete_row(1);

    UnitOfWork work{database};
    // Row 1 is gone, so 沪C3 is now row 3 and 转瞬 row 4. Both are inserted here; the next update
    // must therefore change the one and delete the other in the table.
    ASSERT_TRUE(grid.update(work));
    grid.set_item(3, "price", 7);
    grid.delete_row(4);
    ASSERT_TRUE(grid.update(work));
    // This comes after the last update, so the commit must not count it as saved: the table keeps
    // 7, and the row stays modified from 7 to 8.
    grid.set_item(3, "price", 8);
    ASSERT_TRUE(work.commit());

    EXPECT_EQ(table(), "京B2 20.00 京A1 3.25 沪C3 7.00");
    EXPECT_EQ(grid.deleted_count(), 0);
    EXPECT_EQ(grid.row_status(3), RowStatus::modified);
    EXPECT_EQ(grid.original_item(3, "price").decimal(), 7);
}

TEST_F(GridUpdate, AnotherDesksChangeFailsTheUpdateWhereTheDefinitionComparesIt) {
    const struct {
        const char* where;
        const char* meanwhile;
        bool saved;
    } cases[] = {
        {"key", "update tyres set price = price + 1", true},
        {"modified", "update tyres set size = '中'", true},
        {"modified", "update tyres set price = price + 1", false},
        {"updatable", "update tyres set size = '特大'", false},
        {"key", "delete from tyres where id = 3", false},
    };
    // key compares just the key, modified also the columns changed in the grid, and updatable the
    // unchanged ones too. Another size thus passes under modified, where price alone was changed,
    // but not under updatable. The delete comes last because retrieve_tyres needs three rows.
    for (const auto& [where, meanwhile, saved] : cases) {
        SCOPED_TRACE(std::string{where} + ", " + meanwhile);
        retrieve_tyres(where);
        grid.set_item(3, "price", grid.item(3, "price").decimal() + 100);
        ASSERT_TRUE(database.execute(meanwhile).ok() && database.commit().ok());
        errors.clear();
        EXPECT_EQ(save(), saved);
        EXPECT_EQ(errors.size(), saved ? 0u : 1u);
        EXPECT_EQ(grid.has_changes(), !saved);
    }
}

TEST_F(GridUpdate, WritesOnlyChangedColumnsAlsoOfFilteredRows) {
    retrieve_tyres();
    grid.set_item(2, "plate", "新'牌");
    grid.set_item(1, "marked", 1);
    EXPECT_TRUE(grid.set_filter("id = 1"));
    grid.filter();
    // The prices change after the retrieve, so a save that wrote whole rows would put the old ones
    // back.
    ASSERT_TRUE(database.execute("update tyres set price = 5").ok() && database.commit().ok());
    ASSERT_TRUE(save());
    EXPECT_EQ(table(), "京A1 5.00 新'牌 5.00 京A1 5.00");
    EXPECT_FALSE(grid.has_changes());
}

TEST_F(GridUpdate, KeysMayBeNullAndMayChange) {
    // The columns are narrower than what is stored, such as decimal(0) for 100.50, yet a save must
    // find the rows by their stored values. Row 1 is changed before its delete, so it has to be
    // looked up with its original price.
    define(grid, R"(report(style=grid)
        table(update=tyres retrieve="select plate, size, price from tyres")
        column(name=plate type=char(2) key=yes)
        column(name=size type=char(30) key=yes)
        column(name=price type=decimal(0) key=yes))");
    EXPECT_GE(grid.retrieve(), 0);
    grid.set_item(3, "plate", "京D4");
    grid.set_item(1, "price", 1);
    grid.delete_row(1);
    ASSERT_TRUE(save()) << errors.front();
    EXPECT_EQ(selected("select id, plate from tyres order by id"), "2 京B2 3 京D4");
}

TEST_F(GridUpdate, AStoredRowCanBeTurnedIntoANewOneAndANewOneHeldBack) {
    retrieve_tyres();
    grid.set_row_status(2, RowStatus::added_modified);
    grid.insert_row().set("plate", "草稿");
    grid.set_row_status(4, RowStatus::unchanged);
    ASSERT_TRUE(save());
    EXPECT_EQ(selected("select id, plate from tyres where id > 3"), "4 京B2");

    grid.reset_update();
    // The row was held back as unchanged, and one edit is enough to insert it whole, plate
    // included. The null set here is written as null, whereas a price never set would become the
    // default 9.00.
    grid.set_item(4, "price", null);
    ASSERT_TRUE(save());
    EXPECT_EQ(selected("select plate, price from tyres where id > 4"), "草稿 -");
}

TEST_F(GridUpdate, AFailureUndoesTheRowsBeforeIt) {
    retrieve_tyres();
    grid.delete_row(1);
    grid.insert_row(1).set("plate", "沪C3");
    grid.set_item(3, "price", 1);
    ASSERT_TRUE(database.execute("delete from tyres where id = 3").ok() && database.commit().ok());
    EXPECT_FALSE(save());
    EXPECT_EQ(table(), "京A1 100.50 京B2 20.00");
    // The new row has no id again and the delete is still pending, as before the save.
    EXPECT_EQ(listed(grid, "id"), "- 2 3");
    EXPECT_EQ(grid.deleted_count(), 1);
}

TEST_F(GridUpdate, NeverUpdatesWithoutAKey) {
    define(grid, R"(report(style=grid)
        table(update=tyres retrieve="select plate from tyres")
        column(name=plate type=char(20)))");
    EXPECT_GE(grid.retrieve(), 0);
    grid.delete_row(1);
    EXPECT_FALSE(save());
    EXPECT_EQ(selected("select count(*) from tyres"), "3");
}

}  // namespace
}  // namespace rt
