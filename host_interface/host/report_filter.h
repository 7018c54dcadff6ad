#pragma once

#include <vector>

#include "host_interface/grid/grid.h"

namespace host {

/// What a report hands its filter `w_filter`: the columns that it can be filtered by, and itself. The four
/// lists run in parallel, one entry a column, as many as `code` has.
struct rpt_s_column {
    /// How the report's filter names the column.
    std::vector<rt::Text> code;
    /// What the operator reads.
    std::vector<rt::Text> name;
    /// For the code selector: a SELECT, "&" and the column of its result that is the code.
    std::vector<rt::Text> sql;
    /// "Y" where the code selector serves the column.
    std::vector<rt::Text> sqlflag;
    rt::Ref<rt::Grid> adw;
};

}  // namespace host
