/*
 * Reads one repair order by its settlement number while the window is being constructed, and puts
 * the result into two labels. Nothing is written back.
 */
#include "host/dialogs/settlement_window.h"

#include "host_interface/database/transaction.h"
#include "host_interface/values/display_format.h"

namespace host {

using namespace rt;

w_repair_check_jsd::w_repair_check_jsd() : w_response("结算单", {1820, 620}) {
    const Text number = parameter().text();
    st_number.set_text("结算单号：" + number);
    Text plate, owner, state;
    Decimal total;
    const Result order = sqlca().select(
        "select cp, cz, zje, jsfs from KWT_qxqp_wtd_repair_main where jsd_id = :number", number);
    // A failed query is told apart from a number without an order, so an error never reads as a
    // missing settlement. A total of 1234.5 is shown as 1234.50.
    if (!order.ok()) {
        st_order.set_text("读取失败：" + order.error_text());
    } else if (order.into(plate, owner, total, state)) {
        st_order.set_text("车牌：" + plate.or_empty() + "\n车主：" + owner.or_empty() + "\n总金额：" +
                          format(total, "0.00") + "\n结算状态：" + state.or_empty());
    } else {
        st_order.set_text("没有这张结算单。");
    }
}

}  // namespace host
