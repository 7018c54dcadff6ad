#include "platform/database/long_waits.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace rt {
namespace {

LongWaitWatcher* watcher = nullptr;
/// The watcher shows what it is told on the thread that installed it, the desk's windows' own: waits on
/// other threads are not its to show.
std::thread::id watching_thread;

thread_local ServerWait* innermost = nullptr;
thread_local ServerWait::Clock::time_point outermost_start;
/// Whether the watcher was told of the waits that are open now.
thread_local bool told = false;
thread_local ServerWait::Clock::time_point last_told;
thread_local std::string save_named;
thread_local std::string server_named;
thread_local bool telling_now = false;

bool watched() {
    return watcher && std::this_thread::get_id() == watching_thread;
}

}  // namespace

LongWaitWatcher* watch_long_waits(LongWaitWatcher* new_watcher) {
    watching_thread = std::this_thread::get_id();
    return std::exchange(watcher, new_watcher);
}

ServerWait::ServerWait(std::string what, Clock::time_point until, Words words)
    : what_(std::move(what)), until_(until), outer_(std::exchange(innermost, this)) {
    if (outer_ && words == Words::unless_enclosed) what_.clear();
    if (!outer_) {
        outermost_start = Clock::now();
        told = false;
    }
}

ServerWait::~ServerWait() {
    innermost = outer_;
    if (outer_ || !std::exchange(told, false) || !watched()) return;
    try {
        watcher->ended();
    } catch (...) {
        // What the wait ended with, an answer or a failure, is what the caller is to hear of.
    }
}

void ServerWait::tell() {
    if (!innermost || !watched()) return;
    const auto now = Clock::now();
    if (told ? now - last_told < long_wait_pace : now - outermost_start < long_wait_after) return;
    last_told = now;
    const std::string* what = nullptr;
    Clock::time_point until = Clock::time_point::min();
    for (const ServerWait* wait = innermost; wait; wait = wait->outer_) {
        if (!what && !wait->what_.empty()) what = &wait->what_;
        until = std::max(until, wait->until_);
    }
    told = true;
    const struct Telling {
        Telling() { telling_now = true; }
        ~Telling() { telling_now = false; }
    } telling;
    try {
        if (server_named.empty()) {
            watcher->waiting(what ? *what : std::string{}, until);
        } else {
            watcher->waiting((what ? *what + "\n" : std::string{}) + server_named, until);
        }
    } catch (...) {
        // A panel that cannot show the wait must not end it: libpq is in the middle of the request.
    }
}

bool ServerWait::telling() {
    return telling_now;
}

SaveInWait::SaveInWait(std::string named) : outer_(std::exchange(save_named, std::move(named))) {}

SaveInWait::~SaveInWait() {
    save_named = std::move(outer_);
}

const std::string& save_in_wait() {
    return save_named;
}

ServerInWait::ServerInWait(std::string named) : outer_(std::exchange(server_named, std::move(named))) {}

ServerInWait::~ServerInWait() {
    server_named = std::move(outer_);
}

}  // namespace rt
