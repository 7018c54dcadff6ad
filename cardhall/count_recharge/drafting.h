#pragma once

#include "host_interface/grid/grid.h"

/// The rules that fill a recharge document before it is saved. They change only the grids and show no
/// message; what cannot be read counts as not there.
namespace cardhall {

/// The amount of a line: the count times the price, in the two places that an amount keeps, so that what is
/// stored, totalled and posted is what the line shows. Null when either is.
rt::Decimal line_amount(const rt::Decimal& count, const rt::Decimal& price);

/// Makes the row the head of today's document for the card. An unknown card has an empty type, plate, owner
/// and customer.
void fill_head(rt::Transaction& database, const rt::GridRow& head, const rt::Text& card,
               const rt::Text& operator_code);

/// Appends a line without a service. It is dated today, whatever the head's date.
rt::GridRow append_line(rt::Grid& lines, const rt::Text& card, const rt::Text& operator_code);

/// Appends a line for each service that comes with the head's card type, stopped ones too, at the package's
/// price. The last one becomes current.
void append_package(rt::Transaction& database, const rt::GridRow& head, rt::Grid& lines,
                    const rt::Text& remark);

/// Gives the line the code and the list price of the service, and the amount that follows. Unless exactly one
/// service has that name, the code is empty and the price 0.
void choose_service(rt::Transaction& database, const rt::GridRow& line, const rt::Text& name);

}  // namespace cardhall
