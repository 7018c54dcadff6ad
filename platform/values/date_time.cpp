/*
 * Turns dates and times into text and back, and does the calendar work through `std::chrono`. A
 * date is held as a count of days and a time as microseconds from midnight; year, month and day
 * are worked out when asked for. Text is read by a `Scanner`, but `DateTime::parse` first tries
 * the database's own form by position. Text that cannot be read gives nothing, while asking a null
 * date for its year is a fault.
 */
#include "host_interface/values/date_time.h"

#include <chrono>
#include <ostream>

namespace rt {
namespace {

namespace chrono = std::chrono;

constexpr int micros_per_second = 1'000'000;

constexpr chrono::year_month_day civil(int year, int month, int day) {
    return chrono::year{year} / month / day;
}

// Counts from 1970-01-01, which is 0; 1900-01-01 is -25567.
constexpr std::int32_t days_of(chrono::year_month_day date) {
    return static_cast<std::int32_t>(chrono::sys_days{date}.time_since_epoch().count());
}

chrono::sys_days day_at(Date date) {
    if (date.is_null()) throw Fault("null where a date is needed");
    // Counts from a default `Date`, which therefore has to stand for 1900-01-01.
    return chrono::sys_days{civil(1900, 1, 1)} + chrono::days{(date - Date{}).value()};
}

bool time_exists(int hour, int minute, int second, int microsecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           microsecond >= 0 && microsecond < micros_per_second;
}

// Writes zeros first and then the digits over them from the right: 7 in width 2 goes from "00" to
// "07". The number must not be negative or longer than the width, or it would run into the text
// before it.
void append_digits(std::string& text, int number, int width) {
    text.append(width, '0');
    for (auto digit = text.end(); number > 0; number /= 10) *--digit = static_cast<char>('0' + number % 10);
}

/// Reads the fields of a date or a time from left to right.
class Scanner {
public:
    // Keeps a view only, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : rest_(text) {
        skip_blanks();
        while (rest_.ends_with(' ')) rest_.remove_suffix(1);
    }

    bool at_end() const { return rest_.empty(); }

    // Tells whether there was a blank, by which `DateTime::parse` knows that a time must follow.
    bool skip_blanks() {
        const bool any = rest_.starts_with(' ');
        while (take(' ')) continue;
        return any;
    }

    std::optional<Date> date() {
        int year = 0, month = 0, day = 0;
        // The year needs four digits, month and day one or two: "2026/3/5" is read, "26-3-5" is
        // not.
        if (digits(year, 4) != 4 || at_end()) return {};
        const char separator = rest_.front();
        if (separator != '-' && separator != '/' && separator != '.') return {};
        // The same separator must come twice, so "2026-03/05" gives nothing.
        if (!take(separator) || !digits(month, 2) || !take(separator) || !digits(day, 2)) return {};
        if (!Date::exists(year, month, day)) return {};
        return Date{year, month, day};
    }

    std::optional<Time> time() {
        int hour = 0, minute = 0, second = 0, fraction = 0;
        // Seconds and fraction may be left out: "9:05" is a time.
        if (!digits(hour, 2) || !take(':') || !digits(minute, 2)) return {};
        if (take(':')) {
            if (!digits(second, 2)) return {};
            if (take('.') || take(':')) {
                int places = digits(fraction, 6);
                if (places == 0) return {};
                // Brings the fraction to microseconds: ".5" is read as 5 with one place and
                // becomes 500000. A seventh digit stays unread, and the caller's `at_end` then
                // refuses the text.
                for (; places < 6; ++places) fraction *= 10;
            }
        }
        if (!time_exists(hour, minute, second, fraction)) return {};
        return Time{hour, minute, second, fraction};
    }

private:
    bool take(char expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    /// Gives the number of digits read.
    int digits(int& number, int most) {
        // Goes on from what `number` holds, so callers start it at 0.
        int count = 0;
        for (; count < most && !at_end() && rest_.front() >= '0' && rest_.front() <= '9'; ++count) {
            number = number * 10 + (rest_.front() - '0');
            rest_.remove_prefix(1);
        }
        return count;
    }

    std::string_view rest_;
};

template <class T>
std::ostream& print(std::ostream& out, const T& value) {
    return out << (value.is_null() ? "null" : value.str());
}

}  // namespace

Date::Date(int year, int month, int day) {
    // An impossible date throws nothing and leaves the default value; callers that must know ask
    // `exists` first.
    if (exists(year, month, day)) days_ = days_of(civil(year, month, day));
}

bool Date::exists(int year, int month, int day) {
    // The ranges come first because chrono keeps months and days in a byte, where 257 could pass
    // for 1. `ok` then refuses days such as 30 February.
    return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           civil(year, month, day).ok();
}

std::optional<Date> Date::parse(std::string_view text) {
    Scanner scanner{text};
    const auto date = scanner.date();
    // Anything left over spoils the whole text, even after a good date.
    return scanner.at_end() ? date : std::nullopt;
}

int Date::year() const {
    return static_cast<int>(chrono::year_month_day{day_at(*this)}.year());
}

int Date::month() const {
    return static_cast<int>(unsigned{chrono::year_month_day{day_at(*this)}.month()});
}

int Date::day() const {
    return static_cast<int>(unsigned{chrono::year_month_day{day_at(*this)}.day()});
}

int Date::day_number() const {
    // Sunday is 1 and Saturday 7.
    return static_cast<int>(chrono::weekday{day_at(*this)}.c_encoding()) + 1;
}

std::string Date::str() const {
    std::string text;
    if (is_null()) return text;
    append_digits(text, year(), 4);
    append_digits(text += '-', month(), 2);
    append_digits(text += '-', day(), 2);
    return text;
}

Date Date::plus_days(Long days) const {
    if (is_null() || days.is_null()) return null;
    const Long sum = days + days_;
    // Checked before the sum is narrowed to 32 bits. Both ends, 0000-01-01 and 9999-12-31, are
    // allowed.
    if (sum < days_of(civil(0, 1, 1)) || sum > days_of(civil(9999, 12, 31))) {
        throw Fault("date out of range: " + str() + " plus " + std::to_string(days.value()) + " days");
    }
    Date result;
    result.days_ = static_cast<std::int32_t>(sum.value());
    return result;
}

Time::Time(int hour, int minute, int second, int microsecond) {
    if (!time_exists(hour, minute, second, microsecond)) return;
    // Widened before multiplying: 01:02:03 is 3723 seconds or 3,723,000,000 microseconds, too many
    // for an `int`.
    micros_ = std::int64_t{hour * 3600 + minute * 60 + second} * micros_per_second + microsecond;
}

std::optional<Time> Time::parse(std::string_view text) {
    Scanner scanner{text};
    const auto time = scanner.time();
    return scanner.at_end() ? time : std::nullopt;
}

int Time::seconds_of_day() const {
    if (is_null()) throw Fault("null where a time is needed");
    return static_cast<int>(micros_ / micros_per_second);
}

int Time::microsecond() const {
    return static_cast<int>(micros_ - std::int64_t{seconds_of_day()} * micros_per_second);
}

std::string Time::str() const {
    std::string text;
    if (is_null()) return text;
    append_digits(text, hour(), 2);
    append_digits(text += ':', minute(), 2);
    append_digits(text += ':', second(), 2);
    // Writes six places only when three would lose something: 250000 gives ".250", 250001 gives
    // ".250001", and 0 gives no fraction.
    if (const int fraction = microsecond(); fraction % 1000 != 0) {
        append_digits(text += '.', fraction, 6);
    } else if (fraction != 0) {
        append_digits(text += '.', fraction / 1000, 3);
    }
    return text;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // The database's own form, "yyyy-mm-dd hh:mm:ss", comes a million times in a large report; it is read by
    // place. Anything else, and anything out of range, is left to the scanner.
    constexpr std::string_view stored_form = "0000-00-00 00:00:00";
    // Reads as many characters as the pattern has, so the size must be compared first, as the
    // condition below does.
    const auto is_stored_form = [&] {
        for (std::size_t i = 0; i < stored_form.size(); ++i) {
            const bool wants_digit = stored_form[i] == '0';
            const bool is_digit = text[i] >= '0' && text[i] <= '9';
            if (wants_digit ? !is_digit : text[i] != stored_form[i]) return false;
        }
        return true;
    };
    if (text.size() == stored_form.size() && is_stored_form()) {
        const auto number = [&](std::size_t at, std::size_t digits) {
            int value = 0;
            for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
            return value;
        };
        const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
        if (Date::exists(year, month, day) && time_exists(hour, minute, second, 0)) {
            return DateTime{Date{year, month, day}, Time{hour, minute, second}};
        }
    }

    Scanner scanner{text};
    const auto date = scanner.date();
    if (!date) return {};
    // Trailing blanks are already gone, so a blank here means that more text follows, which must
    // be a time. A date alone gets the default time.
    const auto time = scanner.skip_blanks() ? scanner.time() : Time{};
    if (!time || !scanner.at_end()) return {};
    return DateTime{*date, *time};
}

std::partial_ordering DateTime::compare(const DateTime& other) const {
    const auto by_date = date_.compare(other.date_);
    // The time counts only when the dates are equal. An unordered result also differs from 0 and
    // is passed on.
    return by_date != 0 ? by_date : time_.compare(other.time_);
}

std::string DateTime::str() const {
    return is_null() ? std::string{} : date_.str() + ' ' + time_.str();
}

std::ostream& operator<<(std::ostream& out, Date date) {
    return print(out, date);
}

std::ostream& operator<<(std::ostream& out, Time time) {
    return print(out, time);
}

std::ostream& operator<<(std::ostream& out, const DateTime& moment) {
    return print(out, moment);
}

}  // namespace rt
