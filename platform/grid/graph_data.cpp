/*
 * Turns the rows of a graph report into bars, one for each distinct category text.
 * `read_graph_value` splits the value's text into an aggregate and an expression over one row;
 * `graph_bars` evaluates category and expression row by row and feeds an accumulator for each
 * category. The bars are made from the accumulators only after the last row.
 */
#include "platform/grid/graph_data.h"

#include <algorithm>
#include <map>

#include "platform/grid/grid_model.h"

namespace rt {
namespace {

std::string lowered(std::string_view text) {
    std::string lower{text};
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The result points into `text`, which must outlive it.
std::string_view trimmed_view(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// What `value` takes from a row: count takes every value that is not null, the others its amount.
struct Accumulator {
    GraphValue::Aggregate aggregate;
    Decimal total{0};
    // Null until an amount arrives, so the minimum of 5 and 8 is 5 and not a starting zero.
    Decimal extreme{null};
    long long taken = 0;

    void take(const Value& value) {
        if (value.is_null()) return;
        ++taken;
        if (aggregate == GraphValue::Aggregate::count) return;
        const Decimal amount = value.decimal();
        if (amount.is_null()) return;
        total += amount;
        const bool beyond = aggregate == GraphValue::Aggregate::max ? amount > extreme : amount < extreme;
        // The null test lets the first amount in, however a comparison with null comes out.
        if (extreme.is_null() || beyond) extreme = amount;
    }

    // Amounts 3 and 5 give count 2, sum 8, avg 4, max 5 and min 3. With nulls alone the count is 0
    // and the others are null.
    Decimal result() const {
        switch (aggregate) {
            case GraphValue::Aggregate::count: return Decimal{taken};
            case GraphValue::Aggregate::sum: return taken > 0 ? total : Decimal{null};
            case GraphValue::Aggregate::avg: return taken > 0 ? total / Decimal{taken} : Decimal{null};
            default: return extreme;
        }
    }
};

}  // namespace

GraphValue read_graph_value(const std::string& text) {
    static const std::pair<const char*, GraphValue::Aggregate> aggregates[] = {
        {"count", GraphValue::Aggregate::count},
        {"sum", GraphValue::Aggregate::sum},
        {"avg", GraphValue::Aggregate::avg},
        {"max", GraphValue::Aggregate::max},
        {"min", GraphValue::Aggregate::min}};
    const std::string_view whole = trimmed_view(text);
    const std::size_t open = whole.find('(');
    if (open != whole.npos && whole.ends_with(')')) {
        const std::string name = lowered(trimmed_view(whole.substr(0, open)));
        std::string_view inside = trimmed_view(whole.substr(open + 1, whole.size() - open - 2));
        const std::string lower = lowered(inside);
        // Lowering works byte by byte, so an offset in `lower` also fits `inside`. In "sum(Amount
        // for graph)" it is 6: the rest after " for " is "graph", and "Amount" is kept in its own
        // case.
        const std::size_t for_graph = lower.rfind(" for ");
        const bool over_graph =
            for_graph != lower.npos && trimmed_view(std::string_view{lower}.substr(for_graph + 5)) == "graph";
        for (const auto& [known, aggregate] : aggregates) {
            if (name == known && over_graph) {
                return {aggregate, std::string{trimmed_view(inside.substr(0, for_graph))}};
            }
        }
    }
    return {GraphValue::Aggregate::sum, std::string{whole}};
}

std::vector<GraphBar> graph_bars(const GridModel& model) {
    const GraphSetup& setup = model.definition().graph;
    const expression::Expression& category = model.formulas().compiled(setup.category);
    const GraphValue value = read_graph_value(setup.value);
    const expression::Expression& taken = model.formulas().compiled(value.of);

    std::vector<Text> order;
    std::map<std::string, Accumulator> by_category;
    for (int row = 1; row <= model.row_count(); ++row) {
        // A null category shares the bar of the empty text.
        const Text name = model.values().evaluate(category, row).text().or_empty();
        auto [found, is_new] = by_category.try_emplace(name.str(), Accumulator{value.aggregate});
        // The map sorts by text, so the order of appearance is kept apart: rows B, A, B give the
        // bars B, A.
        if (is_new) order.push_back(name);
        found->second.take(model.values().evaluate(taken, row));
    }
    std::vector<GraphBar> bars;
    for (const Text& name : order) bars.push_back({name, by_category.at(name.str()).result()});
    return bars;
}

}  // namespace rt
