#pragma once

namespace rt {
class Registry;
}

namespace cardhall {

/// Adds the member reminders, their settings, the card statistics, the card picker and the car-wash screen.
void register_reminders_reports(rt::Registry& registry);

}  // namespace cardhall
