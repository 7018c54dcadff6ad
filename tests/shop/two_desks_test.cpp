/*
 * Runs shop operations in two processes over one database and checks that balances, counts and
 * document numbers come out as if one save had followed the other. The steps passed to
 * at_other_desks do the work, a Rendezvous holds each desk just before its confirm, and the test
 * then reads the stored rows. The last group kills a single process at one request after another
 * and accepts only the state before the save or the state after all of it.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "tests/shop/operations.h"

namespace shop {
namespace {

using support::Rows;
using support::Snapshot;

/// Lets two forked processes wait for each other, for at most a minute.
class Rendezvous {
public:
    // The pipes have to exist before the processes part, so that both inherit the same ends.
    Rendezvous() {
        for (auto& ends : pipes_) EXPECT_EQ(pipe(ends.data()), 0);
    }
    ~Rendezvous() {
        for (const auto& ends : pipes_) std::ranges::for_each(ends, close);
    }

    // Each side puts a byte into the other's pipe, then blocks on its own: side 0 writes to pipe 1
    // and reads pipe 0. The write comes first because a pipe buffers the byte; two sides that read
    // first would wait for each other for ever.
    void meet(int me) {
        char sign = 0;
        // This process holds the write end of its own pipe too, so a partner that died brings no
        // end of file. SIGALRM ends the wait instead, and by default the process with it.
        alarm(60);
        EXPECT_EQ(write(pipes_[1 - me][1], &sign, 1), 1);
        EXPECT_EQ(read(pipes_[me][0], &sign, 1), 1);
        alarm(0);
    }

private:
    std::array<std::array<int, 2>, 2> pipes_{};
};

class TwoDesks : public BusyShop {
protected:
    /// Both have read and typed everything before either confirms, so each works from what is about to be
    /// stale.
    void at_once(const Operation& first, const Operation& second) {
        Rendezvous ready;
        // me is copied because the parameter is gone once desk returns, before the step runs;
        // operation stays a reference to the caller's object.
        const auto desk = [&](int me, const Operation& operation) {
            return [&, me] {
                work_on(operation, [&] {
                    ready.meet(me);
                    operation.confirm(*this);
                });
            };
        };
        // These are wait statuses: 0 is a normal exit with code 0, so a desk that failed or was
        // killed by a signal shows up here.
        EXPECT_THAT(at_other_desks({desk(0, first), desk(1, second)}), testing::Each(0));
    }
    void twice_at_once(const std::string& name) { at_once(operation_named(name), operation_named(name)); }

    std::string card() { return row("select czje, xfje, kyye from hykb"); }
    std::string received() {
        return row("select sum(bcsk) from KWT_qxqp_repair_jiesuan_main where zt = 'jsd'");
    }
    Rows statement_numbers() { return rows("select po_no from KWT_qxqp_cw_ys_jsd order by po_no"); }
};

// The card holds 300. Both desks read that before either pays 200, so a check against the reading
// alone would let both through; one payment must stand and leave 100.
TEST_F(TwoDesks, CannotOverdrawACard) {
    at_once(card_payment("W1", "200"), card_payment("W2", "200"));
    EXPECT_EQ(card(), "300|200|100");
    EXPECT_EQ(received(), "200");
    EXPECT_EQ(count("hykxfjlb"), 1);
}

TEST_F(TwoDesks, LoseNoDebitAndStoreNoStatementNumberTwice) {
    at_once(card_payment("W1", "200"), card_payment("W2", "99.99"));
    EXPECT_EQ(card(), "300|299.99|0.01");
    EXPECT_EQ(received(), "299.99");
    EXPECT_EQ(statement_numbers(), (Rows{"A2403150010001", "A2403150010002"}));
}

TEST_F(TwoDesks, CannotBothCollectOneDebt) {
    twice_at_once("collect_public");
    EXPECT_EQ(received(), "500");
    EXPECT_EQ(statement_numbers().size(), 1);
}

// Both sales stand, each under its own number, yet they add to one row for each xmbh instead of
// bringing a second row.
TEST_F(TwoDesks, SellCountsUnderTwoNumbersOntoOneBalance) {
    twice_at_once("sell_package");
    EXPECT_EQ(rows("select yw_code from kwt_mrqp_hykcz_main order by yw_code"),
              (Rows{"CZ2403150010001", "CZ2403150010002"}));
    EXPECT_EQ(rows("select xmbh, sycs from hykxmhz order by xmbh"), (Rows{"X01|30", "X02|4"}));
}

TEST_F(TwoDesks, LoseNoRechargeUseOrCredit) {
    for (const char* name : {"recharge_money", "use_counts", "credit_points"}) twice_at_once(name);
    EXPECT_EQ(card(), "500|0|500");
    EXPECT_EQ(row("select bcfse, bcsk, qm from KWT_qxqp_CW_YS_list"), "500|420|80");
    EXPECT_EQ(row("select h.sycs, m.sycs from hykxmhz h, hykxmmx m"), "8|8");
    EXPECT_EQ(row("select hykjfb_syjf from hykjfb"), "140");
}

TEST_F(TwoDesks, CannotBothApproveOneStatement) {
    // Carried out once, before the desks part, so that both approve the same stored row.
    carry_out(operation_named("store_shoukuan"));
    Operation approval = operation_named("approve_shoukuan");
    approval.prepare = find_statement;
    at_once(approval, approval);
    EXPECT_EQ(received(), "500");
    EXPECT_EQ(row("select by_5 from KWT_qxqp_cw_ys_jsd"), "1");
}

TEST_F(TwoDesks, OpenOneCardAndOneAccountOnce) {
    for (const char* name : {"open_card", "recharge_money_first"}) twice_at_once(name);
    EXPECT_EQ(rows("select hykb_kh, kyye from hykb order by hykb_kh"), (Rows{"8001|400", "8002|0"}));
    EXPECT_EQ(row("select qc, qm from KWT_qxqp_CW_YS_list where cp = '京B2'"), "30|70");
}

// Both desks number their new document alike; the second to save is refused whole, its lines with it.
TEST_F(TwoDesks, StoreNoTwoDocumentsUnderOneNumber) {
    twice_at_once("save_business_document");
    twice_at_once("start_purchase");
    EXPECT_EQ(
        rows("select m.yw_code, d.sp_code from KWT_qxqp_qipei_PX_main m join KWT_qxqp_qipei_PX_detail d "
             "on d.yw_code = m.yw_code order by d.hh"),
        (Rows{"PX0000001|A001", "PX0000001|A002"}));
    EXPECT_EQ(rows("select pjbm from KWT_qxqp_qipei_JH_Stock_detail where yw_code = '20240315103000'"),
              Rows{"A003"});
}

// The recharge adds 100 to 300 and the payment takes 200, which leaves 200 in either order. A lost
// debit would leave 400, a lost recharge 100.
TEST_F(TwoDesks, LoseNeitherOfARechargeAndADebit) {
    at_once(operation_named("recharge_money"), card_payment("W1", "200"));
    EXPECT_EQ(card(), "400|200|200");
}

TEST_F(TwoDesks, StoreNothingUnderANumberThatTheOtherHasJustChanged) {
    for (const char* name :
         {"change_card", "void_card", "delete_card", "renumber_card", "credit_points", "redeem_points",
          "sell_package", "sell_counts", "use_counts", "recharge_money", "pay_by_card"}) {
        SCOPED_TRACE(name);
        // The round before has renumbered the card, so each operation needs the first data again.
        start_afresh();
        Rendezvous turn;
        const Operation& operation = operation_named(name);
        const auto late_desk = [&] {
            work_on(operation, [&] {
                // The first meeting tells the other desk that everything here is typed; the second
                // waits until it has finished renumbering.
                turn.meet(0);
                turn.meet(0);
                // Taken after the renumbering, so that only what this confirm stores could make a
                // difference.
                const Snapshot before = snapshot();
                const std::size_t earlier = messages().size();
                operation.confirm(*this);
                EXPECT_EQ(snapshot(), before);
                // Stops here if no new message came, because back() would then show an older one
                // or fail on an empty list.
                ASSERT_GT(messages().size(), earlier);
                EXPECT_EQ(messages().back().buttons, rt::Buttons::ok) << "the operator was not told";
                EXPECT_THAT(messages().back().text.str(), testing::Not(testing::HasSubstr("成功")));
            });
        };
        const auto renumbering_desk = [&] {
            turn.meet(1);
            carry_out(operation_named("renumber_card"));
            turn.meet(1);
        };
        EXPECT_THAT(at_other_desks({late_desk, renumbering_desk}), testing::Each(0));
    }
}

class KilledDesk : public BusyShop, public testing::WithParamInterface<const char*> {};

// An undisturbed run gives the finished state. The operation is then repeated from the start with
// the process killed at request 1, 2, 3 and so on, until a round leaves the finished state.
TEST_P(KilledDesk, LeavesAllOfItsSaveOrNone) {
    const Operation& operation = operation_named(GetParam());
    carry_out(operation);
    const Snapshot success = snapshot();
    start_afresh();
    const Snapshot before = snapshot();

    for (int request = 1; snapshot() != success; ++request) {
        // Judges the round before, hence request - 1. A killed round has to leave the start
        // untouched, which is also why no fresh start is needed between rounds.
        ASSERT_EQ(snapshot(), before) << "killed at request " << request - 1;
        const auto desk = [&] {
            work_on(operation, [&] {
                // SIGKILL cannot be caught, so no destructor and no rollback of the dying process
                // runs; the database alone has to undo the unfinished save.
                fail_request(request, [] { std::raise(SIGKILL); });
                operation.confirm(*this);
                std::raise(SIGKILL);  // what was committed needs no orderly end
            });
        };
        const int ending = at_other_desks({desk}).front();
        // Another ending would mean that the desk stopped for a reason of its own, and the round
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(ending) && WTERMSIG(ending) == SIGKILL);
        ASSERT_LT(request, 100) << "the save is never stored";
    }
}

// The operation's name becomes part of the test's name, where GoogleTest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, KilledDesk,
                         testing::Values("pay_by_card", "recharge_money", "sell_package", "renumber_card",
                                         "open_card", "delete_card", "redeem_points", "use_counts",
                                         "count_receipt_first", "save_business_document", "delete_purchase",
                                         "delete_purchase_line", "save_column_layout"),
                         [](const auto& info) { return std::string{info.param}; });

}  // namespace
}  // namespace shop
