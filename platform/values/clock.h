#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "host_interface/values/date_time.h"

namespace rt {

/// Local time, unless it has been stopped at a moment.
class Clock {
public:
    DateTime now() const;
    /// Nothing lets it run again.
    void stop_at(std::optional<DateTime> moment) { stopped_at_ = moment; }
    /// The moment at which it stands, if it has been stopped.
    const std::optional<DateTime>& stopped_at() const { return stopped_at_; }

private:
    std::optional<DateTime> stopped_at_;
};

/// What `now()` and `today()` read.
Clock& workstation_clock();
/// What the databases answer for `getdate()` when it has been stopped; otherwise the embedded one reads the
/// local time and a server its own.
Clock& server_clock();

/// A moment as this machine's local time shows it, to the second: "2026-12-30 18:00:00".
std::string local_time_text(std::time_t moment);

}  // namespace rt
