#pragma once

#include "host_interface/values/date_time.h"
#include "host_interface/values/text.h"

namespace common {

/// The LIKE pattern of a search box: "%" + the text without blanks around it + "%", or `when_blank` for a
/// text that is empty, blank or null. Wildcards that the operator types are meant to work, so nothing is
/// escaped; the value is always bound, never pasted into SQL.
rt::Text containing(const rt::Text& fragment, const rt::Text& when_blank = "%");

/// The moment up to which a range of days that ends on `last` runs: the midnight that follows it, or, for the
/// last day that a date holds, which nothing follows, that day's last microsecond. Null for null.
rt::DateTime day_after(rt::Date last);

/// A range of picked days as the definitions compare it, `>= start` and `<= day_after_end`: the whole end
/// day counts, and so does the midnight that follows it.
struct DayRange {
    rt::Date start;
    rt::DateTime day_after_end;
};

DayRange whole_days(rt::Date first, rt::Date last);

}  // namespace common
