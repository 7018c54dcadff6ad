#include "sheetwright/workbook/sheet_settings.h"

#include <algorithm>
#include <utility>

namespace sheetwright {

CellRange CellRange::ordered() const {
    return {std::min(first_row, last_row), std::min(first_column, last_column), std::max(first_row, last_row),
            std::max(first_column, last_column)};
}

const LineSettings& LineTable::find(Index line) const {
    static const LineSettings none;
    const std::uint32_t position = std::in_range<std::uint32_t>(line) ? lines_.of_find_key(line) : 0;
    return position ? settings_[position - 1] : none;
}

LineSettings& LineTable::edit(Index line) {
    if (const std::uint32_t position = lines_.of_find_key(line)) return settings_[position - 1];
    lines_.of_add_key(line);
    return settings_.emplace_back();
}

}  // namespace sheetwright
