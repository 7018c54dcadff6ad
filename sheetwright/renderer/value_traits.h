#pragma once

#include "host_interface/values/text.h"

namespace sheetwright {

enum class ValueKind { text, number, date, datetime, time, other };

/// The type of what an object shows.
struct ValueTraits {
    ValueKind kind = ValueKind::other;
    /// The first number in the parentheses of the column's type: a length, or decimal places.
    int size = 0;
};

/// Reads a column type such as "char(20)" or "datetime".
ValueTraits of_get_item_coltype(const rt::Text& column_type);

/// The spreadsheet's number format for a grid's display format; "" is the general one.
rt::Text of_change_format(const rt::Text& display_format, ValueTraits traits);

}  // namespace sheetwright
