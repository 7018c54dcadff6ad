#pragma once

#include <optional>
#include <string_view>

#include "host_interface/values/date_time.h"

namespace rt {

/// The earliest year of a typed day: an earlier one would be stored as it stands, two thousand years ago. The
/// last is the last of `Date`.
inline constexpr int earliest_typed_year = 1000;

/// A moment as an operator types it: the day as 2026-12-15, 2026/12/15, 2026.12.15 or its digits alone,
/// 20261215, and after the first three a time, past a blank. Nothing for any other text, for a day that does
/// not exist, and for a year before `earliest_typed_year`.
std::optional<DateTime> typed_moment(std::string_view text);

/// The same for a day without a time.
std::optional<Date> typed_date(std::string_view text);

}  // namespace rt
