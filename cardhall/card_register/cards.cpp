/*
 * Carries out card changes, each in one UnitOfWork that takes the statements in order and is
 * committed once at the end. A statement that fails marks the whole work as failed, so results in
 * between are mostly not tested and the commit decides the outcome. Leaving a function before the
 * commit stores nothing. The reads near the top serve these functions as well as callers that are
 * only filling a card row.
 */
#include "cardhall/card_register/cards.h"

#include <algorithm>

#include "cardhall/card_register/points.h"
#include "cardhall/shared/card_number.h"
#include "cardhall/shared/password.h"

namespace cardhall {
namespace {

using namespace rt;

/// The tables whose rows belong to the card in their `hykb_kh`, and go when it is deleted.
constexpr const char* card_tables[] = {"hykb",
                                       "hykxmhz",
                                       "hykxmmx",
                                       "hykxfmx",
                                       "hykckczmx",
                                       "hykxfjlb",
                                       "hykczjlb",
                                       "hykjfb",
                                       "kwt_mrqp_hykcz_detail",
                                       "kwt_mrqp_hykcz_main"};
/// These name a card in the same way, but outlive it for the points reports.
constexpr const char* points_record_tables[] = {"HYKXFJFJLB", "HYKJPDHJLB"};

/// The form gets a typed password back if the work fails, so that the next try does not digest the digest.
void digest_typed_passwords(UnitOfWork& work, Grid& form) {
    // Only a modified item holds typed text. An untouched one already holds the stored digest, and
    // digesting that again would lock the member out.
    for (const GridRow& row : form.rows()) {
        if (!form.is_item_modified(row.number(), "hykb_mm")) continue;
        const Text typed = row["hykb_mm"].text();
        row.set("hykb_mm", stored_password(typed));
        // Row and typed text are captured by value, since both locals are gone by the time a
        // rollback runs this.
        work.on_rollback([row, typed] { row.set("hykb_mm", typed); });
    }
}

// Has to run while the card still has its old number, because both reads look it up by that. A
// missing card fails the work here, but a missing points row does not: the log line is written all
// the same.
void log_number_change(UnitOfWork& work, const Text& old_number, const Text& new_number,
                       const Text& operator_name) {
    Decimal balance;
    Decimal points;
    if (!work.select("select kyye from hykb where hykb_kh = :card", old_number).into(balance)) {
        return work.fail("no such card");
    }
    work.select("select hykjfb_syjf from hykjfb where hykb_kh = :card", old_number).into(points);
    work.execute(
        "insert into hykhkjl (hk_date, newkh, oldkh, oldjf, oldje, czr, bz) "
        "values (getdate(), :new, :old, :points, :balance, :operator, ' 会员换卡')",
        new_number, old_number, points, balance, operator_name);
}

}  // namespace

bool is_stored(Transaction& database, const Text& card) {
    return database.select("select hykb_kh from hykb where hykb_kh = :card", card).found();
}

// One row is enough to answer, so the lines are neither counted nor summed.
bool has_count_lines(Transaction& database, const Text& card) {
    return database.select("select top 1 id from hykxmmx where hykb_kh = :card", card).found();
}

bool has_package(Transaction& database, const Text& type_name) {
    return database.select("select top 1 fwxm from kwt_mrqp_mrdy_info where hylx = :name", type_name).found();
}

Date CardTerms::end_from(Date start) const {
    // The day count is clamped before it is added, so the sum cannot leave the calendar. With 365
    // days, a start of 2023-01-01 gives 2024-01-01, while a start of 9999-12-01 has only 30 days
    // left and gives 9999-12-31. A negative count is held at the first day of year 0 in the same
    // way.
    return start + std::clamp(valid_days, Date{0, 1, 1} - start, Date{9999, 12, 31} - start);
}

CardTerms terms_of_type(Transaction& database, const Text& type_name) {
    CardTerms terms;
    // Without a matching row the initial values stay: a null discount and 0 days.
    database.select("select hyk_zk, hykflb_yxq from hykflb where hykflb_mc = :name", type_name)
        .into(terms.discount, terms.valid_days);
    return terms;
}

void copy_customer(Transaction& database, const Text& customer_id, const GridRow& card) {
    // Each item is named for the card's column. The card's `phone` is the mobile; the customer's is not.
    const Result customer = database.select(
        "select mc as cp, cx, cz, address as dz, mobile as phone, phone as telphone, fdjhm as fdjh, cjhm, "
        "card_id, birthday "
        "from BA_qxqp_repair_repaircustomer_info where customer_id = :id",
        customer_id);
    for (const char* column :
         {"cp", "cx", "cz", "dz", "phone", "telphone", "fdjh", "cjhm", "card_id", "birthday"}) {
        // An unknown customer empties all these columns, so that nothing of a previous owner stays
        // on the card.
        card.set(column, customer.found() ? customer.first()[column] : Value{});
    }
    // Set even when the customer was not found.
    card.set("customer_id", customer_id);
}

Result copy_stored_money(Transaction& database, const GridRow& card) {
    Result stored = database.select("select czje, kyye from hykb where hykb_kh = :card", card["hykb_kh"]);
    for (const char* column : {"czje", "kyye"}) {
        // Three cases: a failed read clears both columns, a stored card gets its figures, and a
        // card that is not stored yet keeps what the row already holds.
        if (!stored.ok()) {
            card.set(column, null);
        } else if (stored.found()) {
            card.set(column, stored.first()[column]);
        }
    }
    return stored;
}

Outcome save_card(Transaction& database, Grid& form, std::span<Grid* const> histories, NumberCheck check) {
    const Text card = form.current()["hykb_kh"].text();

    // The number is checked inside the work but before the passwords are digested, so a taken
    // number returns with the form untouched. An existing card must be saved with
    // NumberCheck::none, or it would find its own number taken.
    UnitOfWork work{database};
    if (check == NumberCheck::must_be_free && is_stored(database, card)) return Outcome::number_taken;
    digest_typed_passwords(work, form);
    (void)form.update(work);  // a refusal fails the work, which the commit reports
    for (Grid* history : histories) (void)history->update(work);
    ensure_points_row(work, card);
    return work.commit() ? Outcome::done : Outcome::failed;
}

bool void_card(Transaction& database, const Text& card) {
    UnitOfWork work{database};
    require_current_number(work, card);
    // Only the state column changes; the row stays, so its number still counts as taken.
    work.execute("update hykb set hykb_zt = 0 where hykb_kh = :card", card);
    return work.commit();
}

Outcome change_card_number(Transaction& database, const Text& old_number, const Text& new_number,
                           const Text& operator_name) {
    UnitOfWork work{database};
    // A new number equal to the old one of a stored card also ends here, because the card finds
    // itself.
    if (is_stored(database, new_number)) return Outcome::number_taken;
    // Comes before any renumbering, as it reads balance and points under the old number and is
    // what refuses a card that does not exist.
    log_number_change(work, old_number, new_number, operator_name);

    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must come from constants; the two numbers are bound.
    const auto renumber = [&](const std::string& table, const std::string& column, const std::string& key) {
        work.execute("update " + table + " set " + column + " = :new where " + key + " = :old", new_number,
                     old_number);
    };
    // A money recharge has the card's number for a document number, both in its record and in the ledger.
    renumber("hykczjlb", "cz_id", "hykb_kh");
    renumber("KWT_qxqp_repair_jiesuan_main", "yw_code", "yw_code");
    // Must follow the cz_id update, since hykczjlb is in this list too. Going from 1001 to 2002,
    // its rows would already be under 2002, and a cz_id update looking for 1001 would match none.
    for (const char* table : card_tables) renumber(table, "hykb_kh", "hykb_kh");
    for (const char* table : points_record_tables) renumber(table, "hykb_kh", "hykb_kh");
    return work.commit() ? Outcome::done : Outcome::failed;
}

std::optional<Text> delete_card(Transaction& database, const Text& card) {
    UnitOfWork work{database};
    require_current_number(work, card);
    // No statement here touches KWT_qxqp_repair_jiesuan_main, so ledger entries that carry the
    // card's number as their document number remain.
    for (const std::string table : card_tables)
        work.execute("delete from " + table + " where hykb_kh = :card", card);
    if (work.commit()) return std::nullopt;
    return work.error_text();
}

}  // namespace cardhall
