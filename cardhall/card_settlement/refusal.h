#pragma once

#include "host_interface/windows/message_box.h"

namespace cardhall::settlement {

/// Why a statement is not saved, posted or approved.
enum class Refusal {
    none,
    already_approved,
    unsaved_changes,
    no_method,
    no_number,
    no_head,
    no_customer_to_collect_from,
    no_customer_to_approve,
    no_rows_to_approve,
    row_without_money,
    /// There is no row, or one with money has no ledger row to pay.
    nothing_to_pay,
    overpaid,
    no_card,
    no_password,
    no_salesman,
    unknown_card,
    wrong_password,
    void_card,
    expired_card,
    count_card,
    negative_card_amount,
    card_above_receipt,
    card_balance_too_low,
    /// Its postings would stay without the document that explains them.
    approved_statement_stays,
};

/// The box that tells the operator. For `none` it is one that shows nothing.
rt::MessageBox explanation(Refusal refusal);

/// How a unit of work on a statement ended. Unless it is `done`, nothing was written.
struct [[nodiscard]] Outcome {
    Refusal refusal = Refusal::none;
    bool failed = false;
    /// The database's words for a failure.
    rt::Text error_text;

    bool done() const { return refusal == Refusal::none && !failed; }
};

}  // namespace cardhall::settlement
