/*
 * Supplies two designs, each a title, a report definition and a date row, and one window class
 * that lays itself out from whichever it is given.
 */
#include "ledgerview/finance_stock_reports/payment_lists.h"

namespace ledgerview {

using namespace rt;

const PaymentListDesign& purchase_payments() {
    static const PaymentListDesign design{"进货付款总帐",
                                          "dw_car_buy_part_login_fukuan_list",
                                          {.y = 240, .caption_width = 320, .picker_width = 560}};
    return design;
}

const PaymentListDesign& repair_receipts() {
    static const PaymentListDesign design{
        "维修收款明细",
        "dw_car_recevice_repair_shoukuan_list",
        {.x = 750, .y = 240, .caption_width = 260, .picker_width = 626, .picker_x = 1019}};
    return design;
}

PaymentListWindow::PaymentListWindow(const PaymentListDesign& design)
    : ReportWindow({.title = design.title, .definition = design.definition}) {
    place_dates(design.dates);
    // Both lists share this button position, so a wider date row must still end before 2427.
    cb_1.set_bounds({2427, 252, 300, 104});
    // No patterns are passed, so the days alone limit the list.
    cb_1.clicked.extend([this] { query_range(); });
}

}  // namespace ledgerview
