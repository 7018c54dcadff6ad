#pragma once

#include "host_interface/values/date_time.h"
#include "host_interface/values/text.h"

namespace host {

/// True for a null or empty text. Nothing is trimmed: a blank, a tab or a line end is text.
bool f_str_isnull(const rt::Text& text);

/// What the host's date pickers have in common, for `gf_getdate`.
class DatePicker {
public:
    virtual ~DatePicker() = default;
    /// Null while no day is chosen.
    virtual rt::Date picked_date() const = 0;
};

/// The picker's day as "yyyy-mm-dd", which the date conversion reads and a grid filter takes as a date
/// without quotes; null while no day is chosen.
rt::Text gf_getdate(const DatePicker& picker);

}  // namespace host
