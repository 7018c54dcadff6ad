#pragma once

#include <optional>

#include "host_interface/values/date_time.h"

namespace rt {

/// Local time, unless it has been stopped at a moment.
class Clock {
public:
    DateTime now() const;
    /// Nothing lets it run again.
    void stop_at(std::optional<DateTime> moment) { stopped_at_ = moment; }

private:
    std::optional<DateTime> stopped_at_;
};

/// What `now()` and `today()` read.
Clock& workstation_clock();
/// What the embedded database answers for `getdate()`.
Clock& server_clock();

}  // namespace rt
