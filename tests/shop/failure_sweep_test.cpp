#include <algorithm>
#include <fstream>
#include <iostream>
#include <span>

#include <gtest/gtest-spi.h>

#include "host_interface/host/globals.h"
#include "platform/widgets/application.h"
#include "tests/shop/operations.h"

namespace shop {
namespace {

using namespace rt;
using support::Snapshot;

class FailureSweep : public BusyShop, public testing::WithParamInterface<Operation> {
protected:
    /// What the operator does after the database's message.
    enum class Afterwards { stops, goes_on };

    /// Makes each request from the window's opening to its last click fail in turn, and checks what the
    /// tables hold after the operator's steps.
    void sweep_from_opening(Afterwards after_the_message);

    /// Makes that request of the last click fail and then tries again. False when the click makes fewer.
    bool fail_and_try_again(int request, const Snapshot& success) {
        const Operation& operation = GetParam();
        bool happened = false, must_start_over = false;
        work_on(operation, [&] {
            const Snapshot before = snapshot();
            ASSERT_NE(before, success) << "the operation does nothing";
            const std::size_t earlier = messages().size();
            fail_request(request);
            operation.confirm(*this);
            happened = failure_happened();
            if (snapshot() == success) return;  // it was a read that the operation can do without

            EXPECT_EQ(snapshot(), before);
            const auto shown = std::span{messages()}.subspan(earlier);
            EXPECT_TRUE(std::ranges::none_of(shown, announces_success));
            EXPECT_TRUE(std::ranges::any_of(shown, is_notice)) << "the operator was not told";
            must_start_over = !is_open(operation.window);
            if (!must_start_over) operation.confirm(*this);
        });
        if (must_start_over) carry_out(operation);
        EXPECT_EQ(snapshot(), success) << "after trying again";
        return happened;
    }
};

// The driver itself fails the test when a transaction is open at a message or after a click.
TEST_P(FailureSweep, StoresAllOrNothingAndOnceWhenTriedAgain) {
    carry_out(GetParam());
    const Snapshot success = snapshot();

    int request = 1;
    for (; !HasFailure(); ++request) {
        SCOPED_TRACE("request " + std::to_string(request) + " fails");
        start_afresh();
        if (!fail_and_try_again(request, success)) break;
    }
    EXPECT_GT(request, 3) << "a save is at least a start, a statement and a commit";
    std::cout << "failure points: " << request - 1 << '\n';
}

std::string changed_tables(const Snapshot& before, const Snapshot& after) {
    std::string names;
    Snapshot all = before;
    all.insert(after.begin(), after.end());
    for (const auto& [table, rows] : all) {
        const auto was = before.find(table), is = after.find(table);
        const support::Rows none;
        if ((was == before.end() ? none : was->second) != (is == after.end() ? none : is->second))
            names += table + " ";
    }
    return names;
}

/// A failure before the last click may leave the operator's later steps with nothing to work on: the window
/// closed, or a field stayed empty. Those steps may fail; what counts is what reaches the tables and the
/// screen.
bool is_kept_failure(const testing::TestPartResult& result) {
    const std::string text = result.message();
    return text.find("fault") != std::string::npos || text.find("transaction is open") != std::string::npos;
}

void FailureSweep::sweep_from_opening(Afterwards after_the_message) {
    // Some operations store a first step before their last click, such as a sale before its collection.
    work_on(GetParam(), [] {});
    const Snapshot prepared = snapshot();
    start_afresh();
    carry_out(GetParam());
    const Snapshot success = snapshot();

    int request = 1;
    for (;; ++request) {
        SCOPED_TRACE("request " + std::to_string(request) + " from the opening fails");
        start_afresh();
        const Snapshot before = snapshot();
        const std::size_t earlier = messages().size();
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter swallow{
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures};
            fail_request(request);
            if (after_the_message == Afterwards::stops) {
                stop_after([](const MessageBox& box) { return box.title == "数据库错误"; });
            }
            try {
                carry_out(GetParam());
            } catch (const std::exception&) {
                // The driver found nothing to work on, such as a window that did not open.
            }
            stop_after({});
        }
        if (!failure_happened()) break;

        for (int index = 0; index < failures.size(); ++index) {
            if (is_kept_failure(failures.GetTestPartResult(index)))
                ADD_FAILURE() << failures.GetTestPartResult(index);
        }
        const Snapshot after = snapshot();
        close_all_windows();  // what the operator left open belongs to a database that is done with
        if (after == success) continue;   // a read that the operation can do without
        if (after == prepared) continue;  // the failure came after the first step was stored
        EXPECT_EQ(after, before) << "changed: " << changed_tables(before, after)
                                 << "\nagainst a success: " << changed_tables(success, after);
        const auto shown = std::span{messages()}.subspan(earlier);
        EXPECT_TRUE(std::ranges::none_of(shown, announces_success));
        EXPECT_TRUE(std::ranges::any_of(shown, is_notice)) << "the operator was not told";
        if (HasFailure()) break;
    }
    std::cout << "failure points from the opening: " << request - 1 << '\n';
}

TEST_P(FailureSweep, AReadOrWriteThatFailsFromTheOpeningOnStoresNothingWrong) {
    sweep_from_opening(Afterwards::stops);
}

// An operator who takes the database's message for a passing one and saves all the same: a save that depends
// on a read that failed stores nothing, or reads it again and stores what a success does.
TEST_P(FailureSweep, AReadOrWriteThatFailsAndIsAcknowledgedStoresNothingOrTheSoundRows) {
    sweep_from_opening(Afterwards::goes_on);
}

TEST_F(BusyShop, AnOpeningBalanceThatCouldNotBeReadIsNotStoredAsZero) {
    const Operation& recharge = operation_named("recharge_money_first");
    const Snapshot before = snapshot();
    fail_statement_containing("fb_cz");
    expect_message(failed_read);
    open(recharge.window, recharge.parameter);
    EXPECT_FALSE(is_open(recharge.window)) << "the receipt is not offered without its opening balance";
    EXPECT_EQ(snapshot(), before);

    carry_out(recharge);
    EXPECT_EQ(row("select qc, qm from KWT_qxqp_CW_YS_list where cp = '京B2'"), "30|70");
}

// The saved filter conditions live in a settings file of the operator's, which may be a folder or unwritable.
TEST_F(BusyShop, ConditionsThatCannotBeSavedStillFilterAndAreSavedOnceWhenTriedAgain) {
    const std::filesystem::path settings = host::gs_searchfile.str();
    const auto filter_and_save = [&](bool saves) {
        work_on(operation_named("save_business_document"), [&] {
            GridControl& lines = *grid("dw_2").operator->();
            const std::size_t earlier = messages().size();
            open_dialog("w_set_dwfilter", Any{lines}, [&] {
                click("增加[&A]");
                grid("dw_set").choose(1, "col", "配件编码");
                grid("dw_set").choose(1, "oper", "等于");
                grid("dw_set").fill(1, "text", "A001");
                click("cbx_save");
                if (!saves) expect_message("查询条件保存失败！");
                click("确认[&O]");
            });
            EXPECT_EQ(lines.row_count(), 1);
            EXPECT_TRUE(std::ranges::none_of(std::span{messages()}.subspan(earlier), announces_success));
            close_all_windows();
        });
    };
    host::gs_searchfile = settings.parent_path().string();
    filter_and_save(false);
    EXPECT_FALSE(std::filesystem::exists(settings));

    host::gs_searchfile = settings.string();
    filter_and_save(true);
    std::ifstream file{settings};
    const std::string saved{std::istreambuf_iterator<char>{file}, {}};
    EXPECT_EQ(saved, "[d_yw_pjjh_lines]\nFilterString=sp_code^t=^tA001^t^t0^tA001^tchar^tSP_CODE\n");
}

INSTANTIATE_TEST_SUITE_P(, FailureSweep, testing::ValuesIn(operations()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace shop
