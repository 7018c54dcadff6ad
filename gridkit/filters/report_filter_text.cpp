/*
 * Writes the report filter's conditions as one expression in a single pass, skipping incomplete
 * ones and turning the three matching operators into like patterns.
 */
#include "gridkit/filters/report_filter_text.h"

#include "gridkit/filters/filter_support.h"

namespace gridkit {

using namespace rt;

Text report_filter(const std::vector<ReportCondition>& conditions) {
    Text filter;
    // Holds the joining word of the last condition written, so nothing stands before the first
    // condition and the last one's word is dropped.
    Text logic;
    for (const ReportCondition& condition : conditions) {
        // A row without a column or a comparison is no condition, and must not empty the whole filter.
        if (condition.code.is_empty() || condition.operation.is_empty()) continue;
        Text operation = condition.operation;
        Text value = condition.value.or_empty();
        const bool matching = operation == "like" || operation == "leftlike" || operation == "rightlike";
        // An empty value would otherwise give "%%" for "like"; a single "%" serves all three
        // operators.
        if (matching && value.is_empty())
            value = "%";
        else if (operation == "like")
            value = like_pattern(Match::contains, value);
        else if (operation == "leftlike")
            value = like_pattern(Match::begins, value);
        else if (operation == "rightlike")
            value = like_pattern(Match::ends, value);
        if (matching) operation = "like";
        // With code "dept", operator "leftlike", value "01" and no logic, this adds (dept like
        // '01%'), and the next condition follows as and(...).
        filter += logic + "(" + condition.code + " " + operation + " " + literal(value) + ")";
        logic = condition.logic.is_empty() ? Text{"and"} : condition.logic;
    }
    return filter;
}

}  // namespace gridkit
