#pragma once

namespace rt {
class Registry;
}

namespace ledgerview {

/// The finance, stock and appointment reports.
void register_finance_stock_reports(rt::Registry& registry);

}  // namespace ledgerview
