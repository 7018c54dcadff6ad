#pragma once

#include <vector>

#include "host_interface/values/text.h"

namespace gridkit {

/// One condition of the report filter, as the report names its column.
struct ReportCondition {
    rt::Text code;
    /// Written as it stands, but "like", "leftlike" and "rightlike" match anywhere, at the start or at the
    /// end of the value.
    rt::Text operation;
    rt::Text value;
    /// Written as it stands between this condition and the next; "and" when there is none.
    rt::Text logic;
};

/// "(code operator 'value')" for each condition, the value always quoted, joined by the conditions' own
/// logic without blanks round it. A condition without a column or an operator is left out.
rt::Text report_filter(const std::vector<ReportCondition>& conditions);

}  // namespace gridkit
