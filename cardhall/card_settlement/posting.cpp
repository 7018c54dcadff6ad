#include "cardhall/card_settlement/posting.h"

#include <algorithm>

#include "cardhall/card_settlement/card_payment.h"
#include "host_interface/values/display_format.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

/// A read that has failed finds nothing, so the failure comes before any refusal that it may have caused.
Outcome finish(UnitOfWork& work, Refusal refusal = Refusal::none) {
    if (refusal != Refusal::none && !work.failed()) return {.refusal = refusal};
    if (work.commit()) return {};
    return {.failed = true, .error_text = work.error_text()};
}

/// Sets a cell for as long as the work holds: a rollback brings back the value and the row's change flag.
void set_within(UnitOfWork& work, Grid& grid, const GridRow& row, const char* column, const Value& value) {
    const Value before = row[column];
    if (identical(before, value)) return;
    const bool was_unchanged = grid.row_status(row.number()) == RowStatus::unchanged;
    row.set(column, value);
    work.on_rollback([&grid, row, column, before, was_unchanged] {
        row.set(column, before);
        if (was_unchanged) grid.set_row_status(row.number(), RowStatus::unchanged);
    });
}

void set_head_within(UnitOfWork& work, Statement& statement, const char* column, const Value& value) {
    set_within(work, statement.head_grid(), statement.head(), column, value);
}

// Storing

/// Numbers are not reserved, so another window may have stored this one since it was given out.
void take_free_number(UnitOfWork& work, Statement& statement) {
    Text number = statement.number();
    const Text stem = left(number, len(number) - 4);
    Long serial = to_long(right(number, 4));
    while (work.select("select po_no from KWT_qxqp_cw_ys_jsd where po_no = :number", number).found()) {
        serial += 1;
        number = stem + format(serial, "0000");
    }
    set_head_within(work, statement, "po_no", number);
    for (const GridRow& row : statement.rows()) {
        if (!is_placeholder(row)) set_within(work, statement.row_grid(), row, "po_no", number);
    }
}

/// A remark or a method entered on a placeholder would otherwise have the grid write it.
void hold_back_placeholders(UnitOfWork& work, Grid& rows) {
    for (const GridRow& row : rows.rows()) {
        if (!is_placeholder(row) || rows.row_status(row.number()) != RowStatus::added_modified) continue;
        rows.set_row_status(row.number(), RowStatus::unchanged);
        work.on_rollback([&rows, row] { rows.set_row_status(row.number(), RowStatus::added_modified); });
    }
}

/// A row that names a card stores the card's plate. It is read again here: the look-up while the number was
/// typed may have failed and left the row the plate that it was loaded with.
void take_card_plates(UnitOfWork& work, Statement& statement) {
    for (const GridRow& row : statement.rows()) {
        const Text card = row["cardno"].text();
        if (is_placeholder(row) || is_blank(card)) continue;
        // A card that is not there now leaves the row as its look-up did.
        if (const std::optional<CardSummary> found = find_card(work.transaction(), card)) {
            set_within(work, statement.row_grid(), row, "cp", found->plate);
        }
    }
}

void write_grids(UnitOfWork& work, Statement& statement, const StatementKind& kind) {
    if (!statement.is_stored()) take_free_number(work, statement);
    if (kind.takes_cards) take_card_plates(work, statement);
    set_head_within(work, statement, "bcje", statement.total());
    hold_back_placeholders(work, statement.row_grid());
    // A refusal fails the work, which the commit reports.
    (void)statement.head_grid().update(work);
    (void)statement.row_grid().update(work);
}

bool has_nothing_to_pay(const Statement& statement) {
    const std::vector<GridRow> rows = statement.rows();
    return rows.empty() || std::ranges::any_of(rows, [](const GridRow& row) {
               return is_placeholder(row) && moves_money(row);
           });
}

// Posting

bool was_approved(UnitOfWork& work, const Statement& statement) {
    return statement.is_stored() && is_approved(work.transaction(), statement.number());
}

/// Fails the work when another desk has changed or deleted the stored rows: the ledger would get money that
/// the statement does not show.
void require_rows_as_stored(UnitOfWork& work, const Statement& statement) {
    std::vector<GridRow> rows = statement.rows();
    std::erase_if(rows, is_placeholder);
    const Result stored = work.select(
        "select xh, isnull(bcsk, 0), isnull(yhje, 0) from KWT_qxqp_repair_ysjsd_detail "
        "where po_no = :number and yw_code <> ''",
        statement.number());
    const auto is_shown = [&](const Record& record) {
        return std::ranges::any_of(rows, [&](const GridRow& row) {
            return identical(row["xh"], record[0]) && amount_of(row) == record[1].decimal() &&
                   discount_of(row) == record[2].decimal();
        });
    };
    if (stored.size() != rows.size() || !std::ranges::all_of(stored, is_shown)) {
        work.fail("该结算单已被其他人修改或删除，请重新查找。");
    }
}

/// How the two postings differ.
struct PostingTerms {
    OrderKey order_key;
    /// The rows are about to be stored, so they take over the figures that the ledger has now.
    bool refreshes_rows = false;
    Text settled_remark = null;
};

void refresh_row(UnitOfWork& work, Grid& rows, const GridRow& row, const Debt& debt) {
    set_within(work, rows, row, "zje", debt.total);
    set_within(work, rows, row, "ysje", debt.received);
    set_within(work, rows, row, "by_3", debt.discount);
    set_within(work, rows, row, "bcye", debt.balance());
}

Refusal post_rows(UnitOfWork& work, Statement& statement, const PostingTerms& terms) {
    for (const GridRow& row : statement.rows()) {
        const std::optional<Debt> debt =
            is_placeholder(row) ? std::nullopt : debt_paid_by(work, row, statement.debt_id(row));
        if (!debt && moves_money(row)) return Refusal::nothing_to_pay;
        if (!debt) continue;

        if (terms.refreshes_rows) refresh_row(work, statement.row_grid(), row, *debt);
        const Decimal remainder =
            enter_payment(work, *debt, amount_of(row), discount_of(row), terms.settled_remark);
        // More than is owed would leave the ledger owing the customer, which no document explains.
        if (remainder < 0) return Refusal::overpaid;
        stamp_document(work, row["zt"].text(), debt->document, remainder == 0, terms.order_key);
    }
    return Refusal::none;
}

void sign_head(UnitOfWork& work, Statement& statement, const Text& operator_name) {
    set_head_within(work, statement, "by_5", 1);
    set_head_within(work, statement, "shr", operator_name);
    set_head_within(work, statement, "sh_date", work.transaction().server_time());
}

Refusal collect_within(UnitOfWork& work, Statement& statement, const StatementKind& kind,
                       const std::vector<CardPayment>& payments, const Text& operator_name) {
    if (was_approved(work, statement)) return Refusal::already_approved;
    if (is_blank(statement.head()["fkfs"].text())) return Refusal::no_method;
    for (const CardPayment& payment : payments) {
        if (const Refusal refusal = refusal_of(work, payment); refusal != Refusal::none) return refusal;
    }
    for (const CardPayment& payment : payments) {
        if (const Refusal refusal = charge_card(work, payment, operator_name); refusal != Refusal::none) {
            return refusal;
        }
    }
    if (is_blank(statement.number())) return Refusal::no_number;
    if (has_nothing_to_pay(statement)) return Refusal::nothing_to_pay;
    if (statement.head()["kh_code"].text().is_empty()) return Refusal::no_customer_to_collect_from;

    const Refusal refusal =
        post_rows(work, statement, {.order_key = OrderKey::claim_number, .refreshes_rows = true});
    if (refusal != Refusal::none) return refusal;

    const bool was_stored = statement.is_stored();
    sign_head(work, statement, operator_name);
    write_grids(work, statement, kind);
    if (was_stored) require_rows_as_stored(work, statement);
    return Refusal::none;
}

Refusal approve_within(UnitOfWork& work, Statement& statement, const StatementKind& kind,
                       const Text& operator_name) {
    if (was_approved(work, statement)) return Refusal::already_approved;
    if (!statement.head()) return Refusal::no_head;
    if (statement.head()["kh_code"].text().is_empty()) return Refusal::no_customer_to_approve;
    if (statement.rows().empty()) return Refusal::no_rows_to_approve;
    if (!statement.is_stored() || statement.has_changes()) return Refusal::unsaved_changes;
    if (has_row_without_money(statement, kind)) return Refusal::row_without_money;

    require_rows_as_stored(work, statement);
    const Refusal refusal =
        post_rows(work, statement,
                  {.order_key = OrderKey::order_number,
                   .settled_remark = kind.settled_remark ? Text{kind.settled_remark} : null});
    if (refusal != Refusal::none) return refusal;

    sign_head(work, statement, operator_name);
    work.execute(
        "update KWT_qxqp_cw_ys_jsd set by_5 = 1, shr = :operator, sh_date = :moment where po_no = :number",
        operator_name, statement.head()["sh_date"], statement.number());
    work.on_commit([&statement] { statement.carry_rows_forward(); });
    return Refusal::none;
}

}  // namespace

Outcome collect(Transaction& database, Statement& statement, const StatementKind& kind,
                const Text& operator_name) {
    const auto payments =
        kind.takes_cards ? card_payments_of(database, statement) : std::vector<CardPayment>{};
    UnitOfWork work{database};
    return finish(work, collect_within(work, statement, kind, payments, operator_name));
}

Outcome store(Transaction& database, Statement& statement, const StatementKind& kind) {
    if (has_nothing_to_pay(statement)) return {.refusal = Refusal::nothing_to_pay};
    statement.drop_rows_without_amount();
    UnitOfWork work{database};
    write_grids(work, statement, kind);
    return finish(work);
}

Outcome approve(Transaction& database, Statement& statement, const StatementKind& kind,
                const Text& operator_name) {
    UnitOfWork work{database};
    return finish(work, approve_within(work, statement, kind, operator_name));
}

bool has_row_without_money(const Statement& statement, const StatementKind& kind) {
    return std::ranges::any_of(statement.rows(), [&](const GridRow& row) {
        return kind.discount_alone_is_enough ? !moves_money(row) : amount_of(row) == 0;
    });
}

Outcome delete_statement(Transaction& database, const Text& number) {
    UnitOfWork work{database};
    if (is_approved(work.transaction(), number)) return finish(work, Refusal::approved_statement_stays);
    work.execute("delete from KWT_qxqp_cw_ys_jsd where po_no = :number", number);
    work.execute("delete from KWT_qxqp_repair_ysjsd_detail where po_no = :number", number);
    return finish(work);
}

}  // namespace cardhall::settlement
