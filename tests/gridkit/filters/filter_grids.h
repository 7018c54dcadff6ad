#pragma once

#include "tests/support/shop_test.h"

namespace support {

/// Two unlike grids to filter, each on a window of its own: `w_filter_list`, an editable list of the table
/// t (`d_h`) whose sex has a code table, and `w_filter_report`, a report of the same rows grouped by sex
/// (`d_h_grouped`), whose sex is a drop-down of the table `sexes`. Both hold
///
///     1  张三    3    900.00  2020-01-04 09:00  M
///     2  O'Neil  8  1,000.00  2020-01-05 10:30  F
///     3  xabc    2  2,500.00  2020-10-01        F
///
/// and the settings file of saved conditions is the test's own.
class FilterTest : public ShopTest {
protected:
    FilterTest();

    /// Opens the window and gives its grid `dw_1`.
    rt::GridControl& open_grid(std::string_view window = "w_filter_list");
    /// Which dialog the grid windows' popup menu opens for 条件过滤.
    static void choose_filter(std::string_view dialog);
    /// The numbers (from the first column `n`) of the rows that the grid shows.
    std::vector<int> shown_rows(rt::Grid& grid);
    /// The settings file's text.
    std::string search_file();
};

}  // namespace support
