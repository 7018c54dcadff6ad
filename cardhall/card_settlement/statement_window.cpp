#include "cardhall/card_settlement/statement_window.h"

#include "cardhall/shared/messages.h"
#include "host_interface/host/controls.h"
#include "host_interface/host/globals.h"

namespace cardhall::settlement {

using namespace rt;

StatementWindow::StatementWindow(const StatementKind& kind)
    : Window({.title = "客户结算单", .size = kind.layout.window}), kind_(kind) {
    if (const auto* document = parameter().get_if<host::st_fk>()) ist_fk = *document;
    dw_2.set_trans_object(sqlca());
    // Both are saved in the middle of a unit of work, and the window tells of a failure when that has ended;
    // a read that fails is shown at once, or the statement would look as if nothing were owed.
    for (Grid* grid : std::initializer_list<Grid*>{&dw_1, &dw_2}) {
        grid->dberror.replace([this](const Text& error_text) {
            if (!saving_) host::show_database_error(error_text);
        });
    }
    publish("wf_get_code", &StatementWindow::wf_get_code);

    open.extend([this] { start(); });
    dw_1.buttonclicked.extend([this] { pick_vehicle(); });
    dw_2.itemchanged.extend(
        [this](int, const Text& column, const Text& data) { item_changed(column, data); });
    dw_2.editchanged.extend(
        [this](int row, const Text& column, const Text& data) { edit_changed(dw_2.row(row), column, data); });
}

Text StatementWindow::wf_get_code() {
    const Date day = statement_.head()["po_date"].date();
    return next_statement_number(sqlca(), day.is_null() ? today() : day, host::gs_operid);
}

void StatementWindow::item_changed(const Text& column, const Text& data) {
    if (column == "rzfangshi") {
        statement_.head().set("fkfs", data);
    } else if (column == "bcsk") {
        // Empty while any amount is. A save works the total out again.
        (void)dw_2.accept_text();  // inside the item event it stores the text unchecked
        Decimal total;
        for (const GridRow& row : dw_2.rows()) total += row["bcsk"].decimal();
        statement_.head().set("bcje", total);
    }
}

void StatementWindow::edit_changed(const GridRow& row, const Text& column, const Text& data) {
    if (column == "bz") {
        statement_.head().set("bz", data);
    } else if (column == "yhje") {
        row.set("bcsk", is_placeholder(row) ? null : balance_of(row) - to_decimal(data));
    }
}

void StatementWindow::show_approval(bool approved) {
    dw_1.set_edit_protect(approved);
    st_sh.set_visible(approved);
}

void StatementWindow::print() {
    if (dw_1.row_count() == 0) return notice("没有数据不能打印");
    host::gi_rowcount = dw_2.row_count() + 3;
    open_window("win_report_choose_ckdj",
                host::str_print{.dw_object = "dw_car_repair_cw_ysjsd_customer_print",
                                .name = "客户结算单",
                                .retrieve1 = statement_.number(),
                                .retrieve5 = "khjsd"});
}

}  // namespace cardhall::settlement
