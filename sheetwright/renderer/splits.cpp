/*
 * Keeps the splits in order of creation, so that an index stays good, and beside them a list of
 * indexes sorted by value, in which positions are found by binary search. A grid inside another
 * copies the outer splits in ascending order, only as far as a request reaches, and finally hands
 * back those it made itself.
 */
#include "sheetwright/renderer/splits.h"

#include <algorithm>
#include <limits>

namespace sheetwright {
namespace {

/// Beyond every edge, with room to add the tops of nested reports.
constexpr Coordinate far_below = std::numeric_limits<Coordinate>::max() / 2;

}  // namespace

void n_dwr_grid::restart() {
    ++version_;
    splits_.clear();
    order_.clear();
    outer_ = nullptr;
}

void n_dwr_grid::restart_inside(n_dwr_grid& outer, Coordinate top) {
    restart();
    outer_ = &outer;
    top_ = top;
    inherited_to_ = 0;
}

void n_dwr_grid::hand_back() {
    // Depth 0 marks the splits made here; the others came from the outer grid and are there
    // already.
    for (const Split& split : splits_) {
        if (split.depth == 0) outer_->of_add_split(top_ + split.value);
    }
    outer_ = nullptr;
}

int n_dwr_grid::of_add_split(Coordinate value) {
    // Outer splits within reach must be taken first, or the value would get a new split beside one
    // it should join.
    while (inherit_next(value + ii_round_ratio)) {
    }
    const int joined = of_find_split(value);
    return joined > 0 ? joined : insert({.value = value, .depth = 0, .birth = of_get_split_count()});
}

int n_dwr_grid::of_find_split(Coordinate value) const {
    int oldest = -1;
    // Both limits are exclusive: with a tolerance of 15, the value 100 joins splits from 86 to
    // 114. If 90 is older than 104, it joins 90.
    for (int next = rank(value - ii_round_ratio + 1);
         next < of_get_split_count() && at_rank(next).value < value + ii_round_ratio; ++next) {
        if (oldest < 0 || at_rank(next).is_older_than(splits_[oldest - 1])) oldest = order_[next];
    }
    return oldest;
}

int n_dwr_grid::of_get_split_pos(int index) const {
    return index < 1 || index > of_get_split_count() ? 0 : rank(of_get_split_value(index)) + 1;
}

Coordinate n_dwr_grid::of_get_col_width(int position) const {
    if (position < 1 || position >= of_get_split_count()) return -1;
    return at_rank(position).value - at_rank(position - 1).value;
}

std::optional<Span> n_dwr_grid::of_get_pos(Edges edges) const {
    const int from = of_get_split_pos(edges.from);
    const int to = of_get_split_pos(edges.to);
    // Positions 2 and 5 enclose the columns 1 to 3, counted from 0. Edges that joined the same
    // split leave no room and give nothing.
    return from < 1 || to <= from ? std::nullopt : std::optional{Span{from - 1, to - 2}};
}

int n_dwr_grid::of_get_splits_between(Edges edges) const {
    const int from = of_get_split_pos(edges.from);
    const int to = of_get_split_pos(edges.to);
    return from < 1 || to < from ? -1 : to - from;
}

std::string n_dwr_grid::of_debug_get_values_string() const {
    std::string values;
    for (const int index : order_) values += ' ' + std::to_string(of_get_split_value(index));
    return values;
}

Coordinate n_dwr_grid::end_of(int intervals) {
    // Three intervals need four splits, so outer ones are taken until there is one more than the
    // intervals asked for.
    while (of_get_split_count() <= intervals && inherit_next(far_below)) {
    }
    return order_.empty() ? 0 : at_rank(std::min(intervals, of_get_split_count() - 1)).value;
}

int n_dwr_grid::rank(Coordinate value) const {
    const auto below = [&](int index) { return of_get_split_value(index) < value; };
    return static_cast<int>(std::partition_point(order_.begin(), order_.end(), below) - order_.begin());
}

int n_dwr_grid::insert(const Split& split) {
    const auto place = order_.begin() + rank(split.value);
    ++version_;
    splits_.push_back(split);
    return *order_.insert(place, static_cast<int>(splits_.size()));
}

std::optional<n_dwr_grid::Split> n_dwr_grid::first_between(Coordinate from, Coordinate before) {
    // Once the taken stretch reaches past the start, no outer split that is still to come can be
    // lower than the one found here.
    while (inherited_to_ <= from && inherit_next(before)) {
    }
    const int found = rank(from);
    if (found == of_get_split_count() || at_rank(found).value >= before) return {};
    return at_rank(found);
}

bool n_dwr_grid::inherit_next(Coordinate before) {
    if (!outer_ || inherited_to_ >= before) return false;
    const auto next = outer_->first_between(top_ + inherited_to_, top_ + before);
    // Going one past the split keeps it from being taken twice. With top 1000, an outer split at
    // 1200 becomes 200 and the search goes on from 201. Depth grows by one and birth stays, so
    // ages compare rightly across levels.
    inherited_to_ = next ? next->value - top_ + 1 : before;
    if (next) insert({.value = next->value - top_, .depth = next->depth + 1, .birth = next->birth});
    return next.has_value();
}

}  // namespace sheetwright
