/*
 * When `ue_sum` is raised, the head's amount is recomputed from the rows through
 * `Statement::total`, where a null amount counts as 0.
 */
#pragma once

#include "cardhall/card_settlement/statement_window.h"

namespace cardhall::settlement {

/// The statement for money recharges.
class MoneyStatementWindow : public StatementWindow {
public:
    MoneyStatementWindow() : StatementWindow(money_recharge_statement) {}

private:
    rt::Event<> ue_sum{dw_2, "ue_sum", [this] { statement_.head().set("bcje", statement_.total()); }};
};

}  // namespace cardhall::settlement
