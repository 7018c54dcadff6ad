#include <algorithm>
#include <fstream>
#include <map>
#include <span>

#include <gmock/gmock.h>

#include <QApplication>
#include <QMainWindow>

#include "host/desk/desk.h"
#include "host_interface/host/structures.h"
#include "tests/shop/operations.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

namespace shop {
namespace {

using namespace rt;
using support::Rows;
using support::Snapshot;

/// What a print dialog is given: the card's number, or the report and the document that it prints.
std::string printed(const Any& parameter) {
    if (const auto* request = parameter.get_if<host::str_print>()) {
        return request->dw_object.str() + " " + request->retrieve1.str() + " " + request->retrieve5.str();
    }
    return parameter.text().str();
}

/// A save whose window offers something once it is stored: what it tells first, the offer, and the dialog
/// that 是 opens.
struct Offer {
    std::string operation;
    const char* question;
    const char* dialog;
    const char* told_first = nullptr;
};

void PrintTo(const Offer& offer, std::ostream* out) {
    *out << offer.operation;
}

constexpr const char* print_the_card = "存盘成功!是否立即打印?";
constexpr const char* print_the_statement =
    "存盘成功!是否立即打印?\n选择<是>--该单据将会立即打印;\n选择<否>--当前单据仅保存！\n"
    "可以下次在财务管理客户结算中打印！";

const Offer offers[] = {
    {"recharge_money", print_the_card, "w_hygl_fk"},
    {"recharge_money_first", print_the_card, "w_hygl_fk"},
    {"sell_package", "存盘成功!是否立即打印会员次卡充值?", "w_hygl_fk", "已审核成功"},
    {"sell_counts", "存盘成功!是否立即打印会员次卡充值?", "w_hygl_fk", "已审核成功"},
    {"pay_by_card", print_the_statement, "w_hygl_fk"},
    {"collect_public", print_the_statement, "win_report_choose_ckdj"},
    {"collect_shoukuan", print_the_statement, "win_report_choose_ckdj"},
    {"collect_fk", print_the_statement, "win_report_choose_ckdj"},
};

class AfterTheCommit : public BusyShop, public testing::WithParamInterface<Offer> {
protected:
    /// Expects the offer, answers 是 and notes what the dialog that opens is given.
    void take_the_offer(std::string& print) {
        if (GetParam().told_first) expect_message(GetParam().told_first);
        expect_question(GetParam().question, Answer::yes);
        expect_dialog(GetParam().dialog, [&] {
            print = printed(window().parameter());
            close_window();
        });
    }
};

TEST_P(AfterTheCommit, ASaveProvedStoredLaterOffersAndPrintsWhatASaveStoredAtOnceDoes) {
    const Operation& operation = operation_named(GetParam().operation);
    std::string at_once;
    work_on(operation, [&] {
        take_the_offer(at_once);
        operation.confirm(*this);
    });
    ASSERT_FALSE(at_once.empty());
    const Snapshot stored = snapshot();

    start_afresh();
    std::string later;
    work_on(operation, [&] {
        lose_commit_answer(true);
        expect_fault("不知道刚才的存盘是否已经完成");
        operation.confirm(*this);
        ASSERT_TRUE(is_open(operation.window));
        switch_to(operation.window);
        ASSERT_TRUE(window().is_held());

        answer_lost_commit();
        // The press that learns the outcome brings the desk's word of it, and once read, the offer.
        expect_fault("已经存上了");
        take_the_offer(later);
        operation.confirm(*this);
    });
    EXPECT_EQ(later, at_once) << "the same receipt is printed";
    EXPECT_EQ(snapshot(), stored) << "stored once";
}

INSTANTIATE_TEST_SUITE_P(, AfterTheCommit, testing::ValuesIn(offers),
                         [](const testing::TestParamInfo<Offer>& info) { return info.param.operation; });

using ReceiptToldStoredLater = BusyShop;

// Its 结算日期 is worked out from the clock, which has run on by the press that learns the outcome.
TEST_F(ReceiptToldStoredLater, OffersToPrintWithTheMomentThatWasStored) {
    const Operation& operation = operation_named("recharge_money");
    std::string shown;
    work_on(operation, [&] {
        support::set_clocks({{2024, 3, 15}, {10, 31, 5}});
        lose_commit_answer(true);
        expect_fault("不知道刚才的存盘是否已经完成");
        operation.confirm(*this);
        switch_to(operation.window);
        const support::GridDriver receipt = grid("dw_1");
        support::set_clocks({{2024, 3, 15}, {10, 47}});
        answer_lost_commit();
        expect_fault("已经存上了");
        expect_question(print_the_card, Answer::yes);
        expect_dialog("w_hygl_fk", [&] {
            shown = receipt.shown("compute_1");
            close_window();
        });
        operation.confirm(*this);
    });
    EXPECT_EQ(shown, "2024-03-15 10:31:05");
    EXPECT_EQ(rows("select cz_date from hykczjlb where bz = '会员卡充值'"), Rows{shown}) << "as stored";
}

/// Every save of the shop, whose commit the database refuses.
class RefusedCommit : public BusyShop, public testing::WithParamInterface<Operation> {};

TEST_P(RefusedCommit, TellsTheWindowsOwnWordsWithTheReasonAndStoresNothing) {
    work_on(GetParam(), [&] {
        const Snapshot before = snapshot();
        const std::size_t earlier = messages().size();
        fail_commit();
        GetParam().confirm(*this);
        ASSERT_TRUE(failure_happened()) << "the operation commits nothing";
        EXPECT_EQ(snapshot(), before);
        const auto shown = std::span{messages()}.subspan(earlier);
        EXPECT_TRUE(std::ranges::none_of(shown, announces_success));
        const auto tells_why = [](const MessageBox& box) {
            return pos(box.text, support::TestDatabase::failure_text) > 1 && is_notice(box);
        };
        EXPECT_TRUE(std::ranges::any_of(shown, tells_why))
            << "no message tells the commit's reason after the window's own words";
    });
}

INSTANTIATE_TEST_SUITE_P(, RefusedCommit, testing::ValuesIn(operations()),
                         [](const testing::TestParamInfo<Operation>& info) { return info.param.name; });

/// Every save of the shop on the server, made while this machine cannot keep the records of its saves: a
/// file has taken the place of their folder, which no user, root included, can make there.
class UnrecordedSave : public BusyShop, public testing::WithParamInterface<Operation> {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        std::ofstream{home.path() / "shop-desk"} << "not a folder\n";
    }
    /// From the last click on: what the operation prepares may store something first.
    void block_the_records() { sqlca().keep_save_records_in(home.path() / "shop-desk" / "unsettled-saves"); }
    void TearDown() override { sqlca().keep_save_records_in({}); }

    support::TemporaryFolder home;
};

TEST_P(UnrecordedSave, StoresNothingAndTellsTheWindowsOwnWordsWithTheDisksReason) {
    // The words of the two windows that the operator meets most, as they stand; the receipt's leave their
    // advice to wait to the reason.
    const std::map<std::string, std::string> own_words = {
        {"recharge_money", "存盘失败!"},
        {"recharge_money_first", "存盘失败!"},
        {"save_business_document", "存盘失败，请稍后再存!"},
    };
    work_on(GetParam(), [&] {
        const Snapshot before = snapshot();
        const std::size_t earlier = messages().size();
        block_the_records();
        GetParam().confirm(*this);
        EXPECT_EQ(snapshot(), before);
        const auto shown = std::span{messages()}.subspan(earlier);
        EXPECT_TRUE(std::ranges::none_of(shown, announces_success));
        const auto disk = std::ranges::find_if(shown, [](const MessageBox& box) {
            return pos(box.text, "本机没能记下这次存盘，所以什么也没有存：") > 1;
        });
        ASSERT_NE(disk, shown.end()) << "no message tells the disk's reason after the window's own words";
        EXPECT_THAT(disk->text.str(), testing::HasSubstr("本该是文件夹的地方有一个文件（" +
                                                         (home.path() / "shop-desk").string() + "）"));
        if (const auto words = own_words.find(GetParam().name); words != own_words.end()) {
            EXPECT_THAT(disk->text.str(), testing::StartsWith(words->second + "\n本机没能记下"));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(, UnrecordedSave, testing::ValuesIn(operations()),
                         [](const testing::TestParamInfo<Operation>& info) { return info.param.name; });

/// The desk itself, whose quit has the last word.
class DeskQuit : public BusyShop {
protected:
    DeskQuit() {
        drop_main_window();
        desk_.emplace("test");
    }

    std::optional<host::Desk> desk_;
};

TEST_F(DeskQuit, WithASaveWhoseOutcomeIsStillToBeAskedSaysWhichAndThatTheNextDeskAsksFirst) {
    const Operation& recharge = operation_named("recharge_money");
    lose_commit_answer(true);
    work_on(recharge, [&] {
        expect_fault("不知道刚才的存盘是否已经完成");
        recharge.confirm(*this);
    });
    ASSERT_TRUE(sqlca().has_unsettled_save());
    const std::string save = sqlca().unsettled_saves().at(0);
    ASSERT_NE(save, "");
    bool over_the_main_window = false;
    expect_message(
        "存盘" + save + "的结果还没有查明。本机下次在这个店启动时，会先向数据库服务器查明它的结果，再存盘。",
        [&] {
            for (const QWidget* top : QApplication::topLevelWidgets())
                over_the_main_window |= qobject_cast<const QMainWindow*>(top) && top->isVisible();
        });
    quit_desk();
    EXPECT_TRUE(over_the_main_window) << "told while the main window still stands, not after it went";
    EXPECT_TRUE(open_windows().empty());
}

}  // namespace
}  // namespace shop
