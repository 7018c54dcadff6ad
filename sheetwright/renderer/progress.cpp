/*
 * Spreads the items of a stage over its share of the progress bar, calling the report function
 * once for each stride of items.
 */
#include "sheetwright/renderer/progress.h"

#include <cmath>
#include <utility>

namespace sheetwright {
namespace {

int rounded_part(int part, int whole, int scale) {
    return static_cast<int>(std::lround(static_cast<double>(part) / whole * scale));
}

}  // namespace

ProgressStage::ProgressStage(int items, int start, int share, std::function<void(int)> report)
    : items_(items),
      start_(start),
      share_(share),
      stride_(share > 0 ? rounded_part(items, share, 1) : items),
      report_(std::move(report)) {}

void ProgressStage::done(int item) {
    if (++unreported_ < stride_) return;
    unreported_ = 0;
    report_(start_ + rounded_part(item, items_, share_));
}

// The analysis counts as much as ten rows: with 89 rows it gets 10 / (89 + 1 + 10), so 10 percent.
int ProgressStage::analysis_share(int rows) {
    constexpr int analysis_as_rows = 10;
    return rounded_part(analysis_as_rows, rows + 1 + analysis_as_rows, 100);
}

}  // namespace sheetwright
