#pragma once

#include <vector>

#include "host_interface/values/text.h"

/// The condition filter's text: each row's condition in the expression language, joined by the rows'
/// relations in the order in which they are shown.
namespace gridkit {

struct ConditionRow {
    /// "and" or "or"; missing counts as "and". The first condition written carries none.
    rt::Text relation;
    /// One type letter (c text, n number, d date, t datetime, i time) and the column's name.
    rt::Text field;
    /// "=", ">", ">=", "<", "<=", "<>", or "like", "like%", "%like" for contains, begins and ends with.
    rt::Text compare;
    rt::Text value;
};

struct ConditionText {
    /// "" when no row has a field and a comparison.
    rt::Text text;
    /// "日期格式不对！" or "时间格式不对！" for a date, datetime or time that is none; the text is then
    /// unusable.
    rt::Text refusal;
};

/// Rows without a field or a comparison are left out. A text value is quoted as the grid reads it; a number
/// row compares with the typed number, and with 0 when the text is no number; a day is written
/// `date('2020/01/05')` however it was typed.
ConditionText condition_text(const std::vector<ConditionRow>& rows);

/// How the new conditions meet the filter that the grid has.
enum class FilterMode { replace, narrow, widen };

/// "(current) and (new)" to narrow, "(current) or (new)" to widen; the new conditions alone to replace, when
/// there is no current filter, or when they are "1=1", which stands for all rows.
rt::Text combined_filter(const rt::Text& current, const rt::Text& conditions, FilterMode mode);

/// The letter that says how a column of this type is written in a condition.
char type_letter(const rt::Text& coltype);

}  // namespace gridkit
