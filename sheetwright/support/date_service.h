#pragma once

#include <array>

#include "host_interface/values/date_time.h"
#include "host_interface/values/text.h"
#include "sheetwright/support/ulong.h"

namespace sheetwright {

/// Calendar and clock arithmetic. 1900-01-01 is what the run time makes of a day that does not exist, so it
/// counts as invalid, as does all of year 0; it is also the result that falls outside the calendar. Nothing
/// faults. Unless a function says otherwise, a null argument gives null.
class n_dwr_datetime {
    using Boolean = rt::Boolean;
    using Date = rt::Date;
    using DateTime = rt::DateTime;
    using Long = rt::Long;
    using Time = rt::Time;

public:
    /// False for null. Only its date can make a datetime invalid.
    static bool of_isvalid(Date date);
    static bool of_isvalid(const DateTime& moment) { return of_isvalid(moment.date()); }
    static bool of_isvalid(Time time) { return !time.is_null(); }

    // An invalid date gives null.

    static Boolean of_isleapyear(Date date);
    /// Monday to Friday.
    static Boolean of_isweekday(Date date);
    static Boolean of_isweekend(Date date);
    /// Whole weeks, calendar months, years and seconds; negative when `end` is the earlier one.
    static Long of_weeksafter(Date start, Date end);
    static Long of_monthsafter(Date start, Date end);
    static Long of_yearsafter(Date start, Date end);
    static Long of_secondsafter(const DateTime& start, const DateTime& end);

    // An invalid date gives -1.

    /// Sunday is 1.
    static Long of_dayofweek(Date date);
    /// The days since 0000-01-01.
    static Long of_julian(Date date);
    /// The day of the year, from 1.
    static Long of_juliandaynumber(Date date);
    /// Week 1 holds 1 January, and each Sunday begins the next. Null in 1900, whose first day is invalid.
    static Long of_weeknumber(Date date);

    // An invalid date comes back unchanged.

    static Date of_firstdayofmonth(Date date);
    static Date of_lastdayofmonth(Date date);
    /// A day that the target month lacks becomes its last.
    static Date of_relativemonth(Date date, Long months);
    static Date of_relativeyear(Date date, Long years);

    /// The inverse of `of_julian`.
    static Date of_gregorian(Long days);
    /// Moves by seconds, across midnight too. An invalid start gives 1900-01-01 00:00.
    static DateTime of_relativedatetime(const DateTime& start, Long seconds);
    /// Within one day; negative when `end` is the earlier one.
    static Long of_millisecsafter(Time start, Time end);
    /// The whole days or hours in that many seconds; -1 for a negative number.
    static Long of_days(Long seconds);
    static Long of_hours(Long seconds);

    /// "!" for null and for an invalid date or number. The months have no names, so any other gives "".
    rt::Text of_monthname(Long month) const;
    rt::Text of_monthname(Date date) const;

    /// Yields until the workstation's clock reaches the moment, so other events run meanwhile, and gives 1.
    /// Gives -1 at once for an invalid moment or 0 seconds.
    static Long of_wait(const DateTime& target);
    static Long of_wait(ULong seconds);

private:
    std::array<rt::Text, 12> is_month;
};

}  // namespace sheetwright
