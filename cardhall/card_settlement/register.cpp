/*
 * Binds window classes to the names under which the registry holds them. The names are plain
 * strings, so the compiler cannot notice one that differs from the name used to look a window up.
 */
#include "cardhall/card_settlement/register.h"

#include "cardhall/card_settlement/card_statement_window.h"
#include "cardhall/card_settlement/count_statement_window.h"
#include "cardhall/card_settlement/money_statement_window.h"
#include "host_interface/objects/registry.h"

namespace cardhall {

void register_card_settlement(rt::Registry& registry) {
    using namespace settlement;
    registry.add_class<CardStatementWindow>("w_car_cw_ysjsd_customer_vip_public");
    registry.add_class<MoneyStatementWindow>("w_car_cw_ysjsd_customer_vip_shoukuan");
    registry.add_class<CountStatementWindow>("w_car_cw_ysjsd_customer_vip_fk");
}

}  // namespace cardhall
