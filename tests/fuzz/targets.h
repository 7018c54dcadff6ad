#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Inputs = std::vector<std::string>;

/// Feeds any bytes to one of the run time's parsers, and uses whatever the parser accepts.
struct Target {
    std::string_view name;
    /// False when the parser refused the input. Any exception that comes out is a finding.
    bool (*run)(std::string_view input);
    /// Well-formed inputs to start from.
    Inputs (*seeds)();
};

extern const Target definition_target, expression_target, sql_target, display_format_target,
    value_filter_target, code_table_target, saved_conditions_target;
inline constexpr std::array targets{&definition_target,      &expression_target,   &sql_target,
                                    &display_format_target,  &value_filter_target, &code_table_target,
                                    &saved_conditions_target};

}  // namespace fuzz
