#pragma once

#include <string>
#include <vector>

#include "host_interface/values/value.h"

namespace rt {

class GridModel;

/// One bar of a graph report.
struct GraphBar {
    Text category;
    /// Null when no row of the category had a value to take.
    Decimal value;
};

/// How the value of a graph is made from the rows of one category.
struct GraphValue {
    enum class Aggregate { count, sum, avg, max, min };
    Aggregate aggregate = Aggregate::sum;
    /// The expression over one row that is aggregated.
    std::string of;
};

/// Reads "count(code for graph)"; a text without an aggregate over the graph is summed as it stands.
GraphValue read_graph_value(const std::string& text);

/// The bars of a graph report over the rows that it shows, in the order in which their categories first
/// appear. Throws `expression::Error` when an expression is malformed.
std::vector<GraphBar> graph_bars(const GridModel& model);

}  // namespace rt
