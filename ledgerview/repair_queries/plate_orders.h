#pragma once

#include <optional>
#include <vector>

#include "host_interface/database/transaction.h"

namespace ledgerview {

/// What the new-plate list shows of a plate's order.
struct PlateOrder {
    rt::Text yw_code, cp, cz, cx, fdjhm, cjhm, yl, jclc, khdz, lxr, lxdh;
};

/// A plate's order among those the operator may see: the one settled last. Nothing when the plate has none,
/// or when its number is too short to be a repair order's (13 characters or fewer). Throws `DatabaseError`
/// when the read fails.
std::optional<PlateOrder> latest_order_of(rt::Transaction& transaction, const rt::Text& plate,
                                          bool restricted);

/// The filter of the plate list for what was typed in the three boxes; "" for none. Each text is a value of
/// the expression, whatever it holds.
rt::Text plate_filter(const rt::Text& plate, const rt::Text& owner, const rt::Text& model);

}  // namespace ledgerview
