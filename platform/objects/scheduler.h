#pragma once

#include <exception>
#include <functional>
#include <string>

namespace rt {

/// Gets each fault that ends an event. Without one, faults are printed on standard error.
void set_fault_handler(std::function<void(const std::exception&)> handler);

/// Gets the words of each failed read or write that ends an event (a `DatabaseError`), for the operator to
/// see; without one, it goes to the fault handler.
void set_database_error_handler(std::function<void(const std::string&)> handler);

/// Runs a script on behalf of the operator or of the queue. Every way into library code goes through here, so
/// that a fault ends that script only. Gives false after a fault.
bool run_guarded(const std::function<void()>& script);

/// While one lives, no script runs: `run_guarded` queues its script behind the posted work, which waits as
/// well, until the last one has ended. Held while the database is in the middle of a request and the
/// windows paint meanwhile, so that nothing can reach the database again or change what a save is storing.
class ScriptsHeld {
public:
    ScriptsHeld();
    ScriptsHeld(const ScriptsHeld&) = delete;
    ScriptsHeld& operator=(const ScriptsHeld&) = delete;
    ~ScriptsHeld();
};

/// While one lives, posted work waits, though scripts run: held while the operator is asked something, so
/// that nothing posted runs in the middle of the script that asks, however the toolkit's loop gets to the
/// queue meanwhile. Work posted before a box, such as the ending of what the box tells, runs once it closed.
class PostedWorkHeld {
public:
    PostedWorkHeld();
    PostedWorkHeld(const PostedWorkHeld&) = delete;
    PostedWorkHeld& operator=(const PostedWorkHeld&) = delete;
    ~PostedWorkHeld();
};

/// Queues work behind everything posted before it.
void post_work(std::function<void()> work);
/// Runs the queue until it is empty; true when there was something in it. Runs nothing while scripts or
/// posted work are held.
bool run_posted_work();

/// How the queue reaches the toolkit's event loop. Without one, the queue runs only when it is asked to.
struct EventLoop {
    /// Arranges for `run_posted_work` to be called soon.
    std::function<void()> wake;
    /// Handles the input and painting that are waiting.
    std::function<void()> pump;
};
void set_event_loop(EventLoop loop);

}  // namespace rt
