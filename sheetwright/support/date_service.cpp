/*
 * Does calendar and clock arithmetic on plain values, testing validity before it calculates.
 * Shifts by months and years go through one month index, and shifts by seconds through one count
 * of seconds since day zero, which of_julian and of_gregorian convert from and to dates. Results
 * outside the calendar become the invalid date, which the other functions recognise in turn. The
 * waiting functions build on the same arithmetic and yield until the clock reaches their target.
 */
#include "sheetwright/support/date_service.h"

#include <algorithm>

#include "host_interface/objects/object.h"

namespace sheetwright {
namespace {

using namespace rt;

constexpr Date invalid_date;
constexpr int last_year = 9999;
constexpr int seconds_per_hour = 3600;
constexpr int seconds_per_day = 24 * seconds_per_hour;

// Only an origin for counting days: of_isvalid refuses it, like the rest of year 0.
Date day_zero() {
    return {0, 1, 1};
}

Date new_year_of(Date date) {
    return {date.year(), 1, 1};
}

/// What a function that counts answers for a date that is not valid.
Long refusal(Date date) {
    return date.is_null() ? Long{null} : -1;
}

/// The latest valid date of the month that is not after `day`.
Date stepped_down(int year, int month, int day) {
    while (day > 0 && !n_dwr_datetime::of_isvalid(Date{year, month, day})) --day;
    // For 2023, 2 and 31 the loop passes 31, 30 and 29 and stops at 28. If no day is valid, as
    // from day 1 of January 1900, it ends at day 0, which does not exist and so becomes the
    // invalid date.
    return {year, month, day};
}

/// Keeps a shift that leaves the calendar anyway from overflowing on the way.
std::int64_t bounded(Long shift) {
    // The calendar spans about 3.2e11 seconds and this limit is about 1.1e12, so clamping never
    // alters a shift that could stay inside. Twelve times the limit still fits easily in 64 bits.
    constexpr std::int64_t far = std::int64_t{1} << 40;
    return std::clamp(shift.value(), -far, far);
}

Date moved_by_months(Date date, Long count, int months_each) {
    if (count.is_null()) return null;
    if (!n_dwr_datetime::of_isvalid(date)) return date;
    // Months are counted from January of year 0. One month after 2023-01-31 is 24277, which splits
    // into year 2023 and remainder 1, hence February, and stepped_down turns day 31 into 28.
    const std::int64_t months = date.year() * 12 + date.month() - 1 + bounded(count) * months_each;
    // Negative values must go before the split, because their remainder would be negative too.
    // Year 0 passes here, but stepped_down finds no valid day in it.
    if (months < 0 || months / 12 > last_year) return invalid_date;
    return stepped_down(static_cast<int>(months / 12), static_cast<int>(months % 12) + 1, date.day());
}

/// Cut towards zero.
Long divided(Long number, int divisor) {
    return number.is_null() ? number : number.value() / divisor;
}

int milliseconds_of_day(Time time) {
    // Each time loses its fraction of a millisecond before of_millisecsafter subtracts.
    return time.seconds_of_day() * 1000 + time.microsecond() / 1000;
}

}  // namespace

bool n_dwr_datetime::of_isvalid(Date date) {
    return !date.is_null() && date != invalid_date && date.year() >= 1;
}

Boolean n_dwr_datetime::of_isleapyear(Date date) {
    if (!of_isvalid(date)) return null;
    return Date::exists(date.year(), 2, 29);
}

Boolean n_dwr_datetime::of_isweekday(Date date) {
    if (!of_isvalid(date)) return null;
    return date.day_number() > 1 && date.day_number() < 7;
}

Boolean n_dwr_datetime::of_isweekend(Date date) {
    if (!of_isvalid(date)) return null;
    return !of_isweekday(date);
}

Long n_dwr_datetime::of_weeksafter(Date start, Date end) {
    if (!of_isvalid(start) || !of_isvalid(end)) return null;
    return divided(end - start, 7);
}

Long n_dwr_datetime::of_monthsafter(Date start, Date end) {
    if (!of_isvalid(start) || !of_isvalid(end)) return null;
    // Swapping keeps the correction below to one direction, so exchanging the dates only changes
    // the sign.
    if (start > end) return -of_monthsafter(end, start);
    const int months = (end.year() - start.year()) * 12 + end.month() - start.month();
    // A month counts once its day is reached: 31 January to 28 February is 0 months.
    return end.day() < start.day() ? months - 1 : months;
}

Long n_dwr_datetime::of_yearsafter(Date start, Date end) {
    return divided(of_monthsafter(start, end), 12);
}

Long n_dwr_datetime::of_secondsafter(const DateTime& start, const DateTime& end) {
    if (!of_isvalid(start) || !of_isvalid(end)) return null;
    // From 23:59 to 00:01 the next day this is 86400 + 60 - 86340 = 120.
    return (end.date() - start.date()) * seconds_per_day + end.time().seconds_of_day() -
           start.time().seconds_of_day();
}

Long n_dwr_datetime::of_dayofweek(Date date) {
    return of_isvalid(date) ? date.day_number() : refusal(date);
}

Long n_dwr_datetime::of_julian(Date date) {
    return of_isvalid(date) ? date - day_zero() : refusal(date);
}

Long n_dwr_datetime::of_juliandaynumber(Date date) {
    return of_isvalid(date) ? date - new_year_of(date) + 1 : refusal(date);
}

Long n_dwr_datetime::of_weeknumber(Date date) {
    if (!of_isvalid(date)) return refusal(date);
    const Date first = new_year_of(date);
    if (!of_isvalid(first)) return null;
    // The Sunday on or before 1 January. In 2024, which began on a Monday, it is 31 December 2023,
    // so 6 January is in week 1 and 7 January, 7 days on, in week 2.
    const Date first_sunday = first - (first.day_number() - 1);
    return divided(date - first_sunday, 7) + 1;
}

Date n_dwr_datetime::of_firstdayofmonth(Date date) {
    return of_isvalid(date) ? Date{date.year(), date.month(), 1} : date;
}

Date n_dwr_datetime::of_lastdayofmonth(Date date) {
    return of_isvalid(date) ? stepped_down(date.year(), date.month(), 31) : date;
}

Date n_dwr_datetime::of_relativemonth(Date date, Long months) {
    return moved_by_months(date, months, 1);
}

Date n_dwr_datetime::of_relativeyear(Date date, Long years) {
    return moved_by_months(date, years, 12);
}

Date n_dwr_datetime::of_gregorian(Long days) {
    // A count that falls in year 0 passes, but the date it gives is one that of_isvalid refuses.
    if (days < 0 || days > Date{last_year, 12, 31} - day_zero()) return invalid_date;
    return day_zero() + days;
}

DateTime n_dwr_datetime::of_relativedatetime(const DateTime& start, Long seconds) {
    if (start.is_null() || seconds.is_null()) return null;
    if (!of_isvalid(start)) return {};

    const std::int64_t total =
        of_julian(start.date()).value() * seconds_per_day + start.time().seconds_of_day() + bounded(seconds);
    // Must come before the remainder, which would be negative and give no clock time.
    if (total < 0) return {};
    const auto clock = static_cast<int>(total % seconds_per_day);
    // Starting at 23:59:30, 45 seconds more leave 15 after whole days are taken out: 00:00:15 on
    // the next day. The start's microseconds are carried over.
    return {of_gregorian(total / seconds_per_day),
            Time{clock / seconds_per_hour, clock / 60 % 60, clock % 60, start.time().microsecond()}};
}

Long n_dwr_datetime::of_millisecsafter(Time start, Time end) {
    if (start.is_null() || end.is_null()) return null;
    return milliseconds_of_day(end) - milliseconds_of_day(start);
}

Long n_dwr_datetime::of_days(Long seconds) {
    return seconds < 0 ? -1 : divided(seconds, seconds_per_day);
}

Long n_dwr_datetime::of_hours(Long seconds) {
    return seconds < 0 ? -1 : divided(seconds, seconds_per_hour);
}

Text n_dwr_datetime::of_monthname(Long month) const {
    return month >= 1 && month <= 12 ? is_month[month.value() - 1] : "!";
}

Text n_dwr_datetime::of_monthname(Date date) const {
    return of_isvalid(date) ? of_monthname(date.month()) : "!";
}

Long n_dwr_datetime::of_wait(const DateTime& target) {
    // A moment that has already passed is valid and gives 1 without yielding.
    if (!of_isvalid(target)) return refusal(target.date());
    while (now() < target) yield();
    return 1;
}

Long n_dwr_datetime::of_wait(ULong seconds) {
    if (seconds.is_null()) return null;
    // The target is fixed once from the present time. If it lies beyond the calendar, the other
    // overload refuses it with -1.
    return seconds == 0 ? -1 : of_wait(of_relativedatetime(now(), seconds.value()));
}

}  // namespace sheetwright
