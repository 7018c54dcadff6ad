#include <span>

#include "cardhall/card_receipts/register.h"
#include "cardhall/card_register/register.h"
#include "cardhall/card_settlement/register.h"
#include "cardhall/count_recharge/register.h"
#include "cardhall/reminders_reports/register.h"
#include "host_interface/objects/registry.h"

namespace cardhall {
std::span<const rt::EmbeddedText> reports();
}

void register_library(rt::Registry& registry) {
    registry.add_definitions(cardhall::reports());
    cardhall::register_card_register(registry);
    cardhall::register_card_settlement(registry);
    cardhall::register_card_receipts(registry);
    cardhall::register_count_recharge(registry);
    cardhall::register_reminders_reports(registry);
}
