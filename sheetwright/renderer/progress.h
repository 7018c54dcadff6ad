#pragma once

#include <functional>

namespace sheetwright {

/// Turns the items of one stage of the work into about one report for each percent of the stage's share.
class ProgressStage {
public:
    /// The stage takes the bar from `start` to `start + share` percent.
    ProgressStage(int items, int start, int share, std::function<void(int percent)> report);

    /// One more item is done, the one with that number.
    void done(int item);

    /// The percent that go to the analysis of a grid with that many rows.
    static int analysis_share(int rows);

private:
    int items_;
    int start_;
    int share_;
    int stride_;
    int unreported_ = 0;
    std::function<void(int)> report_;
};

}  // namespace sheetwright
