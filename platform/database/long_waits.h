#pragma once

#include <chrono>
#include <string>

#include "host_interface/database/long_wait.h"

namespace rt {

/// A wait on the database server, of which the watcher of long waits (`watch_long_waits`) is told once it has
/// lasted `long_wait_after`. Waits nest: a statement that a reconnection sends, or the reconnection that the
/// asking after a lost commit makes, is part of the wait around it. The watcher sees one wait, from the
/// start of the outermost to its end, told by the innermost that names what it is for, and until the latest
/// bound among them, since an inner wait cannot be cut short by an outer one.
class ServerWait {
public:
    using Clock = std::chrono::steady_clock;
    /// Whether the wait's own words are told where a wait around it names what that one is for.
    enum class Words { always, unless_enclosed };
    /// `until` is the wait's bound, `Clock::time_point::max()` for none, and `min()` for a wait that only
    /// names what those inside it are for.
    explicit ServerWait(std::string what, Clock::time_point until = Clock::time_point::min(),
                        Words words = Words::always);
    ServerWait(const ServerWait&) = delete;
    ServerWait& operator=(const ServerWait&) = delete;
    ~ServerWait();

    /// Moves the wait's bound, as one whose end depends on how far it has gone.
    void bound_by(Clock::time_point until) { until_ = until; }

    /// Between two looks at the server, at least every `long_wait_pace`: tells the watcher of the waits that
    /// are open, once they have grown long. Does nothing outside them.
    static void tell();
    /// Whether the watcher is being told: whatever reaches the database now comes from inside a wait.
    static bool telling();

private:
    std::string what_;
    Clock::time_point until_;
    ServerWait* outer_;
};

/// Names, for the waits in its scope, the save that they are for, as the operator knows it ("「…」").
class SaveInWait {
public:
    explicit SaveInWait(std::string named);
    SaveInWait(const SaveInWait&) = delete;
    SaveInWait& operator=(const SaveInWait&) = delete;
    ~SaveInWait();

private:
    std::string outer_;
};
/// The name that the innermost `SaveInWait` gives; "" outside them.
const std::string& save_in_wait();

/// Names, for the waits in its scope, the server of several that the desk is connecting to now: the watcher
/// is told it on a line of its own after what the wait is for.
class ServerInWait {
public:
    explicit ServerInWait(std::string named);
    ServerInWait(const ServerInWait&) = delete;
    ServerInWait& operator=(const ServerInWait&) = delete;
    ~ServerInWait();

private:
    std::string outer_;
};

}  // namespace rt
