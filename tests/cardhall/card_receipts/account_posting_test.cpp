/*
 * Runs the same tests against both receipt dialogs, with the window's name as the parameter:
 * raising `ue_update` must add the receipt to an account that exists and write nothing where there
 * is none. The fixture opens the dialog, types a received amount, runs the test's steps and
 * cancels, so what changed in the database comes from the event and not from a confirmation.
 */
#include "tests/cardhall/card_receipts/receipt_desk.h"

namespace cardhall {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::Eq;
using testing::HasSubstr;
using testing::Not;

/// The host posts a receipt to the plate's stored account by raising `ue_update` in either receipt dialog.
class AccountPostingByName : public ReceiptDesk, public testing::WithParamInterface<std::string> {
protected:
    AccountPostingByName() { hand_over_.zje = 80; }

    /// With 30 typed as received.
    void in_dialog(const Steps& steps) {
        open_dialog(GetParam(), hand_over_, [&] {
            form().type("bcsk", "30");
            steps();
            click("取消");
        });
    }

    std::vector<std::string> run_by(const Steps& steps) {
        // The log is remembered by its length, as the steps append to it; the copy holds just what
        // they ran.
        const std::size_t earlier = statements().size();
        steps();
        return {statements().begin() + static_cast<std::ptrdiff_t>(earlier), statements().end()};
    }

    std::string received_on_account() { return row("select bcsk from KWT_qxqp_CW_YS_list"); }
};

TEST_P(AccountPostingByName, WithoutAStoredAccountWritesCommitsAndShowsNothing) {
    const Snapshot before = snapshot();
    in_dialog([&] {
        const auto ran = run_by([&] { trigger("ue_update"); });
        // An empty list would satisfy the check below without proving anything, so some statement
        // must have run.
        EXPECT_THAT(ran, Not(testing::IsEmpty())) << "the plate's accounts are counted";
        EXPECT_THAT(ran, Each(Not(AnyOf(HasSubstr("update "), HasSubstr("insert "), Eq("commit")))));
    });
    EXPECT_EQ(snapshot(), before);
}

TEST_P(AccountPostingByName, AReadWriteOrCommitThatFailsIsToldAndTheNextPostsOnce) {
    given_an_account();
    const std::pair<std::function<void()>, std::string> failures[] = {
        {[&] { fail_statement_containing("from KWT_qxqp_CW_YS_list"); }, save_failed},
        {[&] { fail_statement_containing("update KWT_qxqp_CW_YS_list"); }, save_failed},
        {[&] { fail_commit(); }, commit_failed},
    };
    // The failures follow one another in a single dialog, so leftovers of one would show in the
    // next: 250 after each, then 250 + 30 = 280 once nothing fails.
    in_dialog([&] {
        for (const auto& [arrange_failure, told] : failures) {
            arrange_failure();
            expect_message(told);
            trigger("ue_update");
            EXPECT_EQ(received_on_account(), "250");
        }
        trigger("ue_update");
    });
    EXPECT_EQ(received_on_account(), "280");
}

INSTANTIATE_TEST_SUITE_P(, AccountPostingByName,
                         testing::Values("w_repair_check_fukuan_hycz", "w_repair_check_jsd_fukuan_hycz"),
                         [](const auto& info) {
                             // The names go by position and must keep the order of the two
                             // windows.
                             return info.index == 0 ? "CountPurchase" : "MoneyRecharge";
                         });

}  // namespace
}  // namespace cardhall
