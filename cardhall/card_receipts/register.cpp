/*
 * Enters the two receipt dialogs in the registry, each under a text name that is spelled exactly
 * like its class.
 */
#include "cardhall/card_receipts/register.h"

#include "cardhall/card_receipts/count_dialog.h"
#include "cardhall/card_receipts/money_dialog.h"
#include "host_interface/objects/registry.h"

namespace cardhall {

void register_card_receipts(rt::Registry& registry) {
    registry.add_class<w_repair_check_jsd_fukuan_hycz>("w_repair_check_jsd_fukuan_hycz");
    registry.add_class<w_repair_check_fukuan_hycz>("w_repair_check_fukuan_hycz");
}

}  // namespace cardhall
