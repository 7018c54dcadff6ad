#include "cardhall/count_recharge/card_use.h"

#include "cardhall/shared/password.h"
#include "host_interface/values/display_format.h"

namespace cardhall {
namespace {

using namespace rt;

bool is_void(Transaction& database, const Text& card) {
    return database.select("select hykb_zt from hykb where hykb_kh = :card", card).value().whole() == 0;
}

bool is_in_date(Transaction& database, const Text& card) {
    DateTime end, now;
    const Result found = database.select("select hykb_jsrq, getdate() from hykb where hykb_kh = :card", card);
    return found.into(end, now) && (end.is_null() || end.date() >= now.date());
}

/// One use of the line, and the record of it under the number of this checkout.
void deduct_use(UnitOfWork& work, const Text& card, const GridRow& line, const Text& number,
                const Text& operator_name) {
    Decimal bought, used;
    Text code, name;
    if (!work.select("select kycs, yycs, xmbh, xmmc from hykxmmx where id = :id and hykb_kh = :card",
                     line["id"], card)
             .into(bought, used, code, name)) {
        return work.fail("the card no longer has this count line");
    }
    used = used.or_zero() + 1;
    const Decimal remaining = bought - used;

    work.execute("update hykxmmx set yycs = :used, sycs = :remaining where id = :id", used, remaining,
                 line["id"]);
    // A line that was sold without a code has no balance, so finding none is no failure.
    work.execute(
        "update hykxmhz set yycs = isnull(yycs, 0) + 1, sycs = sycs - 1 "
        "where hykb_kh = :card and xmmc = :name",
        card, name);
    // A row is one use: the card's list of uses and the statistics count rows.
    work.execute(
        "insert into hykxfmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, czy) "
        "values (:card, :number, getdate(), :code, :name, :operator)",
        card, number, code, name, operator_name);
    work.on_commit([=] {
        line.set("kycs", bought);
        line.set("yycs", used);
        line.set("sycs", remaining);
    });
}

}  // namespace

Text next_use_number(UnitOfWork& work) {
    const Text stem = "XF" + format(work.transaction().server_time(), "yymmdd");
    // Every text that begins with the stem lies from it up to the stem with its last digit one higher, and
    // that range is read from the index by number, from its end; the pattern still decides which numbers
    // count. The greatest as the first of a descending order, which any database reads from an index.
    std::string past_stem = stem.str();
    ++past_stem.back();
    const Text last = work.select(
                              "select top 1 cz_id from hykxfmx "
                              "where cz_id >= :stem and cz_id < :past_stem and cz_id like :pattern "
                              "order by cz_id desc",
                              stem, Text{past_stem}, stem + "____")
                          .value()
                          .text();
    return stem + format(to_long(right(last, 4)).or_zero() + 1, "0000");
}

CardUse check_card_use(Transaction& database, const Text& card, const Text& password,
                       std::optional<ClearPassword>* clear) {
    if (is_blank(password)) return CardUse::no_password;
    if (is_void(database, card)) return CardUse::void_card;
    if (!is_in_date(database, card)) return CardUse::expired;
    return check_password(database, card, trim(password), nullptr, clear) == PasswordCheck::right
               ? CardUse::allowed
               : CardUse::wrong_password;
}

Decimal stored_discount(Transaction& database, const Text& card) {
    return database.select("select kykb_zk from hykb where hykb_kh = :card", card).value().decimal();
}

bool deduct_uses(Transaction& database, const Text& card, std::span<const GridRow> lines,
                 const Text& operator_name, const std::optional<ClearPassword>& clear) {
    UnitOfWork work{database};
    const Text number = next_use_number(work);
    for (const GridRow& line : lines) deduct_use(work, card, line, number, operator_name);
    replace_clear_password(work, clear);
    return work.commit();
}

}  // namespace cardhall
