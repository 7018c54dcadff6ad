/*
 * Runs the collect, store, approve and delete rules directly on a test database, with two data
 * stores standing where a window would have its grids. The fixture ties one statement to those two
 * stores. A test seeds ledger rows, calls begin to put them on the statement, runs a rule, and
 * then reads the tables back. The sweep repeats a rule with a different database statement failing
 * on each pass and compares tables and grids with their state at the start.
 */
#include "cardhall/card_settlement/posting.h"

#include "tests/cardhall/card_settlement/statement_desk.h"

namespace cardhall::settlement {
namespace {

/// The rules without a window.
class Posting : public StatementDesk {
protected:
    // The members are already built when this body runs, but a data store can neither retrieve nor
    // update before it has a transaction object, so both get one here.
    Posting() {
        head_grid.set_trans_object(sqlca());
        row_grid.set_trans_object(sqlca());
    }

    /// A new statement that receives `amount` on each ledger row of W1.
    void begin(Decimal amount) {
        // Clearing first lets a test call begin again for a further statement, as the twin rows
        // test does.
        statement.clear();
        // The number is only a proposal. Where first_number is already taken, saving moves on to
        // the next one, which is why the first test finds A240116K70002 in the tables.
        head_grid.insert_row().set("po_no", first_number);
        statement.head().set("fkfs", "现金");
        statement.set_customer({.code = "C1"});
        // The debts are read at this moment. Ledger changes that a test makes afterwards are
        // unknown to the grid, and the tests of other desks depend on that.
        for (const Debt& debt : debts_on_document(sqlca(), "C1", "W1")) {
            statement.add_row_for(debt).set("bcsk", amount);
        }
    }

    Outcome collected() { return settlement::collect(sqlca(), statement, customer_statement, "OP"); }
    Outcome stored() { return settlement::store(sqlca(), statement, customer_statement); }
    Outcome posted() { return settlement::approve(sqlca(), statement, customer_statement, "OP"); }

    Rows grid_state() {
        Rows state;
        for (Grid* grid : {&head_grid, &row_grid}) {
            for (const GridRow& row : grid->rows()) {
                // Each row begins with its status, so a rule that leaves the values alone but
                // marks a row as saved or changed still alters the result.
                std::string cells = std::to_string(static_cast<int>(grid->row_status(row.number())));
                const int columns = to_long(grid->describe("DataWindow.Column.Count")).value();
                for (int column = 1; column <= columns; ++column) cells += "|" + cell_text(row[column]);
                state.push_back(cells);
            }
        }
        return state;
    }

    /// Fails each statement in turn, and then lets the rule succeed.
    void sweep(const std::function<Outcome()>& rule) {
        // Taken once for the whole loop, since every failing pass has to hand the next one exactly
        // this state.
        const Snapshot tables = snapshot();
        const Rows grids = grid_state();
        // A rule that runs n statements takes n + 1 passes: the first n fail at one statement
        // each, and the last meets no failure and must succeed.
        for (int failing = 1;; ++failing) {
            SCOPED_TRACE(failing);
            fail_statement(failing);
            Outcome outcome;
            try {
                outcome = rule();
            } catch (const DatabaseError& error) {
                // A read before the save began: the rule stops, and the host shows the words.
                outcome.error_text = Text{error.what()};
            }
            // The failure was set beyond the last statement of the rule, so this pass ran
            // undisturbed and its effects stay in the tables for the test to read.
            if (!failure_happened()) {
                EXPECT_TRUE(outcome.done());
                // Without this check, a rule that ran no statement at all would pass the sweep.
                EXPECT_GT(failing, 1);
                return;
            }
            // These are assertions rather than expectations because a pass that left something
            // behind would spoil the starting state of all later passes.
            ASSERT_EQ(outcome.error_text, failure_text);
            ASSERT_EQ(snapshot(), tables);
            ASSERT_EQ(grid_state(), grids);
        }
    }

    DataStore head_grid{"dw_car_cw_ysjsd_customer_public_total"};
    DataStore row_grid{customer_statement.rows_definition};
    // Built from the two grids, so it has to be declared after them.
    Statement statement{head_grid, row_grid};
};

TEST_F(Posting, ACollectionThatFailsAnywhereLeavesTablesAndGridsAsTheyWere) {
    // The sweep crosses each kind of write of a collection paid by card: 100 comes off the card's
    // 300, the ledger row is settled, and a head and a row are stored. As K70001 is taken, the
    // statement must also get a new number, and a failing pass may not leave that number in the
    // head grid.
    owes("100, 0, 0");
    given(R"(insert into hykb (hykb_kh, kyye, hykb_mm) values ('K1', 300, '1');
             insert into KWT_qxqp_cw_ys_jsd (po_no) values ('A240116K70001'))");
    begin(100);
    const GridRow paid = row_grid.row(1);
    paid.set("rzfangshi", "会员卡消费");
    for (const char* column : {"cardpsd", "业务员"}) paid.set(column, "1");
    paid.set("cardno", "K1");
    paid.set("cardje", 100);
    statement.add_placeholder();
    // Even an edited placeholder adds nothing to the tables: the stored rows below hold just the
    // payment of 100.
    row_grid.set_item(1, "bz", "never stored");

    sweep([&] { return collected(); });
    EXPECT_EQ(row("select kyye from hykb"), "200");
    EXPECT_EQ(ledger(), Rows{"100|100|0|0|已付清"});
    EXPECT_EQ(stored_rows(), Rows{"A240116K70002|100|100"});
}

TEST_F(Posting, SoDoStoringApprovingAndDeleting) {
    // Null for received and discount counts as 0, so the whole 100 is owed and approval writes a
    // discount of 0.
    owes("100, null, null");
    begin(100);
    sweep([&] { return stored(); });
    fail_commit();
    EXPECT_TRUE(collected().failed);
    // The statement was stored before the commit failed, so the failed collection must leave it
    // unchanged in the grids, ready to be approved.
    EXPECT_FALSE(statement.has_changes());
    sweep([&] { return posted(); });
    EXPECT_EQ(ledger(), Rows{"100|100|0|0|已付清"});
    EXPECT_EQ(row("select bz from KWT_qxqp_repair_jiesuan_main"), "会员卡支付");
    const Snapshot approved = snapshot();
    EXPECT_EQ(delete_statement(sqlca(), first_number).refusal, Refusal::approved_statement_stays);
    EXPECT_EQ(snapshot(), approved);
    // Taking the approval mark away makes the same statement deletable, so the refusal above hangs
    // on by_5 alone.
    given("update KWT_qxqp_cw_ys_jsd set by_5 = 0");
    sweep([&] { return delete_statement(sqlca(), first_number); });
    EXPECT_EQ(heads().size() + stored_rows().size(), 0U);
}

TEST_F(Posting, CountsWhatAnotherDeskHasTakenSinceTheRowsWereLoaded) {
    owes("100, 0, 0");
    // The grid still believes that 100 is owed. With 50 taken elsewhere, 50 + 60 = 110 exceeds the
    // total and is refused; with 40 taken, 40 + 60 = 100 settles the row exactly.
    begin(60);
    given("update KWT_qxqp_repair_jiesuan_main set bcsk = 50");
    EXPECT_EQ(collected().refusal, Refusal::overpaid);
    given("update KWT_qxqp_repair_jiesuan_main set by_1 = '已付清'");
    EXPECT_EQ(collected().refusal, Refusal::nothing_to_pay);
    given("update KWT_qxqp_repair_jiesuan_main set bcsk = 40, by_1 = '挂账'");
    EXPECT_TRUE(collected().done());
    EXPECT_EQ(ledger(), Rows{"100|100|0|0|已付清"});
    // The stored balance is 60, worked out from the ledger as it is now, and not the 100 that was
    // loaded.
    EXPECT_EQ(stored_rows(), Rows{"A240116K70001|60|60"});
}

TEST_F(Posting, PostsNoStatementThatAnotherDeskHasChangedApprovedOrDeleted) {
    owes("100, 0, 0");
    begin(60);
    ASSERT_TRUE(stored().done());
    // The changes build on each other. The second puts the amount back to 60, so that only the
    // approval differs from what the grid holds.
    for (const char* change :
         {"update KWT_qxqp_repair_ysjsd_detail set bcsk = 10",
          "update KWT_qxqp_repair_ysjsd_detail set bcsk = 60; update KWT_qxqp_cw_ys_jsd set by_5 = 1",
          "delete from KWT_qxqp_repair_ysjsd_detail; delete from KWT_qxqp_cw_ys_jsd"}) {
        given(change);
        EXPECT_FALSE(posted().done()) << change;
        EXPECT_FALSE(collected().done()) << change;
    }
    EXPECT_EQ(ledger(), Rows{"100|0|0|0|挂账"});
}

TEST_F(Posting, TwinLedgerRowsAreToldApartOnlyUntilTheStatementIsReadAgain) {
    owes("100, 0, 0");
    owes("100, 0, 0");
    // Both rows get 30 and the first then drops to 0. Debts load in reverse, so the remaining 30
    // belongs to the first ledger row, and the other keeps its stored balance of 0.
    begin(30);
    row_grid.set_item(1, "bcsk", 0);
    ASSERT_TRUE(stored().done());
    ASSERT_TRUE(posted().done());
    EXPECT_EQ(ledger(), (Rows{"100|30|0|70|挂账", "100|0|0|0|挂账"}));

    begin(5);
    ASSERT_TRUE(stored().done());
    EXPECT_TRUE(statement.read_rows(statement.number()));
    // Once read back from the tables, a row no longer tells which of the two equal debts it
    // settles, so approval refuses instead of choosing one.
    EXPECT_EQ(posted().refusal, Refusal::nothing_to_pay);
}

TEST_F(Posting, StampsEachKindOfDocument) {
    // W1 stands once in each of the two code columns, so the expected pair shows which column was
    // matched. For sp, storing and approving stamps the yw_code row, while collecting in one step
    // stamps the sp_code row.
    given(R"(insert into KWT_qxqp_wtd_repair_main_bx (yw_code, lp_code) values ('W1', 'x'), ('x', 'W1');
             insert into KWT_qxqp_wtd_repair_main_sp (yw_code, sp_code) values ('W1', 'x'), ('x', 'W1');
             insert into KWT_qxqp_qipei_XS_outstore_main (yw_code) values ('W1');
             insert into KWT_qxqp_qipei_XS_tuihuo_main (yw_code) values ('W1'))");
    const struct {
        const char* kind;
        int amount;
        bool in_one_step;
        const char* select;
        Rows expected;
    } cases[] = {
        {"JSD", 100, true, "jsfs from KWT_qxqp_wtd_repair_main", {"NULL"}},
        {"jsd", 0, true, "jsfs from KWT_qxqp_wtd_repair_main", {"已付部分款"}},
        {"bx", 100, true, "jsfs from KWT_qxqp_wtd_repair_main_bx order by id", {"NULL", "已入账已付清"}},
        {"sp", 40, false, "jsfs from KWT_qxqp_wtd_repair_main_sp order by id", {"已付部分款", "NULL"}},
        {"sp",
         100,
         true,
         "jsfs from KWT_qxqp_wtd_repair_main_sp order by id",
         {"已付部分款", "已入账已付清"}},
        {"xs", 40, true, "zt from KWT_qxqp_qipei_XS_outstore_main", {"已入账未付清"}},
        {"xsd", 100, false, "zt from KWT_qxqp_qipei_XS_outstore_main", {"已入账已付清"}},
        {"xsth", 100, true, "zt from KWT_qxqp_qipei_XS_tuihuo_main", {"已入账已付清"}},
    };
    for (const auto& [kind, amount, in_one_step, select, expected] : cases) {
        // Only the ledger is emptied between cases. Stamps on the documents stay, so the order of
        // the cases matters: the second sp case still shows the part payment of the first.
        given("delete from KWT_qxqp_repair_jiesuan_main");
        owes("100, 0, 0", kind);
        begin(amount);
        // The conditional takes the whole && expression as its second branch, so approval runs
        // only if storing succeeded.
        EXPECT_TRUE(in_one_step ? collected().done() : stored().done() && posted().done()) << kind;
        EXPECT_EQ(rows(std::string{"select "} + select), expected) << kind;
    }
}

TEST_F(Posting, EachOperatorsSerialRunsOnAcrossDays) {
    given(
        "insert into KWT_qxqp_cw_ys_jsd (po_no, czr) "
        "values ('A240115K70041', 'K7'), ('A231201K70090', 'K7')");
    // Marks where the statement log stands, so that the index check covers the two number draws
    // and not the insert above.
    const std::size_t earlier = statements().size();
    // The serial follows the latest number by date, 0041, and not the highest serial, 0090. An
    // operator without statements starts at 0001.
    EXPECT_EQ(next_statement_number(sqlca(), {2024, 3, 3}, "K7"), "A240303K70042");
    EXPECT_EQ(next_statement_number(sqlca(), {2024, 3, 3}, "zs"), "A240303zs0001");
    EXPECT_THAT(unindexed_reads(earlier), testing::IsEmpty());
}

}  // namespace
}  // namespace cardhall::settlement
