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
    const Distinct::value_type* settings = told(line);
    return settings ? settings->first : none;
}

const LineSettings& LineTable::set(Index line, const LineSettings& settings) {
    Distinct::value_type* const before = told(line);
    Distinct::value_type& now = *distinct_.try_emplace(settings, 0).first;
    ++now.second;
    tell(line, &now);
    if (before && --before->second == 0) distinct_.erase(distinct_.find(before->first));
    return now.first;
}

LineTable::Distinct::value_type* LineTable::told(Index line) const {
    if (line < 0 || line >= end_) return nullptr;
    const auto after = std::ranges::upper_bound(runs_, line, {}, &Run::first);
    return std::prev(after)->settings;
}

void LineTable::tell(Index line, Distinct::value_type* settings) {
    if (line >= end_) {
        // The usual case: the lines are told in order.
        if (line > end_ && (runs_.empty() || runs_.back().settings)) runs_.push_back({end_, nullptr});
        if (runs_.empty() || runs_.back().settings != settings) runs_.push_back({line, settings});
        end_ = line + 1;
        return;
    }
    const auto run = std::prev(std::ranges::upper_bound(runs_, line, {}, &Run::first));
    if (run->settings == settings) return;
    const auto position = run - runs_.begin();
    const Index first = run->first;
    const Index bound = std::next(run) != runs_.end() ? std::next(run)->first : end_;
    Distinct::value_type* const others = run->settings;

    std::vector<Run> parts;
    if (first < line) parts.push_back({first, others});
    parts.push_back({line, settings});
    if (line + 1 < bound) parts.push_back({line + 1, others});
    runs_.erase(run);
    runs_.insert(runs_.begin() + position, parts.begin(), parts.end());

    // Joins runs that now lie side by side with the same settings.
    const auto from = position > 0 ? position - 1 : 0;
    const auto to = std::min<std::ptrdiff_t>(position + std::ssize(parts), std::ssize(runs_) - 1);
    for (auto i = to; i > from; --i) {
        if (runs_[i].settings == runs_[i - 1].settings) runs_.erase(runs_.begin() + i);
    }
}

}  // namespace sheetwright
