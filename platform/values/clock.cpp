/*
 * Gives local time, from the system or from the moment at which a clock was stopped. The
 * workstation's and the server's clocks are separate, so stopping one leaves the other running.
 */
#include "platform/values/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace rt {

DateTime Clock::now() const {
    if (stopped_at_) return *stopped_at_;

    using namespace std::chrono;
    // One reading gives both seconds and milliseconds, so they belong together.
    const auto moment = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(moment);
    const auto millis =
        static_cast<int>(duration_cast<milliseconds>(moment.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&whole, &local);
    // `tm` counts years from 1900 and months from 0. A leap second's 60 becomes 59, as `Time`
    // takes no 60.
    return {Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            Time{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), millis * 1000}};
}

Clock& workstation_clock() {
    static Clock clock;
    return clock;
}

Clock& server_clock() {
    static Clock clock;
    return clock;
}

std::string local_time_text(std::time_t moment) {
    std::tm local{};
    (void)localtime_r(&moment, &local);
    char written[32];
    const std::size_t size = std::strftime(written, sizeof written, "%Y-%m-%d %H:%M:%S", &local);
    return {written, size};
}

DateTime now() {
    return workstation_clock().now();
}

}  // namespace rt
