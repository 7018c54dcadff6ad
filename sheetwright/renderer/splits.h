#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sheetwright {

/// A place on one axis, in the units of the report definition.
using Coordinate = std::int64_t;

/// Two splits by their indexes: the edges of an object. 0 is no split.
struct Edges {
    int from = 0;
    int to = 0;
};

/// The columns or rows that an object covers, counted from 0.
struct Span {
    int first;
    int last;
};

/// Turns the edges of objects on one axis into the boundaries ("splits") of a sheet's columns or rows. A
/// split keeps its index and its value for good; its position is its rank among the values. Both count
/// from 1.
class n_dwr_grid {
public:
    explicit n_dwr_grid(int tolerance) : ii_round_ratio(tolerance) {}

    int tolerance() const { return ii_round_ratio; }
    /// Drops every split.
    void restart();
    /// Starts again with the splits that `outer` has at or below `top`, measured from there. They are only
    /// taken as they come within reach, since a long report beside this one may have left thousands. `outer`
    /// must not change until `hand_back`.
    void restart_inside(n_dwr_grid& outer, Coordinate top);
    /// Adds the splits that were made since `restart_inside` to the outer grid.
    void hand_back();

    /// The index of the split that the value joins, or of a new one.
    int of_add_split(Coordinate value);
    /// The oldest split, not the nearest, that is closer than the tolerance; -1 for none.
    int of_find_split(Coordinate value) const;
    /// The indexes of the lowest and the highest split; -1 without any.
    int of_find_min_split() const { return order_.empty() ? -1 : order_.front(); }
    int of_find_max_split() const { return order_.empty() ? -1 : order_.back(); }

    int of_get_split_count() const { return static_cast<int>(order_.size()); }
    /// Changes whenever a split comes or goes, so that positions worked out before can be kept until then.
    std::uint64_t version() const { return version_; }
    Coordinate of_get_split_value(int index) const { return splits_[index - 1].value; }
    /// 0 when no split has that index.
    int of_get_split_pos(int index) const;
    /// The distance from the split at that position to the next; -1 when there is no such pair.
    Coordinate of_get_col_width(int position) const;
    /// Nothing when an edge is no split, or when there is no room from the first to the second.
    std::optional<Span> of_get_pos(Edges edges) const;
    /// The number of intervals from the first edge to the second; -1 when one is no split or they are
    /// reversed.
    int of_get_splits_between(Edges edges) const;
    /// The values in ascending order, each after a blank.
    std::string of_debug_get_values_string() const;
    /// Where the first `intervals` intervals end: at the last split when there are fewer, and at 0 without
    /// any.
    Coordinate end_of(int intervals);

private:
    struct Split {
        Coordinate value;
        /// How many grids further out it was made, and its index there. Outer splits are the older ones.
        int depth;
        int birth;

        bool is_older_than(const Split& other) const {
            return depth != other.depth ? depth > other.depth : birth < other.birth;
        }
    };

    /// The number of splits below the value.
    int rank(Coordinate value) const;
    const Split& at_rank(int rank) const { return splits_[order_[rank] - 1]; }
    int insert(const Split& split);
    /// The lowest split at or above `from`, if it is below `before`; outer splits included.
    std::optional<Split> first_between(Coordinate from, Coordinate before);
    /// Takes the outer grid's next split, if there is one below `before`.
    bool inherit_next(Coordinate before);

    int ii_round_ratio;
    std::vector<Split> splits_;
    /// The indexes by ascending value.
    std::vector<int> order_;

    n_dwr_grid* outer_ = nullptr;
    Coordinate top_ = 0;
    /// Every outer split below this has been taken.
    Coordinate inherited_to_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace sheetwright
