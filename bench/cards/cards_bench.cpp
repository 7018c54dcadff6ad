#include <algorithm>
#include <functional>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "bench/support/measure.h"
#include "cardhall/card_receipts/posting.h"
#include "cardhall/card_register/cards.h"
#include "cardhall/card_settlement/statement.h"
#include "cardhall/count_recharge/card_use.h"
#include "cardhall/count_recharge/documents.h"
#include "host/shop.h"
#include "host_interface/files/password_digest.h"
#include "host_interface/values/display_format.h"
#include "platform/files/temporary_folder.h"
#include "platform/secrets/password_cost.h"
#include "tests/support/test_server.h"

using namespace rt;

namespace {

constexpr int first_card = 1'000'000;
constexpr int cards_per_run = 100;
constexpr int draws_per_run = 200;
constexpr const char* password = "123456";

/// The numbered rows of a shop lie over this many days, as many on each, and are drawn by ten operators.
constexpr int days_of_business = 1'000;
constexpr int operators = 10;

/// The histories that the card register shows.
constexpr const char* histories[] = {"d_hy_hykxmhz",   "d_hy_hykxmmx",  "d_hy_hykckxfmx", "d_hy_hykckczmx",
                                     "d_hy_hykxfjlb2", "d_hy_hykczjlb", "d_hy_hykjf"};

Text day_stem(const char* kind, int days_ago) {
    return kind + format(today() - days_ago, "yymmdd");
}

Text operator_code(int position) {
    return format(position % operators, "00");
}

/// Three uses per card, each numbered as the checkout numbers it, over the days of business. Many rows to a
/// statement, as a shop's years of checkouts are not what the benchmark measures.
void fill_uses(UnitOfWork& work, int cards) {
    constexpr int rows_per_statement = 500;
    for (int first = 0; first < 3 * cards; first += rows_per_statement) {
        std::string sql = "insert into hykxfmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, czy) values ";
        std::vector<SqlArgument> arguments;
        for (int use = first; use < std::min(3 * cards, first + rows_per_statement); ++use) {
            const int days_ago = use % days_of_business;
            const bool washed = use % 2 == 0;
            const std::string row = std::to_string(use - first);
            sql += (use > first ? ", (:card" : "(:card") + row + ", :number" + row + ", :day" + row +
                   ", :code" + row + ", :name" + row + ", '王芳')";
            arguments.push_back({"card" + row, Text{std::to_string(first_card + use / 3)}});
            arguments.push_back(
                {"number" + row, day_stem("XF", days_ago) + format(use / days_of_business + 1, "0000")});
            arguments.push_back({"day" + row, today() - days_ago});
            arguments.push_back({"code" + row, Text{washed ? "X01" : "X02"}});
            arguments.push_back({"name" + row, Text{washed ? "洗车" : "打蜡"}});
        }
        (void)work.transaction().run(sql, arguments);
    }
}

/// A count recharge of two services per card, posted, and a statement for every tenth card.
void fill_documents(UnitOfWork& work, int cards) {
    for (int card = 0; card < cards; ++card) {
        const int days_ago = card % days_of_business;
        const Text number = day_stem("CZ", days_ago) + operator_code(card / days_of_business) +
                            format(card / (days_of_business * operators) + 1, "0000");
        work.execute(
            "insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh, cz_date, lrr, zt) "
            "values (:number, :card, :day, :operator, 1)",
            number, std::to_string(first_card + card), today() - days_ago,
            operator_code(card / days_of_business));
    }
    // Each operator's serial runs on across the days.
    const int statements = cards / 10;
    for (int statement = 0; statement < statements; ++statement) {
        const int serial = statement / operators, days_ago = (statements - 1 - statement) / operators;
        work.execute(
            "insert into KWT_qxqp_cw_ys_jsd (po_no, po_date, czr, by_5) values (:number, :day, :by, 1)",
            day_stem("A", days_ago) + operator_code(statement) + format(serial + 1, "0000"),
            today() - days_ago, operator_code(statement));
    }
    work.execute(
        "insert into kwt_mrqp_hykcz_detail (yw_code, hykb_kh, cz_date, xmbh, xmmc, kycs, lrr) "
        "select m.yw_code, m.hykb_kh, m.cz_date, s.xmbh, s.xmmc, 10, m.lrr "
        "from kwt_mrqp_hykcz_main m, kwt_mrqp_xiangmu_info s");
    work.execute(
        "insert into hykxmmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, kycs, yycs, sycs, czy) "
        "select hykb_kh, yw_code, cz_date, xmbh, xmmc, kycs, 0, kycs, lrr from kwt_mrqp_hykcz_detail");
    work.execute(
        "insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs) "
        "select hykb_kh, xmbh, xmmc, kycs, 0, kycs from kwt_mrqp_hykcz_detail order by id");
    work.execute(
        "insert into hykckczmx (hykb_kh, cz_id, cz_date, zje, ssje, ywy) "
        "select hykb_kh, yw_code, cz_date, 100, 100, lrr from kwt_mrqp_hykcz_main");
    work.execute(
        "insert into KWT_qxqp_repair_jiesuan_main (yw_code, yw_date, kh, cp) "
        "select m.yw_code, m.cz_date, c.cz, c.cp "
        "from kwt_mrqp_hykcz_main m join hykb c on c.hykb_kh = m.hykb_kh");
}

/// Each card has its count recharge with its lines and balances, its uses, and further history rows,
/// scattered as over years of business, and points, an account and a receipt.
void fill_shop(int cards) {
    UnitOfWork work{sqlca()};
    work.execute("insert into hykb (hykb_kh) values (:first)", std::to_string(first_card));
    for (int have = 1; have < cards; have *= 2) {
        work.execute(
            "insert into hykb (hykb_kh) select cast(cast(hykb_kh as int) + :have as varchar(20)) from hykb "
            "where cast(hykb_kh as int) + :have < :end",
            have, first_card + cards);
    }
    work.execute(
        "update hykb set cp = '京' + hykb_kh, cz = '车主' + hykb_kh, hykflb_bm = '金卡', hykb_mm = :digest",
        password_digest(password));
    work.execute("insert into hykflb (hykflb_bm, hykflb_mc) values ('01', '金卡')");
    work.execute("insert into kwt_mrqp_xiangmu_info (xmbh, xmmc) values ('X01', '洗车'), ('X02', '打蜡')");
    fill_documents(work, cards);
    fill_uses(work, cards);
    for (const char* table : {"hykxfjlb", "hykxfjlb", "hykxfjlb", "hykczjlb", "hykjfb"}) {
        work.execute(std::string{"insert into "} + table + " (hykb_kh) select hykb_kh from hykb");
    }
    work.execute("insert into KWT_qxqp_CW_YS_list (cp, cz) select cp, cz from hykb");
    work.execute(
        "insert into KWT_qxqp_repair_jiesuan_main (yw_code, cp, kh) select hykb_kh, cp, cz from hykb");
    const bool filled = work.commit();
    bench::require(filled, "filling the shop: " + work.error_text().str());
}

/// The grids and rules of the card register and the money receipt. Their windows cost the same in any shop,
/// and would only hide a slow statement.
class CardDesk {
public:
    CardDesk() {
        for (const char* history : histories) histories_.emplace_back(history);
        for (Grid& grid : histories_) grid.set_trans_object(sqlca());
        for (Grid* grid : {&card_, &form_, &accounts_}) grid->set_trans_object(sqlca());
    }

    void serve(const Text& number) {
        load(number);
        recharge(100);
    }

private:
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
        bench::require(cardhall::copy_stored_money(sqlca(), card).ok(), "stored money");
        bench::require(card["kyye"].decimal() == before + amount, "balance");
    }

    DataStore card_{"d_hy_hykk"};
    std::list<DataStore> histories_;
    DataStore form_{"d_hykcz_fk"};
    DataStore accounts_{"d_qxqp_fkretrieve"};
};

/// The grids and rules of the checkout: a card's count lines, its page and its uses, and both lines used
/// with its password.
class CheckoutDesk {
public:
    CheckoutDesk() {
        for (Grid* grid : {&lines_, &card_, &uses_}) grid->set_trans_object(sqlca());
    }

    void serve(const Text& number) {
        bench::require(lines_.retrieve(number) == 2, "count lines");
        bench::require(card_.retrieve(number) == 1, "card");
        bench::require(uses_.retrieve(number) >= 3, "uses");
        bench::require(cardhall::check_card_use(sqlca(), number, password) == cardhall::CardUse::allowed,
                       "password");
        bench::require(cardhall::deduct_uses(sqlca(), number, lines_.rows(), "王芳"), "deduction");
    }

private:
    DataStore lines_{"dw_hy_xiaofeimingxi_kouchishu"};
    DataStore card_{"d_hy_hykxx"};
    DataStore uses_{"d_hy_hykckxfmx"};
};

/// A shop in a file, or on a PostgreSQL server.
class Shop {
public:
    Shop(int cards, bool on_server) : cards_(cards), on_server_(on_server) {
        if (on_server) server_database_ = support::test_server_database(folder_ / "shop.db");
        open();
        fill_shop(cards);
        // A server that has been in use knows how its tables are filled, from the analysis that it runs by
        // itself now and then; a shop filled a moment ago is not yet known to it.
        if (on_server) support::on_test_server_run(folder_ / "shop.db", "analyze");
    }

    /// The best time for serving a run of customers at the card register and at the checkout.
    double card_seconds() const { return card_seconds_; }
    double checkout_seconds() const { return checkout_seconds_; }

    void measure_desks() {
        open();
        measure(card_seconds_, "cards", CardDesk{});
        measure(checkout_seconds_, "checkouts", CheckoutDesk{});
    }

    /// Logs what drawing each kind of number costs.
    void measure_numbers() {
        open();
        const auto draws = [&](const std::string& what, const std::function<void()>& draw) {
            bench::cpu_seconds(std::to_string(draws_per_run) + " " + what + " numbers among " +
                                   std::to_string(cards_) + " cards",
                               [&] {
                                   for (int drawn = 0; drawn < draws_per_run; ++drawn) draw();
                               });
        };
        draws("use", [] {
            UnitOfWork work{sqlca()};
            bench::require(!cardhall::next_use_number(work).is_null(), "use number");
        });
        draws("statement", [] {
            bench::require(!cardhall::settlement::next_statement_number(sqlca(), today(), "03").is_null(),
                           "statement number");
        });
        draws("recharge", [] {
            bench::require(!cardhall::next_recharge_number(sqlca(), today(), "03").is_null(),
                           "recharge number");
        });
    }

private:
    void open() {
        if (on_server_) {
            (void)host::open_server_shop(server_database_, host::NewShop::empty);
            return;
        }
        host::open_shop(folder_ / "shop.db", host::NewShop::empty);
    }

    template <class Desk>
    void measure(double& best, const std::string& what, Desk desk) {
        const auto serve = [&] {
            for (int served = 0; served < cards_per_run; ++served) desk.serve(next_card());
        };
        const std::string name = std::to_string(cards_per_run) + " " + what + " among " +
                                 std::to_string(cards_) + " cards" + (on_server_ ? " on the server" : "");
        // On a server, its work counts too: the time is the time that passes.
        best = std::min(best, on_server_ ? bench::wall_seconds(name, serve, {}, 3)
                                         : bench::cpu_seconds(name, serve, {}, 3));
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
    double card_seconds_ = std::numeric_limits<double>::infinity();
    double checkout_seconds_ = std::numeric_limits<double>::infinity();
};

/// Serves customers in turns at each shop, so that a busy spell of the machine does not fall on one side
/// of a ratio.
void measure_in_turns(std::initializer_list<Shop*> shops) {
    for (int round = 0; round < 3; ++round) {
        for (Shop* shop : shops) shop->measure_desks();
    }
}

}  // namespace

int main() {
    host::load_application();
    // The digest's cost is the same in any shop, and would only hide the statements.
    use_cheap_password_digests();
    {
        Shop small{1'000, false};
        Shop middle{10'000, false};
        Shop large{100'000, false};
        for (Shop* shop : {&small, &middle, &large}) shop->measure_numbers();
        measure_in_turns({&small, &large});
        bench::report("card_large_vs_small", large.card_seconds() / small.card_seconds());
        bench::report("checkout_large_vs_small", large.checkout_seconds() / small.checkout_seconds());
    }
    support::use_own_test_server();
    Shop small{1'000, true};
    Shop large{100'000, true};
    measure_in_turns({&small, &large});
    bench::report("server_checkout_large_vs_small", large.checkout_seconds() / small.checkout_seconds());
    sqlca().connect(nullptr);
}
