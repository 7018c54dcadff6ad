#pragma once

#include <string_view>
#include <vector>

#include "host_interface/grid/grid.h"

namespace ledgerview {

/// A drop-down that narrows the rows that a query brought, in memory, by one state of the order. Each choice
/// replaces the grid's whole filter: two of them never combine.
struct StateFilter {
    enum class Kind {
        /// A 1/0 column: the first word is 1, the second 0, anything else "<> 2".
        flag,
        /// A text column compared with the chosen word and one blank, which the comparison ignores.
        word,
    };

    std::string_view list;
    std::string_view column;
    Kind kind;
    std::vector<rt::Text> words;
    /// For a word that is not chosen: "" gives "1=1"; another value v gives "column <>  'v '".
    rt::Text other;
    /// Sets the empty filter before its own, as most of them do.
    bool clears_first = true;
    /// Sets the empty filter after applying its own, so that the next query shows every row again.
    bool forgets_after = false;
};

/// The filter text for the choice, as the grid is given it.
rt::Text state_condition(const StateFilter& filter, const rt::Text& choice);

/// Applies the choice to the grid.
void apply_state_filter(rt::Grid& grid, const StateFilter& filter, const rt::Text& choice);

}  // namespace ledgerview
