#pragma once

#include "host_interface/values/decimal.h"
#include "host_interface/values/text.h"

namespace host {

/// An amount in the capital numerals of vouchers, rounded to the cent: 1005.30 is "壹仟零伍元叁角". Null
/// gives null.
rt::Text f_amount_upper(rt::Decimal amount);

}  // namespace host
