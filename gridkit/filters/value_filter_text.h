#pragma once

#include <optional>
#include <vector>

#include "host_interface/values/text.h"

/// The value filter's text and its reading back. A filter is clauses joined by connectors:
///
///     (name    = '张三') And (amount    > 100)  Or (String(birthday,'yyyy-mm-dd')   >= '2020-01-01')
///
/// Each clause is one pair of parentheses round the column (bare, or as String(column,'format')), an operator
/// text six characters wide, and the value, quoted as the grid reads it unless it is a bare number. The
/// connectors are " And " and "  Or ". The fixed widths are what the reading relies on.
namespace gridkit {

/// One condition line, as the dialog holds it.
struct ValueLine {
    rt::Text colname;
    rt::Text collabel;
    rt::Text coltype;
    /// The operator's label: 等于, 大于, 大于等于, 小于, 小于等于, 不等于, 左匹配, 右匹配 or 包含.
    rt::Text eq;
    /// The value as the operator sees it, and as the filter holds it.
    rt::Text coldata;
    rt::Text colfilterdata;
    /// " And ", "  Or " or empty.
    rt::Text logic;
    rt::Text format;
};

struct ValueFilter {
    rt::Text filter;
    /// The same conditions as a sentence: "名称 等于 张三 且 金额 大于 100".
    rt::Text label;
};

/// Lines without a column or without a value are left out, and so is a line that is not the last and has no
/// connector.
ValueFilter value_filter(const std::vector<ValueLine>& lines);

/// The operator text of a label and the label of an operator text; "" for one that is not in the table.
rt::Text of_eqdata(const rt::Text& as_eqlabel);
rt::Text of_eqlabel(const rt::Text& as_eqdata);

/// One clause of a filter read back.
struct ValueClause {
    rt::Text column;
    /// Inside String(column,'format'); empty for a bare column.
    rt::Text format;
    /// The operator's label; a " Like " clause gives 左匹配, 右匹配 or 包含 by its "%" signs.
    rt::Text eq;
    /// Without quotes, escapes and the "%" signs of a matching operator.
    rt::Text value;
    bool quoted = false;
    /// The connector that follows it; empty on the last.
    rt::Text logic;
};

/// Nothing for a filter that does not follow the grammar above.
std::optional<std::vector<ValueClause>> read_value_filter(const rt::Text& filter);

}  // namespace gridkit
