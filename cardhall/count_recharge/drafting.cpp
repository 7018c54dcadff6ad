/*
 * Fills the head and lines of a recharge document from the card, its type's package and the
 * service list. `fill_head` has to run before `append_package`, which takes the card type, card
 * number and operator from the head. Prices set here go through `set_price`, so that the amount
 * changes with them.
 */
#include "cardhall/count_recharge/drafting.h"

namespace cardhall {

// 3 times 1.234 is 3.702, which has three places and becomes 3.70; a product with two places or
// fewer is left as it is.
rt::Decimal line_amount(const rt::Decimal& count, const rt::Decimal& price) {
    const rt::Decimal product = count.times_rounded(price);
    return product.places() > 2 ? product.rounded(2) : product;
}

namespace {

using namespace rt;

struct Service {
    Text code;
    Decimal price;
};

// When several services share the name, none is picked and the defaults are returned.
Service service_named(Transaction& database, const Text& name) {
    Service service;
    const Result found =
        database.select("select xmbh, jsf from kwt_mrqp_xiangmu_info where xmmc = :name", name);
    if (!found.several()) found.into(service.code, service.price);
    return service;
}

// Uses the count already in the row, so `kycs` must be set first, as `append_package` does.
void set_price(const GridRow& line, const Decimal& price) {
    line.set("dj", price);
    line.set("ssje", line_amount(line["kycs"].decimal(), price));
}

}  // namespace

void fill_head(Transaction& database, const GridRow& head, const Text& card, const Text& operator_code) {
    Text type, plate, owner, customer;
    database.select("select hykflb_bm, cp, cz, customer_id from hykb where hykb_kh = :card", card)
        .into(type, plate, owner, customer);
    head.set("cz_date", today());
    head.set("hykb_kh", card);
    head.set("hyklx", type);
    head.set("cp", plate);
    head.set("cz", owner);
    head.set("lrr", operator_code);
    head.set("zt", 1);
    head.set("customer_id", customer);
}

GridRow append_line(Grid& lines, const Text& card, const Text& operator_code) {
    const GridRow line = lines.insert_row();
    line.set("hykb_kh", card);
    line.set("cz_date", today());
    line.set("lrr", operator_code);
    return line;
}

// The price comes from the package and only the code from the service list. A name without a
// single match there still gets its line.
void append_package(Transaction& database, const GridRow& head, Grid& lines, const Text& remark) {
    for (const Record& item :
         database.select("select fwxm, kycs, dj from kwt_mrqp_mrdy_info where hylx = :type", head["hyklx"])) {
        const GridRow line = append_line(lines, head["hykb_kh"].text(), head["lrr"].text());
        line.set("xmbh", service_named(database, item["fwxm"].text()).code);
        line.set("xmmc", item["fwxm"]);
        line.set("kycs", item["kycs"]);
        set_price(line, item["dj"].decimal());
        line.set("bz", remark);
        lines.scroll_to_row(line.number());
    }
}

// Leaves the count alone, so a count entered earlier is multiplied by the new price.
void choose_service(Transaction& database, const GridRow& line, const Text& name) {
    const Service service = service_named(database, name);
    line.set("xmbh", service.code);
    set_price(line, service.price);
}

}  // namespace cardhall
