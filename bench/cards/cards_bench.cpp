#include <algorithm>
#include <limits>
#include <list>

#include "bench/support/measure.h"
#include "cardhall/card_receipts/posting.h"
#include "cardhall/card_register/cards.h"
#include "host/shop.h"
#include "platform/files/temporary_folder.h"
#include "tests/support/test_server.h"

using namespace rt;

namespace {

constexpr int first_card = 1'000'000;
constexpr int cards_per_run = 100;

/// A table that the card register shows, with what each card has in it.
struct History {
    const char* definition;
    const char* table;
    int rows_per_card;
};

constexpr History histories[] = {{"d_hy_hykxmhz", "hykxmhz", 1},    {"d_hy_hykxmmx", "hykxmmx", 1},
                                 {"d_hy_hykckxfmx", "hykxfmx", 3},  {"d_hy_hykckczmx", "hykckczmx", 1},
                                 {"d_hy_hykxfjlb2", "hykxfjlb", 3}, {"d_hy_hykczjlb", "hykczjlb", 1},
                                 {"d_hy_hykjf", "hykjfb", 1}};

/// Each card has ten history rows, scattered as over years of business, and points, an account and a receipt.
void fill_shop(int cards) {
    UnitOfWork work{sqlca()};
    work.execute("insert into hykb (hykb_kh) values (:first)", std::to_string(first_card));
    for (int have = 1; have < cards; have *= 2) {
        work.execute(
            "insert into hykb (hykb_kh) select cast(cast(hykb_kh as int) + :have as varchar(20)) from hykb "
            "where cast(hykb_kh as int) + :have < :end",
            have, first_card + cards);
    }
    work.execute("update hykb set cp = '京' + hykb_kh, cz = '车主' + hykb_kh, hykflb_bm = '金卡'");
    for (const History& history : histories) {
        for (int row = 0; row < history.rows_per_card; ++row) {
            work.execute(std::string{"insert into "} + history.table + " (hykb_kh) select hykb_kh from hykb");
        }
    }
    work.execute("insert into KWT_qxqp_CW_YS_list (cp, cz) select cp, cz from hykb");
    work.execute(
        "insert into KWT_qxqp_repair_jiesuan_main (yw_code, cp, kh) select hykb_kh, cp, cz from hykb");
    const bool filled = work.commit();
    bench::require(filled, "filling the shop: " + work.error_text().str());
}

/// The grids and rules of the card register and the money receipt. Their windows cost the same in any shop,
/// and would only hide a slow statement.
class Desk {
public:
    Desk() {
        for (const History& history : histories) histories_.emplace_back(history.definition);
        for (Grid& grid : histories_) grid.set_trans_object(sqlca());
        for (Grid* grid : {&card_, &form_, &accounts_}) grid->set_trans_object(sqlca());
    }

    void load(const Text& number) {
        bench::require(card_.retrieve(number) == 1, "card");
        for (Grid& grid : histories_) bench::require(grid.retrieve(number) > 0, grid.data_object());
        bench::require(cardhall::has_count_lines(sqlca(), number), "count lines");
    }

    void recharge(Decimal amount) {
        const GridRow card = card_.current();
        const Decimal before = card["kyye"].decimal();
        cardhall::Receipt receipt{
            form_, accounts_, {card["cz"].text(), card["hykb_kh"].text(), amount, card["cp"].text()}};
        form_.reset();
        bench::require(accounts_.retrieve(receipt.hand_over.cp) == 1, "account");
        cardhall::begin_money_receipt(receipt);
        bench::require(cardhall::post_money_recharge(sqlca(), receipt, "王芳"), "recharge");
        cardhall::copy_stored_money(sqlca(), card);
        bench::require(card["kyye"].decimal() == before + amount, "balance");
    }

private:
    DataStore card_{"d_hy_hykk"};
    std::list<DataStore> histories_;
    DataStore form_{"d_hykcz_fk"};
    DataStore accounts_{"d_qxqp_fkretrieve"};
};

/// A shop in a file, or on a PostgreSQL server.
class Shop {
public:
    Shop(int cards, bool on_server) : cards_(cards), on_server_(on_server) {
        if (on_server) server_database_ = support::test_server_database(folder_ / "shop.db");
        open();
        fill_shop(cards);
    }

    /// Keeps the best time for serving a run of customers.
    void measure() {
        open();
        Desk desk;
        const auto serve = [&] {
            for (int served = 0; served < cards_per_run; ++served) {
                desk.load(next_card());
                desk.recharge(100);
            }
        };
        // On a server, its work counts too: the time is the time that passes.
        const std::string name = std::to_string(cards_) + " cards" + (on_server_ ? " on the server" : "");
        seconds_ = std::min(seconds_, on_server_ ? bench::wall_seconds(name, serve, {}, 3)
                                                 : bench::cpu_seconds(name, serve, {}, 3));
    }

    double seconds() const { return seconds_; }

private:
    void open() {
        if (on_server_) return host::open_server_shop(server_database_, host::NewShop::empty);
        host::open_shop(folder_ / "shop.db", host::NewShop::empty);
    }

    /// A prime stride goes all over the shop, and comes to no card twice before it has been to all.
    Text next_card() {
        position_ = (position_ + 7919) % cards_;
        return std::to_string(first_card + position_);
    }

    TemporaryFolder folder_;
    int cards_;
    bool on_server_;
    std::string server_database_;
    int position_ = 0;
    double seconds_ = std::numeric_limits<double>::infinity();
};

/// The best times of serving customers in a shop of 100,000 cards and in one of 1,000.
double large_vs_small(bool on_server) {
    Shop small{1'000, on_server};
    Shop large{100'000, on_server};
    // In turns, so that a busy spell of the machine does not fall on one side of the ratio.
    for (int round = 0; round < 3; ++round) {
        small.measure();
        large.measure();
    }
    return large.seconds() / small.seconds();
}

}  // namespace

int main() {
    host::load_application();
    bench::report("card_large_vs_small", large_vs_small(false));
    support::use_own_test_server();
    bench::report("server_checkout_large_vs_small", large_vs_small(true));
    sqlca().connect(nullptr);
}
