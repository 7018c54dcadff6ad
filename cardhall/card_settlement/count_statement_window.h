#pragma once

#include "cardhall/card_settlement/statement_window.h"

namespace cardhall::settlement {

/// The statement for count recharges, whose rows have a tick that collects all that is owed.
class CountStatementWindow : public StatementWindow {
public:
    CountStatementWindow();

private:
    void count_item_changed(const rt::GridRow& row, const rt::Text& column, const rt::Text& data);
    void copy_total_to_head();

    rt::Event<> ue_sum{dw_2, "ue_sum", [this] { copy_total_to_head(); }};
};

}  // namespace cardhall::settlement
