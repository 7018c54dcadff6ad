#include "ledgerview/repair_queries/plate_orders.h"

#include "host_interface/grid/grid.h"
#include "ledgerview/shared/restricted_view.h"

namespace ledgerview {

using namespace rt;

std::optional<PlateOrder> latest_order_of(Transaction& transaction, const Text& plate, bool restricted) {
    if (plate.is_null()) return std::nullopt;
    Text select =
        "select top 1 yw_code, cp, cz, cx, fdjhm, cjhm, yl, jclc, khdz, lxr, lxdh from "
        "KWT_qxqp_wtd_repair_main "
        "where KWT_qxqp_wtd_repair_main.cp = :plate";
    if (restricted) select = with_condition(select, settled_orders_if_marked, JoinAt::end);
    const Result read = transaction.select((select + " order by js_date desc").str(), plate);
    if (!read.ok()) throw DatabaseError(read.error_text().str());

    PlateOrder order;
    if (!read.into(order.yw_code, order.cp, order.cz, order.cx, order.fdjhm, order.cjhm, order.yl, order.jclc,
                   order.khdz, order.lxr, order.lxdh)) {
        return std::nullopt;
    }
    if (order.yw_code.is_null() || len(order.yw_code) <= 13) return std::nullopt;
    return order;
}

Text plate_filter(const Text& plate, const Text& owner, const Text& model) {
    Text filter;
    const auto contains = [&](std::string_view column, const Text& text) {
        if (is_blank(text)) return;
        filter += "(" + Text{column} + " like " + literal("%" + text + "%") + ") and ";
    };
    contains("cp", plate);
    contains("cz", owner);
    contains("compute_0003", model);
    return filter.is_empty() ? filter : left(filter, len(filter) - 5);
}

}  // namespace ledgerview
