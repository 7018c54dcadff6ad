#pragma once

#include "cardhall/card_receipts/receipt.h"

/// Storing a receipt. Each function is one unit of work: it gives false when it has stored nothing, and may
/// then be tried again. Accept what is being typed first.
namespace cardhall {

/// Credits the card in the hand-over's `yw_code` with the receipt's amount, whatever was received, and stores
/// the recharge's record, the receipt and its share of the plate's account.
///
/// Fails when there is no such card, and when the plate has an account, or its owner an opening balance,
/// that the receipt did not start from.
[[nodiscard]] bool post_money_recharge(rt::Transaction& database, const Receipt& receipt,
                                       const rt::Text& operator_name);

/// Stores the receipt, and the new account unless its plate has one by now. A stored account stays as it is:
/// the host that takes this payment may rely on that.
[[nodiscard]] bool post_count_purchase(rt::Transaction& database, const Receipt& receipt);

enum class [[nodiscard]] AccountPosting{
    posted,
    /// The plate has no stored account, which leaves nothing to post: nothing is written or committed.
    no_account,
    /// A read, the update or the commit failed, and nothing is stored.
    failed,
};

/// Only adds the receipt to the plate's stored account, once more at each call.
AccountPosting post_to_account(rt::Transaction& database, const Receipt& receipt);

}  // namespace cardhall
