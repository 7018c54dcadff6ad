#pragma once

#include <functional>
#include <string>

#include "host_interface/grid/grid.h"
#include "platform/files/temporary_folder.h"

namespace bench {

/// A temporary database, to which `sqlca` is connected meanwhile, with the table `jobs` of 20 columns: the
/// short texts `code` (distinct in every row) and `text_1` to `text_7` (Chinese), the datetimes `opened` and
/// `closed`, and `amount_1` to `amount_10` (from 0 to 9999.99). The rows are the same on every run.
class LargeTable {
public:
    explicit LargeTable(int rows = 60'000);
    LargeTable(const LargeTable&) = delete;
    LargeTable& operator=(const LargeTable&) = delete;
    ~LargeTable();

    int rows() const { return rows_; }
    /// A grid over all of the table, with a sum under each amount (`sum_1` to `sum_10`).
    static std::string definition();
    /// Gives the grid that definition and binds it, without retrieving.
    void set_up(rt::Grid& grid) const;
    /// The yardstick: stepping through the rows with SQLite's own interface, reading every column, on a
    /// connection of its own that is open as long as the function is.
    std::function<void()> raw_read() const;
    /// The processor time of that read, the best of several runs.
    double raw_read_seconds() const;

private:
    rt::TemporaryFolder folder_;
    int rows_;
};

}  // namespace bench
