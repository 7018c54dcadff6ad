#include "sheetwright/workbook/sheet_settings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

namespace sheetwright {

CellRange CellRange::ordered() const {
    return {std::min(first_row, last_row), std::min(first_column, last_column), std::max(first_row, last_row),
            std::max(first_column, last_column)};
}

namespace {

std::uint64_t bits(rt::Double number) {
    return number.is_null() ? 0 : std::bit_cast<std::uint64_t>(number.value());
}

/// 0 for null, 1 for false, 2 for true.
int state(rt::Boolean truth) {
    return truth.is_null() ? 0 : 1 + static_cast<int>(bool{truth});
}

bool same(rt::Double a, rt::Double b) {
    return a.is_null() == b.is_null() && bits(a) == bits(b);
}

}  // namespace

bool LineTable::Alike::operator()(const LineSettings& a, const LineSettings& b) const {
    return same(a.size, b.size) && same(a.visible_size, b.visible_size) &&
           state(a.hidden) == state(b.hidden) && a.format == b.format;
}

std::size_t LineTable::Hash::operator()(const LineSettings& settings) const {
    std::size_t hash = std::hash<const n_xls_format*>{}(settings.format.get());
    for (const std::uint64_t part : {bits(settings.size), bits(settings.visible_size),
                                     static_cast<std::uint64_t>(state(settings.hidden))}) {
        hash = hash * 31 + std::hash<std::uint64_t>{}(part);
    }
    return hash;
}

const LineSettings& LineTable::find(Index line) const {
    static const LineSettings none;
    const bool is_told = line >= 0 && static_cast<std::size_t>(line) < of_line_.size() && of_line_[line];
    return is_told ? of_line_[line]->first : none;
}

const LineSettings& LineTable::set(Index line, const LineSettings& settings) {
    const auto position = static_cast<std::size_t>(line);
    if (position >= of_line_.size()) of_line_.resize(position + 1);
    Distinct::value_type* const before = of_line_[position];
    Distinct::value_type& now = *distinct_.try_emplace(settings, 0).first;
    ++now.second;
    of_line_[position] = &now;
    if (before && --before->second == 0) distinct_.erase(distinct_.find(before->first));
    return now.first;
}

}  // namespace sheetwright
