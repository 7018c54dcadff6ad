#pragma once

#include <optional>
#include <vector>

#include "host_interface/grid/grid.h"

/// The customers, what they owe, and how a payment is entered against it.
namespace cardhall::settlement {

/// All texts are empty for a customer who is not found.
struct Customer {
    rt::Text code;
    rt::Text name;
    rt::Text address;
    rt::Text plate;
};

Customer find_repair_customer(rt::Transaction& database, const rt::Text& code);
/// A buyer of parts, who has no plate, when the code begins with "LSKH"; otherwise a repair customer.
Customer find_customer(rt::Transaction& database, const rt::Text& code);

/// A row of the ledger.
struct Debt {
    rt::Long id;
    rt::Text document;
    rt::DateTime date;
    rt::Text kind;
    rt::Text customer_name;
    rt::Text plate;
    rt::Text method;
    rt::Decimal total;
    rt::Decimal received;
    rt::Decimal discount;

    /// Worked out, because recharges enter the ledger with a stored balance of 0.
    rt::Decimal balance() const { return total.or_zero() - received.or_zero() - discount.or_zero(); }
};

// The rows that are not settled, oldest first. A row without a state of payment or a document number is not
// offered. Each throws `DatabaseError` when they cannot be read: none would mean that nothing is owed.

std::vector<Debt> debts_on_document(rt::Transaction& database, const rt::Text& customer,
                                    const rt::Text& document);
std::vector<Debt> debts_of_customer(rt::Transaction& database, const rt::Text& customer);
/// Whichever customers they name. `test_kind` also leaves out those whose kind is null or "已付清".
std::vector<Debt> debts_of_vehicle(rt::Transaction& database, const rt::Text& plate, bool test_kind);

/// The one unsettled ledger row that a statement row pays, as it stands now: that with the `id`, or for a
/// null `id` that with the row's customer, document, date and total. Nothing when there is none or several.
std::optional<Debt> debt_paid_by(rt::UnitOfWork& work, const rt::GridRow& row, rt::Long id);

/// Adds a payment to the ledger row, stores the remainder and marks the row settled when that is 0. Only then
/// does it get the remark, unless that is null. Gives the remainder.
rt::Decimal enter_payment(rt::UnitOfWork& work, const Debt& debt, rt::Decimal amount, rt::Decimal discount,
                          const rt::Text& settled_remark);

/// Which of their two numbers finds insurance and warranty orders.
enum class OrderKey { claim_number, order_number };

/// Stamps the order or parts document as partly or fully paid. An unknown kind and a document that is not
/// found are no failure.
void stamp_document(rt::UnitOfWork& work, const rt::Text& kind, const rt::Text& document, bool settled,
                    OrderKey key);

}  // namespace cardhall::settlement
