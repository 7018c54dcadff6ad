#pragma once

#include <chrono>
#include <string>

namespace rt {

/// Sees the waits on the database server that grow long, so that the operator can be shown that the desk
/// waits, for what and for how long at most, rather than take it for hung.
///
/// The database layer calls it from inside the wait, on the thread that waits, with its connection in the
/// middle of a request: a watcher may show the wait and repaint what is on the screen, and nothing more. It
/// must not run a script, a posted event, a timer or the operator's input, nor reach the database, and it
/// returns soon: the wait goes on only once it has returned.
class LongWaitWatcher {
public:
    virtual ~LongWaitWatcher() = default;
    /// Called once a wait has lasted `long_wait_after`, then at least every `long_wait_pace` until it ends.
    /// `what` says in the operator's words what the desk waits for, such as "提交存盘「…」"; it may change
    /// as the wait goes from one errand to the next. `until` is when the desk gives the wait up at the
    /// latest, `time_point::max()` where no bound is set.
    virtual void waiting(const std::string& what, std::chrono::steady_clock::time_point until) = 0;
    /// The wait that `waiting` told of has ended, whichever way.
    virtual void ended() = 0;
};

inline constexpr std::chrono::milliseconds long_wait_after{500};
inline constexpr std::chrono::milliseconds long_wait_pace{50};

/// Has `watcher` told of every long wait from now on, or none with nullptr; gives the one before. The watcher
/// must outlive its watching.
LongWaitWatcher* watch_long_waits(LongWaitWatcher* watcher);

}  // namespace rt
