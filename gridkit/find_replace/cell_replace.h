#pragma once

#include "host_interface/grid/grid.h"

namespace gridkit {

/// `as_string1` with every `as_string2` replaced by `as_string3`, from left to right and never inside what
/// was put in. Case counts only when `matchcase` is true; null ignores it too. An empty replacement deletes.
/// A null source or searched text, or an empty searched text, gives the source back.
rt::Text of_replace_all(const rt::Text& as_string1, const rt::Text& as_string2, const rt::Text& as_string3,
                        rt::Boolean matchcase);

/// Whether the cell can be edited: "editable", "readonly" (display only), "protected" (no tab order, or
/// protected on that row), or "!" for no column or no row.
rt::Text wf_colstatus(const rt::Grid& adw_toacton, const rt::Text& as_column, rt::Long al_row);

/// `text` with `count` positions from `start` replaced by `by`, all in GBK positions.
rt::Text replaced_part(const rt::Text& text, rt::Long start, rt::Long count, const rt::Text& by);

/// The stored characters that a selection in the masked text covers: the masked text is walked character by
/// character, and each one that is the next stored character counts, inside the selection or before it.
rt::Text covered_by_selection(const rt::Text& stored, const rt::Text& masked, const rt::Text& selected);

/// What a cell of a value column becomes when `selected` and `searched` name the value that it holds.
enum class ValueVerdict {
    /// The replacement is written.
    write,
    /// The selection or the searched text is no value of the column, or the two are different values.
    unchanged,
    /// The replacement is no value of the column; the message says why.
    refused,
    /// The column is of no type that is replaced as a value.
    not_a_value_column,
};

struct ValueReplacement {
    ValueVerdict verdict = ValueVerdict::not_a_value_column;
    rt::Value value;
    const char* message = nullptr;
};

/// The rule of a number, decimal, date or time column, told by the first four letters of its type.
ValueReplacement replace_value(const rt::Text& coltype, const rt::Text& selected, const rt::Text& searched,
                               const rt::Text& replacement);

}  // namespace gridkit
