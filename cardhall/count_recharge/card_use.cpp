#include "cardhall/count_recharge/card_use.h"

#include "cardhall/shared/password.h"

namespace cardhall {
namespace {

using namespace rt;

bool is_in_date(Transaction& database, const Text& card) {
    DateTime end, now;
    const Result found = database.select("select hykb_jsrq, getdate() from hykb where hykb_kh = :card", card);
    return found.into(end, now) && (end.is_null() || end.date() >= now.date());
}

void deduct_use(UnitOfWork& work, const Text& card, const GridRow& line) {
    Decimal bought, used;
    if (!work.select("select kycs, yycs from hykxmmx where id = :id and hykb_kh = :card", line["id"], card)
             .into(bought, used)) {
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
        card, line["xmmc"]);
    work.on_commit([=] {
        line.set("kycs", bought);
        line.set("yycs", used);
        line.set("sycs", remaining);
    });
}

}  // namespace

CardUse check_card_use(Transaction& database, const Text& card, const Text& password,
                       std::optional<ClearPassword>* clear) {
    if (is_blank(password)) return CardUse::no_password;
    if (!is_in_date(database, card)) return CardUse::expired;
    return check_password(database, card, trim(password), nullptr, clear) == PasswordCheck::right
               ? CardUse::allowed
               : CardUse::wrong_password;
}

Decimal stored_discount(Transaction& database, const Text& card) {
    return database.select("select kykb_zk from hykb where hykb_kh = :card", card).value().decimal();
}

bool deduct_uses(Transaction& database, const Text& card, std::span<const GridRow> lines,
                 const std::optional<ClearPassword>& clear) {
    UnitOfWork work{database};
    for (const GridRow& line : lines) deduct_use(work, card, line);
    replace_clear_password(work, clear);
    return work.commit();
}

}  // namespace cardhall
