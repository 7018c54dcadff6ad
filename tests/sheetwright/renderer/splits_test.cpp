/*
 * Checks how a grid merges nearby edges into numbered splits and orders them by value.
 */
#include "sheetwright/renderer/splits.h"

#include <gtest/gtest.h>

namespace sheetwright {
namespace {

TEST(Splits, KeepTheirIndexesWhileTheirPositionsFollowTheValues) {
    n_dwr_grid grid{15};
    EXPECT_EQ(grid.of_find_min_split(), -1);
    for (const Coordinate edge : {100, 120, 10, 85}) grid.of_add_split(edge);

    // With a reach of 15, both 100 (12 away) and 120 (8 away) qualify. 85 was exactly 15 from 100
    // and became a split of its own.
    EXPECT_EQ(grid.of_add_split(112), 1) << "an edge joins the oldest split within reach, not the nearest";
    EXPECT_EQ(grid.of_debug_get_values_string(), " 10 85 100 120");
    EXPECT_EQ(grid.of_find_min_split(), 3);
    EXPECT_EQ(grid.of_find_max_split(), 2);
    EXPECT_EQ(grid.of_get_splits_between({3, 1}), 2);
    EXPECT_EQ(grid.of_get_splits_between({1, 3}), -1);
    EXPECT_EQ(grid.of_get_splits_between({3, 9}), -1);
}

}  // namespace
}  // namespace sheetwright
