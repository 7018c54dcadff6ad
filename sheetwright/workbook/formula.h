#pragma once

#include <functional>
#include <span>
#include <string>

#include "sheetwright/workbook/record.h"
#include "sheetwright/workbook/sheet_settings.h"

// What the NAME records of both versions have in common.

namespace sheetwright {

/// The formula that refers to one area, or to the union of two. `add_area` adds the fields of an area's
/// token.
std::string areas_formula(std::span<const CellRange> areas,
                          const std::function<void(Record&, const CellRange&)>& add_area);

/// The NAME record of a built-in name that is local to a sheet (counted from 0), up to the name itself.
Record built_in_name_head(std::string_view formula, int reference, int sheet);

}  // namespace sheetwright
