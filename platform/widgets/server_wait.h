#pragma once

#include <memory>

namespace rt {

/// Shows each long wait on the database server in a panel over the front window: that the desk waits for
/// the server, for what, and how long at most, counting down. Every window goes on painting meanwhile, and
/// nothing else happens: no script, posted work, timer or input of the operator's runs while the database
/// is in the middle of a request. Posted work and timers run once the wait is over; keys and clicks made
/// during it are dropped, since they were aimed at a desk that did not answer. Lasts as long as the result
/// is held, which must end before the application.
[[nodiscard]] std::shared_ptr<void> show_server_waits();

/// Whether such a wait is being shown, during which the toolkit lets through only what paints.
bool in_server_wait();

}  // namespace rt
