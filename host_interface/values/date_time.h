#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "host_interface/values/nullable.h"

namespace rt {

/// A day of the proleptic Gregorian calendar from year 0 to 9999, or null. It starts as 1900-01-01.
class Date : NullAwareOrder<Date> {
public:
    constexpr Date() = default;
    constexpr Date(Null) : days_(null_days) {}
    /// A day that does not exist gives 1900-01-01.
    Date(int year, int month, int day);

    static bool exists(int year, int month, int day);
    /// Reads 2020-01-05, 2020/1/5 or 2020.1.5.
    static std::optional<Date> parse(std::string_view text);

    constexpr bool is_null() const { return days_ == null_days; }
    std::partial_ordering compare(Date other) const { return days_ <=> other.days_; }

    /// The fields fault on null.
    int year() const;
    int month() const;
    int day() const;
    /// Sunday is 1.
    int day_number() const;
    /// yyyy-mm-dd; empty for null.
    std::string str() const;

    /// Faults outside the years 0 to 9999.
    Date plus_days(Long days) const;
    friend Date operator+(Date date, Long days) { return date.plus_days(days); }
    friend Date operator-(Date date, Long days) { return date.plus_days(-days); }
    /// The days from `from` to `to`.
    friend Long operator-(Date to, Date from) {
        return to.is_null() || from.is_null() ? Long{null} : Long{to.days_ - from.days_};
    }

private:
    static constexpr std::int32_t null_days = INT32_MIN;

    std::int32_t days_ = -25567;  // from 1970-01-01
};

/// A time of day to the microsecond, or null. It starts as midnight.
class Time : NullAwareOrder<Time> {
public:
    constexpr Time() = default;
    constexpr Time(Null) : micros_(-1) {}
    /// A time that does not exist gives midnight.
    Time(int hour, int minute, int second = 0, int microsecond = 0);

    /// Reads 8:30, 08:30:15 or 08:30:15.123.
    static std::optional<Time> parse(std::string_view text);

    constexpr bool is_null() const { return micros_ < 0; }
    std::partial_ordering compare(Time other) const { return micros_ <=> other.micros_; }

    /// The fields fault on null.
    int hour() const { return seconds_of_day() / 3600; }
    int minute() const { return seconds_of_day() / 60 % 60; }
    int second() const { return seconds_of_day() % 60; }
    int microsecond() const;
    int seconds_of_day() const;
    /// hh:mm:ss, followed by the fraction when there is one; empty for null.
    std::string str() const;

private:
    std::int64_t micros_ = 0;
};

/// A date with a time of day, or null. It starts as 1900-01-01 00:00. A date converts to its midnight.
class DateTime : NullAwareOrder<DateTime> {
public:
    constexpr DateTime() = default;
    constexpr DateTime(Null) : date_(null), time_(null) {}
    /// A null date gives null; a null time counts as midnight.
    constexpr DateTime(Date date, Time time = {})
        : date_(date),
          time_(date.is_null()   ? Time{null}
                : time.is_null() ? Time{}
                                 : time) {}

    /// Reads a date, optionally followed by a blank and a time.
    static std::optional<DateTime> parse(std::string_view text);

    constexpr bool is_null() const { return date_.is_null(); }
    std::partial_ordering compare(const DateTime& other) const;

    constexpr Date date() const { return date_; }
    constexpr Time time() const { return time_; }
    /// The date's and the time's text with a blank between; empty for null.
    std::string str() const;

private:
    Date date_;
    Time time_;
};

std::ostream& operator<<(std::ostream& out, Date date);
std::ostream& operator<<(std::ostream& out, Time time);
std::ostream& operator<<(std::ostream& out, const DateTime& moment);

/// The workstation's clock. The server has its own: see `Transaction::server_time`.
DateTime now();
inline Date today() {
    return now().date();
}

}  // namespace rt
