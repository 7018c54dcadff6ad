/*
 * Runs scripts and posted work one at a time and sends what they throw to a handler. Posting
 * queues the work and wakes the event loop, which is to call `run_posted_work`; that passes each
 * item through `run_guarded`. Two counts of holds stop this, one for scripts and queue, the other
 * for the queue alone. All this state is shared without a lock, so it belongs to one thread.
 */
#include "platform/objects/scheduler.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <iostream>

#include "host_interface/database/connection.h"
#include "host_interface/objects/object.h"

namespace rt {
namespace {

constexpr std::chrono::milliseconds yield_interval{25};

std::function<void(const std::exception&)> fault_handler;
std::function<void(const std::string&)> database_error_handler;
EventLoop event_loop;
std::deque<std::function<void()>> queue;
// Counts, not flags, because holds may nest.
int scripts_held = 0;
int posted_work_held = 0;

// A wake during a hold comes to nothing, so the last release has to send another.
void wake_if_free() {
    if (scripts_held == 0 && posted_work_held == 0 && !queue.empty() && event_loop.wake) event_loop.wake();
}

/// Good to a few milliseconds, and several times cheaper than `steady_clock`: a script may yield a million
/// times.
std::chrono::nanoseconds coarse_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

}  // namespace

void set_fault_handler(std::function<void(const std::exception&)> handler) {
    fault_handler = std::move(handler);
}

void set_database_error_handler(std::function<void(const std::string&)> handler) {
    database_error_handler = std::move(handler);
}

static void hand_on(const std::exception& fault) {
    // What the script posted follows what it is told of, such as a save's outcome: after the box.
    const ScriptsHeld told_first;
    if (fault_handler) {
        fault_handler(fault);
    } else {
        std::cerr << "run-time fault: " << fault.what() << '\n';
    }
}

bool run_guarded(const std::function<void()>& script) {
    // True here means only that the script was queued; a fault in it is told later, when the queue
    // runs it.
    if (scripts_held > 0) {
        post_work(script);
        return true;
    }
    // Handlers are tried from the top, so `std::exception` must stay last or it would take the
    // database errors too.
    try {
        script();
        return true;
    } catch (const SaveNotRepeated&) {
        // The operator chose to store nothing; the script ends with nothing to tell.
        return false;
    } catch (const DatabaseError& error) {
        if (database_error_handler) {
            const ScriptsHeld told_first;
            database_error_handler(error.what());
        } else {
            hand_on(error);
        }
        return false;
    } catch (const std::exception& fault) {
        hand_on(fault);
        return false;
    }
}

void post_work(std::function<void()> work) {
    queue.push_back(std::move(work));
    if (event_loop.wake) event_loop.wake();
}

ScriptsHeld::ScriptsHeld() {
    ++scripts_held;
}

ScriptsHeld::~ScriptsHeld() {
    --scripts_held;
    wake_if_free();
}

PostedWorkHeld::PostedWorkHeld() {
    ++posted_work_held;
}

PostedWorkHeld::~PostedWorkHeld() {
    --posted_work_held;
    wake_if_free();
}

bool run_posted_work() {
    if (scripts_held > 0 || posted_work_held > 0) return false;
    const bool any = !queue.empty();
    while (!queue.empty()) {
        // Taken off the queue before it runs, since the work may post more or run the queue
        // itself. What it posts still runs in this loop.
        const auto work = std::move(queue.front());
        queue.pop_front();
        run_guarded(work);
    }
    return any;
}

void set_event_loop(EventLoop loop) {
    event_loop = std::move(loop);
}

void yield() {
    static std::chrono::nanoseconds last_pump;
    run_posted_work();
    // The queue runs at each yield, the pump at most once in 25 ms: after a pump that ended at 100
    // ms, a yield at 110 returns here and one at 125 pumps.
    if (!event_loop.pump || coarse_now() - last_pump < yield_interval) return;
    event_loop.pump();
    last_pump = coarse_now();
}

}  // namespace rt
