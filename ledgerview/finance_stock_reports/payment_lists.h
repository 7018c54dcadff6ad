#pragma once

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// What tells the purchase payments ledger from the repair receipts list.
struct PaymentListDesign {
    rt::Text title;
    std::string_view definition;
    DateRow dates;
};

const PaymentListDesign& purchase_payments();
const PaymentListDesign& repair_receipts();

/// One of the host's money lists over a range of days; all else is the frame's.
class PaymentListWindow : public ReportWindow {
public:
    explicit PaymentListWindow(const PaymentListDesign& design);
};

}  // namespace ledgerview
