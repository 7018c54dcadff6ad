#pragma once

#include "host_interface/values/text.h"

/// What a restricted operator may see of the repair orders. The conditions are joined to a report's SELECT as
/// text, so they name the table `KWT_qxqp_wtd_repair_main` by its full name and need it in the FROM clause.
namespace ledgerview {

/// Only orders marked `zt` = '是'.
inline const rt::Text marked_orders_only = " KWT_qxqp_wtd_repair_main.zt = '是'";

/// Every order that is not finished and settled, and of those that are, the ones marked '是'.
inline const rt::Text settled_orders_if_marked =
    " ( KWT_qxqp_wtd_repair_main.yw_code  not in  (SELECT KWT_qxqp_wtd_repair_main.yw_code  FROM "
    "KWT_qxqp_wtd_repair_main  WHERE ( KWT_qxqp_wtd_repair_main.zt is null or KWT_qxqp_wtd_repair_main.zt <> "
    "'是' ) "
    "and (KWT_qxqp_wtd_repair_main.djzt = '完工已结算') ))";

/// An operator whose code begins with "A" or "a". Null and empty codes are not.
bool is_restricted(const rt::Text& operator_code);

/// Where the condition goes: at the very end of a SELECT that ends with its WHERE clause, or in front of its
/// GROUP BY, HAVING or ORDER BY, whichever comes first outside quotes and brackets.
enum class JoinAt { end, before_grouping };

/// `select` with " and " + condition + " and (1 = 1) " joined at that place.
rt::Text with_condition(const rt::Text& select, const rt::Text& condition, JoinAt at);

}  // namespace ledgerview
