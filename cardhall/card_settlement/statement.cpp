/*
 * Keeps a statement while it is edited: a head grid, a row grid and a list of ledger ids. New rows
 * enter the grid and the list at the front together, so that positions match, while rows read from
 * the table have no ids. The free functions at the end query stored heads for numbering and
 * approval.
 */
#include "cardhall/card_settlement/statement.h"

#include "host_interface/values/display_format.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

Decimal figure(const GridRow& row, const char* column) {
    return row[column].decimal().or_zero();
}

Decimal derived_balance(const GridRow& row) {
    return figure(row, "zje") - figure(row, "ysje") - figure(row, "by_3");
}

}  // namespace

Decimal balance_of(const GridRow& row) {
    // A stored balance of 0 is taken as it is; only null is worked out.
    return row["bcye"].is_null() ? derived_balance(row) : row["bcye"].decimal();
}

Decimal Statement::total() const {
    Decimal sum;
    for (const GridRow& row : rows()) sum += amount_of(row);
    return sum;
}

bool Statement::is_stored() const {
    if (!head()) return false;
    const RowStatus status = heads_.row_status(heads_.current_row());
    return status == RowStatus::unchanged || status == RowStatus::modified;
}

Long Statement::debt_id(const GridRow& row) const {
    // Row numbers start at 1 and the list at 0. With a placeholder added above two rows read from
    // the table, row 1 has entry 0, and rows 2 and 3 lie past the end and give null.
    // `debt_paid_by` then matches by customer, document, date and total.
    return row.number() <= std::ssize(debt_ids_) ? debt_ids_[row.number() - 1] : null;
}

void Statement::clear() {
    heads_.reset();
    clear_rows();
}

void Statement::clear_rows() {
    rows_.reset();
    debt_ids_.clear();
}

bool Statement::read_rows(const Text& number) {
    clear_rows();
    return rows_.retrieve(number) >= 0;
}

void Statement::set_customer(const Customer& customer) {
    head().set("kh_code", customer.code);
    head().set("kh_name", customer.name);
    head().set("kh_dz", customer.address);
}

void Statement::detach_from_stored(const Text& new_number) {
    // With this status `is_stored` is false, so the next save checks that the number is free.
    heads_.set_row_status(heads_.current_row(), RowStatus::added_modified);
    head().set("po_no", new_number);
    head().set("by_5", 0);
    head().set("shr", null);
    head().set("sh_date", null);
}

GridRow Statement::add_row_for(const Debt& debt) {
    debt_ids_.insert(debt_ids_.begin(), debt.id);
    const GridRow row = rows_.insert_row(1);
    rows_.scroll_to_row(1);
    row.set("po_no", number());
    row.set("kh_code", head()["kh_code"]);
    row.set("kh_name", debt.customer_name);
    row.set("yw_code", debt.document);
    row.set("yw_date", debt.date);
    row.set("zt", debt.kind);
    row.set("cp", debt.plate);
    row.set("rzfangshi", debt.method);
    row.set("zje", debt.total);
    row.set("ysje", debt.received);
    row.set("by_3", debt.discount);
    row.set("bcye", debt.balance());
    row.set("bcsk", 0.00_dec);
    return row;
}

void Statement::add_placeholder() {
    debt_ids_.insert(debt_ids_.begin(), null);
    rows_.insert_row(1);
}

void Statement::drop_rows_without_amount() {
    // Runs from the last row up, since a deletion renumbers the rows below it.
    for (int row = rows_.row_count(); row >= 1; --row) {
        if (!(rows_.item(row, "bcsk").decimal() == 0)) continue;
        rows_.delete_row(row);
        if (row <= std::ssize(debt_ids_)) debt_ids_.erase(debt_ids_.begin() + row - 1);
    }
}

void Statement::carry_rows_forward() {
    for (const GridRow& row : rows()) {
        row.set("by_3", figure(row, "by_3") + discount_of(row));
        row.set("ysje", figure(row, "ysje") + amount_of(row));
        // Must follow the two lines above, whose results it reads. With a total of 1000, 300
        // received before, an amount of 600 and a discount of 100, `ysje` becomes 900, `by_3` 100
        // and the balance 0. The amount and discount stay in the row, so a second call would add
        // them again.
        row.set("bcye", derived_balance(row));
    }
}

Text next_statement_number(Transaction& database, Date day, const Text& operator_code) {
    const Text greatest =
        database
            .select("select top 1 po_no from KWT_qxqp_cw_ys_jsd where czr = :operator order by po_no desc",
                    operator_code)
            .value()
            .text();
    // A greatest number ending in 0041 gives 0042; an operator without a stored number starts at
    // 0001.
    const Long serial = to_long(right(greatest, 4)).or_zero() + 1;
    return "A" + format(day, "yymmdd") + operator_code + format(serial, "0000");
}

bool is_approved(Transaction& database, const Text& number) {
    return database.select("select po_no from KWT_qxqp_cw_ys_jsd where po_no = :number and by_5 = 1", number)
        .found();
}

bool has_unapproved_statement(Transaction& database, const Customer& customer) {
    return database
        .select(
            "select top 1 po_no from KWT_qxqp_cw_ys_jsd "
            "where kh_code = :code and kh_name = :name and by_5 = 0",
            customer.code, customer.name)
        .found();
}

}  // namespace cardhall::settlement
