#include <gmock/gmock.h>

#include <map>
#include <random>

#include "sheetwright/workbook/sheet_settings.h"

namespace sheetwright {
namespace {

/// Lines told in any order, over and over, keep what they were told last; the others have nothing.
TEST(LineTable, EveryLineKeepsWhatItWasToldLast) {
    const std::vector<double> sizes{12, 15, 30};
    for (const unsigned seed : {1u, 2u, 3u}) {
        LineTable table;
        std::map<Index, double> told;
        std::minstd_rand random{seed};
        for (int step = 0; step < 400; ++step) {
            // Mostly in order, as an export tells them, with changes and gaps in between.
            const Index line =
                step % 3 == 0 ? static_cast<Index>(random() % 40) : step / 3 + (random() % 3) * 5;
            const double size = sizes[random() % sizes.size()];
            LineSettings settings;
            settings.size = size;
            EXPECT_EQ(table.set(line, settings).size, size);
            told[line] = size;
            for (Index each = -1; each <= 150; ++each) {
                const auto found = told.find(each);
                const rt::Double size_found = table.find(each).size;
                if (found == told.end()) {
                    ASSERT_TRUE(size_found.is_null()) << "line " << each << " at step " << step;
                } else {
                    ASSERT_EQ(size_found, found->second) << "line " << each << " at step " << step;
                }
            }
        }
    }
}

}  // namespace
}  // namespace sheetwright
