#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <span>
#include <thread>

#include <gmock/gmock.h>

#include "host/desk/desk.h"
#include "host_interface/host/globals.h"
#include "host_interface/host/structures.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"
#include "platform/database/server_database.h"
#include "tests/shop/operations.h"
#include "tests/support/server_relay.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_server.h"

namespace shop {
namespace {

using namespace rt;
using support::Operator;
using support::Rows;
using support::Snapshot;
using support::Steps;

/// Every cell of every row of each grid, by grid, with salted digests as one.
using Shown = std::map<std::string, std::vector<std::vector<std::string>>>;

void add_grids(const Container& container, Shown& grids) {
    static const std::regex digest{R"(\$argon2.*)"};
    for (const Control* control : container.controls()) {
        if (const auto* grid = dynamic_cast<const GridControl*>(control)) {
            // A grid without a definition yet has no columns.
            const Text count = grid->describe("datawindow.column.count");
            const int columns = is_number(count) ? std::stoi(count.str()) : 0;
            auto& rows = grids[grid->name()];
            for (int row = 1; row <= grid->row_count(); ++row) {
                auto& cells = rows.emplace_back();
                for (int column = 1; column <= columns; ++column)
                    cells.push_back(
                        std::regex_replace(support::cell_text(grid->item(row, column)), digest, "<digest>"));
            }
        }
        if (const auto* inner = dynamic_cast<const Container*>(control)) add_grids(*inner, grids);
    }
}

Shown shown_in(const Window& window) {
    Shown grids;
    add_grids(window, grids);
    return grids;
}

/// The same grids and rows, each cell as `held` shows it or empty: what a window shows that could not read a
/// figure again.
bool shows_only(const Shown& shown, const Shown& held) {
    const auto cells_agree = [](const auto& these, const auto& those) {
        return std::ranges::equal(these, those, [](const auto& cell, const auto& other) {
            return cell == other || cell == "NULL";
        });
    };
    return std::ranges::equal(shown, held, [&](const auto& grid, const auto& other) {
        return grid.first == other.first && std::ranges::equal(grid.second, other.second, cells_agree);
    });
}

bool is_chinese(const MessageBox& box) {
    return std::ranges::any_of(box.text.str(), [](char byte) { return (byte & 0x80) != 0; });
}

/// libpq's words for a connection that the server ended or that finds no server, as the desk shows them.
bool holds_servers_words(const MessageBox& box) {
    return box.text.str().find("connection") != std::string::npos;
}

/// A save that moves money, worked in a window that stays open and shows what it stored.
struct Save {
    std::string name;
    std::string window;
    Any parameter;
    Operation::Steps prepare;
    /// `arm` comes right before the save's last click.
    std::function<void(Operator&, const Steps& arm)> save;
    /// Whether the window's message of a failed save carries the database's words; a fixed message of the
    /// window's own names no cause.
    bool tells_the_words;
    /// What the window asks after the last click, before it saves, if anything.
    const char* asks = nullptr;
};

constexpr const char* salesman = "刘洋";

void pick_card(Operator& me) {
    me.expect_dialog("w_hygl_find", [&] { me.grid("dw_1").double_click(1, "hykb_kh"); });
    me.press_tool("查询单据");
}

/// The words of the desk for a save whose commit was sent and whose outcome the server cannot be asked.
constexpr const char* outcome_unknown = "不知道刚才的存盘是否已经完成";

/// Set when the operator was told so: the window of the save stays as it was, and the operator leaves it.
bool told_unknown = false;

/// 充金额 in the card register: the register shows the card's balance once the receipt has stored it.
void recharge(Operator& me, const Steps& arm) {
    me.expect_dialog("w_repair_check_jsd_fukuan_hycz", [&] {
        me.grid("dw_1").choose("业务员", salesman);
        me.grid("dw_1").fill("ysje", "100");
        me.grid("dw_1").type("bcsk", "60");
        arm();
        me.click("确定");
        if (told_unknown) me.close_window();
    });
    me.press_tool("充金额");
}

void fill_card_payment(Operator& me) {
    const auto payment = me.grid("dw_2");
    payment.choose("rzfangshi", "会员卡消费");
    payment.fill("cardno", "8001");
    payment.fill("cardpsd", "123456");
    payment.choose("业务员", salesman);
    payment.fill("cardje", "200");
}

void tick_a_wash(Operator& me) {
    me.type("sle_1", "123456");
    me.grid("dw_1").tick(1, "zt");
}

std::function<void(Operator&, const Steps&)> clicking_armed(const char* button) {
    return [=](Operator& me, const Steps& arm) {
        arm();
        me.click(button);
    };
}

const Save saves[] = {
    {"recharge", "w_hygl_kk", {}, pick_card, recharge, false},
    {"statement_paid_by_card", "w_car_cw_ysjsd_customer_vip_public",
     host::st_fk{.yw_code = "W1", .khcode = "C1"}, fill_card_payment, clicking_armed("保存"), true},
    {"checkout", "w_hygl_hyxx", "8001", tick_a_wash, clicking_armed("扣减次数"), false,
     "确认消费选中美容项目？"},
};

/// What a server does to a desk in the middle of a save.
enum class Mishap { connection_ended, server_stopped };

struct Case {
    Mishap mishap;
    const Save* save;
};

void PrintTo(const Case& fault, std::ostream* out);

std::string case_name(const testing::TestParamInfo<Case>& info) {
    return (info.param.mishap == Mishap::connection_ended ? "connection_ended_in_" : "server_stopped_in_") +
           info.param.save->name;
}

void PrintTo(const Case& fault, std::ostream* out) {
    *out << case_name({fault, 0});
}

/// The shop of `BusyShop` on a server that ends the desk's connection, or stops and starts again, before
/// each request of a save in turn.
class ServerFaults : public support::OwnTestServer,
                     public BusyShop,
                     public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }

    const Save& save() const { return *GetParam().save; }

    /// Works in the save's window, as the desk opens it, and leaves it.
    void work_in_window(const Steps& steps) {
        work_on({save().name, save().window, save().parameter, save().prepare, {}}, steps);
    }

    void strike() {
        if (GetParam().mishap == Mishap::connection_ended) return end_application_connection();
        support::stop_own_test_server();
        // A commit sent to a server that stops may have been stored, for all that the desk can learn while
        // the server is down.
        if (statements().back() == "commit") {
            told_unknown = true;
            expect_fault(outcome_unknown);
        }
    }

    /// The server is back; the desk's connection finds that by itself.
    void mend() {
        if (GetParam().mishap == Mishap::connection_ended) return;
        support::start_own_test_server();
        reconnect_own();
    }
};

TEST_P(ServerFaults, StoreAllOrNothingTellTheOperatorShowWhatIsStoredAndWorkOnceTheServerIsBack) {
    Shown shown_before;
    // Where the window stays open after the save.
    std::optional<Shown> shown_after;
    const Steps none = [] {};
    const auto shown_now = [&]() -> std::optional<Shown> {
        if (!is_open(save().window)) return std::nullopt;
        return shown_in(window());
    };
    work_in_window([&] {
        shown_before = shown_in(window());
        save().save(*this, none);
        shown_after = shown_now();
    });
    const Snapshot success = snapshot();

    int request = 1;
    for (bool happened = true; happened && !HasFailure(); ++request) {
        SCOPED_TRACE("before request " + std::to_string(request) + " of the save");
        start_afresh();
        work_in_window([&] {
            const Snapshot before = snapshot();
            ASSERT_EQ(shown_in(window()), shown_before);
            const std::size_t earlier = messages().size();
            save().save(*this, [&] { before_request(request, [&] { strike(); }); });
            happened = failure_happened();
            if (!happened) return;
            mend();

            const Snapshot stored = snapshot();
            const auto told = std::span{messages()}.subspan(earlier);
            if (told_unknown) {
                // The next save asks the server, tells how the first went and stores nothing itself; where
                // the first was not stored, the one after saves as usual. The commit may be the one of a
                // save after the one that moves money, which holds nothing of it.
                EXPECT_TRUE(stored == success || stored == before);
                if (window().is_held()) {
                    // A held window takes any key for a question to the server.
                    expect_fault("上一次存盘");
                    type_keys("1");
                } else {
                    save().save(*this, [&] {
                        if (save().asks) expect_question(save().asks, Answer::yes);
                        expect_fault("上一次存盘");
                    });
                }
                EXPECT_EQ(snapshot(), stored) << "the save that learnt the outcome stored nothing";
                told_unknown = false;
                if (stored != success) save().save(*this, none);
                EXPECT_EQ(snapshot(), success);
                return;
            }
            // A save whose start found the connection lost started again on a new one, or one whose commit
            // was stored; a window that tells no success tells nothing then.
            if (stored == success) {
                if (shown_after) {
                    EXPECT_TRUE(shows_only(*shown_now(), *shown_after))
                        << testing::PrintToString(*shown_now()) << "\nwhere a success shows\n"
                        << testing::PrintToString(*shown_after);
                }
                return;
            }
            EXPECT_TRUE(std::ranges::any_of(told,
                                            [&](const MessageBox& box) {
                                                return is_notice(box) && is_chinese(box) &&
                                                       (!save().tells_the_words || holds_servers_words(box));
                                            }))
                << "the operator was not told in Chinese"
                << (save().tells_the_words ? " with the server's words" : "");
            EXPECT_EQ(stored, before) << "nothing of the save is stored";
            EXPECT_TRUE(std::ranges::none_of(told, announces_success));
            EXPECT_EQ(shown_in(window()), shown_before) << "the window shows what the server holds";

            save().save(*this, none);
            EXPECT_EQ(snapshot(), success) << "once the server is back the same save stores once, right";
            EXPECT_EQ(shown_now(), shown_after);
        });
    }
    EXPECT_GT(request, 4) << "a save is at least a start, a statement and a commit";
    std::cout << "fault points: " << request - 2 << '\n';
}

/// The shop of `BusyShop`, whose desk reaches the server through a relay that loses the answer to a commit.
class LostCommitAnswer : public BusyShop {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }

    void go_through_relay() {
        relay.emplace(support::test_server_socket());
        connect_application(
            open_server_database(relay->through(support::test_server_database(database_file()))));
    }

    /// The recharge, with the relay armed right before its last click; what the operator was told.
    std::vector<MessageBox> recharge_card(const Steps& arm) {
        std::vector<MessageBox> told;
        work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
            const std::size_t earlier = messages().size();
            recharge(*this, arm);
            told.assign(messages().begin() + static_cast<std::ptrdiff_t>(earlier), messages().end());
        });
        return told;
    }

    std::optional<support::ServerRelay> relay;
};

TEST_F(LostCommitAnswer, ARechargeIsToldAsStoredOnceTheDeskHasAskedTheServer) {
    const Snapshot before = snapshot();
    (void)recharge_card([] {});
    const Snapshot success = snapshot();
    ASSERT_NE(success, before);

    start_afresh();
    go_through_relay();
    std::vector<MessageBox> told = recharge_card(
        [&] { relay->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut); });
    EXPECT_TRUE(relay->commit_lost());
    EXPECT_EQ(snapshot(), success);
    EXPECT_TRUE(std::ranges::any_of(told, announces_success)) << "the desk learnt that the save is stored";
    EXPECT_TRUE(std::ranges::none_of(told, [](const MessageBox& box) { return pos(box.text, "失败") > 0; }));
}

/// A receipt closed by its close button while its recharge is still asked after: the register shows what it
/// showed, and once the next save learns the recharge stored, the balance that the database holds.
TEST_F(LostCommitAnswer,
       AReceiptClosedWhileItsRechargeIsAskedAfterHasTheRegisterShowTheStoredBalanceOnceLearnt) {
    constexpr const char* receipt = "w_repair_check_jsd_fukuan_hycz";
    const auto stored = [&] { return std::stod(row("select kyye from hykb where hykb_kh = '8001'")); };
    const auto shown = [&] { return std::stod(grid("dw_1").shown("kyye")); };
    go_through_relay();
    work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
        const double before = shown();
        ASSERT_EQ(before, stored());
        expect_dialog(receipt, [&] {
            grid("dw_1").choose("业务员", salesman);
            grid("dw_1").fill("ysje", "100");
            grid("dw_1").type("bcsk", "60");
            relay->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                                    support::ServerRelay::for_ever);
            expect_fault("不知道刚才的存盘是否已经完成");
            click("确定");
            close_window();
        });
        press_tool("充金额");
        EXPECT_EQ(shown(), before) << "nothing learnt yet";
        relay->stop_refusing();
        // The next recharge asks first, and stores nothing more.
        expect_dialog(receipt, [&] {
            grid("dw_1").choose("业务员", salesman);
            grid("dw_1").fill("ysje", "100");
            grid("dw_1").type("bcsk", "60");
            expect_fault("已经存上了");
            click("确定");
            close_window();
        });
        press_tool("充金额");
        EXPECT_NE(stored(), before) << "the recharge is stored";
        EXPECT_EQ(shown(), stored()) << "the register shows the balance that is stored";
    });
}

/// The recharge of `LostCommitAnswer`, whose commit loses its answer and after which the server cannot be
/// reached until the test lets it; the operator presses 确定 again and again.
class RechargeOfUnknownOutcome : public LostCommitAnswer {
protected:
    void SetUp() override {
        LostCommitAnswer::SetUp();
        if (IsSkipped()) return;
        (void)recharge_card([] {});
        success = snapshot();
        start_afresh();
        before = snapshot();
        go_through_relay();
    }

    /// The first 确定 with the commit lost as `loss`; a second while the server still cannot be asked; a
    /// third once it can, which tells how the first went, after what the dialog `offers` then; then
    /// `afterwards` in the dialog, if it is open.
    std::vector<MessageBox> confirm_again_and_again(
        support::ServerRelay::CommitLoss loss, const Text& learnt, const Steps& afterwards,
        const Steps& offers = [] {}) {
        std::vector<MessageBox> told;
        work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
            const std::size_t earlier = messages().size();
            expect_dialog("w_repair_check_jsd_fukuan_hycz", [&] {
                grid("dw_1").choose("业务员", salesman);
                grid("dw_1").fill("ysje", "100");
                grid("dw_1").type("bcsk", "60");
                relay->lose_next_commit(loss, support::ServerRelay::for_ever);
                expect_fault("不知道刚才的存盘是否已经完成");
                click("确定");
                EXPECT_TRUE(is_open("w_repair_check_jsd_fukuan_hycz"));
                const Snapshot unknown = snapshot();
                for (int press = 0; press < 2; ++press) {
                    expect_fault("还在向数据库服务器查问");
                    click("确定");
                }
                EXPECT_EQ(snapshot(), unknown) << "nothing more is stored while the outcome is unknown";
                relay->stop_refusing();
                // The outcome first; what follows a stored save once the operator has read it.
                expect_fault(learnt);
                offers();
                click("确定");
                if (is_open("w_repair_check_jsd_fukuan_hycz")) afterwards();
            });
            press_tool("充金额");
            told.assign(messages().begin() + static_cast<std::ptrdiff_t>(earlier), messages().end());
        });
        return told;
    }

    Snapshot success;
    Snapshot before;
};

TEST_F(RechargeOfUnknownOutcome, ProvedStoredItIsToldOnceAndTheDialogClosesAsAfterAStoredSave) {
    bool stayed_open = false;
    (void)confirm_again_and_again(
        support::ServerRelay::CommitLoss::answer_dropped_and_cut, "已经存上了",
        [&] {
            stayed_open = true;
            close_window();
        },
        // As after a recharge told stored at once.
        [&] {
            expect_question("存盘成功!是否立即打印?", Answer::no);
            expect_message("保存成功!");
        });
    EXPECT_FALSE(stayed_open) << "the receipt stays open for another 确定";
    EXPECT_EQ(snapshot(), success) << "the card moved once, with one recharge record";
}

TEST_F(RechargeOfUnknownOutcome, ProvedNotStoredItIsToldOnceAndTheDialogSavesAsUsual) {
    const std::vector<MessageBox> told =
        confirm_again_and_again(support::ServerRelay::CommitLoss::request_dropped_and_cut, "没有存上", [&] {
            EXPECT_EQ(snapshot(), before);
            click("确定");
        });
    EXPECT_TRUE(std::ranges::any_of(told, announces_success));
    EXPECT_EQ(snapshot(), success) << "stored once, by the save after the desk was told";
}

/// The recharge of `LostCommitAnswer` on a server of the program's own, whose clock another desk sees far
/// ahead after the answer was lost: its first save deletes every save's mark, and the recharge's outcome can
/// never be learnt, though the recharge is stored.
class RechargeNeverKnown : public support::OwnTestServerOnAShiftedClock, public LostCommitAnswer {
protected:
    /// The card's balance and the number of its recharge records.
    std::string card() {
        return row(
            "select kyye, (select count(*) from hykczjlb where hykb_kh = '8001') from hykb "
            "where hykb_kh = '8001'");
    }

    void enter_receipt() {
        grid("dw_1").choose("业务员", salesman);
        grid("dw_1").fill("ysje", "100");
        grid("dw_1").type("bcsk", "60");
    }
};

TEST_F(RechargeNeverKnown, TheRegisterShowsTheStoredBalanceAndAnotherConfirmAsksFirstWithNoTheDefault) {
    constexpr const char* receipt = "w_repair_check_jsd_fukuan_hycz";
    go_through_relay();
    ASSERT_EQ(card(), "300|0");
    work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
        expect_dialog(receipt, [&] {
            enter_receipt();
            relay->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                                    support::ServerRelay::for_ever);
            expect_fault(outcome_unknown);
            click("确定");
            support::set_own_test_server_clock_ahead(save_marks_kept + std::chrono::days{30});
            {
                // Another desk's first save on that clock deletes every mark.
                const auto started = open_server_database(support::test_server_database(database_file()));
                started->begin();
                started->rollback();
            }
            support::set_own_test_server_clock_ahead(std::chrono::seconds{0});
            relay->stop_refusing();
            expect_fault("无法向数据库服务器查明");
            click("确定");
            // As the receipt stood before the press, it would take another 确定 at once.
            if (is_open(receipt)) close_window();
        });
        press_tool("充金额");
        const std::string stored = card();
        ASSERT_EQ(stored, "400|1") << "the recharge is stored, though the desk cannot learn it";
        EXPECT_EQ(grid("dw_1").shown("kyye"), "400.00") << "the register shows the balance that is stored";
        EXPECT_TRUE(std::ranges::none_of(messages(), announces_success)) << "nothing offered to print";

        // The same recharge again: 否 stores nothing, and leaves the receipt as typed; 是 stores it.
        const std::string question = "无法知道是否已经存上：它可能已经存上了，再存一次就可能存了两次。";
        expect_dialog(receipt, [&] {
            enter_receipt();
            expect_question_containing(question, Answer::no);
            click("确定");
            EXPECT_EQ(messages().back().preferred, Answer::no) << "Enter answers 否";
            EXPECT_THAT(messages().back().text.str(),
                        testing::StartsWith("存盘「充金额：卡 8001，100.00」（"));
            EXPECT_EQ(card(), stored) << "the card moved once";
            EXPECT_EQ(grid("dw_1").shown("ysje"), "100.00");
            expect_question_containing(question, Answer::yes);
            expect_question("存盘成功!是否立即打印?", Answer::no);
            expect_message("保存成功!");
            click("确定");
        });
        press_tool("充金额");
    });
    EXPECT_EQ(card(), "500|2") << "stored again once the operator said so";
}

/// A key to whatever has the focus in the window in front.
void type_a_key(Operator& me) {
    me.type_keys("4");
}

/// A click into the statement's rows and a key in the amount received: 付现金 typed again.
const std::vector<Operation::Steps> typing_an_amount = {
    [](Operator& me) { me.grid("dw_2").click(1, "bcsk"); }, type_a_key};

/// The checkout's window closes once it has offered the card's receipt.
void prints_the_card(Operator& me) {
    me.expect_dialog("w_hygl_fk", [&] { me.close_window(); });
}

/// An approved statement starts afresh, and finds nothing left to pay.
void starts_afresh(Operator& me) {
    me.expect_message("您和此客户没有账款信息，或你们往来帐已平衡！");
}

/// A save of a window that `RechargeOfUnknownOutcome` does not cover, and what shows how its window behaves
/// after it beyond its grids.
struct LateSave {
    std::string operation;
    /// What the window asks before each save, answered yes.
    const char* asks = nullptr;
    /// Toolbar buttons that the window enables or disables after the save.
    std::vector<const char*> tools = {};
    /// Where the operation's last step is not the click that saves, the steps before that click, taken
    /// before each, and the click.
    Operation::Steps aim = nullptr;
    Operation::Steps save = nullptr;
    /// State outside the window that follows the save.
    std::function<std::string()> beyond = [] { return std::string{}; };
    /// What the operator tries to type into the window while its save's outcome is unknown, each one press.
    std::vector<Operation::Steps> typing = {type_a_key};
    /// What the operator does next in the window, which works as after a save told stored at once.
    Operation::Steps then = nullptr;
    /// What the window's late step brings, announced before the press that learns the outcome.
    Operation::Steps late = nullptr;
    /// Whether the window asks or tells something once its save is stored, such as an offer to print: the
    /// same however late the desk learns it.
    bool offers = false;
};

void PrintTo(const LateSave& save, std::ostream* out) {
    *out << save.operation;
}

/// Every row of each grid with the changes that its next save would write, the buttons and what lies beyond.
void add_pending(const Container& container, std::string& held) {
    for (const Control* control : container.controls()) {
        if (const auto* grid = dynamic_cast<const GridControl*>(control)) {
            held += grid->name() + " changes " + std::to_string(grid->modified_count()) + "+" +
                    std::to_string(grid->deleted_count()) + "\n";
        }
        if (const auto* inner = dynamic_cast<const Container*>(control)) add_pending(*inner, held);
    }
}

/// A row of one of the shop's lists given another text, and stored.
Operation renaming(const char* name, const char* window, const char* column, const char* text) {
    return {name,
            window,
            {},
            [=](Operator& me) { me.grid("dw_main").fill(1, column, text); },
            [](Operator& me) { me.press_tool("保存"); }};
}

/// The lists 会员卡服务项目 and 卡类型设置, which save under a unit of work like the windows of `operations`.
const Operation list_changes[] = {
    renaming("rename_service_item", "w_basic_car_hy_fwxm_list_wh", "xmmc", "精洗"),
    renaming("rename_card_type", "w_basic_car_hy_hyfl_list_wh", "hykflb_sm", "常客"),
};

/// Each save made once with its commit's answer lost and the server out of reach; the operator types into
/// the window while the desk cannot ask, and once more when it can: stored once, and its window as after a
/// save told stored.
class LateToldSave : public LostCommitAnswer, public testing::WithParamInterface<LateSave> {
protected:
    const Operation& operation() const {
        const auto list = std::ranges::find(list_changes, GetParam().operation, &Operation::name);
        return list != std::end(list_changes) ? *list : operation_named(GetParam().operation);
    }

    /// What the operator sees of the window of the operation, or that it has closed.
    std::string behaviour() {
        const std::string window_name = operation().window;
        std::string held = GetParam().beyond();
        if (!is_open(window_name)) return held + window_name + " closed";
        switch_to(window_name);
        held += testing::PrintToString(shown_in(window())) + "\n";
        add_pending(window(), held);
        for (const char* tool : GetParam().tools)
            held += std::string{tool} + (can_press_tool(tool) ? " enabled\n" : " disabled\n");
        return held;
    }

    void then() {
        if (GetParam().then && is_open(operation().window)) GetParam().then(*this);
    }
};

/// The texts of the boxes from that one on, but for the question asked before each save.
std::vector<std::string> texts_from(std::span<const MessageBox> boxes, const char* asked_before) {
    std::vector<std::string> texts;
    for (const MessageBox& box : boxes)
        if (!(asked_before && box.text == asked_before)) texts.push_back(box.text.str());
    return texts;
}

TEST_P(LateToldSave, TypingIntoTheHeldWindowAsksAndOnceToldStoredTheWindowIsAsAfterAStoredSave) {
    std::string told_at_once;
    std::vector<std::string> after_stored_at_once;
    Snapshot before;
    work_on(operation(), [&] {
        before = snapshot();
        const std::size_t asked = messages().size();
        operation().confirm(*this);
        after_stored_at_once = texts_from(std::span{messages()}.subspan(asked), GetParam().asks);
        told_at_once = behaviour();
        then();
    });
    const Snapshot success = snapshot();
    ASSERT_NE(success, before);

    start_afresh();
    go_through_relay();
    std::size_t earlier = 0;
    std::size_t learning = 0;
    std::vector<std::string> after_stored_later;
    std::size_t faults_earlier = 0;
    work_on(operation(), [&] {
        earlier = messages().size();
        faults_earlier = faults().size();
        relay->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                                support::ServerRelay::for_ever);
        if (GetParam().aim) GetParam().aim(*this);
        if (GetParam().asks) expect_question(GetParam().asks, Answer::yes);
        expect_fault("不知道刚才的存盘是否已经完成");
        (GetParam().save ? GetParam().save : operation().confirm)(*this);
        ASSERT_TRUE(relay->commit_lost());
        ASSERT_TRUE(is_open(operation().window)) << "the window stays to show what its save wrote";
        switch_to(operation().window);
        ASSERT_TRUE(window().is_held());
        const Snapshot unknown = snapshot();
        const std::string held = behaviour();

        for (const Operation::Steps& input : GetParam().typing) {
            expect_fault("还在向数据库服务器查问。查明之前这个窗口不能修改");
            input(*this);
        }
        EXPECT_EQ(behaviour(), held) << "the held window took nothing of what was typed";
        EXPECT_EQ(snapshot(), unknown) << "nothing more is stored while the outcome is unknown";

        // The first input once the server can be asked learns the outcome, whatever it was meant for.
        relay->stop_refusing();
        // The outcome first; then what the window asked and told after its save stored at once, answered as
        // then.
        expect_fault("已经存上了");
        if (GetParam().late) GetParam().late(*this);
        for (const std::string& text :
             GetParam().offers ? after_stored_at_once : std::vector<std::string>{}) {
            pos(text, "是否立即") > 0 ? expect_question(text, Answer::no) : expect_message(text);
        }
        learning = messages().size();
        GetParam().typing.front()(*this);
        after_stored_later = texts_from(std::span{messages()}.subspan(learning), nullptr);
        EXPECT_EQ(behaviour(), told_at_once) << "the window behaves as after a save told stored";
        if (is_open(operation().window)) {
            EXPECT_FALSE(window().is_held());
            then();
        }
        if (is_open(operation().window)) {
            const std::size_t asked = messages().size();
            step("leave", [&] { window().close(); });
            EXPECT_EQ(messages().size(), asked) << "closing asks nothing: what it shows is stored";
            EXPECT_FALSE(is_open(operation().window));
        }
    });
    EXPECT_EQ(snapshot(), success) << "stored once";
    // Beyond what the window offers after a stored save, the save is told by the desk alone.
    const auto told =
        std::span{messages()}.subspan(earlier, (GetParam().offers ? learning : messages().size()) - earlier);
    EXPECT_TRUE(std::ranges::none_of(told, announces_success)) << "the save is told by the desk alone";
    if (GetParam().offers) {
        ASSERT_FALSE(after_stored_at_once.empty());
        EXPECT_EQ(after_stored_later, after_stored_at_once) << "offered as after a save told stored at once";
    }
    // Both the unknown outcome and the one learnt name the save as the operator knows it.
    const auto faults_told = std::span{faults()}.subspan(faults_earlier);
    ASSERT_FALSE(faults_told.empty());
    const std::regex named{"存盘「(.+?)」"};
    std::smatch first, learnt;
    ASSERT_TRUE(std::regex_search(faults_told.front(), first, named)) << faults_told.front();
    ASSERT_TRUE(std::regex_search(faults_told.back(), learnt, named)) << faults_told.back();
    EXPECT_EQ(learnt[1], first[1]);
}

/// Collecting the package's payment: the payment window opens, as after a sale told stored at once.
void collect_the_payment(Operator& me) {
    me.expect_dialog("w_car_cw_ysjsd_customer_vip_fk", [&] { me.close_window(); });
    me.press_tool("收款");
}

std::vector<LateSave> every_late_save() {
    std::vector<LateSave> all = {
        {"open_card"},
        {"change_card"},
        {"void_card", "确定要作废8001这张卡?", {"初始充次数", "充金额", "积分", "奖品", "换卡"}},
        {"delete_card", "确定删除数据？"},
        {"renumber_card"},
        {"credit_points"},
        {"redeem_points"},
        {.operation = "sell_package", .tools = {"保存"}, .then = collect_the_payment, .offers = true},
        {.operation = "sell_counts", .tools = {"保存"}, .then = collect_the_payment, .offers = true},
        {"delete_count_sale", "是否删除CZ2403150010001充值单？"},
        {.operation = "use_counts", .asks = "确认消费选中美容项目？", .late = prints_the_card},
        {.operation = "recharge_money", .offers = true},
        {.operation = "recharge_money_first", .offers = true},
        {"count_receipt"},
        {"count_receipt_first"},
        {.operation = "save_reminder_settings", .beyond = [] { return "ls_bx " + host::ls_bx.str() + "\n"; }},
        {.operation = "pay_by_card", .offers = true},
        {"save_business_document"},
        {"replace_and_save"},
        {"start_purchase"},
        {"change_purchase"},
        {"delete_purchase", "删除单据后，单据无法恢复，真的要删除此单据吗?"},
        {"delete_purchase_2", "删除单据后，单据无法恢复，真的要删除此单据吗?"},
        {.operation = "delete_purchase_line",
         .asks = "真的要删除，配件编码为A002这一行吗?",
         .aim = [](Operator& me) { me.grid("dw_2").click(2, "pjbm"); },
         .save = [](Operator& me) { me.press_tool("删除行"); }},
        {"save_column_layout"},
        {"rename_service_item"},
        {"rename_card_type"},
    };
    for (const std::string kind : {"public", "shoukuan", "fk"}) {
        all.push_back({.operation = "collect_" + kind, .typing = typing_an_amount, .offers = true});
        for (const char* save : {"store_", "store_all_"})
            all.push_back({.operation = save + kind, .typing = typing_an_amount});
        // The statement of 收款 starts afresh without a word.
        all.push_back({.operation = "approve_" + kind,
                       .typing = typing_an_amount,
                       .late = kind == "shoukuan" ? nullptr : starts_afresh});
        all.push_back({"delete_" + kind, "真的要删除这条 '客户结算单 '吗?"});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, LateToldSave, testing::ValuesIn(every_late_save()),
                         [](const testing::TestParamInfo<LateSave>& info) { return info.param.operation; });

/// A new statement whose number another desk took meanwhile takes the next in its save, whose outcome
/// proves unknown: once the desk learns that it was stored, the window shows that number, and 删除 deletes
/// that statement alone.
TEST_F(LostCommitAnswer, ANewStatementProvedStoredShowsAndDeletesItsOwnNumberAndNoOtherDesks) {
    go_through_relay();
    const Operation& storing = operation_named("store_public");
    const auto stored_rows = [&](const Text& number) {
        return support::on_test_server_run(
            database_file(),
            "select (select count(*) from KWT_qxqp_cw_ys_jsd where po_no = '" + number.str() +
                "') || '+' || (select count(*) from KWT_qxqp_repair_ysjsd_detail where po_no = '" +
                number.str() + "')");
    };
    Text taken_meanwhile, own;
    work_on(storing, [&] {
        const auto number_shown = [&] { return control<GridControl>("dw_1").item(1, "po_no").text(); };
        taken_meanwhile = number_shown();
        support::on_test_server_run(
            database_file(),
            "insert into KWT_qxqp_cw_ys_jsd (po_no, kh_code, fkfs, bcje) values ('" + taken_meanwhile.str() +
                "', 'C2', '现金', 30); insert into KWT_qxqp_repair_ysjsd_detail (po_no, yw_code, bcsk) "
                "values ('" +
                taken_meanwhile.str() + "', 'W9', 30)");

        relay->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut,
                                support::ServerRelay::for_ever);
        expect_fault("不知道刚才的存盘是否已经完成");
        storing.confirm(*this);
        own = number_shown();
        EXPECT_NE(own, taken_meanwhile) << "the save took the next free number, which the held window shows";
        expect_fault("还在向数据库服务器查问");
        type_a_key(*this);

        relay->stop_refusing();
        expect_fault("已经存上了");
        type_a_key(*this);
        EXPECT_EQ(number_shown(), own);
        EXPECT_EQ(stored_rows(own), "1+1");

        expect_question("真的要删除这条 '客户结算单 '吗?", Answer::yes);
        expect_message("数据删除成功");
        trigger("ue_delete");
    });
    EXPECT_EQ(stored_rows(own), "0+0") << "this desk's statement is deleted";
    EXPECT_EQ(stored_rows(taken_meanwhile), "1+1") << "the other desk's statement stays, with its row";
}

/// The shop of `BusyShop`, whose desk waits a second for what another session holds rather than its ten.
class HeldByAnotherProgram : public BusyShop {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        connect_application(open_server_database(support::test_server_database(database_file()), nullptr,
                                                 std::chrono::seconds{1}));
    }
};

TEST_F(HeldByAnotherProgram, AStatementPaidByTheCardThatItHoldsSaysInTheShopsWordsWhichWaitRanOut) {
    const Snapshot before = snapshot();
    const auto locked = [&] {
        return support::on_test_server_run(database_file(),
                                           "select count(*) from pg_locks where relation = 'hykb'::regclass "
                                           "and mode = 'RowShareLock' and granted");
    };
    std::thread holder{[&] {
        support::on_test_server_run(
            database_file(),
            "begin; select * from hykb where hykb_kh = '8001' for update; select pg_sleep(3); commit");
    }};
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{3};
         locked() == "0" && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds{20});

    const Save& statement = saves[1];
    std::vector<MessageBox> told;
    work_on({statement.name, statement.window, statement.parameter, statement.prepare, {}}, [&] {
        const std::size_t earlier = messages().size();
        statement.save(*this, [] {});
        told.assign(messages().begin() + static_cast<std::ptrdiff_t>(earlier), messages().end());
    });
    holder.join();
    ASSERT_EQ(told.size(), 1u);
    const std::string text = told[0].text.str();
    EXPECT_THAT(text, testing::StartsWith(
                          "数据保存失败\n所需的数据正被另一台电脑或另一个程序占用，等了 1 秒仍未放开，"
                          "请稍后再试。\n"));
    for (const char* statement_words : {"ERROR", "LINE", "CONTEXT", "hykb", "SELECT", "UPDATE"})
        EXPECT_THAT(text, testing::Not(testing::HasSubstr(statement_words)));
    EXPECT_EQ(snapshot(), before);
}

/// The shop of `BusyShop` on a server of the test's own, whose desk reaches it through a relay, beside a
/// standby of it.
class LedToAStandby : public support::OwnTestServer, public BusyShop {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
        relay.emplace(support::test_server_socket());
        connect_application(
            open_server_database(relay->through(support::test_server_database(database_file()))));
        standby.emplace();
    }

    std::optional<support::ServerRelay> relay;
    std::optional<support::TestStandby> standby;
};

// Right before 确定 the desk's session ends, and its next one reaches a server that takes no writes: a
// standby after a failover, or the shop's server made read-only. Waiting mends neither: the box is a
// failure's, and sends the operator to the shop's primary in the desk's words alone, without the server's of
// the desk's own statement.
TEST_F(LedToAStandby, ARechargeTellsThatTheServerTakesNoWritesAndStoresNothing) {
    const struct {
        const char* server;
        std::function<void()> reach;
    } cases[] = {
        {"a standby", [&] { relay->lead_to(standby->socket()); }},
        {"a read-only server",
         [&] {
             support::on_test_server_run(database_file(),
                                         "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET "
                                         "default_transaction_read_only = on', current_database()); END $$");
         }},
    };
    const Snapshot before = snapshot();
    for (const auto& [server, reach] : cases) {
        SCOPED_TRACE(server);
        std::vector<MessageBox> told;
        work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
            const std::size_t earlier = messages().size();
            recharge(*this, [&] {
                reach();
                end_application_connection();
            });
            told.assign(messages().begin() + static_cast<std::ptrdiff_t>(earlier), messages().end());
        });
        EXPECT_EQ(snapshot(), before);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].icon, Icon::stop);
        EXPECT_EQ(
            told[0].text.str(),
            "存盘失败!\n连上的数据库服务器是备用服务器，或者只许读取，什么也不能存在上面，再等也存不上。"
            "各台电脑都要连接商店的主服务器，请检查本机的连接串。");
    }
}

/// The shop of `BusyShop` on a server of the test's own beside a standby of it, promoted while the server
/// runs: the desk's connection string names the standby first and the server second, through a relay each,
/// and asks for the one that takes writes.
class StoredOnlyWhereSent : public support::OwnTestServer, public BusyShop {
protected:
    void SetUp() override {
        if (!support::on_test_server()) GTEST_SKIP() << "for the server alone (SHOP_TEST_DATABASE=server)";
    }

    /// A standby made afresh of the server as it is now, and promoted once the desk is on the server.
    void beside_a_promoted_standby() {
        to_standby.reset();
        to_primary.reset();
        standby.reset();
        standby.emplace();
        to_standby.emplace(standby->socket());
        to_primary.emplace(support::test_server_socket());
        const std::string direct = support::test_server_database(database_file());
        const auto port_of = [](const std::string& connection) {
            const std::size_t at = connection.rfind(" port=") + 6;
            return connection.substr(at, connection.find(' ', at) - at);
        };
        connect_application(open_server_database(
            direct + " host=127.0.0.1,127.0.0.1 port=" + port_of(to_standby->through(direct)) + "," +
            port_of(to_primary->through(direct)) +
            " target_session_attrs=read-write sslmode=disable gssencmode=disable"));
        standby->promote();
    }

    std::string balance_on_the_standby() {
        return standby->run(database_file(), "select kyye from hykb where hykb_kh = '8001'");
    }

    std::optional<support::TestStandby> standby;
    std::optional<support::ServerRelay> to_standby, to_primary;
};

/// A recharge whose commit's answer is lost, and whose reconnection reaches the standby, which lacks it: told
/// stored where it was sent, and the desk's own database named as one that lacks it, or may lack it where it
/// deleted later marks than the save's (a server clock that was ahead), with what to look for there. The
/// window then shows what the desk's own database holds and offers nothing of the save, as after one whose
/// outcome is never known.
TEST_F(StoredOnlyWhereSent, TheWindowOffersNothingOfTheSaveAndTheWordsNameTheDesksOwnDatabase) {
    const struct {
        const char* name;
        /// The standby deleted a mark later than the save's.
        bool horizon_past_the_save;
        const char* lacks;
    } cases[] = {
        {"the desk's own database deleted no mark after the save", false,
         "里没有这次存盘：两个数据库已经不一样了"},
        {"the desk's own database deleted a later mark", true,
         " 是另一个数据库，里面没有找到这次存盘的记号；可是它删去过较早的存盘记号"},
    };
    constexpr const char* receipt = "w_repair_check_jsd_fukuan_hycz";
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        beside_a_promoted_standby();
        // As a deletion of old marks under a server clock ahead leaves it: past the save that comes.
        (void)standby->run(database_file(),
                           std::string{"update server_marks_gone set through = "} +
                               (test.horizon_past_the_save ? "now() + interval '1 hour'" : "'-infinity'"));
        std::size_t earlier = 0;
        work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
            earlier = messages().size();
            expect_dialog(receipt, [&] {
                grid("dw_1").choose("业务员", salesman);
                grid("dw_1").fill("ysje", "100");
                grid("dw_1").type("bcsk", "60");
                to_primary->lose_next_commit(support::ServerRelay::CommitLoss::answer_dropped_and_cut);
                expect_fault("已经存上了，存在它发往的");
                click("确定");
                if (is_open(receipt)) close_window();
            });
            press_tool("充金额");
            EXPECT_EQ(grid("dw_1").shown("kyye"), balance_on_the_standby())
                << "the register shows what the desk's own database holds";
        });
        ASSERT_FALSE(faults().empty());
        const std::string& told = faults().back();
        EXPECT_THAT(told, testing::HasSubstr("本机现在用的"));
        EXPECT_THAT(told, testing::HasSubstr(test.lacks));
        EXPECT_THAT(told, testing::HasSubstr("请在本机现在用的数据库里查看这次存盘的内容，缺少的请重新录入"));
        const auto boxes = std::span{messages()}.subspan(earlier);
        EXPECT_TRUE(std::ranges::none_of(boxes, announces_success)) << "nothing offered of the save";
    }
}

/// The recharge of `LostCommitAnswer` kept on this machine while its outcome is unknown, and learnt or given
/// up later: the desk's box of that outcome ends the record only once it has been closed, so that a desk
/// killed with it open tells the save again at its next start.
class RecordOfALateOutcome : public LostCommitAnswer {
protected:
    void SetUp() override {
        LostCommitAnswer::SetUp();
        if (IsSkipped()) return;
        sqlca().keep_save_records_in(records.path());
        go_through_relay();
    }
    void TearDown() override { sqlca().keep_save_records_in({}); }

    std::size_t record_count() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(records.path()))
            count += entry.path().extension() == ".save" ? 1 : 0;
        return count;
    }

    support::TemporaryFolder records;
};

TEST_F(RecordOfALateOutcome, EndsOnlyOnceTheDesksBoxOfTheOutcomeHasClosed) {
    constexpr const char* receipt = "w_repair_check_jsd_fukuan_hycz";
    using Loss = support::ServerRelay::CommitLoss;
    const struct {
        const char* name;
        /// In the receipt, right before its last click and through it.
        std::function<void()> save;
        /// The fault that the window's script ended with, as the desk's handler is given it.
        std::function<void(const std::string&)> show;
    } cases[] = {
        {"learnt not stored at the next press",
         [&] {
             relay->lose_next_commit(Loss::request_dropped_and_cut, support::ServerRelay::for_ever);
             expect_fault(outcome_unknown);
             click("确定");
             EXPECT_EQ(record_count(), 1U) << "kept while the outcome is unknown";
             relay->stop_refusing();
             expect_fault("没有存上");
             click("确定");
         },
         [](const std::string& words) {
             host::show_fault(OutcomeLearnt{words, false});
         }},
        {"learnt never to be known by the lost commit's own asking",
         [&] {
             // As a deletion of old marks under a server clock ahead leaves it: past the save.
             support::on_test_server_run(database_file(),
                                         "insert into server_marks_gone values (now() + interval '1 day')");
             relay->lose_next_commit(Loss::request_dropped_and_cut);
             expect_fault("无法向数据库服务器查明");
             click("确定");
             EXPECT_TRUE(relay->commit_lost());
         },
         [](const std::string& words) { host::show_fault(UnknownOutcome{words}); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t earlier = faults().size();
        work_on({saves[0].name, saves[0].window, {}, saves[0].prepare, {}}, [&] {
            expect_dialog(receipt, [&] {
                grid("dw_1").choose("业务员", salesman);
                grid("dw_1").fill("ysje", "100");
                grid("dw_1").type("bcsk", "60");
                test.save();
                if (is_open(receipt)) close_window();
            });
            press_tool("充金额");
        });
        ASSERT_GT(faults().size(), earlier);
        // The test's own handler shows nothing: the desk's shows the box and ends the record after it.
        const std::string told = faults().back();
        EXPECT_EQ(record_count(), 1U) << "nobody has closed the box yet";
        std::size_t while_shown = 0;
        expect_message(told, [&] { while_shown = record_count(); });
        step("the desk's box of the outcome", [&] { test.show(told); });
        EXPECT_EQ(while_shown, 1U) << "the record outlives the box while it is open";
        EXPECT_EQ(record_count(), 0U) << "ended once the box has closed";
    }
}

std::vector<Case> every_case() {
    std::vector<Case> all;
    for (const Mishap mishap : {Mishap::connection_ended, Mishap::server_stopped}) {
        for (const Save& save : saves) all.push_back({mishap, &save});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Saves, ServerFaults, testing::ValuesIn(every_case()), case_name);

}  // namespace
}  // namespace shop
