#pragma once

#include <vector>

#include "cardhall/card_settlement/ledger.h"

namespace cardhall::settlement {

// A statement row's figures, with null as 0.

inline rt::Decimal amount_of(const rt::GridRow& row) {
    return row["bcsk"].decimal().or_zero();
}
inline rt::Decimal discount_of(const rt::GridRow& row) {
    return row["yhje"].decimal().or_zero();
}
inline bool moves_money(const rt::GridRow& row) {
    return amount_of(row) != 0 || discount_of(row) != 0;
}
/// What was owed before this statement. Worked out for an old row that was stored without it.
rt::Decimal balance_of(const rt::GridRow& row);
/// A row that names no document. It may stand in the grid, but is neither stored nor posted.
inline bool is_placeholder(const rt::GridRow& row) {
    return row["yw_code"].text().is_empty();
}

/// The statement in work: its head, which is the current row of one grid, and its rows in another. Add and
/// remove rows only through it, because it remembers the ledger row behind each.
class Statement {
public:
    Statement(rt::Grid& heads, rt::Grid& rows) : heads_(heads), rows_(rows) {}

    rt::Grid& head_grid() const { return heads_; }
    rt::Grid& row_grid() const { return rows_; }
    rt::GridRow head() const { return heads_.current(); }
    std::vector<rt::GridRow> rows() const { return rows_.rows(); }
    rt::Text number() const { return head()["po_no"].text(); }

    /// What the rows receive, with null as 0.
    rt::Decimal total() const;

    /// It has been saved from these grids or read into them.
    bool is_stored() const;
    bool has_changes() const { return heads_.has_changes() || rows_.has_changes(); }
    /// The ledger's `xh` for a row that was made from a ledger row; null for any other.
    rt::Long debt_id(const rt::GridRow& row) const;

    /// Empties both grids.
    void clear();
    void clear_rows();
    /// Replaces the rows by the stored ones of that statement. False, with no rows, when they cannot be read;
    /// the grid has raised `dberror`.
    [[nodiscard]] bool read_rows(const rt::Text& number);
    void set_customer(const Customer& customer);
    /// Makes the head that of a new, unapproved statement and leaves the stored one alone.
    void detach_from_stored(const rt::Text& new_number);

    /// Both put the new row first. That for a debt has nothing received yet and becomes the current one.
    rt::GridRow add_row_for(const Debt& debt);
    void add_placeholder();
    /// Those whose amount is 0, even with a discount. One whose amount is null stays.
    void drop_rows_without_amount();

    /// Adds this statement's amount and discount to each row's earlier ones and lowers its balance.
    void carry_rows_forward();

private:
    rt::Grid& heads_;
    rt::Grid& rows_;
    /// In the order of the rows; empty for rows that were read from the table.
    std::vector<rt::Long> debt_ids_;
};

/// "A", the day, the operator's code and a serial that follows the operator's greatest stored number of any
/// day. It is not reserved. Throws `DatabaseError` when the table cannot be read, as do the two below.
rt::Text next_statement_number(rt::Transaction& database, rt::Date day, const rt::Text& operator_code);
bool is_approved(rt::Transaction& database, const rt::Text& number);
bool has_unapproved_statement(rt::Transaction& database, const Customer& customer);

}  // namespace cardhall::settlement
