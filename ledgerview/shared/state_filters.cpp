#include "ledgerview/shared/state_filters.h"

#include <algorithm>

#include "host_interface/values/fault.h"

namespace ledgerview {

using namespace rt;

Text state_condition(const StateFilter& filter, const Text& choice) {
    const Text column{filter.column};
    const auto chosen = std::ranges::find(filter.words, choice);
    if (filter.kind == StateFilter::Kind::flag) {
        const auto position = chosen - filter.words.begin();
        if (position == 0) return " " + column + " = 1";
        if (position == 1) return " " + column + " = 0";
        return " " + column + " <> 2";
    }
    if (chosen != filter.words.end()) return column + " = " + literal(*chosen + " ");
    if (filter.other.is_empty()) return "1=1";
    return " " + column + " <>  " + literal(filter.other + " ");
}

void apply_state_filter(Grid& grid, const StateFilter& filter, const Text& choice) {
    // No filter is always taken, and the condition is built of literals.
    if (filter.clears_first) (void)grid.set_filter("");
    if (!grid.set_filter(state_condition(filter, choice))) throw Fault("a state filter is refused");
    grid.filter();
    if (filter.forgets_after) (void)grid.set_filter("");
}

}  // namespace ledgerview
