#pragma once

#include "host_interface/values/date_time.h"
#include "host_interface/windows/control.h"

namespace rt {

/// A date that is typed or picked from a month that drops down. It always holds a date.
class DatePicker : public Control {
public:
    struct Options {
        Rect at;
        int tab_order = 10;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    /// Starts at today.
    DatePicker(Container& parent, std::string_view name, const Options& options);

    /// While the operator types, the day typed, or the earlier one where the text is no day, which the picker
    /// then shows again; so a button that takes no focus reads the day typed.
    Date date() const;
    /// Null stands for today. Drops what the operator was typing. Raises no event. A day earlier than any
    /// that can be typed, before the year 1000, gives the earliest.
    void set_date(Date date);

    /// The operator changed the date.
    Event<> valuechanged{*this, "valuechanged"};
};

}  // namespace rt
