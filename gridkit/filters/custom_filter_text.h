#pragma once

#include <optional>
#include <vector>

#include "host_interface/values/text.h"

/// The custom filter's conditions, checked row by row, written as a filter and as the text that is saved.
namespace gridkit {

/// One row of the condition grid; null fields read as empty.
struct SearchCondition {
    rt::Text col;
    /// "=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE", "IS NULL" or "IS NOT NULL".
    rt::Text oper;
    /// What the operator sees; `value` is what is compared.
    rt::Text text;
    /// "AND" or "OR" to the next row.
    rt::Text logic;
    /// "0" typed, "1" picked from a code table, "2" typed or picked from a drop-down.
    rt::Text type;
    rt::Text value;
    /// The first four letters of the column's type: "char", "long", "deci", "date", "time"...
    rt::Text coltype;
    rt::Text dbname;
};

/// The first row that is refused: which, the text after "第[n", and the column that gets the cursor.
struct SearchRefusal {
    int row;
    rt::Text message;
    rt::Text column;
};

struct SearchFilter {
    rt::Text filter;
    /// The rows as the settings file keeps them: fields joined by "^t", rows by "^r^n", nothing escaped. Null
    /// when a field holds a separator, a tab or a line break, which would read back as other conditions.
    rt::Text saved;
    std::optional<SearchRefusal> refusal;
};

/// A null test takes no value, so its `text` and `value` are emptied in `rows` as far as they are checked.
/// The last row's logic never joins anything and is saved empty.
SearchFilter search_filter(std::vector<SearchCondition>& rows);

/// The saved rows, read back: one line of eight tab-separated fields a row, lines ended by CR LF.
rt::Text saved_rows_as_lines(const rt::Text& saved);

}  // namespace gridkit
