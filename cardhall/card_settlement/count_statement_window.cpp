/*
 * Reacts to edits and totals in the count recharge grid. Changing the tick `xz` fills or clears
 * the row's receipt, and typing a receipt above the balance only warns; the amount stays.
 */
#include "cardhall/card_settlement/count_statement_window.h"

#include "host_interface/windows/message_box.h"

namespace cardhall::settlement {

using namespace rt;

CountStatementWindow::CountStatementWindow() : StatementWindow(count_recharge_statement) {
    dw_2.itemchanged.extend([this](int row, const Text& column, const Text& data) {
        count_item_changed(dw_2.row(row), column, data);
    });
}

void CountStatementWindow::count_item_changed(const GridRow& row, const Text& column, const Text& data) {
    if (column == "xz" && data == "1") {
        // A placeholder gets null, not 0, because `drop_rows_without_amount` deletes rows whose
        // amount equals 0.
        row.set("bcsk", is_placeholder(row) ? null : balance_of(row));
    } else if (column == "xz" && data == "0") {
        row.set("bcsk", 0.00_dec);
    } else if (column == "bcje" && row["bcsk"].decimal() > row["bcye"].decimal()) {
        message_box("询问", "本次收款大于未付金额");
    }
}

void CountStatementWindow::copy_total_to_head() {
    const GridRow row = dw_2.current();
    statement_.head().set("bcje", row ? row["sum_bcje"] : Value{0});
}

}  // namespace cardhall::settlement
