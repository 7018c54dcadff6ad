#include <gtest/gtest.h>

#include "tests/fuzz/targets.h"

namespace {

TEST(FuzzTargets, KeepTheirPromisesOnTheirSeeds) {
    for (const fuzz::Target* target : fuzz::targets) {
        int accepted = 0;
        for (const std::string& seed : target->seeds()) {
            EXPECT_NO_THROW(accepted += target->run(seed)) << target->name << ": " << seed;
        }
        // A target that refuses everything would find nothing, and nobody would notice.
        EXPECT_GT(accepted, 0) << target->name;
    }
}

}  // namespace
